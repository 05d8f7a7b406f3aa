// The sample content's art covers the game scene: every sprite, font and
// sound key that the scene, its piece templates and the audio module name is
// in the manifests, and the twelve foods are told apart by colour alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/AudioSubSystem.h"
#include "app/BgMusicManager.h"
#include "app/DataStage.h"
#include "app/SoundManager.h"
#include "config/InfoManagers.h"
#include "framework/reactive/DezMapper.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/SceneSupport.h"
#include "game/views/scene/GameSceneBuilder.h"
#include "game/views/scene/SceneSprites.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scenes.h"
#include "platform/render/Catalogues.h"
#include "registry/Rexes.h"

namespace {

using Varnik::App::AudioSubSystem;
using Varnik::Views::GameSceneBuilder;

const std::string Sample = VARNIK_SOURCE_DIR "/content/sample";

class SampleArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Varnik::App::DataStage::Load(Sample); }
    SampleArt() { art.LoadFolder(Sample); }
    Platform::Render::ArtCatalogues art;
};

TEST_F(SampleArt, TheManifestsHoldEveryKeyOfTheScene) {
    const auto keys = GameSceneBuilder::SceneArtKeys();
    // The scene's table, its effect templates and a picture per piece type.
    EXPECT_GT(keys.Sprites.size(), 60u);
    EXPECT_FALSE(keys.Sounds.empty());
    for (const auto& k : keys.Sprites) EXPECT_NE(art.Sprites.Find(k), nullptr) << k;
    for (const auto& k : keys.Fonts) EXPECT_NE(art.Fonts.Find(k), nullptr) << k;
    for (const auto& k : keys.Sounds) EXPECT_NE(art.Sounds.Find(k), nullptr) << k;

    // The audio module's clips: music tracks by number, the click, the reward sounds.
    std::vector<std::string> clips = {std::string(Varnik::App::SoundManager::Folder) +
                                      Varnik::App::SoundManager::ClickClip};
    for (int i = 1; i <= AudioSubSystem::UiTracks; ++i)
        clips.push_back(std::string(Varnik::App::BgMusicManager::Folder) + "Music_UI" + std::to_string(i));
    for (int i = 1; i <= AudioSubSystem::GameTracks; ++i)
        clips.push_back(std::string(Varnik::App::BgMusicManager::Folder) + "Music_Game" + std::to_string(i));
    for (auto rare : {Varnik::Model::RareValue::Normal, Varnik::Model::RareValue::Rare, Varnik::Model::RareValue::Epic,
                      Varnik::Model::RareValue::Legend})
        clips.push_back(std::string(Varnik::App::SoundManager::Folder) + AudioSubSystem::RareSound(rare));
    for (const auto& k : clips) EXPECT_NE(art.Sounds.Find(k), nullptr) << k;
}

// Listing the keys builds the scene in an engine of its own; nothing of it
// stays behind for the next scene of the process to find.
TEST_F(SampleArt, ListingTheKeysLeavesNoSceneBehind) {
    auto& mapper = *Tessil::Dez::Mapping::DezMapper::Global();
    for (const bool started : {false, true}) {
        SCOPED_TRACE(started);
        Varnik::Client::Rexes::ApplicationStarted().Value(started);
        (void)GameSceneBuilder::SceneArtKeys();
        EXPECT_EQ(mapper.Get<Varnik::Views::LevelTestComponent>(), nullptr);
        EXPECT_EQ(mapper.Get<Varnik::Views::BoardComponent>(), nullptr);
        EXPECT_EQ(Varnik::Client::Rexes::ApplicationStarted().Value(), started);
    }
    Varnik::Client::Rexes::ResetForTests();
}

