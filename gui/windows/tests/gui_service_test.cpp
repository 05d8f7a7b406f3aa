// The views' window questions: the GUI service offered to the global mapper
// answers them; without one the scene's window manager does, with the same
// answers; without either there is no window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/base/IDisposable.h"
#include "framework/reactive/DezMapper.h"
#include "gui/windows/GuiService.h"
#include "gui/windows/PopUpWindows.h"
#include "platform/engine/Engine.h"
#include "registry/Rexes.h"

namespace Varnik::Views {
// What a dialog's object carries, to find the dialog by.
class SettingsPanelComponent final : public Platform::Component {
    TESSIL_CLASS(SettingsPanelComponent, Platform::Component)
};
// What no window of the scene carries.
class AbsentPanelComponent final : public Platform::Component {
    TESSIL_CLASS(AbsentPanelComponent, Platform::Component)
};
}  // namespace Varnik::Views

namespace {

using namespace Varnik::Views;
using Tessil::Dez::Mapping::DezMapper;
using Varnik::Client::Rexes;

constexpr float Frame = 0.02f;

// A shell that knows one window and writes down what it was asked.
class ShellGui final : public IGuiService {
public:
    std::shared_ptr<Platform::Component> Window;
    bool Popped = false;
    mutable std::vector<std::string> Asked;

    bool IsWindowPopped(WindowLayers layer) const override {
        Asked.push_back("layer " + std::to_string(static_cast<int32_t>(layer)));
        return Popped;
    }
    std::shared_ptr<Platform::Component> GetWindow(const WindowKind& kind) override {
        Asked.push_back("get " + std::string(kind.Type.name()));
        if (!Window) return nullptr;
        const Platform::Component& window = *Window;
        return std::type_index(typeid(window)) == kind.Type ? Window : nullptr;
    }
    void CloseWindow(const WindowKind&) override {
        Asked.push_back("close");
        Popped = false;
    }
    bool IsWindowPopped(const WindowKind&) override {
        Asked.push_back("popped");
        return Popped;
    }
};

class GuiServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Rexes::ResetForTests();
        DezMapper::ResetGlobalForTests();
        RegisterWindowTemplates(engine);
    }
    void TearDown() override {
        offer.reset();
        const auto roots = engine.RootObjects();
        for (const auto& root : roots)
            if (root && root->IsAlive()) engine.DestroyImmediate(root.get());
        DezMapper::ResetGlobalForTests();
    }
    std::shared_ptr<WindowManagerComponent> AddManager() {
        return engine.CreateObject("WindowManager")->AddComponent<WindowManagerComponent>();
    }
    // A dialog of the scene: a pop-up window that carries the settings panel.
    std::shared_ptr<SettingsPanelComponent> AddSettingsDialog() {
        auto obj = engine.CreateObject("Settings");
        obj->AddComponent<PopUpWindowComponent>()->Layer = WindowLayers::Dialog;
        auto panel = obj->AddComponent<SettingsPanelComponent>();
        engine.Step(Frame);  // started, and hidden at the first drain
        return panel;
    }
    void Offer(const std::shared_ptr<ShellGui>& shell) { offer = DezMapper::Global()->Provide<IGuiService>(shell); }

    Platform::Engine engine;
    std::shared_ptr<Tessil::IDisposable> offer;
};

