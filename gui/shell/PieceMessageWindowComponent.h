#pragma once
// The window that explains one kind of board piece: the piece's picture, a
// message and a next button. It is shown and answered as the guide dialog's
// messages are (the same modes, the same board hold), and its self-closing
// tips close after the guide dialog's delays, running the callback, so a
// script waiting for the answer is always answered. A key that names no piece
// shows the message without a picture.
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "gui/types/GuiTypes.h"
#include "gui/viewmodels/TutorialVos.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class PieceMessageWindowComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(PieceMessageWindowComponent, Tessil::LudraDez::DezBehaviour)
public:
    using Record = Varnik::ClientModel::PieceMessageVo;
    using Modes = Varnik::Functions::TutorialDialogModes;

    PieceMessageWindowComponent() = default;
    // Kept: a copy keeps the editor values; it shows nothing.
    PieceMessageWindowComponent(const PieceMessageWindowComponent& other)
        : DezBehaviour(other), PiecePic(other.PiecePic), MessageObj(other.MessageObj), NextButton(other.NextButton) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    void OnCopied(const Platform::CopyMap& map) override;

    // ---- editor values
    Platform::Handle<Platform::Image> PiecePic;
    Platform::Handle<Platform::Text> MessageObj;
    Platform::Handle<Platform::Button> NextButton;

    void Start() override;
    void OnDestroy() override;
    void Handle(const std::shared_ptr<Record>& message);
    void HandleOK();

    Modes Mode() const noexcept { return _mode; }
    bool DelayedClosePending() const { return _tween && _tween->IsActive(); }

private:
    void KillDelayedClose();
    void CloseWindow();

    Varnik::ClientModel::Action _okCallBack;
    Modes _mode = Modes::FullScreenClose;
    std::shared_ptr<Platform::Sequence> _tween;
};

}  // namespace VarnikScripts::GuiComponent
