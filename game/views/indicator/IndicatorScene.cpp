/*
 * Builds the in-game display's object tree from one table and hands its components the objects,
 * texts and pictures they work with. Build makes the table's objects, puts a world canvas on their
 * root, adds the indicator component there, then runs the Wire functions, which find objects by
 * name through a shared map and add the parts on them. The map is filled before any wiring, and
 * the reward panel's rows join it as they are made. Objects and SpriteKeys give out the same table
 * and the picture keys the wiring asks for, so a change to a name or key has to be made on both
 * sides.
 */
#include "game/views/indicator/IndicatorScene.h"

#include <map>
#include <string>

#include "framework/ludra/DigiWidgets.h"
#include "game/views/RandomSprite.h"
#include "game/views/indicator/GoalBars.h"
#include "game/views/indicator/IndicatorComponent.h"
#include "game/views/scene/SceneSprites.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/Widgets.h"

namespace Varnik::Views {

namespace {

using Platform::Handle;
using Platform::SceneObject;
using Platform::Vector3;
using Tessil::LudraDez::DigiImageGroup;
using Tessil::LudraDez::DigiSprite;
using Tessil::LudraDez::IndexedImage;

// World units: the camera shows x -4.5 to 4.5 and y -8 to 8; the board's
// cells span x -4 to 4 and y 4.5 to -3.5. Texts and digits are placed by
// their centres.
constexpr float GoalBarWidth = 3.3f;

// The step counter's pictures, one per kind of step ("Hud/Step_" and the kind).
constexpr const char* kStepKinds[] = {"Neutral", "Cooking", "Warrior", "Energy", "Spell", "Potion"};
// The match count badge's pictures, "Hud/MatchCount" and the count.
constexpr int32_t kMatchCountFirst = 4, kMatchCountLast = 7;
// Star numbers run from 1 to kStars and are joined to names, so each number needs its "GoalStar"
// and "GoalHotpot" entry in the table. Raising kStars to 4 makes WireGoalBar look up "GoalStar4".
// The reward panel's three rows do not follow this constant.
constexpr int32_t kStars = 3, kHotpotLevels = 3;
// The pictures of a digit row besides its ten digits "Digits/0" to "Digits/9".
constexpr const char* kDigitPercent = "Digits/Percent";
// DigitRow hands both symbols to each digit row, and SpriteKeys lists them by these same
// constants, so renaming one here changes both places together.
constexpr const char* kDigitMinus = "Digits/Minus";

// Each entry is a name, its parent's name (empty for the root), a position relative to that
// parent, and a picture key that may be empty. Positions add up along the parents: GoalStar3 lies
// at x -0.25 + 1.35 = 1.1 and y 6.8. Names are the keys the wiring looks objects up by, so they
// must be unique and match the strings there. An empty key means that the object only groups
// others or gets its picture, digits or text from the wiring.
const std::vector<SceneObjectEntry> kObjects = {
    {"Display", "", Vector3(0, 0, -2), ""},
    {"MainBody", "Display", Vector3(0, 0, 0), ""},
    {"SettingButton", "MainBody", Vector3(3.8f, 7.4f, 0), "Hud/Setting"},
    {"StickIconButton", "MainBody", Vector3(3.8f, -7.4f, 0), "Hud/StickIcon"},
    {"StepDisplay", "MainBody", Vector3(-3, -7, 0), ""},
    {"StepImage", "StepDisplay", Vector3(0, 0, 0.1f), ""},
    {"StepText", "StepDisplay", Vector3(0, 0, 0), ""},
    {"StepShieldDisplay", "MainBody", Vector3(-1.8f, -7, 0), "Hud/StepShield"},
    {"StepShieldText", "StepShieldDisplay", Vector3(0, 0, -0.1f), ""},
    {"TowerImage", "MainBody", Vector3(-3.6f, 7.4f, 0), ""},
    {"TowerText", "MainBody", Vector3(-3, 7.4f, 0), ""},
    {"StickNumGroup", "MainBody", Vector3(2.6f, -7.2f, 0), ""},
    {"StickNumText", "StickNumGroup", Vector3(-0.4f, 0, 0), ""},
    {"StickMaxNumText", "StickNumGroup", Vector3(0.4f, 0, 0), ""},
    {"DishLenText", "MainBody", Vector3(1.4f, -7.6f, 0), ""},
    {"ScoreRateText", "MainBody", Vector3(-1.6f, 7.6f, 0), ""},
    {"RestTime", "MainBody", Vector3(0, 7.6f, 0), ""},
    {"StepTime", "MainBody", Vector3(0, 5.2f, 0), ""},
    {"StepTimeBig", "MainBody", Vector3(0, 1, -1), ""},
    {"ProgressBody", "Display", Vector3(0, 0, 0), ""},
    // The score bar, over the level goal's icons (y 5.5 to 6.5) and under
    // the top row, on the screen's left: the defender's pets take the right
    // from x 1.6 down to y 6.6 in a battle. Its fills span x -1.9 to 1.4
    // (GoalBarWidth) and y 6.6 to 7, the stars on them; the score's digits
    // to their left, centred at x -3.25 (six digits span -4.45 to -2.05);
    // a battle's hotpot marks under the stars (a battle shows no icons).
    {"GoalBar", "ProgressBody", Vector3(-0.25f, 6.8f, 0), ""},
    {"GoalFill", "GoalBar", Vector3(0, 0, 0), ""},
    {"GoalDefenderFill", "GoalBar", Vector3(0, 0, -0.01f), ""},
    {"GoalStar1", "GoalBar", Vector3(-0.55f, 0, -0.02f), ""},
    {"GoalStar2", "GoalBar", Vector3(0.4f, 0, -0.02f), ""},
    {"GoalStar3", "GoalBar", Vector3(1.35f, 0, -0.02f), ""},
    {"GoalHotpot1", "GoalBar", Vector3(-0.55f, -0.5f, -0.02f), ""},
    {"GoalHotpot2", "GoalBar", Vector3(0.4f, -0.5f, -0.02f), ""},
    {"GoalHotpot3", "GoalBar", Vector3(1.35f, -0.5f, -0.02f), ""},
    {"GoalScore", "GoalBar", Vector3(-3, 0, -0.02f), ""},
    {"MyBar", "ProgressBody", Vector3(0, 5.4f, 0), ""},
    {"MyBarFill", "MyBar", Vector3(0, 0, 0), ""},
    {"MyBarTitle", "MyBar", Vector3(-2.5f, 0, -0.01f), ""},
    {"MyBarScore", "MyBar", Vector3(2.5f, 0, -0.01f), ""},
    {"MyBarNew", "MyBar", Vector3(3.6f, 0.3f, -0.01f), ""},
    {"StickIndicators", "Display", Vector3(0, -5.6f, -0.5f), ""},
    {"DownIndicator", "StickIndicators", Vector3(0, 0, 0.1f), "Hud/StickDownRing"},
    {"PopRotator", "StickIndicators", Vector3(0, 0, 0.05f), "Hud/PopRotator"},
    {"MoveRotator", "StickIndicators", Vector3(0, 0, 0.05f), "Hud/MoveRotator"},
    {"PopIndicator", "StickIndicators", Vector3(0, 0, 0), "Hud/StickReadyToPop"},
    {"FullIndicator", "StickIndicators", Vector3(0, 0, 0), "Hud/StickFull"},
    {"PierceIndicator", "StickIndicators", Vector3(0, 0, 0), "Hud/StickHint"},
    {"StickTouchIndicator", "StickIndicators", Vector3(0, 0, 0), "Hud/StickTouch"},
    {"FinishIndicator", "StickIndicators", Vector3(0, 0, 0), "Hud/ClickToFinish"},
    {"StickOperationText", "StickIndicators", Vector3(0, -0.9f, 0), ""},
    {"MatchCountIndicator", "StickIndicators", Vector3(1, 0.6f, -0.1f), "Hud/MatchCount4"},
    {"PoppingIndicator", "StickIndicators", Vector3(0, 0, -0.1f), ""},
    {"PoppingFlash", "PoppingIndicator", Vector3(0, 0, 0), "Hud/PoppingFlash"},
    {"PoppingRing", "PoppingIndicator", Vector3(0, 0, 0), "Hud/PoppingRing"},
    {"ComboIndicator", "Display", Vector3(0, 2, -0.5f), "Hud/OneStepCombo"},
    {"MascotIndicator", "Display", Vector3(-3.6f, -5.6f, -0.5f), "Hud/Mascot"},
    {"Combo", "Display", Vector3(0.5f, 3, -0.5f), ""},
    // The combo's digit template: a renderer without a picture, outside the
    // counter (which clears every child of its own).
    {"ComboDigit", "Display", Vector3(0, 0, 0), ""},
    {"BlackScreen", "Display", Vector3(0, 0, 1), "Hud/BlackScreen"},
    {"UndoButton", "Display", Vector3(3.6f, -5.6f, -0.6f), "Hud/Undo"},
    {"ReplaySpeedButton", "Display", Vector3(3.6f, 6.6f, -0.6f), "Hud/ReplaySpeed"},
    {"ReplaySpeedText", "ReplaySpeedButton", Vector3(0, 0, -0.01f), ""},
    {"AutoFillClosed", "Display", Vector3(-3.6f, 6.6f, -0.6f), "Hud/AutoFillClosed"},
    {"Notices", "Display", Vector3(0, 1, -1), ""},
    {"BigNotifyText", "Notices", Vector3(0, 0, 0), ""},
    {"SmallNotifyText", "Notices", Vector3(0, -2.5f, 0), ""},
    {"RankLvOne", "Notices", Vector3(0, 0, 0), "Hud/Rank1"},
    {"RankLvTwo", "Notices", Vector3(0, 0, 0), "Hud/Rank2"},
    {"RankLvThree", "Notices", Vector3(0, 0, 0), "Hud/Rank3"},
    {"LevelClear", "Notices", Vector3(0, 0, 0), "Hud/LevelClear"},
    {"ReduceOneStep", "Notices", Vector3(-3, -7, 0), "Hud/ReduceOneStep"},
    {"MySkillName", "Display", Vector3(0, -4.4f, -0.6f), ""},
    {"DefenderSkillName", "Display", Vector3(0, 5, -0.6f), ""},
    {"RewardPanel", "Display", Vector3(0, 1, -0.8f), ""},
    // The two sides' titles and the debug level key.
    {"MyInfoText", "Display", Vector3(1.2f, -6.6f, -0.6f), ""},
    {"OpponentInfoText", "Display", Vector3(0, 5.8f, -0.6f), ""},
    {"DebugInfoText", "Display", Vector3(0, -7.8f, -0.6f), ""},
    {"RewardScore", "RewardPanel", Vector3(0, 2, 0), ""},
};

std::shared_ptr<Platform::Sprite> SpriteOf(const std::string& key) { return SceneSprite(key); }

using Made = SceneObjects;

// Adds parts to objects found by name. It keeps references to the engine and to the caller's map,
// so it must not outlive either; Build holds all three for the length of the call.
class Maker {
public:
    Maker(Platform::Engine& engine, Made& made) : _engine(engine), _made(made) {}

