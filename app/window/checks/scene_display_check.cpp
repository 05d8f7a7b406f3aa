// What a player reads off the game scene, drawn offscreen: every sample level
// and battle is played with its scripted inputs on the scene runner, and at
// the board's first idle frame, at an idle frame about halfway and at the
// last frame the scene is drawn through the window's draw list and renderer
// (SDL's software renderer into memory, no display). Every cell's centre
// must show the food the rules hold there, and the step counter and the
// score, read digit by digit off the draw list, must be the rules' values.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/SceneMode.h"
#include "app/Host.h"
#include "framework/ludra/DigiWidgets.h"
#include "framework/ludra/LudraDezApplication.h"
#include "framework/reactive/DezMapper.h"
#include "framework/reactive/DezTree.h"
#include "game/board/TazenBoard.h"
#include "game/headless/ScenarioBoard.h"
#include "game/pieces/TazenPiece.h"
#include "game/views/indicator/GoalBars.h"
#include "game/views/indicator/IndicatorComponent.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/GameSceneBuilder.h"
#include "game/views/scene/PieceComponent.h"
#include "game/views/pets/GamePetListComponent.h"
#include "game/skills/TazenPetList.h"
#include "config/PieceInfo.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/DrawExecutor.h"
#include "platform/desktop/Fonts.h"
#include "platform/engine/Widgets.h"
#include "platform/render/InputModel.h"
#include "platform/services/ServiceSet.h"
#include "registry/AppPrefs.h"
#include "registry/Rexes.h"

namespace Varnik::App {
namespace {

const std::string Content = std::string(VARNIK_SOURCE_DIR) + "/content/sample";
constexpr int32_t Width = 540, Height = 960;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

Rgb Parse(const std::string& hex) {
    const long v = std::strtol(hex.c_str() + 1, nullptr, 16);
    return {static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255)};
}

int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// The food pictures' colours, by sprite key, from the sample's art manifest.
const std::map<std::string, Rgb>& FoodColours() {
    static const std::map<std::string, Rgb> colours = [] {
        std::ifstream in(Content + "/art/sprites.json");
        const auto sprites = nlohmann::json::parse(in).at("sprites");
        std::map<std::string, Rgb> out;
        for (const auto& [key, sprite] : sprites.items())
            if (key.rfind("Pieces/Piece_Food_", 0) == 0) out[key] = Parse(sprite.at("color").get<std::string>());
        return out;
    }();
    return colours;
}

// The text a digit row draws: its images' sprites ("Digits/7", "Digits/Percent")
// left to right by where their quads are, from the frame's draw list.
std::string DrawnText(const Platform::Render::DrawList& list, const Tessil::LudraDez::DigiImageGroup& group) {
    std::vector<std::pair<float, std::string>> chars;
    for (const auto& q : list.Quads) {
        const Platform::SceneObject* obj = q.Object;
        if (!obj || obj->Parent() != group.Owner()) continue;
        const auto image = obj->GetComponent<Platform::Image>();
        if (!image || !image->SpriteAsset) continue;
        const std::string& key = image->SpriteAsset->Key;
        std::string ch = key.substr(key.find('/') + 1);
        if (ch == "Percent") ch = "%";
        else if (ch == "Minus") ch = "-";
        chars.emplace_back(std::min({q.Corners[0].x, q.Corners[1].x, q.Corners[2].x, q.Corners[3].x}), ch);
    }
    std::sort(chars.begin(), chars.end());
    std::string out;
    for (const auto& [x, ch] : chars) out += ch;
    return out;
}

struct LevelCase {
    const char* Level;
    const char* Inputs;  // under scenarios/, or none
    int32_t Seed;
    float Dt = 0;  // the frame step and the host's fixed step, as the scenario's runs take; 0 for the default
};

class SceneDisplayCheck : public ::testing::TestWithParam<LevelCase> {
protected:
    void SetUp() override {
        host.emplace();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        art.LoadFolder(Content);
        fonts = std::make_unique<Platform::Desktop::FontSet>(art.Fonts);
        measure = std::make_unique<Platform::Desktop::TtfTextMeasure>(*fonts);
        target = std::make_unique<Platform::Desktop::OffscreenTarget>(Width, Height);
        ASSERT_NE(target->Renderer(), nullptr) << SDL_GetError();
        executor = std::make_unique<Platform::Desktop::DrawExecutor>(target->Renderer(), art.Sprites, *fonts);
        shots = std::filesystem::temp_directory_path() / ("scene_display_check_" + std::to_string(::getpid())) /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(shots);
    }
    void TearDown() override {
        executor.reset();
        target.reset();
        measure.reset();
        fonts.reset();
        TTF_Quit();
        host.reset();
        // Kept when the check fails, or when asked for (VARNIK_KEEP_SHOTS) to be looked at.
        if (!HasFailure() && !std::getenv("VARNIK_KEEP_SHOTS")) std::filesystem::remove_all(shots);
    }
    // The next game in a world of its own, as the next run of the program.
    void NewWorld() {
        host.reset();
        host.emplace();
    }
    std::optional<Host> host;

