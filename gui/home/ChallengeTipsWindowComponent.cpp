/*
 * Shows a prompt with two buttons when its record arrives and closes it on either one. Start
 * registers the handler and both clicks; the go button additionally raises a highlight event for
 * the challenge mode. Opening and closing both go through the pop-up component on the same object,
 * and without one they do nothing.
 */
#include "gui/home/ChallengeTipsWindowComponent.h"

#include "gui/home/CatSupport.h"
#include "gui/shell/LayoutFields.h"
#include "gui/windows/PopUpWindows.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Varnik::ClientModel::ChallengeTipsVo;

void ChallengeTipsWindowComponent::Start() {
    std::weak_ptr<ChallengeTipsWindowComponent> weak = Self<ChallengeTipsWindowComponent>();
    ProvideHandler<ChallengeTipsVo>(
        std::make_shared<CatSupport::WindowHandler<ChallengeTipsWindowComponent, ChallengeTipsVo>>(
            weak, &ChallengeTipsWindowComponent::Show));
    // The prompt is closed before the highlight is invoked, so the listeners run after the close
    // has been requested.
    CatSupport::OnClick<ChallengeTipsWindowComponent>(Listeners, GoButton, weak, [](ChallengeTipsWindowComponent& me) {
        me.Close();
        Varnik::Client::Rexes::GuiHighlightGameSystem().Invoke(Varnik::Model::GameSystemEnum::ChallengeMode);
    });
    CatSupport::OnClick<ChallengeTipsWindowComponent>(Listeners, OkButton, weak,
                                                      [](ChallengeTipsWindowComponent& me) { me.Close(); });
}

LayoutKindDef ChallengeTipsWindowComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = ChallengeTipsWindowComponent;
    return LayoutKindOf<C>("ChallengeTipsWindowComponent", {Ref<C>("goButton", &C::GoButton, {"Button"}),
                                                            Ref<C>("okButton", &C::OkButton, {"Button"})});
}

void ChallengeTipsWindowComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

// The record is only a signal and its content is not read. A repeated record while the window is
// up changes nothing.
void ChallengeTipsWindowComponent::Show(const std::shared_ptr<ChallengeTipsVo>&) {
    auto window = GetComponent<Varnik::Views::PopUpWindowComponent>();
    if (window && !window->IsPoppedUp()) window->PopUp(true, Varnik::Functions::Valigns::Middle);
}

void ChallengeTipsWindowComponent::Close() {
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>()) window->Close();
}

}  // namespace VarnikScripts::GuiComponent