TEST_F(GuiServiceTest, TheMappersServiceIsAskedBeforeTheScenesManager) {
    struct Case {
        const char* Name;
        bool Offered, Manager;
        const char* Answerer;  // "shell", "manager" or "none"
    };
    const Case cases[] = {
        {"both", true, true, "shell"},
        {"shell only", true, false, "shell"},
        {"manager only", false, true, "manager"},
        {"neither", false, false, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto shell = std::make_shared<ShellGui>();
        std::shared_ptr<WindowManagerComponent> manager = c.Manager ? AddManager() : nullptr;
        if (c.Offered) Offer(shell);
        const std::shared_ptr<IGuiService> gui = SceneGui(engine);
        const std::string answerer = !gui                                           ? "none"
                                     : gui.get() == static_cast<IGuiService*>(shell.get()) ? "shell"
                                     : gui.get() == static_cast<IGuiService*>(manager.get()) ? "manager"
                                                                                             : "other";
        EXPECT_EQ(answerer, c.Answerer);
        TearDown();
        SetUp();
    }
}

TEST_F(GuiServiceTest, AnOfferedServiceAnswersEveryQuestionAndTheManagerNone) {
    AddManager();
    auto dialog = AddSettingsDialog();
    auto shellPanel = engine.CreateObject("ShellSettings")->AddComponent<SettingsPanelComponent>();
    auto shell = std::make_shared<ShellGui>();
    shell->Window = shellPanel;
    shell->Popped = true;
    Offer(shell);

    auto gui = SceneGui(engine);
    ASSERT_TRUE(gui);
    EXPECT_EQ(gui->GetWindow<SettingsPanelComponent>(), shellPanel);
    EXPECT_TRUE(gui->IsWindowPopped<SettingsPanelComponent>());
    EXPECT_TRUE(gui->IsWindowPopped(WindowLayers::Dialog));
    gui->CloseWindow<SettingsPanelComponent>();
    EXPECT_FALSE(gui->IsWindowPopped<SettingsPanelComponent>());
    const std::string type = typeid(SettingsPanelComponent).name();
    EXPECT_EQ(shell->Asked, (std::vector<std::string>{"get " + type, "popped", "layer 2", "close", "popped"}));
    // The scene's own dialog was neither opened nor closed by the questions.
    EXPECT_FALSE(dialog->Owner()->ActiveSelf());

    // Withdrawn, the questions go to the scene's manager.
    offer->Dispose();
    gui = SceneGui(engine);
    ASSERT_TRUE(gui);
    EXPECT_EQ(gui->GetWindow<SettingsPanelComponent>(), dialog);
    EXPECT_EQ(shell->Asked.size(), 5u);
}

TEST_F(GuiServiceTest, WithoutAServiceTheManagerAnswersAsItsOwnFindsDo) {
    auto manager = AddManager();
    auto dialog = AddSettingsDialog();
    auto window = dialog->Owner()->GetComponent<PopUpWindowComponent>();
    auto gui = SceneGui(engine);
    ASSERT_EQ(gui.get(), static_cast<IGuiService*>(manager.get()));

    EXPECT_EQ(gui->GetWindow<SettingsPanelComponent>(), dialog);
    EXPECT_EQ(gui->GetWindow<SettingsPanelComponent>(), manager->GetWindowComponent<SettingsPanelComponent>());
    EXPECT_FALSE(gui->IsWindowPopped<SettingsPanelComponent>());
    EXPECT_FALSE(gui->IsWindowPopped(WindowLayers::Dialog));
    ASSERT_TRUE(window->PopUp(false, Valigns::Middle));
    EXPECT_TRUE(gui->IsWindowPopped<SettingsPanelComponent>());
    EXPECT_TRUE(gui->IsWindowPopped(WindowLayers::Dialog));
    EXPECT_FALSE(gui->IsWindowPopped(WindowLayers::TopDialog));
    gui->CloseWindow<SettingsPanelComponent>();
    EXPECT_FALSE(window->IsPoppedUp());
    EXPECT_FALSE(gui->IsWindowPopped(WindowLayers::Dialog));

    // A class no window carries is no window, and closing it does nothing.
    ASSERT_TRUE(window->PopUp(false, Valigns::Middle));
    EXPECT_FALSE(gui->GetWindow<AbsentPanelComponent>());
    EXPECT_FALSE(gui->IsWindowPopped<AbsentPanelComponent>());
    gui->CloseWindow<AbsentPanelComponent>();
    EXPECT_TRUE(window->IsPoppedUp());
}

}  // namespace

namespace {

TEST_F(GuiServiceTest, PopUpPopsTheWindowOfTheAnsweredComponent) {
    // The manager pops its own window of that class.
    auto manager = AddManager();
    auto dialog = AddSettingsDialog();
    auto window = dialog->Owner()->GetComponent<PopUpWindowComponent>();
    EXPECT_EQ(manager->PopUp<SettingsPanelComponent>(false, Valigns::Bottom), dialog);
    EXPECT_TRUE(window->IsPoppedUp());
    EXPECT_FALSE(manager->PopUp<AbsentPanelComponent>(false, Valigns::Bottom));
    window->Close(false);
    EXPECT_FALSE(window->IsPoppedUp());

    // A service that only finds windows pops the window of the one it found.
    auto shell = std::make_shared<ShellGui>();
    shell->Window = dialog;
    Offer(shell);
    auto gui = SceneGui(engine);
    EXPECT_EQ(gui->PopUp<SettingsPanelComponent>(true, Valigns::Middle), dialog);
    EXPECT_TRUE(window->IsPoppedUp());
    EXPECT_FALSE(gui->PopUp<AbsentPanelComponent>(true, Valigns::Middle));
}

}  // namespace