    std::vector<std::string> Args(const LevelCase& c) const {
        std::vector<std::string> args = {Content, "--level", c.Level, "--seed", std::to_string(c.Seed)};
        if (c.Inputs) {
            args.push_back("--inputs");
            args.push_back(Content + "/scenarios/" + c.Inputs);
        }
        if (c.Dt > 0) {
            char dt[32];
            std::snprintf(dt, sizeof dt, "%.9g", c.Dt);
            for (const char* flag : {"--dt", "--fixed-step"}) {
                args.push_back(flag);
                args.push_back(dt);
            }
        }
        return args;
    }

    // Draws the engine's scene as the window does; the frame's pixels and list.
    void Draw(Platform::Engine& engine, Platform::Render::InputModel& input) {
        Platform::Render::DrawListBuilder builder(art.Sprites, *measure);
        builder.Build(engine, nullptr, list);
        box = input.Layout();
        executor->Execute(list, box);
        pixels = target->Read();
        for (const auto& w : builder.Warnings()) warnings.push_back(w);
    }
    static bool QuadContains(const Platform::Render::QuadItem& q, Platform::Vector2 p) {
        const Platform::Rect box = q.Bounds();
        return p.x >= box.x && p.x <= box.xMax() && p.y >= box.y && p.y <= box.yMax() && q.Tint.a > 0.05f;
    }
    // The piece object a drawn object belongs to, or null.
    static const Platform::SceneObject* PieceObjectOf(const Platform::SceneObject* obj) {
        for (; obj; obj = obj->Parent())
            if (obj->GetComponent<Views::PieceComponent>()) return obj;
        return nullptr;
    }
    // What the frame draws last at a screen point.
    const Platform::SceneObject* TopObjectAt(Platform::Vector2 p) const {
        const Platform::SceneObject* top = nullptr;
        for (const auto& item : list.Items)
            if (item.What == Platform::Render::DrawItem::Kind::Quad && QuadContains(list.Quads[item.Index], p))
                top = list.Quads[item.Index].Object;
        return top;
    }
    Rgb PixelAt(Platform::Vector3 screen) const {
        const int32_t x = box.X + static_cast<int32_t>(std::lround(screen.x));
        const int32_t y = box.Y + box.Height - 1 - static_cast<int32_t>(std::lround(screen.y));
        const uint32_t p = pixels.At(x, y);
        return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255)};
    }

    // Checks one frame against the rules' state; `name` says which.
    void CheckFrame(const std::string& name, Views::BoardComponent& view) {
        SCOPED_TRACE(name);
        Game::TazenBoard* board = view.BoardMain();
        ASSERT_NE(board, nullptr);
        std::string save;
        Platform::Desktop::SaveBmp(pixels, (shots / (std::string(GetParam().Level) + "." + name + ".bmp")).string(),
                                   save);
        int32_t foods = 0, covered = 0;
        std::vector<std::string> wrong;
        for (int32_t v = 0; v < view.BoardSizeV; ++v)
            for (int32_t u = 0; u < view.BoardSizeU; ++u) {
                Game::TazenPiece* piece = board->LayerMain().GetPiece(u, v);
                if (!piece || !piece->Info() || board->LayerUp().GetPiece(u, v)) continue;
                const auto& info = *piece->Info();
                const std::string key = Views::GameSceneBuilder::PieceSpriteKey(
                    (info.ResourceKey.IsNullOrEmpty() ? info.Key : info.ResourceKey).str());
                const auto colour = FoodColours().find(key);
                if (colour == FoodColours().end()) continue;  // not a food: its picture is its own
                const auto at = view.CellScreenPoint(u, v);
                ASSERT_TRUE(at.has_value());
                ++foods;
                // The piece's own picture must stand on its cell; what is
                // drawn on top there (a flight, a pop's smoke) only hides it.
                auto* pieceView = dynamic_cast<Views::PieceComponent*>(piece->PieceView().get());
                const Platform::SceneObject* pieceObj = pieceView ? pieceView->Owner() : nullptr;
                // What lies on top at the centre and a few pixels around it:
                // an effect's particles fall anywhere (their scatter is the
                // views' own randomness), and one whose edge passes next to
                // the centre still tints the pixel sampled there.
                const Platform::SceneObject* top = TopObjectAt(at->xy());
                for (const Platform::Vector2 d : {Platform::Vector2(3, 3), Platform::Vector2(-3, 3),
                                                  Platform::Vector2(3, -3), Platform::Vector2(-3, -3)})
                    if (TopObjectAt(at->xy() + d) != top) top = nullptr;
                // Its picture centred on the cell, to a pixel or two.
                float off = 1e9f;
                for (const auto& q : list.Quads)
                    if (PieceObjectOf(q.Object) == pieceObj && q.Object->NameText() == "image") {
                        const Platform::Vector2 c = (q.Corners[0] + q.Corners[2]) * 0.5f;
                        off = std::min(off, std::hypot(c.x - at->x, c.y - at->y));
                    }
                const std::string cell = "(" + std::to_string(u) + "," + std::to_string(v) + ")";
                if (off > 2.0f) {
                    wrong.push_back(cell + " holds " + key + ", whose picture is " +
                                    (off > 1e8f ? std::string("not drawn") : std::to_string(off) + " pixels off"));
                    continue;
                }
                // Covered by another object, or by a look of the piece's own
                // over its picture (a dish, a light): the picture is hidden.
                if (PieceObjectOf(top) != pieceObj || !top || top->NameText() != "image") {
                    ++covered;
                    continue;
                }
                const Rgb seen = PixelAt(*at);
                // The nearest food colour names what the cell shows.
                std::string nearest;
                int best = 1 << 30;
                for (const auto& [k, c] : FoodColours())
                    if (Distance(seen, c) < best) {
                        best = Distance(seen, c);
                        nearest = k;
                    }
                if (nearest != key || best > 60)
                    wrong.push_back(cell + " holds " + key + ", shows " + nearest + " at " + std::to_string(best));
            }
        EXPECT_GT(foods, 20);
        EXPECT_LT(covered * 4, foods) << covered << " food cells are covered";
        EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << foods << " food cells:\n"
                                   << [&] {
                                          std::string all;
                                          for (const auto& w : wrong) all += "  " + w + "\n";
                                          return all;
                                      }();
        // The attack area's borders: each picture centred on a cell.
        if (auto space = view.BorderSpace.lock()) {
            int32_t borders = 0;
            for (const auto& q : list.Quads) {
                const Platform::SceneObject* o = q.Object;
                while (o && o != space.get()) o = o->Parent();
                if (!o) continue;
                ++borders;
                const Platform::Vector2 c = (q.Corners[0] + q.Corners[2]) * 0.5f;
                float nearest = 1e9f;
                for (int32_t v = 0; v < view.BoardSizeV; ++v)
                    for (int32_t u = 0; u < view.BoardSizeU; ++u)
                        if (const auto at = view.CellScreenPoint(u, v))
                            nearest = std::min(nearest, std::hypot(at->x - c.x, at->y - c.y));
                EXPECT_LT(nearest, 1.5f) << "a border drawn off its cell's centre at " << c.x << ", " << c.y;
            }
            if (name == "idle") bordersAtIdle = borders;
        }
        // No pets, no energy counter.
        for (const auto* row : {&view.MyPetList, &view.DefenderPetList}) {
            auto rowView = row->lock();
            const Game::TazenPetList* model = rowView ? rowView->PetListMain() : nullptr;
            if (!model || !model->AllPets().empty()) continue;
            auto counter = rowView->EnergyBall.lock();
            ASSERT_TRUE(counter && counter->Owner());
            for (const auto& q : list.Quads)
                for (const Platform::SceneObject* o = q.Object; o; o = o->Parent())
                    EXPECT_FALSE(o == counter->Owner())
                        << rowView->Owner()->NameText() << " has no pets but draws its energy counter";
        }
        auto hud = view.IndicatorView.lock();
        ASSERT_NE(hud, nullptr);
        if (auto steps = hud->StepTextDisplay.Lock(); steps && steps->Owner()->ActiveInHierarchy()) {
            const int32_t rest = board->StepRest() - board->StepBonus();
            EXPECT_EQ(DrawnText(list, *steps), rest > 0 || !steps->text().str().empty() ? std::to_string(rest) : "")
                << "the step counter";
        }
        auto bar = view.GoalBar.lock();
        if (auto score = bar ? bar->ScoreText.Lock() : nullptr; score && score->Owner()->ActiveInHierarchy()) {
            EXPECT_EQ(DrawnText(list, *score), std::to_string(static_cast<int64_t>(board->Score()))) << "the score";
        }
    }

    Platform::Render::ArtCatalogues art;
    std::unique_ptr<Platform::Desktop::FontSet> fonts;
    std::unique_ptr<Platform::Desktop::TtfTextMeasure> measure;
    std::unique_ptr<Platform::Desktop::OffscreenTarget> target;
    std::unique_ptr<Platform::Desktop::DrawExecutor> executor;
    Platform::Render::DrawList list;
    Platform::Render::Letterbox box;
    Platform::Desktop::FramePixels pixels;
    std::vector<std::string> warnings;
    std::filesystem::path shots;
    int32_t bordersAtIdle = 0;
};

