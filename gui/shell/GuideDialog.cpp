/*
 * Shows tutorial messages and dialogues in one pop-up window and answers their callbacks. Start
 * takes on both records and both buttons; a record with something to show sets the mode and
 * _okCallBack and goes on to SetUpWindow, which picks the buttons and the kind of pop-up. A tap
 * reaches HandleOK, a timed tip closes itself, and both run _okCallBack. During a dialogue that
 * slot holds a step to NextLine, so a tap closes the window and the step opens it again with the
 * next line, until the lines run out and the script's own callback runs.
 */
#include "gui/shell/GuideDialog.h"

#include <string>

#include "framework/core/environment/Logs.h"
#include "framework/core/environment/QueuedAction.h"
#include "framework/core/types/FunctionContext.h"
#include "framework/reactive/DezMapper.h"
#include "gui/shell/LayoutFields.h"
#include "gui/shell/LayoutLibrary.h"
#include "gui/windows/PopUpWindows.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Tessil::String;
using Varnik::Client::Rexes;
using Varnik::Functions::DialogSequenceInfo;
using Varnik::Functions::TutorialCharacterTypes;
using Varnik::Functions::TutorialImgId;
using Varnik::Functions::Valigns;
using Varnik::Views::PopUpWindowComponent;
using Modes = GuideDialog::Modes;

LayoutKindDef GuideDialog::LayoutKind() {
    using namespace LayoutFields;
    using C = GuideDialog;
    return LayoutKindOf<C>("GuideDialog", {Ref<C>("background", &C::Background, {"Image"}),
                                            Ref<C>("character", &C::Character, {}),
                                            Ref<C>("tutorialImgSpace", &C::TutorialImgSpace, {}),
                                            Ref<C>("message", &C::Message, {"Text"}),
                                            Ref<C>("confirmButton", &C::ConfirmButton, {"Button"}),
                                            Ref<C>("bgButton", &C::BGButton, {"Button"}),
                                            Float<C>("characterLeftPosition", &C::CharacterLeftPosition),
                                            Float<C>("characterRightPosition", &C::CharacterRightPosition),
                                            Float<C>("textLeftPosition", &C::TextLeftPosition),
                                            Float<C>("textRightPosition", &C::TextRightPosition)});
}

void GuideDialog::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void RunCallback(const Varnik::ClientModel::Action& callback) {
    // Two levels can be empty: the boxed action and the delegate inside it.
    if (callback && callback->Callback()) callback->Callback()();
}

bool IsDelayedMode(Modes mode) noexcept { return mode == Modes::TipsDelayClose || mode == Modes::TipsDelayCloseFast; }

namespace {

void SetActive(const Platform::Handle<Platform::Button>& button, bool active) {
    if (auto b = button.Lock(); b && b->Owner()) b->Owner()->SetActive(active);
}

// Moves an object sideways only; its y and z stay as the layout placed them.
void SetLocalX(Platform::SceneObject* obj, float x) {
    if (!obj) return;
    auto p = obj->LocalPosition();
    p.x = x;
    obj->SetLocalPosition(p);
}

// The background of the self-closing tips: white, a little see-through.
const Platform::Color DelayedBackground(1, 1, 1, 0.8f);

void RegisterFrom(Platform::Engine& engine, const std::shared_ptr<const LayoutLibrary>& layouts, const std::string& path) {
    // A path already registered keeps its template, so this can be called again for the same
    // engine.
    if (!layouts || engine.Templates().Contains(path)) return;
    // The factory runs later, so it holds `layouts` to keep the library that `doc` points into
    // alive.
    if (const LayoutDocument* doc = layouts->FindTemplate(path))
        engine.Templates().Register(path, [layouts, doc](Platform::Engine& e) { return layouts->Build(*doc, e); });
}

}  // namespace

