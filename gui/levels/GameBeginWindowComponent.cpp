/*
 * Shows a level's cost, best score and first reward, and starts the level or one of its replays.
 * SetupWindow fills the window and sets _currentLevelKey, which both button handlers read. A press
 * clears _buttonEnabled, which start and watch share, and then either a request goes out or a
 * dialog explains why not. A good reply builds the match, closes the window and enters the game
 * scene, in that order; failures go through OnRequestError, which unlocks the buttons.
 */
#include "gui/levels/GameBeginWindowComponent.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "config/InfoManagers.h"
#include "framework/core/environment/Logs.h"
#include "framework/ludra/ButtonHelper.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/GamePlays.h"
#include "gui/levels/BoardSceneReady.h"
#include "gui/shell/LayoutFields.h"
#include "gui/shell/MatchHostAccess.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/windows/PopUpWindows.h"
#include "helpers/ResPathHelper.h"
#include "helpers/StringHelper.h"
#include "model/definitions/ShopConfig.h"
#include "model/registry/Levels.h"
#include "model/registry/ModelData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Sprites.h"
#include "protocol/ChestMessages.h"
#include "protocol/LevelMessages.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

using Tessil::String;
using Varnik::Client::Rexes;
using Varnik::Model::ChestQuality;

namespace {

// The board scene's name: an error shown there leads back home.
constexpr const char* BoardScene = "Varnik";

// Gives a failure found on the client the same shape as a server error, so that OnRequestError
// handles both.
std::shared_ptr<Tessil::ErrorResult> ClientFailure(const std::string& what) {
    return std::make_shared<Tessil::ErrorResult>(String("ClientError"), String(what), String("GameBeginWindowComponent"));
}

// The currencies whose first-time reward is a pile of that currency.
const char* CurrencyName(ChestQuality quality) {
    // A null result tells SetFirstReward that the quality is a chest and not a currency.
    switch (quality) {
        case ChestQuality::Ring: return "Ring";
        case ChestQuality::Gold: return "Gold";
        case ChestQuality::Vitality: return "Vitality";
        case ChestQuality::Diamond: return "Diamond";
        default: return nullptr;
    }
}

// Changes the button itself, apart from _buttonEnabled, which the handlers test and which also
// covers calls that come from no button.
void SetButtonEnabled(const Platform::Handle<Platform::Button>& button, bool enabled) {
    if (auto b = button.Lock()) Tessil::LudraDez::ButtonHelper::SetEnabledWithEffect(*b, enabled);
}

}  // namespace

using namespace LayoutFields;

LayoutKindDef GameBeginWindowComponent::LayoutKind() {
    using C = GameBeginWindowComponent;
    return LayoutKindOf<C>(
        "GameBeginWindowComponent",
        {Ref<C>("levelText", &C::LevelText, {"Text"}), Ref<C>("updateVitality", &C::UpdateVitality, {"Text"}),
         Ref<C>("updateStar", &C::UpdateStar, {"Text"}), Ref<C>("fristRewardChest", &C::FristRewardChest, {"Image"}),
         Ref<C>("startButton", &C::StartButton, {"Button"}), Ref<C>("watchButton", &C::WatchButton, {"Button"}),
         Ref<C>("closeButton", &C::CloseButton, {"Button"}), Ref<C>("levelSeriesChest", &C::LevelSeriesChest, {})});
}

void GameBeginWindowComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void GameBeginWindowComponent::Start() {
    const Platform::Handle<GameBeginWindowComponent> weak(Me());
    auto subscribe = [&](const Platform::Handle<Platform::Button>& part, void (GameBeginWindowComponent::*handle)()) {
        auto button = part.Lock();
        if (!button) return;
        // The listener holds a weak handle, so a click after the window is gone does nothing.
        Listeners += button->OnClick.Subscribe([weak, handle] {
            if (auto me = weak.Lock()) ((*me).*handle)();
        });
    };
    subscribe(StartButton, &GameBeginWindowComponent::Gui_HandleBeginLevel);
    subscribe(WatchButton, &GameBeginWindowComponent::HandleWatch);
    subscribe(CloseButton, &GameBeginWindowComponent::Close);
}

