// A script's skill highlight over a level being played, drawn offscreen as
// the program draws it: the game scene runner plays Level_1_1 in a logged-in
// world with the game scene's GUI layer and the tutorial overlay; the
// script functions bring a pet into the player's row, fill its energy and
// point at the first ready skill. The pixels show the pet's card face and,
// at its lower right, the tutorial finger in its orange, pointing at the
// card; taking the highlight back leaves the card without a finger.
//
// The images and their sidecars stay in the test's working folder
// (pet_finger_window_check/) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/screenshots/PixelChecks.h"
#include "app/screenshots/Screenshot.h"
#include "app/testing/LoggedInWorld.h"
#include "game/board/TazenBoard.h"
#include "game/skills/TazenPet.h"
#include "game/skills/TazenPetList.h"
#include "game/views/scene/GameSceneRunner.h"
#include "gui/shell/EffectSceneLayer.h"
#include "gui/shell/GuiFunction.h"
#include "gui/shell/tests/PetCardStandIn.h"
#include "gui/windows/AnimatedImage.h"
#include "platform/engine/Widgets.h"

namespace {

using Tessil::String;
using Varnik::App::Testing::ImageRect;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::App::Testing::Near;
using Varnik::App::Testing::Screenshot;
using Varnik::Functions::GuiFunction;
using Varnik::Model::PlayerSides;

// Each channel of a sprite's colour times its tint.
constexpr uint32_t Tinted(uint32_t sprite, uint32_t tint) {
    uint32_t out = 0;
    for (int shift : {16, 8, 0})
        out |= (((sprite >> shift) & 0xFF) * ((tint >> shift) & 0xFF) / 255) << shift;
    return out;
}
// The finger as drawn: the sprite "UI/Checkmark" (#40C040) in the finger
// layout's tint #FF8C1A (Tutorial/Finger).
constexpr uint32_t FingerColour = Tinted(0x40C040, 0xFF8C1A);
constexpr const char* Pet = "Pet.Hawk";

class PetFingerWindow : public ::testing::Test, protected LoggedInWorld {
protected:
    ~PetFingerWindow() override { runner.reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runner->Step(engine->FixedDeltaTime());
    }
    // The object's path from its root, as the sidecar names it.
    static std::string PathOf(const Platform::SceneObject& obj) {
        std::string path = obj.GetName().str();
        for (const Platform::SceneObject* p = obj.Parent(); p; p = p->Parent()) path = p->GetName().str() + "/" + path;
        return path;
    }
    // The fingers the tutorial overlay shows now.
    std::vector<std::shared_ptr<Varnik::Views::AnimatedImage>> Fingers() const {
        std::vector<std::shared_ptr<Varnik::Views::AnimatedImage>> shown;
        for (const auto& f : engine->FindObjectsOfType<Varnik::Views::AnimatedImage>())
            if (f->Owner() && f->Owner()->ActiveInHierarchy() && f->Owner()->GetName().str().find("Finger") != std::string::npos)
                shown.push_back(f);
        return shown;
    }
    std::unique_ptr<Varnik::Views::GameSceneRunner> runner;
};

TEST_F(PetFingerWindow, TheFingerPointsAtTheHighlightedSkillCard) {
    LogIn();
    PetCardTesting::RegisterPetCardStandIn(*engine);
    Varnik::Views::SceneRunOptions o;
    o.Level = "Level_1_1";
    o.Seed = 1;
    o.Dt = engine->FixedDeltaTime();
    o.EndWhenInputsUsed = false;
    o.Setup.Mode = "board";
    // The scene's GUI layer brings the tutorial overlay with it.
    VarnikScripts::GuiComponent::AddGameSceneGuiLayer(o);
    runner = std::make_unique<Varnik::Views::GameSceneRunner>(*engine);
    runner->Start(std::move(o));
    Frames(300);
    ASSERT_FALSE(runner->Finished()) << runner->GetResult().Failure;

    // The script's calls: the pet comes in full, then its skill gets the finger.
    GuiFunction::AddGamePet(nullptr, PlayerSides::MySide, String(Pet), 1, false);
    GuiFunction::FillAllPetEnergyToMax(nullptr, PlayerSides::MySide);
    Frames(60);
    ASSERT_FALSE(runner->Finished()) << runner->GetResult().Failure;
    const int32_t ready = GuiFunction::GetFirstSkillReadyIndex(nullptr, PlayerSides::MySide);
    ASSERT_EQ(ready, 0);
    GuiFunction::HighlighSkill(nullptr, PlayerSides::MySide, ready, true);
    Frames(30);
    const auto fingers = Fingers();
    ASSERT_EQ(fingers.size(), 1u);

    auto pet = runner->Session().Board().MyPetList()->GetTazenPet(ready);
    ASSERT_TRUE(pet);
    auto card = std::dynamic_pointer_cast<PetCardTesting::PetCardStandIn>(
        [&]() -> std::shared_ptr<PetCardTesting::PetCardStandIn> {
            for (const auto& c : engine->FindObjectsOfType<PetCardTesting::PetCardStandIn>())
                if (c->Shown && c->Shown->Pet == String(Pet)) return c;
            return nullptr;
        }());
    ASSERT_TRUE(card && card->Owner()) << "the pet card shows no face";
    const std::string cardPath = PathOf(*card->Owner());
    const std::string fingerPath = PathOf(*fingers[0]->Owner());

    const auto dir = std::filesystem::current_path() / "pet_finger_window_check";
    std::filesystem::create_directories(dir);
    Screenshot shot(*engine, art, options.ScreenWidth, options.ScreenHeight);
    ASSERT_TRUE(shot.Ready()) << shot.Error();
    shot.Draw();
    std::string error;
    const std::string path = (dir / "finger.bmp").string();
    ASSERT_TRUE(shot.Save(path, {cardPath, fingerPath}, error)) << error;
    std::ifstream in(path + ".json");
    const auto sidecar = nlohmann::json::parse(in);
    for (const auto& name : {cardPath, fingerPath})
        ASSERT_FALSE(sidecar.at("objects").at(name).is_null()) << name << " drew nothing";
    const ImageRect cardRect = Varnik::App::Testing::SidecarRect(sidecar, cardPath);
    const ImageRect fingerRect = Varnik::App::Testing::SidecarRect(sidecar, fingerPath);

    // The card's face is drawn; the finger is drawn in its colour at the
    // card's lower right (a unit right of and below its centre): its tip,
    // the rectangle's upper left, within a finger's size of the card's corner.
    EXPECT_GT(Near(shot, cardRect, PetCardTesting::StandInCardColour, 30), cardRect.Width * cardRect.Height / 3)
        << "the card's face was not drawn";
    const int fingerPixels = Near(shot, fingerRect, FingerColour, 40);
    EXPECT_GT(fingerPixels, 40) << "the finger was not drawn";
    EXPECT_LT(std::abs(fingerRect.X - (cardRect.X + cardRect.Width)), fingerRect.Width)
        << "the finger does not stand at the card";
    EXPECT_LT(std::abs(fingerRect.Y - (cardRect.Y + cardRect.Height)), fingerRect.Height)
        << "the finger does not stand at the card";
    // Where the two meet, the finger is drawn above the card.
    const ImageRect both{std::max(cardRect.X, fingerRect.X), std::max(cardRect.Y, fingerRect.Y),
                         std::min(cardRect.X + cardRect.Width, fingerRect.X + fingerRect.Width) -
                             std::max(cardRect.X, fingerRect.X),
                         std::min(cardRect.Y + cardRect.Height, fingerRect.Y + fingerRect.Height) -
                             std::max(cardRect.Y, fingerRect.Y)};
    if (both.Width > 0 && both.Height > 0) {
        EXPECT_GT(Near(shot, both, FingerColour, 40), 0) << "the card covers the finger";
    }

    // Taken back: the finger goes and the card stays.
    GuiFunction::HighlighSkill(nullptr, PlayerSides::MySide, 0, false);
    Frames(10);
    EXPECT_TRUE(Fingers().empty());
    Screenshot after(*engine, art, options.ScreenWidth, options.ScreenHeight);
    ASSERT_TRUE(after.Ready()) << after.Error();
    after.Draw();
    EXPECT_TRUE(after.Save((dir / "no_finger.bmp").string(), {cardPath}, error)) << error;
    EXPECT_LT(Near(after, fingerRect, FingerColour, 40), fingerPixels / 4) << "the finger is still drawn";
}

}  // namespace