std::shared_ptr<Platform::SceneObject> AddTutorialOverlay(Platform::Engine& engine, Platform::SceneObject& layer,
                                                          const std::shared_ptr<const LayoutLibrary>& layouts) {
    RegisterFrom(engine, layouts, TutorialOverlayTemplate);
    // The overlay's own path also starts with the picture folder; the check in RegisterFrom turns
    // that second registration into a no-op.
    if (layouts)
        for (const auto& doc : layouts->Documents())
            if (doc.Path.starts_with(TutorialPictureFolder)) RegisterFrom(engine, layouts, doc.Path);
    if (!engine.Templates().Contains(TutorialOverlayTemplate)) {
        Tessil::Logs::LogWarning(std::string("The tutorial overlay's template \"") + TutorialOverlayTemplate +
                                 "\" is not registered; the scene has no tutorial overlay.");
        return nullptr;
    }
    Varnik::Views::RegisterWindowTemplates(engine);
    return engine.Templates().Instantiate(TutorialOverlayTemplate, &layer);
}

// ---------------------------------------------------------------- set-up

void GuideDialog::Start() {
    DezBehaviour::Start();
    // Handlers and listeners hold the dialog weakly, so being subscribed does not keep it alive,
    // and a late tap on a destroyed dialog does nothing.
    std::weak_ptr<GuideDialog> weak = Self<GuideDialog>();
    ProvideHandlerWhileAlive<MessageVo>(weak, [](GuideDialog& me, const std::shared_ptr<MessageVo>& vo) { me.Handle(vo); });
    ProvideHandlerWhileAlive<SequenceVo>(weak, [](GuideDialog& me, const std::shared_ptr<SequenceVo>& vo) { me.Handle(vo); });
    for (const auto* button : {&ConfirmButton, &BGButton})
        if (auto b = button->Lock())
            Listeners += b->OnClick.Subscribe([weak] {
                if (auto me = weak.lock(); me && me->IsAlive()) me->HandleOK();
            });
}

void GuideDialog::OnDestroy() {
    KillDelayedClose();
    DezBehaviour::OnDestroy();
}

void GuideDialog::KillDelayedClose() {
    if (_tween) _tween->Kill();
    _tween = nullptr;
}

void GuideDialog::ClearPictures() {
    auto space = TutorialImgSpace.Lock();
    if (!space) return;
    const auto children = space->Children();
    // Works on a copy of the child list, as destroying children may change the space's own list
    // during the loop.
    for (const auto& child : children) GetEngine().Destroy(child);
}

void GuideDialog::CloseWindow() {
    if (auto window = GetComponent<PopUpWindowComponent>()) window->Close(false);
}

// ---------------------------------------------------------------- messages

void GuideDialog::Handle(const std::shared_ptr<MessageVo>& message) {
    if (!message) return;
    // The old tip's timer has to go before the new callback is stored; otherwise it would close
    // the new window early and run the new message's callback.
    KillDelayedClose();
    ClearPictures();
    _mode = message->Mode;
    _sequence = nullptr;
    _sequenceIndex = 0;
    _okCallBack = message->CallBack;
    // A dialogue that was showing is abandoned: its callback stays but never
    // runs, as the next dialogue re-arms it.
    if (message->ImgId != TutorialImgId::None) {
        if (auto character = Character.Lock()) character->SetActive(false);
        if (auto text = Message.Lock()) text->Content = message->Message.IsNull() ? std::string() : message->Message.str();
        auto space = TutorialImgSpace.Lock();
        if (space) space->SetActive(true);
        const std::string name = TutorialPictureFolder + Tessil::ClassOf<TutorialImgId>().EnumName(static_cast<int64_t>(message->ImgId));
        // A picture the content lacks shows no placeholder: the message stands alone.
        std::shared_ptr<Platform::SceneObject> picture;
        // Neither a missing template nor one that throws while being built stops the message:
        // `picture` stays null and the text is still shown.
        if (GetEngine().Templates().Contains(name)) {
            try {
                picture = Produce<Platform::SceneObject>(String(name));
            } catch (const std::exception& e) {
                Tessil::Logs::LogError(Tessil::LogMessage(std::string("Tutorial picture ") + name + ": " + e.what()));
            }
        }
        if (picture && space) {
            picture->SetLocalPosition(Platform::Vector3());
            picture->SetParent(space.get(), false);
        }
        // With a picture the text goes to its left position, whatever the message's RightSideMode
        // says.
        SetUpWindow(message->Align, message->Mode, false);
        return;
    }
    ShowCharacterDialog(message->Message, message->Character, message->Align, message->Mode, message->RightSideMode);
}

