// The script functions of the tutorials: messages and dialogues, the
// highlight circle, the pointing fingers, the story picture, and the control
// of buttons and bound views (lock, click, show, enable, flicker).
#include <memory>
#include <string>

#include "framework/core/data/DataStorage.h"
#include "framework/core/environment/Logs.h"
#include "framework/ludra/ButtonHelper.h"
#include "framework/ludra/DezComponent.h"
#include "framework/reactive/DezMapper.h"
#include "gui/shell/GuiFunction.h"
#include "gui/shell/GuiFunctionTaps.h"
#include "gui/shell/HighlightCircleComponent.h"
#include "gui/shell/ScenarioPanel.h"
#include "gui/viewmodels/TutorialVos.h"
#include "gui/windows/FingerTips.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/WidgetTweens.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"

namespace Varnik::Functions {

using Tessil::String;
using Tessil::Dez::Mapping::DezMapper;
using Tessil::LudraDez::DezComponent;
using Varnik::Client::Rexes;
using Varnik::ClientModel::DialogSequenceVo;
using Varnik::ClientModel::PieceMessageVo;
using Varnik::ClientModel::TutorialMessageVo;
using Varnik::Views::FingerTipsComponent;
namespace Shell = VarnikScripts::GuiComponent;

namespace {

// Scripts write view ids and classes with these prefixes, and TrimPrefix takes them off before
// DezComponent is asked: "DezId.Shop" is looked up as "Shop".
constexpr const char* IdPrefix = "DezId.";
constexpr const char* ClassPrefix = "DezClass.";
// The time of one way, not of a whole cycle: the loop runs back and forth, so white to grey and
// back to white takes 0.8 seconds.
constexpr float FlickerSeconds = 0.4f;
const Platform::Color White(1, 1, 1, 1);
const Platform::Color FlickerGrey(0.5f, 0.5f, 0.5f, 1);

// The static type T picks the handler, so a record must be handed over as the type its view
// handles: a PieceMessageVo is not handled as a TutorialMessageVo. Without a global mapper the
// record is dropped, and no answer comes from it.
template <class T>
void Hand(const std::shared_ptr<T>& record) {
    if (const auto& mapper = DezMapper::Global()) mapper->Handle<T>(record);
}

// What every tutorial message answers with: the controller event "TutorialOK".
Varnik::ClientModel::Action TutorialOkCallback() {
    // The delegate captures nothing, so a message may keep it after the script call has returned.
    return Tessil::Box(Tessil::Delegate<void()>(
        [] { Rexes::DoControllerEvent().Invoke(String(std::string(GuiTypes::TutorialOK))); }));
}

void Debug(const std::string& text) {
    if (auto* engine = Platform::Engine::Current())
        engine->App().Log(Platform::LogType::Log, text);
    else
        Tessil::Logs::LogDebug(Tessil::LogMessage(text));
}

// The scene object of that name; none without an engine or a name.
std::shared_ptr<Platform::SceneObject> Named(const String& name) {
    auto* engine = Platform::Engine::Current();
    if (!engine || name.IsNullOrEmpty()) return nullptr;
    return engine->Find(name.str());
}

// Scripts name the scene object here, not a view id. The object must carry a Button or nothing
// changes; the image is optional and only shows the state.
void SetButtonLocked(const String& name, bool locked) {
    auto obj = Named(name);
    if (!obj) return;
    auto button = obj->GetComponent<Platform::Button>();
    if (!button) return;
    button->Interactable = !locked;
    // The whole colour is written, not only its alpha: locking gives white at 0.5, unlocking white
    // at 1, and a tint the image had before is not brought back.
    if (auto image = obj->GetComponent<Platform::Image>()) image->GraphicColor = Platform::Color(1, 1, 1, locked ? 0.5f : 1.0f);
}

// The target goes over as a name, which the tips component resolves itself; SetFlickerById passes
// an object it has already found.
void ShowFinger(const String& targetName, float offsetX, float offsetY) {
    auto tips = DezMapper::GlobalGet<FingerTipsComponent>();
    if (!tips || targetName.IsNullOrEmpty()) return;
    tips->ShowFingerTips(std::string_view(targetName.str()), offsetX, offsetY);
}

void CloseFingers() {
    if (auto tips = DezMapper::GlobalGet<FingerTipsComponent>()) tips->Close();
}

// White again, and with `flicker` the grey-and-back loop on it.
template <class G>
void Flicker(Platform::Engine& engine, G& graphic, bool flicker) {
    // The old loop has to go before the colour is reset. Left running, it would write over the
    // white again and compete with a loop started below.
    engine.Tweens().Kill(&graphic);
    // The two kinds of graphic name their colour differently, so the choice is made at compile
    // time; a plain if would not compile for either.
    if constexpr (std::is_same_v<G, Platform::SpriteRenderer>)
        graphic.SpriteColor = White;
    else
        graphic.GraphicColor = White;
    if (!flicker) return;
    // With -1 loops the tween has no end of its own. It is tied to the graphic, and the Kill
    // above, on the next call for the same graphic, is what stops it.
    Platform::WidgetTweens::ColorTo(engine.Tweens(), graphic, FlickerGrey, FlickerSeconds)
        ->SetEase(Platform::Ease::Linear)
        .SetLoops(-1, Platform::LoopType::Yoyo);
}

// The flicker of a control and of a sprite renderer on the object. A
// control's picture is the image on its own object; stopping the control's
// flicker stops that picture's loop too, so no view keeps flickering after
// its flicker was turned off.
void FlickerControls(Platform::Engine& engine, Platform::SceneObject& obj, bool flicker) {
    // An image on an object without a Selectable is left alone here, which is why SetFlickerById
    // treats the image once more itself.
    if (auto selectable = obj.GetComponent<Platform::Selectable>()) {
        engine.Tweens().Kill(selectable.get());
        if (auto image = obj.GetComponent<Platform::Image>()) Flicker(engine, *image, flicker);
    }
    if (auto renderer = obj.GetComponent<Platform::SpriteRenderer>()) Flicker(engine, *renderer, flicker);
}

}  // namespace

// The message functions share one path: fill a record, attach the TutorialOK answer, hand it to
// the mapper. Fields a function does not set, such as the character here, keep the record's
// defaults.
void GuiFunction::ShowTutorialMessage(Ctx, String message, Valigns valign, TutorialDialogModes mode) {
    auto vo = std::make_shared<TutorialMessageVo>();
    vo->Message = message;
    vo->Align = valign;
    vo->Mode = mode;
    vo->CallBack = TutorialOkCallback();
    Hand(vo);
}

void GuiFunction::ShowCharacterMessage(Ctx, TutorialCharacterTypes character, String message, Valigns valign,
                                       TutorialDialogModes mode, bool rightSideMode) {
    auto vo = std::make_shared<TutorialMessageVo>();
    vo->Message = message;
    vo->Character = character;
    vo->RightSideMode = rightSideMode;
    vo->Align = valign;
    vo->Mode = mode;
    vo->CallBack = TutorialOkCallback();
    Hand(vo);
}

void GuiFunction::ShowDialogSequence(Ctx, String dialog) {
    auto info = Tessil::DataStorage::GetObject<DialogSequenceInfo>(dialog);
    // An unknown dialog shows nothing and so never answers: a controller waiting for TutorialOK
    // gets none from this call.
    if (!info) return;
    auto vo = std::make_shared<DialogSequenceVo>();
    vo->Dialog = info;
    vo->CallBack = TutorialOkCallback();
    Hand(vo);
}

void GuiFunction::ShowImgTutorialMessage(Ctx, String message, TutorialImgId imgId, Valigns valign,
                                         TutorialDialogModes mode) {
    auto vo = std::make_shared<TutorialMessageVo>();
    vo->Message = message;
    vo->ImgId = imgId;
    vo->Align = valign;
    vo->Mode = mode;
    vo->CallBack = TutorialOkCallback();
    Hand(vo);
}

void GuiFunction::ShowPieceTutorialMessage(Ctx, String message, Valigns valign, String pieceKey,
                                           TutorialDialogModes mode) {
    auto vo = std::make_shared<PieceMessageVo>();
    vo->Message = message;
    vo->PieceKey = pieceKey;
    vo->Align = valign;
    vo->Mode = mode;
    vo->CallBack = TutorialOkCallback();
    Hand(vo);
}

void GuiFunction::ShowStickUpgrade(Ctx) { Rexes::TutorialShowStickUpgrade().Invoke(); }

void GuiFunction::HighlightSetPos(Ctx, float posX, float posY, float posZ) {
    auto circle = DezMapper::GlobalGet<Shell::HighlightCircleComponent>();
    if (!circle) return;
    // HighlightPos takes no arguments, so the position has to be stored in the circle before the
    // call.
    circle->PosX = posX;
    circle->PosY = posY;
    circle->PosZ = posZ;
    circle->HighlightPos();
}

void GuiFunction::CancelHighlightSetPos(Ctx) {
    auto circle = DezMapper::GlobalGet<Shell::HighlightCircleComponent>();
    if (!circle) return;
    circle->PosX = circle->PosY = circle->PosZ = 0;
    circle->CancelHighlightPos();
}

void GuiFunction::FingerTips(Ctx, FingerDir, String targetName, float offsetX, float offsetY) {
    ShowFinger(targetName, offsetX, offsetY);
}

void GuiFunction::FingerTipsLevel(Ctx, FingerDir, String targetName, float offsetX, float offsetY) {
    ShowFinger(targetName, offsetX, offsetY);
}

void GuiFunction::FingerTipsCardPet(Ctx, FingerDir, String targetName, float offsetX, float offsetY) {
    ShowFinger(targetName, offsetX, offsetY);
}

// Needs no target object: the finger is placed by local coordinates, with z fixed at 0.
void GuiFunction::FingerTipsPositionLocal(Ctx, float x, float y) {
    if (auto tips = DezMapper::GlobalGet<FingerTipsComponent>()) tips->ShowFingerTipsLocal(Platform::Vector3(x, y, 0));
}

void GuiFunction::CloseFinger(Ctx) { CloseFingers(); }

bool GuiFunction::GetIsTriggeringDialogSequance(Ctx ctx, String dialog) {
    if (!ctx) return false;
    auto info = Tessil::DataStorage::GetObject<DialogSequenceInfo>(dialog);
    // Compares identity, not content: the context must hold the very object the storage returns
    // for this key. The test of info comes first so that an unknown key cannot match a context
    // without a dialog.
    return info && ctx->Value_.ObjectAs<DialogSequenceInfo>() == info;
}

void GuiFunction::SetScenarioImage(Ctx, String name) {
    // A null name reaches the panel as an empty text. The view points into the parameter, which
    // lives until the call returns.
    if (auto panel = DezMapper::GlobalGet<Shell::ScenarioPanel>()) panel->SetImage(name.IsNull() ? std::string_view() : name.str());
}

void GuiFunction::CloseScenarioImage(Ctx) {
    if (auto panel = DezMapper::GlobalGet<Shell::ScenarioPanel>()) panel->CloseImage();
}

// A null button stands for "no button text": it matches when there is no context or its value is
// not a string. With the value "Ok", the button "Ok" gives true and null gives false; an empty
// text in the context does not match null either.
bool GuiFunction::IsButtonPressed(Ctx ctx, String button) {
    const bool text = ctx && ctx->Value_.Is<std::string>();
    if (!text) return button.IsNull();
    return !button.IsNull() && ctx->Value_.As<std::string>() == button.str();
}

void GuiFunction::UnLockButton(Ctx, String targetButton) {
    Debug("unlock");
    SetButtonLocked(targetButton, false);
}

void GuiFunction::DoButtonClick(Ctx, String btn) {
    auto obj = Named(btn);
    auto button = obj ? obj->GetComponent<Platform::Button>() : nullptr;
    // A script click obeys the same limits as a tap, so a button that is hidden, in another scene
    // or not interactable ignores it.
    if (button && TappableNow(*button)) button->Click();
}

void GuiFunction::LockButton(Ctx, String targetButton) {
    Debug("lock");
    SetButtonLocked(targetButton, true);
}

// One pass over the buttons listed at this moment; a button added later is not touched by it.
void GuiFunction::SetAllButtonEnabled(Ctx, bool enabled) {
    for (const auto& button : DezComponent::GetAllButtons())
        if (button) Tessil::LudraDez::ButtonHelper::SetEnabledWithEffect(*button, enabled);
}

void GuiFunction::SetActiveById(Ctx, String id, bool enabled) {
    DezComponent::SetActiveById(TrimPrefix(id, String(IdPrefix)), enabled);
}

// Hands over no state at all, so this is a different request from SetActiveById with false.
void GuiFunction::UnsetActiveById(Ctx, String id) { DezComponent::UnsetActiveById(TrimPrefix(id, String(IdPrefix))); }

void GuiFunction::SetActiveByClass(Ctx, String className, bool enabled) {
    DezComponent::SetActiveByClass(TrimPrefix(className, String(ClassPrefix)), enabled);
}

void GuiFunction::SetEnabledById(Ctx, String id, bool enabled) {
    DezComponent::SetEnableById(TrimPrefix(id, String(IdPrefix)), enabled);
}

void GuiFunction::UnsetEnabledById(Ctx, String id) { DezComponent::UnsetEnableById(TrimPrefix(id, String(IdPrefix))); }

void GuiFunction::SetEnabledByClass(Ctx, String className, bool enabled) {
    DezComponent::SetEnableByClass(TrimPrefix(className, String(ClassPrefix)), enabled);
}

// The button is a view id here, unlike in LockButton and DoButtonClick, which take the name of a
// scene object.
void GuiFunction::SetButtonFlicker(Ctx ctx, String button, bool flicker) { SetFlickerById(ctx, button, flicker, 0, 0); }

// Also switches the flicker itself, not only the finger's offset.
void GuiFunction::SetButtonFingerOffset(Ctx ctx, String button, bool flicker, float fingerOffsetX,
                                        float fingerOffsetY) {
    SetFlickerById(ctx, button, flicker, fingerOffsetX, fingerOffsetY);
}

// Takes away the fingers only; a flicker that came with them runs on until it is turned off by id
// or class.
void GuiFunction::CancelButtonFinger(Ctx) { CloseFingers(); }

void GuiFunction::SetFlickerById(Ctx, String id, bool flicker, float fingerOffsetX, float fingerOffsetY) {
    const String viewId = TrimPrefix(id, String(IdPrefix));
    // Done before the lookups, so the fingers go even when the id names no view or no engine runs.
    if (!flicker) CloseFingers();
    auto* engine = Platform::Engine::Current();
    if (!engine || viewId.IsNullOrEmpty()) return;
    const auto objects = DezComponent::GetObjectsById(viewId);
    // Only the first object of the id is used, while SetFlickerByClass goes through all objects of
    // its class.
    if (objects.empty() || !objects.front()) return;
    const auto& obj = objects.front();
    FlickerControls(*engine, *obj, flicker);
    // For a control with an image this is the second pass over the same picture. Flicker kills the
    // loop begun a line earlier and starts it afresh, so one loop remains.
    if (auto image = obj->GetComponent<Platform::Image>()) Flicker(*engine, *image, flicker);
    if (!flicker) return;
    if (auto tips = DezMapper::GlobalGet<FingerTipsComponent>()) tips->ShowFingerTips(obj, fingerOffsetX, fingerOffsetY);
}

// No finger is shown or closed here, and only controls and sprite renderers flicker.
void GuiFunction::SetFlickerByClass(Ctx, String className, bool flicker) {
    const String viewClass = TrimPrefix(className, String(ClassPrefix));
    auto* engine = Platform::Engine::Current();
    if (!engine || viewClass.IsNullOrEmpty()) return;
    for (const auto& obj : DezComponent::GetObjectsByClass(viewClass))
        if (obj) FlickerControls(*engine, *obj, flicker);
}

void GuiFunction::SaveButtonStateByClass(Ctx, String) {}

void GuiFunction::RestoreButtonStateByClass1(Ctx, String) {}

}  // namespace Varnik::Functions
