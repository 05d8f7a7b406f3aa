/*
 * Fills the item counts on the bar's buttons from the client's cached data and passes highlights
 * and uses on to the right button. A display message reaches GameItemDisplay(), which has each
 * button's item read its own state. Highlighting and use both find their button through
 * GetMagicItem(), and a button that is absent is skipped without an error.
 */
#include "game/views/magic/GameMagicItemList.h"

#include <exception>
#include <string>

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/environment/Logs.h"
#include "game/views/magic/MagicItemComponents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"

namespace Varnik::Views {

void GameMagicItem::MagicItemDisplay() {
    std::shared_ptr<Model::MagicItemState> state;
    try {
        // Before the client is set up there is no cache to ask: that is a failed read.
        const auto& cache = Client::VarnikClientGlobal::DataCache();
        if (cache) state = cache->GetMagicItemState(MagicType);
    } catch (const std::exception& e) {
        Tessil::Logs::LogWarning(Tessil::LogMessage(std::string("The magic item count could not be read: ") + e.what()));
        // A failed read ends in the same branch as a missing state: the count text is emptied,
        // while CardNum and the name keep their last values.
        state = nullptr;
    }
    if (!state) {
        if (auto text = CardNumText.Lock()) text->Content.clear();
        return;
    }
    CardNum = state->CardNum;
    if (auto text = SkillNameText.Lock()) text->Content = Name.str();
    if (auto text = CardNumText.Lock()) text->Content = std::to_string(CardNum);
}

void GameMagicItemList::Awake() {
    DezBehaviour::Awake();
    OnMessage(DisplayMessage, [this](const Tessil::Value&) { GameItemDisplay(); });
}

void GameMagicItemList::GameItemDisplay() {
    // Locking into base pointers lets one loop serve five component types and keeps them alive
    // while it runs.
    const std::shared_ptr<MagicBaseComponent> buttons[] = {ClearStick.Lock(), ClearOne.Lock(), AllPieceRandom.Lock(),
                                                           AddStep.Lock(), ClearKind.Lock()};
    for (const auto& button : buttons) {
        if (!button) continue;
        if (auto item = button->MagicItem()) item->MagicItemDisplay();
    }
}

std::shared_ptr<MagicBaseComponent> GameMagicItemList::GetMagicItem(Model::MagicItemTypes type) const {
    using Model::MagicItemTypes;
    switch (type) {
        case MagicItemTypes::ClearStick: return ClearStick.Lock();
        case MagicItemTypes::ClearOne: return ClearOne.Lock();
        case MagicItemTypes::ClearKind: return ClearKind.Lock();
        case MagicItemTypes::AddStep: return AddStep.Lock();
        case MagicItemTypes::AllPieceRandom: return AllPieceRandom.Lock();
        default: return nullptr;
    }
}

void GameMagicItemList::SetItemHighLight(Model::MagicItemTypes type, bool highLight) {
    auto button = GetMagicItem(type);
    Platform::SceneObject* obj = button ? button->Owner() : nullptr;
    if (!obj) return;
    const Platform::Vector3 at = obj->LocalPosition();
    // The target is relative: from y 50, raising aims at 60 and lowering from there at 50. The
    // target's z is 0 whatever it was before.
    const Platform::Vector3 to(at.x, at.y + (highLight ? HighLightRise : -HighLightRise), 0.0f);
    obj->GetEngine().Tweens().LocalMove(*obj, to, HighLightTime)->SetEase(Platform::Ease::OutBack);
}

void GameMagicItemList::UseMagicItem(Model::MagicItemTypes type, int32_t, int32_t, bool anyWindowOpen) {
    using Model::MagicItemTypes;
    // An open window blocks the use before the type is even looked at.
    if (anyWindowOpen) return;
    if (type != MagicItemTypes::ClearStick && type != MagicItemTypes::AddStep && type != MagicItemTypes::AllPieceRandom)
        return;
    if (auto button = GetMagicItem(type)) button->UseMagicItem();
}

}  // namespace Varnik::Views