void GameBeginWindowComponent::OnDestroy() {
    // A window destroyed without Close must still withdraw its offer from the mapper.
    if (_offer) _offer->Dispose();
    _offer.reset();
    DezBehaviour::OnDestroy();
}

void GameBeginWindowComponent::SetupWindow(const String& levelKey, std::function<void()> closeCallBack) {
    if (!Owner()) return;
    // Stored ahead of the early return below, so Close calls it even for a level that cannot be
    // played.
    _closeCallBack = std::move(closeCallBack);
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>())
        window->PopUp(true, Varnik::Functions::Valigns::Middle);
    // One offer lasts while the window is open: a second set-up without a Close between keeps it,
    // and one after Close makes a new one.
    if (!_offer) {
        std::shared_ptr<IGameBeginWindow> me = Me();
        _offer = Tessil::Dez::Mapping::DezMapper::Global()->Provide<IGameBeginWindow>(me);
    }

    const auto basic = Varnik::Model::ModelData::Get<Varnik::Model::LevelBasicInfo>(levelKey);
    // A level without basic info is shown with a cost of 0.
    const int32_t cost = basic ? basic->ConsumeVitalilty : 0;
    if (auto t = UpdateVitality.Lock()) t->Content = std::to_string(cost);

    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    const auto record = cache && !levelKey.IsNullOrEmpty() ? cache->GetPlayableLevel(levelKey) : nullptr;
    // Returns before _currentLevelKey is set, so the key of an earlier level may remain; with
    // _buttonEnabled false neither handler gets as far as reading it.
    if (!record) {
        if (auto t = LevelText.Lock()) t->Content = "-----";
        if (auto t = UpdateVitality.Lock()) t->GraphicColor = PayableColor;
        if (auto t = UpdateStar.Lock()) t->GraphicColor = PayableColor;
        SetButtonEnabled(StartButton, false);
        SetButtonEnabled(WatchButton, false);
        // Nothing to start: the script's press finds the window shut too.
        _buttonEnabled = false;
        return;
    }
    // A window opened again after a start takes presses again.
    _buttonEnabled = true;
    SetButtonEnabled(StartButton, true);
    // A level still in its New state offers no replay to watch.
    SetButtonEnabled(WatchButton, record->State != Varnik::Model::LevelPlayState::New);
    const auto level = record->GetLevelObject();
    if (auto chest = LevelSeriesChest.Lock())
        chest->SetActive(level && level->LevelType == Varnik::Model::LevelTypes::Side);
    // Any star already earned shows the reward opened. Without basic info the lowest case,
    // Quality1, stands in.
    SetFirstReward(basic ? basic->FirstTimeChestQuality : ChestQuality::Quality1, record->Star > 0);
    if (auto t = LevelText.Lock()) t->Content = record->HighScore > 0 ? std::to_string(record->HighScore) : "-----";
    _currentLevelKey = levelKey;
    const int32_t vitality = cache->Data() ? cache->Data()->Vitality : 0;
    // The colour is just a notice. With a cost of 5 and a vitality of 3 the start button stays
    // enabled, and pressing it leads to the diamond question.
    if (auto t = UpdateVitality.Lock()) t->GraphicColor = vitality < cost ? ShortColor : PayableColor;
}

void GameBeginWindowComponent::SetFirstReward(ChestQuality quality, bool open) {
    auto image = FristRewardChest.Lock();
    if (!image) return;
    const char* currency = CurrencyName(quality);
    // Currencies and chests have separate picture sets, each with an open and a closed form.
    const std::string path = currency ? Varnik::Helpers::ResPathHelper::GetCurrencyTexture(currency, open)
                                      : Varnik::Helpers::ResPathHelper::GetChestTexture(quality, open);
    // A picture the art lacks keeps the one shown.
    try {
        if (auto sprite = Produce<Platform::Sprite>(String(path))) image->SpriteAsset = sprite;
    } catch (const std::exception& e) {
        Tessil::Logs::LogWarning(Tessil::LogMessage("GameBeginWindowComponent: no picture " + path + ": " + e.what()));
    }
}

