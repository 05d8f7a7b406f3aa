/*
 * Helpers shared by the quest and site views: text, stored dialogues, icon cards, quest marks,
 * error records and percentages. They hold no state of their own. Each call reaches for the
 * client's global cache, sender or mapper when it runs, so the outcome depends on what is set up
 * at that moment. Errors built by ClientError go to the mapper through ShowError, and the Send
 * template in the header joins the two.
 */
#include "gui/levels/QuestSupport.h"

#include <algorithm>
#include <cmath>

#include "client/ClientGameDataCache.h"
#include "framework/core/data/DataStorage.h"
#include "framework/reactive/DezMapper.h"
#include "game/views/CardImageComponent.h"
#include "gui/cards/CardImageFactoryHelper.h"
#include "gui/shell/ICardImageFactory.h"
#include "gui/viewmodels/TutorialVos.h"
#include "model/quest/PlayerQuest.h"
#include "protocol/QuestMessages.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent::QuestSupport {

using Tessil::Dez::Mapping::DezMapper;
using Tessil::String;

void SetText(const Platform::Handle<Platform::Text>& text, const std::string& content) {
    if (auto t = text.Lock()) t->Content = content;
}

// A borrowed pointer: the global holder keeps ownership, so fetch it for each use instead of
// storing it.
Varnik::Model::GameDataCache* Cache() { return Varnik::Client::VarnikClientGlobal::DataCache().get(); }

std::shared_ptr<Varnik::Functions::DialogSequenceInfo> DialogOf(const String& key) {
    if (key.IsNullOrEmpty()) return nullptr;
    return Tessil::DataStorage::GetObject<Varnik::Functions::DialogSequenceInfo>(key);
}

Varnik::ClientModel::Action MakeAction(std::function<void()> action) {
    return Tessil::Box(Tessil::Delegate<void()>(std::move(action)));
}

void RunAction(const Varnik::ClientModel::Action& action) {
    // Two layers can be empty, the box and the delegate inside it; either one makes this a no-op.
    if (action && action->Callback()) action->Callback()();
}

// `then` is only stored here and runs when the receiver calls it, so whatever it captures must
// still be valid after the caller has returned.
void PlayDialog(const std::shared_ptr<Varnik::Functions::DialogSequenceInfo>& dialog, std::function<void()> then) {
    auto vo = std::make_shared<Varnik::ClientModel::DialogSequenceVo>();
    vo->Dialog = dialog;
    vo->CallBack = MakeAction(std::move(then));
    DezMapper::Global()->Handle<Varnik::ClientModel::DialogSequenceVo>(vo);
}

std::shared_ptr<Varnik::Views::CardImageComponent> MakeIconCard(
    const std::shared_ptr<Varnik::QuestModel::QuestIcon>& icon, Platform::SceneObject* parent) {
    if (!icon || !parent) return nullptr;
    auto factory = DezMapper::Global()->Get<ICardImageFactory>();
    auto row = Varnik::Helpers::CardImageFactoryHelper::CreateReceiveItem(icon);
    if (!factory || !row) return nullptr;
    bool isNew = false;
    auto card = Varnik::Helpers::CardImageFactoryHelper::CreateCard(factory.get(), row, isNew);
    if (!card || !card->Owner()) return nullptr;
    card->Owner()->SetParent(parent, false);
    // Set after the parenting, so that zero is measured from the new parent.
    card->Owner()->SetLocalPosition(Platform::Vector3::Zero());
    return card;
}

void DestroyCard(Platform::Handle<Varnik::Views::CardImageComponent>& card) {
    if (auto c = card.Lock())
        if (auto* owner = c->Owner()) owner->GetEngine().Destroy(owner);
    // The handle is reset even when the card was already gone, so a second call does nothing.
    card = Platform::Handle<Varnik::Views::CardImageComponent>();
}

void MarkQuestSeen(const std::shared_ptr<Varnik::QuestModel::PlayerQuest>& quest) {
    if (!quest) return;
    // Cleared before the sender is looked up, so the mark goes away locally even without a
    // connection.
    quest->IsNew = false;
    const auto& sender = Varnik::Client::VarnikClientGlobal::Sender();
    if (!sender) return;
    auto request = std::make_shared<Varnik::Protocol::UpdateQuestIsNew>();
    request->Quest = quest->Quest;
    request->IsNew = false;
    try {
        sender->SendUpdateQuestIsNew(request, Tessil::Networking::NetworkDeliveryMethods::Default, 2);
    } catch (const std::exception&) {
        // A background mark: a failure is not reported, the local mark stays cleared.
    }
}

void ShowError(const std::shared_ptr<Tessil::ErrorResult>& error) {
    if (error) DezMapper::Global()->Handle<Tessil::ErrorResult>(error);
}

std::shared_ptr<Tessil::ErrorResult> ClientError(const std::string& message, const char* what) {
    return std::make_shared<Tessil::ErrorResult>(String("ClientError"), String(message), String(what));
}

std::string PercentText(float rate) {
    // The product in single precision, as the rate is kept.
    const float product = rate * 100.0f;
    const double value = std::floor(static_cast<double>(product));
    // NaN and infinity become 0, and the clamp comes before the cast because converting an
    // out-of-range double to an integer is undefined. A rate of 0.999 gives about 99.9 and so
    // "99%"; "100%" needs the full rate.
    const long long percent = std::isfinite(value) ? static_cast<long long>(std::clamp(value, -1e9, 1e9)) : 0;
    return std::to_string(percent) + "%";
}

}  // namespace VarnikScripts::GuiComponent::QuestSupport
