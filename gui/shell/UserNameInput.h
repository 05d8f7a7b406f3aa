#pragma once
// The player-name window: the handler of UserNameInputVo. It sends the typed
// name to the game server and raises the controller event of a set name once
// the server has accepted it.
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "platform/engine/Widgets.h"

namespace Varnik::Protocol {
class SetPlayerNameResult;
}
namespace Tessil {
class ErrorResult;
}

namespace VarnikScripts::GuiComponent {

class UserNameInput final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(UserNameInput, Tessil::LudraDez::DezBehaviour)
    UserNameInput() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    void OnCopied(const Platform::CopyMap& map) override;

    static constexpr const char* EmptyNameMessage = "昵称不能空!";
    static constexpr const char* SetUsernameEvent = "GuiTypes.ktype|SetUsername";
    static constexpr int32_t RequestChannel = 1;

    Platform::Handle<Platform::Button> SubmitBtn;
    Platform::Handle<Platform::InputField> UserName;

    void Start() override;
    // Pops the window up (its layer cleared first, in the middle).
    void Open();
    void Submit();

private:
    void OnResult(const std::shared_ptr<Varnik::Protocol::SetPlayerNameResult>& result);
    void OnError(const std::shared_ptr<Tessil::ErrorResult>& error);
};

}  // namespace VarnikScripts::GuiComponent