void GuideDialog::ShowCharacterDialog(const String& text, TutorialCharacterTypes character, Valigns valign, Modes mode,
                                      bool rightSide) {
    if (auto speaker = Character.Lock()) {
        speaker->SetActive(true);
        if (auto image = speaker->GetComponent<Tessil::LudraDez::IndexedImage>())
            image->UpdateIndex(static_cast<int32_t>(character));
    }
    // Hides the picture space that an earlier picture message may have switched on.
    if (auto space = TutorialImgSpace.Lock()) space->SetActive(false);
    if (auto label = Message.Lock()) label->Content = text.IsNull() ? std::string() : text.str();
    SetUpWindow(valign, mode, rightSide);
}

void GuideDialog::SetUpWindow(Valigns valign, Modes mode, bool rightSide) {
    // Both buttons go off first, so each mode below switches on just the one it needs and nothing
    // is left over from the previous message.
    SetActive(ConfirmButton, false);
    SetActive(BGButton, false);
    SetLocalX(Character.Lock().get(), rightSide ? CharacterRightPosition : CharacterLeftPosition);
    if (auto label = Message.Lock()) SetLocalX(label->Owner(), rightSide ? TextRightPosition : TextLeftPosition);
    auto background = Background.Lock();
    // Undoes the see-through colour a timed tip may have left behind.
    if (background) background->GraphicColor = Platform::Color(1, 1, 1, 1);
    auto window = GetComponent<PopUpWindowComponent>();
    // Without a window component there is nothing to pop up, and no timer is started either.
    if (!window) return;
    switch (mode) {
        case Modes::FullScreenClose:
            SetActive(BGButton, true);
            window->PopUp(true, valign);
            return;
        case Modes::ConfirmButton:
            SetActive(ConfirmButton, true);
            window->PopUp(true, valign);
            return;
        case Modes::Tips:
            SetActive(BGButton, true);
            window->PopUpTips(valign, false);
            return;
        // Both buttons stay hidden here and HandleOK ignores this mode, so the tip stays until
        // another record replaces it or other code closes the window.
        case Modes::TipsNoClose: window->PopUpTips(valign, false); return;
        case Modes::TipsDelayClose:
        case Modes::TipsDelayCloseFast: {
            if (background) background->GraphicColor = DelayedBackground;
            window->PopUpTips(valign, false);
            // 3 seconds for TipsDelayClose, 1.5 for TipsDelayCloseFast.
            const float delay = mode == Modes::TipsDelayClose ? DelayCloseSeconds : DelayCloseFastSeconds;
            std::weak_ptr<GuideDialog> weak = Self<GuideDialog>();
            // Real time: a script's slow motion or pause does not hold the tip.
            _tween = GetEngine().Tweens().DelayedCall(
                delay,
                [weak] {
                    auto me = weak.lock();
                    if (!me || !me->IsAlive()) return;
                    // Cleared before the callback runs: the callback may show another timed tip,
                    // whose new timer must not be wiped afterwards. Unlike HandleOK, this path
                    // does not invoke TutorialHoldOn.
                    me->_tween = nullptr;
                    me->CloseWindow();
                    auto callback = std::move(me->_okCallBack);
                    me->_okCallBack = nullptr;
                    RunCallback(callback);
                },
                Platform::TimeKind::Unscaled);
            return;
        }
        default: return;  // no such mode: the window stays as it was
    }
}