TEST_P(SceneDisplayCheck, CellsShowTheRulesFoodsAndTheCountersTheRulesValues) {
    const LevelCase& c = GetParam();
    std::ostringstream out, err;
    // A first run, undrawn, gives the run's length.
    int64_t frames = 0;
    {
        SceneSetup setup;
        ASSERT_EQ(PrepareScene(Args(c), false, setup, out, err), -1) << err.str();
        Platform::Engine engine;
        EngineQueueScope queue(engine);
        Views::GameSceneRunner runner(engine);
        runner.Start(setup.Options);
        runner.PlayToEnd();
        ASSERT_EQ(runner.GetResult().Code, Game::RunExitOk) << runner.GetResult().Failure;
        frames = runner.GetResult().Line.Frames;
    }
    NewWorld();
    SceneSetup setup;
    ASSERT_EQ(PrepareScene(Args(c), false, setup, out, err), -1) << err.str();
    Platform::Engine engine;
    EngineQueueScope queue(engine);
    auto services = Platform::Services::ServiceSet::InMemory();
    Client::AppPrefs::Install(services.Preferences, services.Paths);
    Views::GameSceneRunner runner(engine);
    runner.Start(setup.Options);
    art.Sprites.Install(engine);
    Platform::Render::InputModel input(engine, Width, Height);
    bool idleSeen = false, middleSeen = false;
    int64_t frame = 0;
    while (!runner.Finished() && frame < frames + 10) {
        runner.Step(setup.Options.Dt);
        ++frame;
        Views::BoardComponent* view = runner.Board();
        if (!view || !view->Session().IsOpen()) continue;
        // Idle with the board on show (a battle shows it once it starts).
        auto space = view->PieceSpace.lock();
        const bool idle = Game::MatchIsIdle(view->Session()) && space && space->ActiveInHierarchy();
        if (idle && !idleSeen) {
            idleSeen = true;
            Draw(engine, input);
            CheckFrame("idle", *view);
        } else if (idle && !middleSeen && frame >= frames / 2) {
            middleSeen = true;
            Draw(engine, input);
            CheckFrame("middle", *view);
        }
    }
    ASSERT_TRUE(runner.Finished());
    EXPECT_EQ(frame, frames) << "the drawn run went otherwise than the undrawn one";
    EXPECT_TRUE(idleSeen);
    Draw(engine, input);
    if (Views::BoardComponent* view = runner.Board()) CheckFrame("last", *view);
    EXPECT_EQ(warnings, std::vector<std::string>{});
    // A battle shows its attack area from the start.
    if (std::string(c.Level).rfind("Battle", 0) == 0) {
        EXPECT_GT(bordersAtIdle, 0);
    }
    if (::testing::Test::HasFailure() || std::getenv("VARNIK_KEEP_SHOTS"))
        std::printf("screenshots kept in %s\n", shots.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Sample, SceneDisplayCheck,
    ::testing::Values(LevelCase{"Level_1_1", "board_win_Level_1_1.json", 1},
                      LevelCase{"Level_1_2", "board_win_Level_1_2.json", 1},
                      LevelCase{"Level_1_3", "board_win_Level_1_3.json", 1},
                      LevelCase{"Level_1_4", "board_win_Level_1_4.json", 1},
                      LevelCase{"Level_Logics", "board_logics.json", 1}, LevelCase{"Level_Areas", nullptr, 1},
                      LevelCase{"Battle_1_1", "board_battle_won.json", 7, 1.0f / 60},
                      LevelCase{"Battle_1_1", "board_battle_pet_skills.json", 7, 1.0f / 60},
                      LevelCase{"Battle_1_1", "board_battle_won.json", 1}),
    [](const ::testing::TestParamInfo<LevelCase>& info) {
        std::string name = std::string(info.param.Level) + "_" + std::to_string(info.index);
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

}  // namespace
}  // namespace Varnik::App