void GameBeginWindowComponent::Gui_HandleBeginLevel() {
    if (!_buttonEnabled) return;
    // Stays false through the question and the request. The No answer, a failure or a new
    // SetupWindow sets it again, so a double tap cannot send two starts.
    _buttonEnabled = false;
    Rexes::PlaySound().Invoke(String("UI_Button2"));
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    const auto basic = Varnik::Model::ModelData::Get<Varnik::Model::LevelBasicInfo>(_currentLevelKey);
    // Without the player's data the vitality cannot be compared, so the press ends as a failure.
    if (!cache || !cache->Data()) {
        OnRequestError(ClientFailure("The game client is not set up."), "Game start Error");
        return;
    }
    const int32_t cost = basic ? basic->ConsumeVitalilty : 0;
    const int32_t vitality = cache->Data()->Vitality;
    // The authority lets a player start with too little vitality and skips the diamond question.
    if (vitality >= cost || cache->HasAuthority(Varnik::Model::DevAuthority::InfinityVitality)) {
        SendStartLevel(false);
        return;
    }
    // Positive here, since the test above has failed: a cost of 5 against a vitality of 3 leaves
    // 2, and the shop turns these 2 into the diamonds named in the question.
    const int32_t missing = cost - vitality;
    const auto shop = Varnik::Model::ShopConfig::Default();
    // This figure serves the message alone. The request carries just the ConsumeDiamond flag, not
    // an amount.
    const int32_t diamonds = shop ? shop->ConvertDiamondFromVitality(missing) : 0;
    const Platform::Handle<GameBeginWindowComponent> weak(Me());
    auto dialog = std::make_shared<Varnik::ClientModel::YesNoDialogVo>();
    dialog->Align = Varnik::Functions::Valigns::Middle;
    dialog->Message = String(Varnik::Data::ClientText::GetAskDiamondReplaceVitalityChallengeFormat(
        Varnik::Helpers::StringHelper::StringDiamond(std::to_string(diamonds)), missing));
    // Yes leaves the buttons locked, because the request follows at once and its own outcome
    // unlocks them.
    dialog->OnYes = Tessil::Box(Tessil::Delegate<void()>([weak] {
        if (auto me = weak.Lock()) me->SendStartLevel(true);
    }));
    // Nothing was sent, so the window takes presses again.
    dialog->OnNo = Tessil::Box(Tessil::Delegate<void()>([weak] {
        if (auto me = weak.Lock()) me->_buttonEnabled = true;
    }));
    Handle<Varnik::ClientModel::YesNoDialogVo>(dialog);
}

// Expects _buttonEnabled to be false already, as it does not guard against a second call itself.
void GameBeginWindowComponent::SendStartLevel(bool consumeDiamond) {
    const auto& sender = Varnik::Client::VarnikClientGlobal::Sender();
    if (!sender) {
        OnRequestError(ClientFailure("The game client is not set up."), "Game start Error");
        return;
    }
    auto request = std::make_shared<Varnik::Protocol::StartLevel>();
    request->LevelKey = _currentLevelKey;
    request->ConsumeDiamond = consumeDiamond;
    // The reply uses this copy, so the match built is the one asked for even if the window has
    // been set up for another level meanwhile.
    const String key = _currentLevelKey;
    const Platform::Handle<GameBeginWindowComponent> weak(Me());
    // The level is known: the game scene is readied while the answer comes.
    ReadyBoardScene(GetEngine());
    try {
        sender->SendStartLevel(request, Tessil::Networking::NetworkDeliveryMethods::Default, RequestChannel)
            ->OnResult([weak, key](const std::shared_ptr<Varnik::Protocol::StartLevelResult>&) {
                // A mode that cannot be built leaves the player at the window.
                try {
                    // Comes before the window closes: a throw then leaves the window there to show
                    // the error and take another press.
                    Varnik::Functions::PlayMatch(Varnik::App::PlayMainLine{key, 0});
                } catch (const std::exception& e) {
                    if (auto me = weak.Lock()) me->OnRequestError(ClientFailure(e.what()), "Game start Error");
                    return;
                }
                // A window that is gone is merely not closed; the match has been built by now and
                // the scene is entered all the same. HandleWatch differs, since its reply does
                // nothing without the window.
                if (auto me = weak.Lock()) me->Close();
                EnterGameScene();
            })
            .OnError([weak](const std::shared_ptr<Tessil::ErrorResult>& error) {
                if (auto me = weak.Lock()) me->OnRequestError(error, "Game start Error");
            });
    } catch (const std::exception& e) {
        // A busy or closed channel.
        OnRequestError(ClientFailure(e.what()), "Game start Error");
    }
}

