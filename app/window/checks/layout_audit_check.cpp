// The layout check itself, on a copy of the sample's content: the
// confirmation dialog as the sample lays it out, then with its confirm
// button's label made far too long for the button and its cancel button
// moved over the confirm button. Drawn offscreen as the window checks draw
// (the real fonts' measure), the check of the frame names both faults by
// their objects' paths, and neither on the sample's own layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/screenshots/Screenshot.h"
#include "app/testing/LoggedInWorld.h"
#include "framework/reactive/DezMapper.h"
#include "gui/viewmodels/DialogVos.h"
#include "platform/render/LayoutAudit.h"

namespace {

namespace fs = std::filesystem;
using Platform::Render::LayoutFinding;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::App::Testing::SampleContent;
using Varnik::App::Testing::Screenshot;

// A copy of the sample's content in a temporary folder, gone with it.
class ContentCopy {
public:
    ContentCopy() {
        _root = fs::temp_directory_path() / ("layout_audit_check_" + std::to_string(::getpid()));
        fs::remove_all(_root);
        fs::copy(SampleContent(), _root, fs::copy_options::recursive);
    }
    ~ContentCopy() {
        std::error_code ec;
        fs::remove_all(_root, ec);
    }
    std::string Root() const { return _root.string(); }

    // Changes one layout file of gui/ as a person would edit it.
    void Edit(const std::string& layout, const std::function<void(nlohmann::json&)>& change) const {
        const fs::path file = _root / "gui" / (layout + ".json");
        std::ifstream in(file);
        nlohmann::json j = nlohmann::json::parse(in);
        in.close();
        change(j);
        std::ofstream(file) << j.dump(2);
    }

private:
    fs::path _root;
};

// The child of `node` by that name.
nlohmann::json& Child(nlohmann::json& node, const std::string& name) {
    for (auto& c : node.at("children"))
        if (c.at("name") == name) return c;
    throw std::runtime_error("no child " + name);
}

struct Checked {
    std::string Dialog;  // the dialog's path
    std::vector<LayoutFinding> Findings;
};

// The dialog of the content at `root` over a logged-in world, asking its
// question, drawn once: what the frame's check found.
Checked DialogFindings(const std::string& root) {
    LoggedInWorld world;
    world.withLayouts = false;
    world.LoadLayouts(root);
    world.LogIn();
    auto layout = world.engine->Templates().Instantiate("dialogs/YesNoDialog");
    EXPECT_TRUE(layout);
    if (!layout) return {};
    world.Step(2);
    auto vo = std::make_shared<Varnik::ClientModel::YesNoDialogVo>();
    vo->Message = Tessil::String("出售这张卡片？");
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<Varnik::ClientModel::YesNoDialogVo>(vo);
    world.RunFor(0.5);
    auto dialog = layout->Find("YesNoDialog");
    EXPECT_TRUE(dialog && dialog->ActiveInHierarchy()) << "the dialog did not open";
    if (!dialog) return {};
    Screenshot shot(*world.engine, world.art, world.options.ScreenWidth, world.options.ScreenHeight);
    EXPECT_TRUE(shot.Ready()) << shot.Error();
    shot.Draw();
    return {Platform::Render::ObjectPath(*dialog), shot.Layout()};
}

bool Has(const std::vector<LayoutFinding>& findings, const std::string& rule, const std::string& object) {
    return std::any_of(findings.begin(), findings.end(),
                       [&](const LayoutFinding& f) { return f.Rule == rule && f.Object == object; });
}

std::string Listed(const std::vector<LayoutFinding>& findings) {
    std::string out;
    for (const auto& f : findings) out += "\n  " + f.Object + ": " + f.Rule + ": " + f.Detail;
    return out;
}

TEST(LayoutAuditOnACopy, TheSamplesDialogHasNeitherFault) {
    ContentCopy copy;
    const auto [dialog, findings] = DialogFindings(copy.Root());
    ASSERT_FALSE(dialog.empty());
    EXPECT_FALSE(Has(findings, "text-overflow", dialog + "/YesButton/Label")) << Listed(findings);
    EXPECT_FALSE(Has(findings, "button-covered", dialog + "/YesButton")) << Listed(findings);
}

TEST(LayoutAuditOnACopy, ALabelTooLongAndAButtonMovedUnderAnotherAreFound) {
    ContentCopy copy;
    copy.Edit("dialogs/YesNoDialog", [](nlohmann::json& j) {
        nlohmann::json& dialog = Child(j.at("root"), "YesNoDialog");
        nlohmann::json& yes = Child(dialog, "YesButton");
        Child(yes, "Label").at("components").at(0)["text"] = "确定出售这张卡片并且把它换成金币";
        // The cancel button, drawn after it, over the confirm button's centre.
        Child(dialog, "NoButton").at("rect")["anchoredPosition"] = yes.at("rect").at("anchoredPosition");
    });
    const auto [dialog, findings] = DialogFindings(copy.Root());
    ASSERT_FALSE(dialog.empty());
    EXPECT_TRUE(Has(findings, "text-overflow", dialog + "/YesButton/Label")) << Listed(findings);
    EXPECT_TRUE(Has(findings, "button-covered", dialog + "/YesButton")) << Listed(findings);
}

}  // namespace
