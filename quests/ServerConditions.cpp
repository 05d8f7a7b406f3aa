/*
 * Builds the display texts of the server conditions and runs the two quest completions. GetText
 * looks up the text record of the condition's class and returns it either as stored or filled with
 * the condition's fields and, for some classes, the valueMax of the caller. Enum fields are turned
 * into words by TazenHelper first, and the quest id into its quest. The completions do not touch
 * the texts: each asks the global mapper for the dialog, then invokes its own effect with a delay
 * worked out from its index.
 */
#include "quests/ServerConditions.h"

#include <memory>

#include "framework/core/base/Format.h"
#include "framework/core/data/DataStorage.h"
#include "framework/reactive/DezMapper.h"
#include "game/pieces/TazenHelper.h"
#include "gui/viewmodels/CardVos.h"
#include "model/quest/QuestInfo.h"
#include "model/registry/Levels.h"
#include "quests/ClientConditions.h"
#include "registry/Rexes.h"

namespace Varnik::Model {

namespace {

using Game::TazenHelper;

// The class's text as stored, or none without a record (a record without Text
// reads as the empty text, formatted or not).
bool TextOf(const Tessil::Object& condition, std::string& text) { return ClientConditionHelpers::FindText(condition, text); }

// Arguments are matched to placeholders by position, so reordering them at a call below changes
// what the stored texts show.
template <class... A>
std::string Formatted(const Tessil::Object& condition, const A&... args) {
    std::string text;
    if (!TextOf(condition, text)) return {};
    return Tessil::Fmt::FormatSafe(text, args...);
}

std::string Plain(const Tessil::Object& condition) {
    std::string text;
    // The returned flag is dropped: a missing record and a record without Text both end as the
    // empty string.
    TextOf(condition, text);
    return text;
}

}  // namespace

std::shared_ptr<LevelBasicInfo> ServerCondition_Level::GetLevelObject() const {
    return Tessil::DataStorage::GetObject<LevelBasicInfo>(Level);
}
std::shared_ptr<QuestModel::QuestInfo> ServerCondition_QuestClaimed::GetQuestObject() const {
    return Tessil::DataStorage::GetObject<QuestModel::QuestInfo>(Quest);
}

std::string ServerCondition_Level::GetText(int32_t) { return Plain(*this); }
std::string ServerCondition_Challenge::GetText(int32_t valueMax) { return Formatted(*this, valueMax); }
// {0} is the card count, {1} the food name and {2} the target: with CardCount 3 and valueMax 5,
// {0} shows 3 and {2} shows 5. The rare card variants keep the same order.
std::string ServerCondition_ChallengeWithFoodCard::GetText(int32_t valueMax) {
    return Formatted(*this, CardCount, TazenHelper::GetFoodName(Food), valueMax);
}
std::string ServerCondition_ChallengeWithRareCard::GetText(int32_t valueMax) {
    return Formatted(*this, CardCount, TazenHelper::GetRareText(Rare), valueMax);
}
std::string ServerCondition_QuestClaimed::GetText(int32_t) {
    // Without its quest the requirement cannot be told, whatever the record says.
    auto quest = GetQuestObject();
    // Leaving here also keeps the next line from calling through a null pointer.
    if (!quest) return {};
    return Formatted(*this, quest->GetQuestName());
}
std::string ServerCondition_CookHotpot::GetText(int32_t) { return Plain(*this); }
std::string ServerCondition_CookRareHotpot::GetText(int32_t) {
    return Formatted(*this, TazenHelper::GetRareText(Rare));
}
std::string ServerCondition_CardLevelUp::GetText(int32_t) { return Plain(*this); }
std::string ServerCondition_FoodCardLevelUp::GetText(int32_t) {
    return Formatted(*this, TazenHelper::GetFoodName(Food));
}
std::string ServerCondition_RareCardLevelUp::GetText(int32_t) {
    return Formatted(*this, TazenHelper::GetRareText(Rare));
}
std::string ServerCondition_NumRareCardReachLevel::GetText(int32_t) { return Formatted(*this, CardLevel); }
std::string ServerCondition_NumCardCollected::GetText(int32_t) { return Plain(*this); }
std::string ServerCondition_NumFoodCardCollected::GetText(int32_t) {
    return Formatted(*this, TazenHelper::GetFoodName(Food));
}
std::string ServerCondition_NumRareCardCollected::GetText(int32_t) {
    return Formatted(*this, TazenHelper::GetRareText(Rare));
}
std::string ServerCondition_ChallengeWin::GetText(int32_t valueMax) { return Formatted(*this, valueMax); }
std::string ServerCondition_ChallengeWin3Star::GetText(int32_t) { return Plain(*this); }
// The CrossDish flag selects the dish name that fills {1}; the count stays {0} and the target {2}.
std::string ServerCondition_WinChallengeWithDishMade::GetText(int32_t valueMax) {
    return Formatted(*this, DishCount, TazenHelper::GetDishName(CrossDish), valueMax);
}
std::string ServerCondition_WinChallengeWithRainbowMade::GetText(int32_t valueMax) {
    return Formatted(*this, RainbowCount, valueMax);
}
std::string ServerCondition_WinChallengeWithFoodCard::GetText(int32_t valueMax) {
    return Formatted(*this, CardCount, TazenHelper::GetFoodName(Food), valueMax);
}
std::string ServerCondition_WinChallengeWithStickCard::GetText(int32_t) { return Formatted(*this, CardCount); }
std::string ServerCondition_WinChallengeWithRareCard::GetText(int32_t valueMax) {
    return Formatted(*this, CardCount, TazenHelper::GetRareText(Rare), valueMax);
}
std::string ServerCondition_WinChallengeWithTowerCount::GetText(int32_t) { return Formatted(*this, TowerCount); }
std::string ServerCondition_WinChallengeWithScore::GetText(int32_t) { return Formatted(*this, Score); }
std::string ServerCondition_WinChallengeWithPetDefeated::GetText(int32_t) { return Formatted(*this, PetCount); }
std::string ServerCondition_NumChallengeProtected::GetText(int32_t) { return Plain(*this); }
std::string ServerCondition_RankValue::GetText(int32_t) { return Plain(*this); }
std::string ServerCondition_RankLevel::GetText(int32_t) { return Formatted(*this, RankLevel); }
std::string ServerCondition_CharacterLevel::GetText(int32_t) { return Formatted(*this, CharacterLevel); }
std::string ServerCondition_Currency::GetText(int32_t) {
    return Formatted(*this, TazenHelper::GetCurrencyText(CurrencyType));
}

// Index 0 gives 0.5, index 1 gives 1.0 and index 3 gives 2.0, so neighbouring completions are half
// a second apart and even the first one waits.
float CompletionEffectDelay(int32_t index) noexcept { return static_cast<float>(index) * 0.5f + 0.5f; }

// The data cache is not used; the result depends on the ability and the index alone.
void QuestCompletion_CharacterAbility::DoCompletion(IGameDataCache*, int32_t index) {
    // Without the dialog the mapper reports the request unsolved; the effect is fired all the same.
    Tessil::Dez::Mapping::DezMapper::Global()->Handle(std::make_shared<ClientModel::CharacterAbilityDialogVo>());
    Client::Rexes::CharacterAbilityUnlockEffect().Invoke(Ability, CompletionEffectDelay(index));
}

// Asks for the same dialog view model as the ability completion, so a quest with both makes the
// request twice. Their different indexes keep the two effects apart in time.
void QuestCompletion_UnlockProfession::DoCompletion(IGameDataCache*, int32_t index) {
    Tessil::Dez::Mapping::DezMapper::Global()->Handle(std::make_shared<ClientModel::CharacterAbilityDialogVo>());
    Client::Rexes::ProfessionUnlockEffect().Invoke(Profession, CompletionEffectDelay(index));
}

}  // namespace Varnik::Model