    // Uses `at`, so a name that was never made ends in an exception here instead of passing a null
    // object on to the wiring.
    std::shared_ptr<SceneObject> At(std::string_view name) const { return _made.at(std::string(name)); }
    // Makes an object below one already in the map and enters it there, so that At, Digits,
    // Picture and a later Child can find it. The parent has to be made first. Names must be new:
    // `emplace` keeps an existing entry, and a second object of the same name would exist without
    // being reachable through At.
    std::shared_ptr<SceneObject> Child(std::string_view parent, std::string name, Vector3 at, std::string key = {}) {
        // `name` is still needed here, so it is moved away only in the `emplace` at the end.
        auto obj = _engine.CreateObject(name, At(parent).get());
        obj->SetLocalPosition(at);
        if (!key.empty()) obj->AddComponent<Platform::SpriteRenderer>()->SpriteAsset = SpriteOf(std::move(key));
        _made.emplace(std::move(name), obj);
        return obj;
    }
    // A row of digit pictures "Digits/0" to "Digits/9" on `name`.
    Handle<DigiImageGroup> Digits(std::string_view name, float width = 0.4f) {
        // Makes a sample child on each call, so call it once for an object.
        return IndicatorScene::DigitRow(_engine, *At(name), width);
    }
    // A text in reference pixels: its object is scaled to one pixel, its
    // rectangle is `width` pixels wide and one and a half lines high.
    Handle<Platform::Text> Label(std::string_view name, int32_t size = 28, float width = 400) {
        // The height follows from the size: the default 28 gives a rectangle of 400 by 42 pixels
        // before scaling.
        return IndicatorScene::AddText(*At(name), size, width);
    }
    // A picture `size` units square, centred on its object.
    Handle<Platform::Image> Picture(std::string_view name, std::string key, float size = 0.6f) {
        auto obj = At(name);
        obj->AddComponent<Platform::RectTransform>()->SizeDelta = Platform::Vector2(size, size);
        auto image = obj->AddComponent<Platform::Image>();
        image->SpriteAsset = SpriteOf(std::move(key));
        // A picture is decoration and takes no pointer hits.
        image->RaycastTarget = false;
        return image;
    }
    // Returns the rectangle and not the image, because the bars hold their fills as rectangles.
    // The picture is the same for every fill.
    Handle<Platform::RectTransform> Fill(std::string_view name, float width, float height) {
        auto rect = At(name)->AddComponent<Platform::RectTransform>();
        rect->SizeDelta = Platform::Vector2(width, height);
        At(name)->AddComponent<Platform::Image>()->SpriteAsset = SpriteOf("Hud/BarFill");
        return rect;
    }
    Platform::Engine& Engine() const noexcept { return _engine; }

private:
    Platform::Engine& _engine;
    Made& _made;
};

// Fills the component's counters, timers, notices and skill names. It relies on the names in the
// table and on the component being on the display already.
void WireNumbers(Maker& m, IndicatorComponent& hud) {
    hud.SettingButton = m.At("SettingButton");
    hud.StickIconButton = m.At("StickIconButton")->AddComponent<Platform::Button>();
    hud.StepDisplay = m.At("StepDisplay");
    m.Picture("StepImage", "Hud/Step_Neutral", 1.0f);
    auto stepImage = m.At("StepImage")->AddComponent<IndexedImage>();
    // The position in this list is the index of the step kind: 0 is Neutral, 2 is Warrior, 5 is
    // Potion. Reordering kStepKinds changes which picture an index shows.
    for (const char* p : kStepKinds) stepImage->sprites.push_back(SpriteOf(std::string("Hud/Step_") + p));
    // Index 0 agrees with the Neutral picture put on the image above.
    stepImage->currentSprite = 0;
    hud.StepImageDisplay = stepImage;
    hud.StepTextDisplay = m.Digits("StepText", 0.6f);
    hud.StepShieldDisplay = m.At("StepShieldDisplay");
    hud.StepShieldTextDisplay = m.Digits("StepShieldText");
    m.Picture("TowerImage", "Hud/Tower");
    auto tower = m.At("TowerImage")->AddComponent<IndexedImage>();
    // The only picture of the tower, so 0 is the only index that has one.
    tower->sprites.push_back(SpriteOf("Hud/Tower"));
    tower->currentSprite = 0;
    hud.TowerImageDisplay = tower;
    hud.TowerTextDisplay = m.Digits("TowerText");
    hud.StickNumGroup = m.At("StickNumGroup");
    hud.StickNumTextDisplay = m.Digits("StickNumText");
    hud.StickMaxNumTextDisplay = m.Digits("StickMaxNumText");
    hud.DishLenTextDisplay = m.Digits("DishLenText");
    hud.ScoreRateDisplay = m.Digits("ScoreRateText");
    hud.RestTime = m.Label("RestTime");
    hud.StepTime = m.Label("StepTime");
    // Size 72 in the default width: 400 by 108 pixels before scaling.
    hud.StepTimeBig = m.Label("StepTimeBig", 72);
    hud.MainBody = m.At("MainBody");
    hud.ProgressBody = m.At("ProgressBody");
    hud.BigNotifyText = m.Label("BigNotifyText", 48, 700);
    hud.SmallNotifyText = m.Label("SmallNotifyText", 32, 700);
    hud.MySkillName = m.Label("MySkillName");
    hud.DefenderSkillName = m.Label("DefenderSkillName");
    // Pairs the address of a field with an object's name, so the assignment writes into the
    // component itself. The list needs one common pair type, so only fields of the plain object
    // handle fit here; a digit row or a label has to be wired on its own.
    for (auto [field, name] : {std::pair{&hud.RankLvOne, "RankLvOne"}, std::pair{&hud.RankLvTwo, "RankLvTwo"},
                               std::pair{&hud.RankLvThree, "RankLvThree"}, std::pair{&hud.LevelClear, "LevelClear"},
                               std::pair{&hud.ReduceOneStep, "ReduceOneStep"}})
        *field = m.At(name);
    // The component starts with 0 in all three, so the rank values must be copied in before the
    // rules ask for a rank sign.
    hud.LvOneRank = IndicatorScene::LvOneRank;
    hud.LvTwoRank = IndicatorScene::LvTwoRank;
    hud.LvThreeRank = IndicatorScene::LvThreeRank;
}

// Fills the stick's indicators, the combo parts, the black screen and the two buttons. The loop
// also switches its objects off, telling the exceptions by the address of their field: the mascot
// and the popping indicator stay as they were made. The last pair joins AutoFillClosedIndicator to
// an object with a shorter name, "AutoFillClosed".
void WireStick(Maker& m, IndicatorComponent& hud) {
    for (auto [field, name] :
         {std::pair{&hud.DownIndicator, "DownIndicator"}, std::pair{&hud.PopRotator, "PopRotator"},
          std::pair{&hud.MoveRotator, "MoveRotator"}, std::pair{&hud.PopIndicator, "PopIndicator"},
          std::pair{&hud.FullIndicator, "FullIndicator"}, std::pair{&hud.PierceIndicator, "PierceIndicator"},
          std::pair{&hud.StickTouchIndicator, "StickTouchIndicator"},
          std::pair{&hud.FinishIndicator, "FinishIndicator"}, std::pair{&hud.PoppingIndicator, "PoppingIndicator"},
          std::pair{&hud.ComboIndicator, "ComboIndicator"}, std::pair{&hud.MascotIndicator, "MascotIndicator"},
          std::pair{&hud.AutoFillClosedIndicator, "AutoFillClosed"}}) {
        *field = m.At(name);
        // Shown only when asked for.
        if (field != &hud.MascotIndicator && field != &hud.PoppingIndicator) m.At(name)->SetActive(false);
    }
    hud.StickOperationText = m.Label("StickOperationText", 24);
    // The badge's list starts at kMatchCountFirst, not at 0: position 0 holds the picture for 4
    // and position 3 the one for 7.
    auto badge = m.At("MatchCountIndicator")->AddComponent<Helpers::RandomSprite>();
    for (int32_t n = kMatchCountFirst; n <= kMatchCountLast; ++n)
        badge->Sprites.push_back(SpriteOf("Hud/MatchCount" + std::to_string(n)));
    hud.MatchCountIndicator = badge;
    auto combo = m.At("Combo")->AddComponent<DigiSprite>();
    combo->DigiFontImage = m.At("ComboDigit")->AddComponent<Platform::SpriteRenderer>();
    // The digit pictures are ten separate fields; the array of their addresses lets a loop fill
    // them. Its order is the digit's value, so numbers[7] must stay the address of Number7.
    std::shared_ptr<Platform::Sprite>* numbers[] = {&combo->Number0, &combo->Number1, &combo->Number2,
                                                    &combo->Number3, &combo->Number4, &combo->Number5,
                                                    &combo->Number6, &combo->Number7, &combo->Number8,
                                                    &combo->Number9};
    for (int32_t d = 0; d < 10; ++d) *numbers[d] = SpriteOf("ComboDigits/" + std::to_string(d));
    combo->Font_Combo = SpriteOf("Hud/ComboWord");
    hud.Combo = combo;
    // Fetched and not added: the renderer comes with the picture key of the table's BlackScreen
    // entry. Without that key there would be no renderer for the lines below to work on.
    auto black = m.At("BlackScreen")->GetComponent<Platform::SpriteRenderer>();
    // Nine by sixteen units is the camera's whole view, x -4.5 to 4.5 and y -8 to 8.
    m.At("BlackScreen")->SetLocalScale(Vector3(9, 16, 1));
    black->SortingOrder = 1;
    hud.BlackScreen = black;
    hud.UndoButton = m.At("UndoButton")->AddComponent<Platform::Button>();
    hud.ReplaySpeedButton = m.At("ReplaySpeedButton")->AddComponent<Platform::Button>();
    // No field of the component keeps this label, so its first text is set here. "1x" agrees with
    // the replay speed of 1 the component starts with.
    m.Label("ReplaySpeedText").Lock()->Content = "1x";
}

// Puts the goal bar's parts together. The four lists grow in step, so one index means the same
// star in each: for star 2, index 1 holds its image, its reached and empty pictures and its hotpot
// mark.
std::shared_ptr<GoalProgressBar> WireGoalBar(Maker& m) {
    auto bar = m.At("GoalBar")->AddComponent<GoalProgressBar>();
    // The star positions in the table are laid out for this width: star 3 is 0.6 wide at x 1.35,
    // so its right edge is at 1.65, half of GoalBarWidth and the end of the fill. Changing the
    // width means moving the stars too.
    bar->GoalBar = m.Fill("GoalFill", GoalBarWidth, 0.4f);
    // The same size as the other fill; only the table's z, 0.01 nearer, keeps the two apart.
    bar->GoalDefenderBar = m.Fill("GoalDefenderFill", GoalBarWidth, 0.4f);
    for (int32_t n = 1; n <= kStars; ++n) {
        const std::string s = std::to_string(n);
        // Starts out empty; the reached picture is only stored for later.
        bar->Stars.push_back(m.Picture("GoalStar" + s, "Hud/StarEmpty" + s));
        bar->StarsHas.push_back(SpriteOf("Hud/StarHas" + s));
        bar->StarsEmpty.push_back(SpriteOf("Hud/StarEmpty" + s));
        bar->HotpotStars.push_back(m.Picture("GoalHotpot" + s, "Hud/HotpotMark"));
    }
    bar->ScoreText = m.Digits("GoalScore");
    // Nothing scored yet: the bar reads 0 until the rules first update it.
    bar->ScoreText.Lock()->InitialText = Tessil::String("0");
    return bar;
}

// The fill is 5 units wide around the bar's centre, so it spans x -2.5 to 2.5, and the table
// centres the title and the score on those two ends. The new mark, 0.6 wide at 3.6, begins at 3.3,
// clear of the fill.
std::shared_ptr<ChallengerProgressBar> WireMyBar(Maker& m) {
    auto bar = m.At("MyBar")->AddComponent<ChallengerProgressBar>();
    bar->ScoreBar = m.Fill("MyBarFill", 5, 0.3f);
    bar->TitleText = m.Label("MyBarTitle", 24);
    bar->ScoreText = m.Label("MyBarScore", 24);
    bar->NewIcon = m.Picture("MyBarNew", "Hud/New");
    return bar;
}

// Makes the three reward rows in code instead of in the table, so Objects() does not list them.
// The arrays hold the addresses of the panel's numbered fields in star order, and row n writes
// through entry n - 1.
std::shared_ptr<ChallengeRewardPreviewPanel> WireRewardPanel(Maker& m) {
    auto panel = m.At("RewardPanel")->AddComponent<ChallengeRewardPreviewPanel>();
    panel->Score = m.Digits("RewardScore", 0.4f);
    ChallengeRewardPreviewPanel::Digits* ranks[] = {&panel->RewardRankStar1, &panel->RewardRankStar2,
                                                    &panel->RewardRankStar3};
    ChallengeRewardPreviewPanel::Digits* golds[] = {&panel->RewardGoldStar1, &panel->RewardGoldStar2,
                                                    &panel->RewardGoldStar3};
    ChallengeRewardPreviewPanel::Picture* hotpots[] = {&panel->HotpotStar1, &panel->HotpotStar2,
                                                       &panel->HotpotStar3};
    for (int32_t n = 1; n <= 3; ++n) {
        const std::string s = std::to_string(n);
        // Rows go down by one unit: y is 0, -1 and -2 for stars 1 to 3, below the score at y 2 in
        // the same panel.
        const float y = 1.0f - static_cast<float>(n);
        // Each value inside a frame of its own, which a value below 1 hides.
        m.Child("RewardPanel", "RankFrame" + s, Vector3(-2, y, 0));
        // Can only follow its frame, which it names as its parent.
        m.Child("RankFrame" + s, "Rank" + s, Vector3(0, 0, -0.01f));
        *ranks[n - 1] = m.Digits("Rank" + s);
        m.Child("RewardPanel", "GoldFrame" + s, Vector3(0.5f, y, 0));
        m.Child("GoldFrame" + s, "Gold" + s, Vector3(0, 0, -0.01f));
        *golds[n - 1] = m.Digits("Gold" + s);
        // The picture sits on the panel directly; unlike the two numbers it has no frame.
        m.Child("RewardPanel", "Hotpot" + s, Vector3(2.8f, y, 0));
        m.Picture("Hotpot" + s, "Hud/HotpotLevel1");
        auto picture = m.At("Hotpot" + s)->AddComponent<IndexedImage>();
        // Level L lands at index L - 1, so the first index, set below, agrees with the level 1
        // picture already on the image.
        for (int32_t level = 1; level <= kHotpotLevels; ++level)
            picture->sprites.push_back(SpriteOf("Hud/HotpotLevel" + std::to_string(level)));
        picture->currentSprite = 0;
        *hotpots[n - 1] = picture;
    }
    return panel;
}

}  // namespace

// Returns the table itself, not a copy. The table is filled during static initialisation, so do
// not call this from another source's static initialiser, which may run earlier.
const std::vector<SceneObjectEntry>& IndicatorScene::Objects() { return kObjects; }

// Gathers the table's keys and then those used only in the wiring. A picture newly asked for in a
// Wire function or in DigitRow has to be added here by hand. The list may repeat a key:
// "Hud/MatchCount4" comes once from the table and once from the loop over the counts.
std::vector<std::string> IndicatorScene::SpriteKeys() {
    std::vector<std::string> keys;
    for (const auto& e : kObjects)
        if (!e.Key.empty()) keys.emplace_back(e.Key);
    for (int32_t d = 0; d < 10; ++d) {
        // The rows and the combo counter have separate digit pictures, so each digit gives two
        // keys.
        keys.push_back("Digits/" + std::to_string(d));
        keys.push_back("ComboDigits/" + std::to_string(d));
    }
    keys.insert(keys.end(), {kDigitPercent, kDigitMinus, "Hud/BarFill", "Hud/Tower", "Hud/ComboWord", "Hud/HotpotMark",
                             "Hud/New", "Scene/Background"});
    for (const char* p : kStepKinds) keys.push_back(std::string("Hud/Step_") + p);
    for (int32_t n = kMatchCountFirst; n <= kMatchCountLast; ++n) keys.push_back("Hud/MatchCount" + std::to_string(n));
    for (int32_t n = 1; n <= kStars; ++n) {
        keys.push_back("Hud/StarHas" + std::to_string(n));
        keys.push_back("Hud/StarEmpty" + std::to_string(n));
    }
    for (int32_t level = 1; level <= kHotpotLevels; ++level) keys.push_back("Hud/HotpotLevel" + std::to_string(level));
    return keys;
}

Handle<Platform::Text> IndicatorScene::AddText(SceneObject& obj, int32_t size, float width) {
    // Replaces whatever scale the object had, and children of the object would shrink with it.
    // That is why a caption gets an object of its own, as ReplaySpeedText does under its button.
    obj.SetLocalScale(Platform::Vector3(TextUnit, TextUnit, 1));
    // The size is in pixels, which the scale above turns into the scene's units: a text of size 48
    // and width 700 gets 700 by 72.
    obj.AddComponent<Platform::RectTransform>()->SizeDelta = Platform::Vector2(width, 1.5f * static_cast<float>(size));
    auto text = obj.AddComponent<Platform::Text>();
    text->FontSize = size;
    text->Alignment = Platform::TextAnchor::MiddleCenter;
    // Keeps a caption lying over a button from taking the press meant for the button.
    text->RaycastTarget = false;
    return text;
}

// Turns `obj` into the root of a canvas in the world without moving it: the placement is read
// before the canvas is added and written back at the end.
void IndicatorScene::AddWorldCanvas(SceneObject& obj) {
    // A new canvas fits itself over the screen as it wakes; one in the
    // world keeps the placement its object had.
    const Platform::Vector3 position = obj.LocalPosition(), scale = obj.LocalScale();
    // Has to be asked before the canvas is added, since the canvas may bring a rectangle of its
    // own. Only such a new one is removed below; one the object already had stays.
    const bool hadRect = obj.GetComponent<Platform::RectTransform>() != nullptr;
    obj.AddComponent<Platform::Canvas>()->Mode = Platform::RenderMode::WorldSpace;
    if (auto rect = obj.GetComponent<Platform::RectTransform>(); rect && !hadRect) obj.GetEngine().Destroy(rect.get());
    obj.SetLocalPosition(position);
    obj.SetLocalScale(scale);
}

// Sets up a digit row on `obj` with a sample image as its child. The sample is not entered in the
// name map, so At does not find it.
Handle<DigiImageGroup> IndicatorScene::DigitRow(Platform::Engine& engine, SceneObject& obj, float width) {
    auto sample = engine.CreateObject(obj.NameText() + "Sample", &obj);
    // One character's rectangle: `width` wide in the digits' 3:4 shape, its
    // left edge at the character's place, so a centred row is centred.
    auto rect = sample->AddComponent<Platform::RectTransform>();
    // In the 3:4 shape, a character 0.6 wide is 0.8 high.
    rect->SizeDelta = Platform::Vector2(width, width * DigitAspect);
    rect->Pivot = Platform::Vector2(0, 0.5f);
    auto image = sample->AddComponent<Platform::Image>();
    image->RaycastTarget = false;
    auto digits = obj.AddComponent<DigiImageGroup>();
    digits->ImageSample = image;
    std::shared_ptr<Platform::Sprite>* numbers[] = {&digits->Number0, &digits->Number1, &digits->Number2,
                                                    &digits->Number3, &digits->Number4, &digits->Number5,
                                                    &digits->Number6, &digits->Number7, &digits->Number8,
                                                    &digits->Number9};
    for (int32_t d = 0; d < 10; ++d) *numbers[d] = SpriteOf("Digits/" + std::to_string(d));
    digits->SymbolPercent = SpriteOf(kDigitPercent);
    digits->SymbolMinus = SpriteOf(kDigitMinus);
    // Must stay equal to the width of the sample's rectangle, or the characters' places and their
    // pictures no longer agree.
    digits->Width = width;
    // The row spreads evenly to both sides of its object: two characters of 0.6 at x -3 cover -3.6
    // to -2.4.
    digits->AlignMode = DigiImageGroup::AlignModes::Center;
    return digits;
}

// Makes the whole display and returns its components. The order matters: the objects come first,
// then the canvas on their root, then the indicator component and the wiring that looks the
// objects up.
SceneDisplay IndicatorScene::Build(Platform::Engine& engine) {
    Made made;
    MakeSceneObjects(engine, kObjects, 0, made);
    // The display's pictures and texts are drawn through a canvas placed in
    // the world, in the scene's units, over the board.
    IndicatorScene::AddWorldCanvas(*made.at("Display"));
    Maker m(engine, made);
    SceneDisplay display;
    // The component's fields are still empty at this point. Its Initialize records home positions
    // from them, so it must not run before the wiring below is done.
    display.Indicator = made.at("Display")->AddComponent<IndicatorComponent>();
    WireNumbers(m, *display.Indicator);
    WireStick(m, *display.Indicator);
    display.GoalBar = WireGoalBar(m);
    display.MyBar = WireMyBar(m);
    display.RewardPanel = WireRewardPanel(m);
    // Shown when the rules hand them a text.
    display.MyInfoText = m.Label("MyInfoText", 24);
    display.OpponentInfoText = m.Label("OpponentInfoText", 24);
    display.DebugInfoText = m.Label("DebugInfoText", 20);
    // They have no field in the indicator component, so they are switched off here and reach the
    // caller through the returned struct.
    for (const char* name : {"MyInfoText", "OpponentInfoText", "DebugInfoText"}) m.At(name)->SetActive(false);
    // The scene's background takes the level's picture and tint.
    if (auto background = engine.Find("Background")) {
        // The background belongs to the scene and may be missing; the component's Background then
        // stays empty. A RandomSprite already on it is kept with its own pictures, so a repeated
        // Build does not add the three below again.
        auto sprites = background->GetComponent<Helpers::RandomSprite>();
        if (!sprites) {
            sprites = background->AddComponent<Helpers::RandomSprite>();
            // The sample has one picture for the three scene backgrounds.
            for (int32_t i = 0; i < 3; ++i) sprites->Sprites.push_back(SpriteOf("Scene/Background"));
        }
        display.Indicator->Background = sprites;
    }
    return display;
}

}  // namespace Varnik::Views
