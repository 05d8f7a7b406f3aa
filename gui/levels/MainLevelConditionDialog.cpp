#include "gui/levels/MainLevelConditionDialog.h"

#include <algorithm>
#include <string>

#include "cache/GameDataCache.h"
#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "gui/windows/PopUpWindows.h"
#include "model/registry/LevelConditions.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Client::Rexes;

namespace {

// The counts of battles, whose Goto asks for a challenge.
bool CountsBattles(const Varnik::Model::LevelCondition* condition) {
    return dynamic_cast<const Varnik::Model::LvCondition_TimesBattleWin*>(condition) ||
           dynamic_cast<const Varnik::Model::LvCondition_TimesBattle*>(condition) ||
           dynamic_cast<const Varnik::Model::LvCondition_TimesBattleWinStar3*>(condition);
}

const Varnik::Model::LevelCondition* ConditionOf(const MainLevelConditionDialog::Record* record) {
    return record && record->Condition ? record->Condition->Condition.get() : nullptr;
}

void SetActive(const std::weak_ptr<Platform::SceneObject>& part, bool active) {
    if (auto o = part.lock()) o->SetActive(active);
}

void SetAlpha(const std::shared_ptr<Platform::SceneObject>& obj, float alpha) {
    if (auto image = obj ? obj->GetComponent<Platform::Image>() : nullptr)
        image->GraphicColor = Platform::Color(1, 1, 1, alpha);
}

}  // namespace

std::shared_ptr<Platform::SceneObject> MainLevelConditionDialog::Part(const char* name) const {
    return Owner() ? Owner()->Find(name) : nullptr;
}

void MainLevelConditionDialog::FindParts() {
    _currencyIcon = Part("CurrencyIcon");
    _currencyNumber = Part("CurrencyNumber");
    _startButton = Part("StartButton");
    _gotoButton = Part("GotoButton");
    _closeButton = Part("CloseButton");
    _okIcon = Part("OkIcon");
    _lockIcon = Part("LockIcon");
    if (auto o = Part("ConditionText")) _conditionText = o->GetComponent<Platform::Text>();
    if (auto o = Part("Progress")) _progress = o->GetComponent<Tessil::LudraDez::ProgressBarComponent>();
}

void MainLevelConditionDialog::Start() {
    FindParts();
    std::weak_ptr<MainLevelConditionDialog> weak = Self<MainLevelConditionDialog>();
    ProvideHandlerWhileAlive<Record>(weak, &MainLevelConditionDialog::Open);
    for (const auto& part : {_currencyIcon, _currencyNumber, _gotoButton, _okIcon, _lockIcon}) SetActive(part, false);
    auto subscribe = [&](const std::weak_ptr<Platform::SceneObject>& part, void (MainLevelConditionDialog::*handle)()) {
        auto obj = part.lock();
        auto button = obj ? obj->GetComponent<Platform::Button>() : nullptr;
        if (!button) return;
        Listeners += button->OnClick.Subscribe([weak, handle] {
            if (auto me = weak.lock(); me && me->IsAlive()) ((*me).*handle)();
        });
    };
    subscribe(_closeButton, &MainLevelConditionDialog::Gui_Close);
    subscribe(_startButton, &MainLevelConditionDialog::Gui_Start);
    subscribe(_gotoButton, &MainLevelConditionDialog::Gui_Goto);
}

void MainLevelConditionDialog::Open(const std::shared_ptr<Record>& record) {
    _record = record;
    SetActive(_gotoButton, false);
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>())
        window->PopUp(true, Varnik::Functions::Valigns::Middle);
    Varnik::Model::LevelCondition* condition =
        record && record->Condition ? record->Condition->Condition.get() : nullptr;
    Varnik::Model::IGameDataCache* cache = Varnik::Client::VarnikClientGlobal::DataCache().get();
    // Without a condition there is nothing to meet; Start stays shut.
    const bool met = condition && condition->TestCondition(cache);
    const int32_t required = condition ? std::max(condition->GetNumRequired(cache), 1) : 1;
    const int32_t current = condition ? std::clamp(condition->GetNumCurrent(cache), 0, required) : 0;

    const auto& info = record ? record->Condition : nullptr;
    const bool reward = info && info->RewardType != Varnik::Model::CurrencyTypes::None;
    SetActive(_currencyIcon, reward);
    SetActive(_currencyNumber, reward);
    if (reward) {
        auto icon = _currencyIcon.lock();
        if (auto indexed = icon ? icon->GetComponent<Tessil::LudraDez::IndexedImage>() : nullptr)
            indexed->UpdateIndex(static_cast<int32_t>(info->RewardType));
        // A level cleared before has had its reward.
        SetAlpha(icon, record->IsClaimed ? 0.5f : 1.0f);
        auto number = _currencyNumber.lock();
        if (auto text = number ? number->GetComponent<Platform::Text>() : nullptr)
            text->Content = std::to_string(info->RewardValue);
    }

    if (auto text = _conditionText.Lock())
        text->Content = condition ? condition->GetTextDescription(Tessil::String(std::to_string(required))) : std::string();
    SetActive(_okIcon, met);
    if (auto bar = _progress.Lock()) {
        bar->SetText(Tessil::String(std::to_string(current) + "/" + std::to_string(required)));
        bar->UpdateProgress(static_cast<float>(current) / static_cast<float>(required), false);
    }
    auto start = _startButton.lock();
    if (auto button = start ? start->GetComponent<Platform::Button>() : nullptr) button->Interactable = met;
    SetAlpha(start, met ? 1.0f : 0.5f);
    SetActive(_lockIcon, !met);
    if (!met && CountsBattles(condition)) SetActive(_gotoButton, true);
}

void MainLevelConditionDialog::Gui_Close() {
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>()) window->Close();
}

void MainLevelConditionDialog::Gui_Start() {
    auto record = _record;
    Gui_Close();
    if (record && record->OnOk && record->OnOk->Callback()) record->OnOk->Callback()();
}

void MainLevelConditionDialog::Gui_Goto() {
    if (!CountsBattles(ConditionOf(_record.get()))) return;
    Rexes::RequestStartChallenge().Invoke();
}

}  // namespace VarnikScripts::GuiComponent