void GameBeginWindowComponent::HandleWatch() {
    if (!_buttonEnabled) return;
    _buttonEnabled = false;
    Rexes::PlaySound().Invoke(String("UI_Button2"));
    const auto basic = Varnik::Model::ModelData::Get<Varnik::Model::LevelBasicInfo>(_currentLevelKey);
    // Settled without a request. The missing level is tested first because the replay flag is read
    // from its info, and the message tells the two cases apart.
    if (!basic || basic->ReplayDisabled) {
        OkDialog(basic ? "此关不支持回放" : "关卡不存在");
        // The dialog carries no callback here, so the buttons are unlocked at once and not on its
        // OK.
        _buttonEnabled = true;
        return;
    }
    const auto& sender = Varnik::Client::VarnikClientGlobal::Sender();
    if (!sender) {
        OnRequestError(ClientFailure("The game client is not set up."), "Get replay data Error");
        return;
    }
    auto request = std::make_shared<Varnik::Protocol::GetReplay>();
    request->LevelKey = _currentLevelKey;
    const String key = _currentLevelKey;
    const Platform::Handle<GameBeginWindowComponent> weak(Me());
    // The level is known: the game scene is readied while the answer comes.
    ReadyBoardScene(GetEngine());
    try {
        sender->SendGetReplay(request, Tessil::Networking::NetworkDeliveryMethods::Default, RequestChannel)
            ->OnResult([weak, key](const std::shared_ptr<Varnik::Protocol::GetReplayResult>& result) {
                auto me = weak.Lock();
                if (!me) return;
                const auto info = Varnik::Infos::LevelInfoManager::Global().GetInfo(key, false);
                // Replays are matched to the level's present version. Without level info this is
                // 0, and just replays recorded with version 0 fit.
                const int32_t version = info ? info->GetChallengeLevelVersion() : 0;
                // Drawn here and passed in, so that the choice depends on nothing but its
                // arguments.
                const float draw = me->GetEngine().Random().Value();
                auto item = GetPrimaryReplayItem(result ? result->Replay.get() : nullptr, key, version, draw);
                // Covers a reply without replay data, data of another level and a list with no
                // replay of this version. None of them is an error, so the player stays at the
                // window.
                if (!item) {
                    me->OkDialog("无回放记录");
                    me->_buttonEnabled = true;
                    return;
                }
                try {
                    // Built before Close for the same reason as a normal start.
                    Varnik::Functions::PlayMatch(Varnik::App::PlayReplay{item});
                } catch (const std::exception& e) {
                    me->OnRequestError(ClientFailure(e.what()), "Get replay data Error");
                    return;
                }
                me->Close();
                EnterGameScene();
            })
            .OnError([weak](const std::shared_ptr<Tessil::ErrorResult>& error) {
                if (auto me = weak.Lock()) me->OnRequestError(error, "Get replay data Error");
            });
    } catch (const std::exception& e) {
        OnRequestError(ClientFailure(e.what()), "Get replay data Error");
    }
}

