#pragma once
// What the quest markers, rows, dialogs, sites and NPC icons share: showing
// and hiding parts, the dialogue stored under a key, the icon card of a
// quest, and the requests they send (background marks without callbacks,
// claims whose errors go to the mapper).
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/types/Results.h"
#include "framework/core/base/String.h"
#include "framework/ludra/DigiWidgets.h"
#include "gui/levels/LevelsNamespace.h"
#include "gui/types/GuiTypes.h"
#include "gui/viewmodels/ViewObject.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"

namespace Varnik::Model {
class GameDataCache;
}
namespace Varnik::QuestModel {
class QuestIcon;
class PlayerQuest;
}  // namespace Varnik::QuestModel
namespace Varnik::Views {
class CardImageComponent;
}

namespace VarnikScripts::GuiComponent::QuestSupport {

using Sender = Varnik::Protocol::Updaters::ProtocolSender;

template <class T>
void Show(const Platform::Handle<T>& part, bool shown) {
    if (auto p = part.Lock()) {
        if constexpr (std::is_same_v<T, Platform::SceneObject>) {
            p->SetActive(shown);
        } else if (auto* owner = p->Owner()) {
            owner->SetActive(shown);
        }
    }
}
template <class T>
bool IsShown(const Platform::Handle<T>& part) {
    auto p = part.Lock();
    if (!p) return false;
    if constexpr (std::is_same_v<T, Platform::SceneObject>) {
        return p->ActiveSelf();
    } else {
        return p->Owner() && p->Owner()->ActiveSelf();
    }
}

// The indexed image on the part's object; null without one.
template <class T>
std::shared_ptr<Tessil::LudraDez::IndexedImage> IndexedOf(const Platform::Handle<T>& part) {
    auto p = part.Lock();
    if (!p) return nullptr;
    if constexpr (std::is_same_v<T, Platform::SceneObject>) {
        return p->template GetComponent<Tessil::LudraDez::IndexedImage>();
    } else {
        return p->Owner() ? p->Owner()->template GetComponent<Tessil::LudraDez::IndexedImage>() : nullptr;
    }
}
template <class T>
void SetSprite(const Platform::Handle<T>& part, int32_t index) {
    if (auto indexed = IndexedOf(part)) indexed->UpdateIndex(index);
}
// The sprite index shown now; -1 without an indexed image.
template <class T>
int32_t SpriteOf(const Platform::Handle<T>& part) {
    auto indexed = IndexedOf(part);
    return indexed ? indexed->currentSprite : -1;
}

void SetText(const Platform::Handle<Platform::Text>& text, const std::string& content);

// The mediators the mapper pairs with the view, kept for the view's life.
template <class T>
std::vector<std::shared_ptr<void>> Mediators(T& view) {
    std::vector<std::shared_ptr<void>> kept;
    for (const auto& mediator : view.template GetMediators<T>(view.template Self<T>()))
        if (mediator) kept.push_back(mediator);
    return kept;
}

// The client's player data cache; null before the game login.
Varnik::Model::GameDataCache* Cache();

// The dialogue stored under `key`; null for an empty key or none stored.
std::shared_ptr<Varnik::Functions::DialogSequenceInfo> DialogOf(const Tessil::String& key);
// Hands the dialogue to the mapper (the guide dialog shows it and calls
// `then` when it ends).
void PlayDialog(const std::shared_ptr<Varnik::Functions::DialogSequenceInfo>& dialog, std::function<void()> then);

Varnik::ClientModel::Action MakeAction(std::function<void()> action);
void RunAction(const Varnik::ClientModel::Action& action);

// The quest's icon card under `parent` at local position zero; null without
// icon, factory or picture.
std::shared_ptr<Varnik::Views::CardImageComponent> MakeIconCard(
    const std::shared_ptr<Varnik::QuestModel::QuestIcon>& icon, Platform::SceneObject* parent);
void DestroyCard(Platform::Handle<Varnik::Views::CardImageComponent>& card);

// Clears the quest's new mark in the cached record and tells the server on
// the background channel, without callbacks.
void MarkQuestSeen(const std::shared_ptr<Varnik::QuestModel::PlayerQuest>& quest);

// Sends with the game client's sender; a missing client or a refused send
// is handed to the mapper as an error result, and null comes back.
void ShowError(const std::shared_ptr<Tessil::ErrorResult>& error);
std::shared_ptr<Tessil::ErrorResult> ClientError(const std::string& message, const char* what);
template <class Future, class F>
Future Send(const char* what, F&& send) {
    const auto& sender = Varnik::Client::VarnikClientGlobal::Sender();
    if (!sender) {
        ShowError(ClientError("The game client is not set up.", what));
        return nullptr;
    }
    try {
        return send(*sender);
    } catch (const std::exception& e) {
        // A busy or closed channel.
        ShowError(ClientError(e.what(), what));
        return nullptr;
    }
}

// The percentage text "{0}%" of a rate, floored.
std::string PercentText(float rate);

}  // namespace VarnikScripts::GuiComponent::QuestSupport
