#pragma once
// The tutorial's message window: a message spoken by a tutorial character or
// shown with a tutorial picture, or a scripted dialogue of several lines, one
// tap a line. Its mode decides how it is shown and how it closes; it answers
// through the record's callback and, at a dialogue's end, the controller
// action "GuiTypes.ktype|DialogSequenceOK" with the finished dialogue.
//
// Every answer except a plain tip's holds the board for a tenth of a second
// ("Tutortial.Board.TutorialHoldOn"), so the tap that closed the window does
// not reach the pieces under it. A new message or dialogue always replaces
// what is shown: a replaced message's callback is dropped without running.
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "gui/types/GuiTypes.h"
#include "gui/viewmodels/TutorialVos.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class LayoutLibrary;

// The tutorial overlay of a scene: the guide dialog, the piece message
// window, the highlight circle, the story picture, the key-event banner and
// the pointing fingers, one layout.
inline constexpr const char* TutorialOverlayTemplate = "Tutorial/TutorialOverlay";
// Tutorial pictures are templates under this folder, named after the
// TutorialImgId members.
inline constexpr const char* TutorialPictureFolder = "Tutorial/";

// Makes the tutorial overlay under `layer`; with `layouts`, the overlay's and
// the pictures' templates the engine lacks are registered from them first.
// Without the overlay's template nothing is made (a warning). The overlay, or none.
std::shared_ptr<Platform::SceneObject> AddTutorialOverlay(Platform::Engine& engine, Platform::SceneObject& layer,
                                                          const std::shared_ptr<const LayoutLibrary>& layouts = nullptr);

class GuideDialog final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(GuideDialog, Tessil::LudraDez::DezBehaviour)
public:
    using MessageVo = Varnik::ClientModel::TutorialMessageVo;
    using SequenceVo = Varnik::ClientModel::DialogSequenceVo;
    using Modes = Varnik::Functions::TutorialDialogModes;
    using Callback = Varnik::ClientModel::Action;

    static constexpr float DelayCloseSeconds = 3.0f;
    static constexpr float DelayCloseFastSeconds = 1.5f;
    static constexpr float BoardHoldSeconds = 0.1f;

    GuideDialog() = default;
    // A copy keeps the editor values; it shows nothing.
    GuideDialog(const GuideDialog& other)
        : DezBehaviour(other),
          Background(other.Background),
          Character(other.Character),
          TutorialImgSpace(other.TutorialImgSpace),
          Message(other.Message),
          ConfirmButton(other.ConfirmButton),
          BGButton(other.BGButton),
          CharacterLeftPosition(other.CharacterLeftPosition),
          CharacterRightPosition(other.CharacterRightPosition),
          TextLeftPosition(other.TextLeftPosition),
          TextRightPosition(other.TextRightPosition) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    void OnCopied(const Platform::CopyMap& map) override;

    // ---- editor values
    Platform::Handle<Platform::Image> Background;
    // Carries an IndexedImage whose pictures are in TutorialCharacterTypes order.
    Platform::Handle<Platform::SceneObject> Character;
    Platform::Handle<Platform::SceneObject> TutorialImgSpace;
    Platform::Handle<Platform::Text> Message;
    Platform::Handle<Platform::Button> ConfirmButton;
    Platform::Handle<Platform::Button> BGButton;
    float CharacterLeftPosition = 0, CharacterRightPosition = 0;
    float TextLeftPosition = 0, TextRightPosition = 0;

    // Offers itself as the handler of both records; both buttons answer.
    void Start() override;
    void OnDestroy() override;

    void Handle(const std::shared_ptr<MessageVo>& message);
    void Handle(const std::shared_ptr<SequenceVo>& dialogue);
    // Either button: closes the window and runs the message's callback.
    void HandleOK();

    Modes Mode() const noexcept { return _mode; }
    // The dialogue being shown, or none; the index of its line.
    const std::shared_ptr<Varnik::Functions::DialogSequenceInfo>& Sequence() const noexcept { return _sequence; }
    int32_t SequenceIndex() const noexcept { return _sequenceIndex; }
    bool DelayedClosePending() const { return _tween && _tween->IsActive(); }

private:
    void KillDelayedClose();
    void ClearPictures();
    void ShowCharacterDialog(const Tessil::String& text, Varnik::Functions::TutorialCharacterTypes character,
                             Varnik::Functions::Valigns valign, Modes mode, bool rightSide);
    void SetUpWindow(Varnik::Functions::Valigns valign, Modes mode, bool rightSide);
    void ShowLine(int32_t index);
    void NextLine();
    void CloseWindow();
    Callback NextLineStep();

    Modes _mode = Modes::FullScreenClose;
    std::shared_ptr<Platform::Sequence> _tween;
    Callback _okCallBack;
    std::shared_ptr<Varnik::Functions::DialogSequenceInfo> _sequence;
    int32_t _sequenceIndex = 0;
    Callback _sequenceOkCallBack;
};

// Runs a record's callback when there is one.
void RunCallback(const Varnik::ClientModel::Action& callback);
// Whether a mode closes by its own timer.
bool IsDelayedMode(Varnik::Functions::TutorialDialogModes mode) noexcept;

}  // namespace VarnikScripts::GuiComponent
