/*
 * Shows or hides the settings button and the item group through weak references, which may have
 * expired, and turns the application's quit into an event that others can hear.
 */
#include "game/views/scene/BoardUIComponent.h"

#include "game/views/magic/GameMagicItemList.h"
#include "registry/Rexes.h"

namespace Varnik::Views {

void BoardUIComponent::SetSettingButtonVisible(bool visible) {
    if (auto button = SettingButton.lock()) button->SetActive(visible);
}

void BoardUIComponent::SetMagicItemGroupVisible(bool visible) {
    auto group = SkillGroup.lock();
    if (!group) return;
    group->SetActive(visible);
    group->SendMessage(GameMagicItemList::DisplayMessage);
}

void BoardUIComponent::OnApplicationQuit() { Client::Rexes::OnApplicationQuit().Invoke(); }

}  // namespace Varnik::Views