// The scene's sprites listed from its tables name what building it asks
// for, without an engine of its own: the one the client runs stays current
// and untouched, and a registered scene offers those it opens with when it
// is readied.
TEST_F(SampleArt, TheSceneSpritesAreListedWithoutBuildingTheScene) {
    std::vector<std::string> listed, offered;
    {
        Platform::Engine engine;
        listed = GameSceneBuilder::SceneSpriteKeys();
        EXPECT_EQ(Platform::Engine::Current(), &engine);
        EXPECT_TRUE(engine.RootObjects().empty());
        GameSceneBuilder::Register(engine);
        engine.Scenes().Prepare(GameSceneBuilder::SceneName);
        offered = engine.Scenes().TakeWantedSprites();
        EXPECT_TRUE(engine.RootObjects().empty());
    }
    ASSERT_FALSE(listed.empty());
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
    EXPECT_EQ(std::adjacent_find(listed.begin(), listed.end()), listed.end());
    // What it opens with: the table's pictures first, all of them among the
    // scene's, none twice.
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered.front(), GameSceneBuilder::Objects()[1].Key);
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(std::adjacent_find(offered.begin(), offered.end()), offered.end());
    EXPECT_TRUE(std::includes(listed.begin(), listed.end(), offered.begin(), offered.end()));
    // What this process asked for before the build is in the build's list
    // whatever scene asked; the rest must come from the scene.
    const std::set<std::string> before = Varnik::Views::SceneSpriteKeysAskedFor();
    const std::vector<std::string> built = GameSceneBuilder::SceneArtKeys().Sprites;
    const std::set<std::string> listedSet(listed.begin(), listed.end()), builtSet(built.begin(), built.end());
    for (const auto& k : listed) EXPECT_TRUE(builtSet.count(k)) << k << ": listed, never asked for";
    for (const auto& k : built) {
        if (!before.count(k)) {
            EXPECT_TRUE(listedSet.count(k)) << k << ": asked for, not listed";
        }
    }
}

// The fill of a placeholder: its centre pixel.
std::array<int, 3> Fill(const Platform::Render::SpriteEntry& e) {
    const size_t i = (static_cast<size_t>(e.Height / 2) * static_cast<size_t>(e.Width) + static_cast<size_t>(e.Width / 2)) * 4;
    return {e.Image.Rgba[i], e.Image.Rgba[i + 1], e.Image.Rgba[i + 2]};
}

double Distance(const std::array<int, 3>& a, const std::array<int, 3>& b) {
    double d = 0;
    for (int c = 0; c < 3; ++c) d += (a[c] - b[c]) * (a[c] - b[c]);
    return std::sqrt(d);
}

TEST_F(SampleArt, TheTwelveFoodsHaveWellSeparatedFlatColours) {
    std::vector<std::pair<std::string, std::array<int, 3>>> foods;
    for (const auto& info : Varnik::Infos::PieceInfoManager::Global().ToArray()) {
        if (!info || !info->IsFood) continue;
        const std::string key = GameSceneBuilder::PieceSpriteKey(info->Key.str());
        const auto* e = art.Sprites.Find(key);
        ASSERT_NE(e, nullptr) << key;
        EXPECT_TRUE(e->Label.empty()) << key << ": a label would blend into the colour";
        foods.emplace_back(key, Fill(*e));
    }
    ASSERT_EQ(foods.size(), 12u);
    // Apart from each other, from the missing sprite's magenta and from what they are drawn on.
    std::vector<std::pair<std::string, std::array<int, 3>>> around = {{"missing", {255, 0, 255}}};
    for (const char* k : {"Scene/Background", "Scene/BoardFrame"}) around.emplace_back(k, Fill(*art.Sprites.Find(k)));
    for (size_t i = 0; i < foods.size(); ++i) {
        for (size_t j = i + 1; j < foods.size(); ++j)
            EXPECT_GE(Distance(foods[i].second, foods[j].second), 60.0) << foods[i].first << " / " << foods[j].first;
        for (const auto& [name, c] : around) EXPECT_GE(Distance(foods[i].second, c), 60.0) << foods[i].first << " / " << name;
    }
}

}  // namespace