void GuideDialog::HandleOK() {
    if (_mode == Modes::TipsNoClose) return;
    // A plain tip leaves the board free; the other modes that get here hold it for
    // BoardHoldSeconds.
    if (_mode != Modes::Tips) Rexes::TutorialHoldOn().Invoke(BoardHoldSeconds);
    CloseWindow();
    // The slot is emptied before the call because the callback may fill it again: NextLine stores
    // the step for the following line there. Clearing it afterwards would stop a dialogue after
    // its second line.
    auto callback = std::move(_okCallBack);
    _okCallBack = nullptr;
    RunCallback(callback);
}

// ---------------------------------------------------------------- dialogues

void GuideDialog::Handle(const std::shared_ptr<SequenceVo>& dialogue) {
    KillDelayedClose();
    if (dialogue && dialogue->Dialog && !dialogue->Dialog->Dialogs.empty()) {
        ClearPictures();
        _mode = Modes::FullScreenClose;
        _sequence = dialogue->Dialog;
        _sequenceIndex = 0;
        // The script's callback waits in its own slot until the last line is done, since
        // _okCallBack is needed for stepping from line to line.
        _sequenceOkCallBack = dialogue->CallBack;
        _okCallBack = NextLineStep();
        ShowLine(0);
        return;
    }
    // Nothing to show: the script still hears back, on the next main-thread step.
    if (!dialogue || !dialogue->CallBack) return;
    auto callback = dialogue->CallBack;
    // Captures only the callback, not the dialog, so the answer does not depend on this window
    // still existing.
    Tessil::QueuedAction::Do([callback] { RunCallback(callback); });
}

// Makes the callback that advances the dialogue. It is built anew for each line because HandleOK
// uses up the one it runs.
GuideDialog::Callback GuideDialog::NextLineStep() {
    std::weak_ptr<GuideDialog> weak = Self<GuideDialog>();
    return Tessil::Box(Tessil::Delegate<void()>([weak] {
        if (auto me = weak.lock(); me && me->IsAlive()) me->NextLine();
    }));
}

void GuideDialog::ShowLine(int32_t index) {
    if (!_sequence || index < 0 || index >= static_cast<int32_t>(_sequence->Dialogs.size())) return;
    const auto& item = _sequence->Dialogs[static_cast<size_t>(index)];
    // A missing line ends the dialogue there, without its callback.
    if (!item) return;
    // Every line uses the full-screen close, matching the _mode set when the dialogue began, so a
    // tap anywhere on the background button advances it.
    ShowCharacterDialog(item->Dialog, item->Character, item->VAlign, Modes::FullScreenClose, item->RightSideMode);
}

void GuideDialog::NextLine() {
    // With three lines, the taps move the index to 1, 2 and then 3; 3 is past the end, so the
    // third tap finishes the dialogue.
    ++_sequenceIndex;
    if (_sequence && _sequenceIndex < static_cast<int32_t>(_sequence->Dialogs.size())) {
        _okCallBack = NextLineStep();
        ShowLine(_sequenceIndex);
        return;
    }
    // All dialogue state is moved out or cleared before anything is called, so the script's
    // callback can start a new message or dialogue without losing it. `finished` keeps the old
    // dialogue for the controller action, which follows the callback.
    auto callback = std::move(_sequenceOkCallBack);
    auto finished = std::move(_sequence);
    _sequenceOkCallBack = nullptr;
    _okCallBack = nullptr;
    _sequence = nullptr;
    RunCallback(callback);
    Rexes::DoControllerAction().Invoke(std::make_shared<Tessil::FunctionContext>(
        String(std::string(Varnik::Functions::GuiTypes::DialogSequenceOK)), Tessil::Value(finished)));
}

}  // namespace VarnikScripts::GuiComponent