// Picks one replay of the wanted version, with draw as the position in the list. With four kept, a
// draw of 0.6 gives 2.4 and so index 2, while a draw of 1 gives 4 and is clamped to index 3.
std::shared_ptr<Varnik::Model::PlayerReplayItem> GameBeginWindowComponent::GetPrimaryReplayItem(
    const Varnik::Model::PlayerReplayData* data, const String& levelKey, int32_t version, float draw) {
    if (!data || data->Id != levelKey) return nullptr;
    std::vector<std::shared_ptr<Varnik::Model::PlayerReplayItem>> kept;
    // Walks the list from its end, so index 0 is the last fitting replay stored. Null entries and
    // those without a record are passed over.
    for (auto it = data->Replays.rbegin(); it != data->Replays.rend(); ++it)
        if (*it && (*it)->Record && (*it)->Record->Version == version) kept.push_back(*it);
    if (kept.empty()) return nullptr;
    const int32_t count = static_cast<int32_t>(kept.size());
    // A draw outside [0, 1] (or none at all) still names a kept replay.
    const float scaled = draw * static_cast<float>(count);
    // The bound is applied before the cast, as converting a float too large for the integer is
    // undefined. NaN fails the comparison and gives index 0.
    int32_t index = scaled >= 0.0f ? static_cast<int32_t>(std::min(scaled, static_cast<float>(count))) : 0;
    index = std::clamp(index, 0, count - 1);
    return kept[static_cast<size_t>(index)];
}

// Takes a null error too, and then shows a dialog without message or status. Its last step unlocks
// the buttons, so callers must return after it and not lock them again.
void GameBeginWindowComponent::OnRequestError(const std::shared_ptr<Tessil::ErrorResult>& error, const char* what) {
    auto vo = std::make_shared<Varnik::ClientModel::ErrorResultVo>();
    if (error) {
        vo->Message = error->Message;
        vo->StatusCode = error->StatusCode;
    }
    // The callback holds the engine and not the window, so OK works after the window is gone; the
    // engine has to outlive the dialog.
    Platform::Engine* engine = &GetEngine();
    vo->CallBack = Tessil::Box(Tessil::Delegate<void()>([engine] {
        // Tested when OK is pressed, not when the error arrives, so the scene active at that
        // moment decides. In another scene OK leads nowhere.
        if (engine->Scenes().ActiveSceneName() == BoardScene)
            Rexes::CloseDoorToMainScene().Invoke(Varnik::Functions::PageId::Home);
    }));
    Handle<Varnik::ClientModel::ErrorResultVo>(vo);
    Tessil::Logs::LogWarning(Tessil::LogMessage("o is: " + (error ? error->StatusCode.str() : std::string())));
    Tessil::Logs::LogWarning(Tessil::LogMessage("current Level: " + _currentLevelKey.str()));
    Tessil::Logs::LogWarning(Tessil::LogMessage(std::string(what)));
    _buttonEnabled = true;
}

void GameBeginWindowComponent::OkDialog(const std::string& message) {
    auto dialog = std::make_shared<Varnik::ClientModel::OkDialogVo>();
    dialog->Align = Varnik::Functions::Valigns::Middle;
    dialog->Message = String(message);
    Handle<Varnik::ClientModel::OkDialogVo>(dialog);
}

void GameBeginWindowComponent::Close() {
    // Moved out first and called last, so the callback may set the window up again without its new
    // callback or offer being cleared by the steps between.
    auto callback = std::move(_closeCallBack);
    // A moved-from std::function has no specified content; clearing it makes sure that a second
    // Close calls nothing.
    _closeCallBack = nullptr;
    if (_offer) _offer->Dispose();
    _offer.reset();
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>()) window->Close();
    if (callback) callback();
}

// Needs no window, which lets a start reply call it after the window is gone. The sub-page flag is
// lowered before the doors begin to close.
void GameBeginWindowComponent::EnterGameScene() {
    Rexes::SubPageShowing().Value(false);
    Rexes::CloseDoorToGameScene().Invoke();
}

}  // namespace VarnikScripts::GuiComponent
