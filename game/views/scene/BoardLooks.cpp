// The rules' board-view calls that this view draws, by name. Each was
// recorded before it gets here; what is not named is only recorded.
#include "game/views/indicator/GoalBars.h"
#include "game/views/indicator/IndicatorComponent.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/SceneSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"
#include "texts/EffectActorKeys.h"

namespace Varnik::Views {

namespace {

// Player titles carry other players' names: shown as written, never as markup.
void ShowPlainText(const std::weak_ptr<Platform::Text>& widget, const Tessil::String& text) {
    // Markup is switched off before the text is set, so a name with tags in it is never parsed,
    // not even for a moment.
    auto t = widget.lock();
    if (!t) return;
    t->RichText = false;
    // A null string shows as empty text; str() is asked only of a string that is not null.
    t->Content = text.IsNull() ? std::string() : text.str();
    // Undoes an earlier HideText, which switches the whole object off.
    if (Platform::SceneObject* obj = t->Owner()) obj->SetActive(true);
}

// Only deactivates the object. The old text stays in the widget until ShowPlainText writes over
// it.
void HideText(const std::weak_ptr<Platform::Text>& widget) {
    if (auto t = widget.lock())
        if (Platform::SceneObject* obj = t->Owner()) obj->SetActive(false);
}

}  // namespace

// The overloads form one table: the argument list picks the overload, then the name picks the
// drawing. Names must match the rules' spelling letter for letter, since an unmatched one falls
// through without any sign. The same name may stand in two overloads with different arguments, as
// "ShowSkillAiming" does.
void BoardComponent::Show(std::string_view call) {
    if (call == "ClearStickTouchAiming") _marks.ClearTouchMarks();
    else if (call == "ClearSkillAiming") DrawClearSkillAiming();
    else if (call == "HideUnaimedFoodsAndObstacles") DrawUnaimedDimmed();
    else if (call == "ClearTargetHighLight") _marks.ClearHighlights();
    else if (call == "UpdateMyBorder") DrawMyBorder();
    else if (call == "ClearMyBorderDisplay") _marks.ClearBorders();
    else if (call == "CreateRowLogicEffects") DrawRowLogicEffects();
    else if (call == "DestroyRowLogicEffects") _marks.ClearRowEffects();
    else if (call == "PlaySound_Compo") PlaySoundCombo();
    else if (call == "UpdateScore") DrawScore();
    else if (call == "HandleWinFinal") ShowWinFinal();
    else if (call == "HandleLoseFinal") ShowLoseFinal();
    else if (call == "SetupBattleMatchAssessment") ShowBattleMatchAssessment();
    else if (call == "SetupDefenseSetup") ShowDefenseSetup();
    else if (call == "SetupBattleStart") {
        // The assessment may have hidden the pieces, so the battle's start has to show them again.
        if (auto space = PieceSpace.lock()) space->SetActive(true);
        // Animated here, while "HideGoalRewardPreview" makes the same panel vanish at once.
        SetRewardPreviewVisible(false, true);
    } else if (call == "HideGoalRewardPreview") SetRewardPreviewVisible(false, false);
    else if (call == "HideMyInfoText") HideText(MyInfoText);
    else if (call == "HideOpponentInfoText") HideText(OpponentInfoText);
    else if (call == "CloseSkillTipsWindow") LookCloseSkillTips();
    else if (call == "ShowGoalBar") ShowGoalBarGrowing();
    else if (call == "HideGoalBar") HideBar(GoalBar.lock().get());
    else if (call == "HideMyBar") HideBar(MyBar.lock().get());
}

// For the two hint checks the value is not read: the call raises a flag whether it is true or
// false. Only the skill window uses the value.
void BoardComponent::Show(std::string_view call, bool value) {
    // The hints are worked out after this call: the marks (and the stick
    // check's hint indicator) follow in the views' frame.
    if (call == "CheckShowStickHint") _stickHintChecked = true;
    else if (call == "CheckShowTouchHint") _touchHintsChanged = true;
    else if (call == "UpdateSkillWindow") LookUpdateSkillWindow(value);
}

// Both sides' panels take the same path. The pet alone tells them apart, and it is passed on as it
// comes, null included.
void BoardComponent::Show(std::string_view call, Game::TazenPet* pet) {
    if (call == "ShowMyPetSkillPanel" || call == "ShowDefenderSkillPanel") LookSkillPanel(pet);
}

// The value is the delay in seconds before the target pieces start to pulse.
void BoardComponent::Show(std::string_view call, float value) {
    if (call == "ShowTargetHints") DrawTargetHints(value);
}

void BoardComponent::Show(std::string_view call, int32_t value) {
    // A step reduction borrows the look of the reduce pop, so its rules hold here as well: 3 steps
    // show as -3 and 0 shows nothing.
    if (call != "CreateReduceStepPop") return;
    // Over the display's step counter; the step anchor without one.
    Game::Vector3 at = GetOriginPosition(Game::OriginPositionTypes::Step, Game::PlayerSides::MySide, true);
    // The anchor computed above stands unless both the display and its counter are there, so the
    // pop has a place in any case.
    if (auto hud = IndicatorView.lock())
        if (auto counter = hud->StepDisplay.Lock()) at = FromEngine(counter->Position());
    LookPopScore("CreateReduceHpPop", at, value);
}

// The name is not tested here, because LookPopScore ignores those it does not know. Unlike the
// cell version below, the position comes ready from the rules.
void BoardComponent::Show(std::string_view call, Game::Vector3 position, int32_t value) {
    LookPopScore(call, position, value);
}

void BoardComponent::Show(std::string_view call, const std::shared_ptr<Model::BattleMatchInfo>& match) {
    if (call != "InitializeBattleMatchPreview") return;
    // Panel and bar are looked up separately, so either can be missing without keeping the other
    // from its set-up. Only the panel is handed the match.
    if (auto panel = RewardPanel.lock()) panel->InitializeBattleMatch(match);
    if (auto bar = GoalBar.lock()) bar->InitializeBattleMatch();
}

// The direction parameter stays unnamed but has to be in the signature, as the argument list
// selects the overload.
void BoardComponent::Show(std::string_view call, const Tessil::String& typeId, Game::LayerId layer,
                          Game::DirectionType) {
    // The finger's direction is not drawn.
    if (call == "TutortialShowPiecesByTypeId") TutorialByTypeId(typeId, layer);
}

void BoardComponent::Show(std::string_view call, Game::Int2 from, Game::Int2 to) {
    if (call == "TutorialShowPieceDrag") TutorialDrag(from, to);
}

// An empty list is passed on like any other; the layer and the multiple flag go with it unchanged.
void BoardComponent::Show(std::string_view call, const std::vector<Game::Int2>& positions, Game::LayerId layer,
                          bool multiple) {
    if (call == "TutorialHighLightPieces") TutorialHighlight(positions, layer, multiple);
}

void BoardComponent::Show(std::string_view call, Game::LayerId layer) {
    if (call == "TutorialCancelHighlight") TutorialCancel(layer);
}

// All three labels go through the plain-text path, so none of them interprets markup. A new label
// that can show a player's name belongs on this path too.
void BoardComponent::Show(std::string_view call, const Tessil::String& text) {
    if (call == "ShowMyInfoText") ShowPlainText(MyInfoText, text);
    else if (call == "ShowOpponentInfoText") ShowPlainText(OpponentInfoText, text);
    else if (call == "ShowDebugLevelText") ShowPlainText(DebugInfoText, text);
}

void BoardComponent::Show(std::string_view call, int32_t u, int32_t v) {
    // Handled before the test of EffectTypes, so a view without effect types still gets its
    // sibling pops.
    if (call == "ShowStickSiblingPopEffect") {
        LookSiblingPop(u, v);
        return;
    }
    // The calls below read the creation effects through this pointer, so it has to be set. A
    // missing single type is caught in CreateAreaEffect.
    if (!EffectTypes) return;
    if (call == "CreateAttackAreaEffect") CreateAreaEffect(EffectTypes->AttackAreaCreateEffectType, u, v);
    else if (call == "CreateDefendAreaEffect") CreateAreaEffect(EffectTypes->DefendAreaCreateEffectType, u, v);
}

// The plain form of skill aiming; the overload that also carries an effect object and offsets goes
// to ShowSkillAimingWith.
void BoardComponent::Show(std::string_view call, int32_t u, int32_t v, bool highLightMyArea) {
    if (call == "ShowSkillAiming") DrawSkillAiming(u, v, highLightMyArea);
}

// The last number means something different for each name: the kind of dish pop, the score to
// print, or the choice of the hit actor's key. For score pops the cell is turned into its centre
// position first, since LookPopScore works with positions.
void BoardComponent::Show(std::string_view call, int32_t u, int32_t v, int32_t amount) {
    // The key comes back as a string view, while StartEffectActorUV takes a std::string, hence the
    // copy.
    if (call == "MakeDishPopEffectUV") StartEffectActorUV(u, v, std::string(DishPopActorKey(amount)));
    else if (call == "CreatePopScore" || call == "CreateAdditionalPopScore" || call == "CreateTargetPopScore" ||
             call == "CreateReduceHpPop")
        LookPopScore(call, GetPiecePositionCenter(u, v, true), amount);
    else if (call == "MakeHitEffectUV") StartEffectActorUV(u, v, std::string(Data::EffectActorKeys::GetStickTouch(amount)));
}

void BoardComponent::Show(std::string_view call, int32_t u, int32_t v, const Tessil::String& name) {
    // Null and empty names are refused before str() is asked, so no actor is started without a
    // name.
    if (call == "StartEffectActorUV" && !name.IsNullOrEmpty()) StartEffectActorUV(u, v, name.str());
}

// This overload differs from the one above with three numbers only by the extra flag, so a caller
// that leaves shake out reaches that one and draws no background.
void BoardComponent::Show(std::string_view call, int32_t u, int32_t v, int32_t bgIndex, bool shake) {
    if (call == "MakeBlastingBG") DrawBlastingBG(u, v, bgIndex, shake);
}

void BoardComponent::Show(std::string_view call, int32_t u, int32_t v, Game::IEffectObject* effect,
                          bool highLightMyArea, float offsetX, float offsetY) {
    if (call == "ShowSkillAiming") ShowSkillAimingWith(u, v, effect, highLightMyArea, offsetX, offsetY);
}

// The piece is handed on untested, so LookPiecePosition sees exactly what the rules passed, with
// the global flag telling how to read the position.
void BoardComponent::Show(std::string_view call, Game::TazenPiece* piece, Game::Vector3 position, bool global) {
    if (call == "SetPiecePosition") LookPiecePosition(piece, position, global);
}

}  // namespace Varnik::Views
