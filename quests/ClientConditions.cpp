/*
 * Turns a game event, or a board step that has just ended, into an amount of quest progress, and
 * builds the text that describes the condition. EventKeys decides which events a condition hears,
 * CheckCondition returns how much one such event adds, with 0 for no progress, and GetText fills
 * in the text record of the class. Per-event pop and make conditions apply their Intent through
 * the keys alone, so their CheckCondition relies on the listener having subscribed by them. The
 * OneStep conditions ignore the event's value, read the round figures of the current board and
 * return 1 at most. The static key lists are the only state kept here.
 */
#include "quests/ClientConditions.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string_view>

#include "framework/core/base/Format.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/PieceRecordItem.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/TazenHelper.h"
#include "game/pieces/TazenPiece.h"
#include "game/skills/TazenBuff.h"
#include "gui/types/GuiTypes.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/player/PlayerPetItem.h"
#include "texts/ClientText.h"
#include "texts/EnumTexts.h"

namespace Varnik::Model {

namespace {

using Functions::GuiTypes;
using Game::TazenHelper;
using Infos::DishTypes;
using KeyList = std::vector<std::string>;
using Varnik::Data::ClientText;
using Texts::MakeIntentText;
using Texts::PopIntentText;

// Taking the array by reference lets N be deduced from a braced list. The views are copied into
// strings the list owns.
template <std::size_t N>
KeyList MakeList(const std::string_view (&keys)[N]) {
    return KeyList(std::begin(keys), std::end(keys));
}

// A shared empty list, so that functions returning a reference have something to return that
// outlives the call.
const KeyList& NoKeys() {
    static const KeyList none;
    return none;
}

// The text with one or two arguments; a text record's Text never makes formatting throw.
template <class... A>
std::string Format(const std::string& text, const A&... args) {
    return Tessil::Fmt::FormatSafe(text, args...);
}

}  // namespace

// The lists are built on the first call and live as long as the program, so the reference may be
// kept. Blast, for example, yields one key, while Any and Normal have no case of their own and get
// all six through the default. So does a number that matches no enumerator.
const std::vector<std::string>& ClientConditionHelpers::GetPopEventKeys(PopIntent intent) {
    static const KeyList all = MakeList({GuiTypes::PiecePopNormal, GuiTypes::PiecePopSibling, GuiTypes::PiecePopMatch,
                                         GuiTypes::PiecePopBlast, GuiTypes::PiecePopStickTouch,
                                         GuiTypes::PiecePopSkill});
    static const KeyList sibling = MakeList({GuiTypes::PiecePopSibling});
    static const KeyList match = MakeList({GuiTypes::PiecePopMatch});
    static const KeyList blast = MakeList({GuiTypes::PiecePopBlast});
    static const KeyList stickTouch = MakeList({GuiTypes::PiecePopStickTouch});
    static const KeyList skill = MakeList({GuiTypes::PiecePopSkill});
    switch (intent) {
        case PopIntent::Sibling: return sibling;
        case PopIntent::MatchInBoard: return match;
        case PopIntent::Blast: return blast;
        case PopIntent::StickTouch: return stickTouch;
        case PopIntent::Skill: return skill;
        // These pops raise the normal key, which the other intents share: listening there would count them all.
        case PopIntent::Attack:
        case PopIntent::MatchInStick:
        case PopIntent::Bomb:
        case PopIntent::Replace: return NoKeys();
        default: return all;
    }
}

// Unlike the pop keys, no intent gives an empty list here: one without its own case listens to all
// three ways of making a dish.
const std::vector<std::string>& ClientConditionHelpers::GetDishMadeEventKeys(MakeIntent intent) {
    static const KeyList all =
        MakeList({GuiTypes::DishMadeInStick, GuiTypes::DishMadeInBoard, GuiTypes::DishMadeInSkill});
    static const KeyList stick = MakeList({GuiTypes::DishMadeInStick});
    static const KeyList board = MakeList({GuiTypes::DishMadeInBoard});
    static const KeyList skill = MakeList({GuiTypes::DishMadeInSkill});
    switch (intent) {
        case MakeIntent::MatchInStick: return stick;
        case MakeIntent::MatchInBoard: return board;
        case MakeIntent::Skill: return skill;
        default: return all;
    }
}

// Same scheme as for dishes, with the rainbow keys.
const std::vector<std::string>& ClientConditionHelpers::GetRainbowMadeEventKeys(MakeIntent intent) {
    static const KeyList all =
        MakeList({GuiTypes::RainbowMadeInStick, GuiTypes::RainbowMadeInBoard, GuiTypes::RainbowMadeInSkill});
    static const KeyList stick = MakeList({GuiTypes::RainbowMadeInStick});
    static const KeyList board = MakeList({GuiTypes::RainbowMadeInBoard});
    static const KeyList skill = MakeList({GuiTypes::RainbowMadeInSkill});
    switch (intent) {
        case MakeIntent::MatchInStick: return stick;
        case MakeIntent::MatchInBoard: return board;
        case MakeIntent::Skill: return skill;
        default: return all;
    }
}

// Compares the key with a fixed set, and each match has its own static list. A key not named below
// gets the empty list, so a condition asking for it would hear nothing; a new single-key condition
// needs its key added here too.
const std::vector<std::string>& ClientConditionHelpers::Keys(std::string_view key) {
#define VARNIK_SINGLE_KEY(K)                                  \
    if (key == GuiTypes::K) {                                 \
        static const KeyList list = MakeList({GuiTypes::K});  \
        return list;                                          \
    }
    VARNIK_SINGLE_KEY(DishBlast)
    VARNIK_SINGLE_KEY(DefenderPetDefeated)
    VARNIK_SINGLE_KEY(AttackerBuffCreated)
    VARNIK_SINGLE_KEY(AttackerAddFoodEnergy)
    VARNIK_SINGLE_KEY(AttackerUseEnergyBall)
    VARNIK_SINGLE_KEY(LevelNewStep)
#undef VARNIK_SINGLE_KEY
    return NoKeys();
}

// The result is borrowed from the event's box and must not be kept after the event. Callers lean
// on the checks made here: once the pointer is non-null they use Info() without testing it again.
const Game::TazenPiece* ClientConditionHelpers::PieceOf(const Tessil::FunctionContext* context) {
    if (!context) return nullptr;
    auto box = context->Value_.ObjectAs<TazenPieceValue>();
    // A piece without its definition is not one the board raises; nothing of it can be judged.
    if (!box || !box->Piece || !box->Piece->Info()) return nullptr;
    return box->Piece;
}

// Hands out a plain pointer that takes no share in ownership, so it is for use during the event
// only. A value of another kind and a box with no buff both give null.
const Game::TazenBuff* ClientConditionHelpers::BuffOf(const Tessil::FunctionContext* context) {
    if (!context) return nullptr;
    auto box = context->Value_.ObjectAs<TazenBuffValue>();
    return box ? box->Buff.get() : nullptr;
}

namespace {

template <class T>
int32_t Saturate(T v) noexcept {
    constexpr auto lo = std::numeric_limits<int32_t>::min();
    constexpr auto hi = std::numeric_limits<int32_t>::max();
    if constexpr (std::is_floating_point_v<T>) {
        // NaN fails both comparisons below and would reach the cast, which is undefined for it.
        if (std::isnan(v)) return 0;
        if (v <= static_cast<T>(lo)) return lo;
        // The test needs >= because the upper limit has no exact float form: it rounds up to
        // 2147483648, a value that would overflow the cast.
        if (v >= static_cast<T>(hi)) return hi;
        return static_cast<int32_t>(v);
    } else if constexpr (std::is_signed_v<T>) {
        if (v < lo) return lo;
        if (v > hi) return hi;
        return static_cast<int32_t>(v);
    } else {
        // Compared as 64-bit unsigned, so that the signed limit is not mixed with an unsigned
        // value.
        return v > static_cast<uint64_t>(hi) ? hi : static_cast<int32_t>(v);
    }
}

}  // namespace

// Visits whichever alternative the event's value holds, so each numeric type reaches Saturate with
// its own type.
int32_t ClientConditionHelpers::IntegerOf(const Tessil::FunctionContext* context) noexcept {
    if (!context) return 0;
    return std::visit(
        [](const auto& v) -> int32_t {
            using T = std::decay_t<decltype(v)>;
            // bool counts as arithmetic in the type traits, so it is taken out first; otherwise
            // true would pass as an amount of 1.
            if constexpr (std::is_same_v<T, bool>)
                return 0;
            else if constexpr (std::is_arithmetic_v<T>)
                return Saturate(v);
            else
                return 0;
        },
        context->Value_.storage());
}

// Looked up on each call and not cached, since a condition is shared and may outlive a game. The
// pointer is borrowed, and callers must test it for null.
Game::TazenBoard* ClientConditionHelpers::CurrentBoard() {
    return Tessil::Dez::Mapping::DezMapper::Global()->Get<Game::TazenBoard>().get();
}

// Any and Normal are answered before the range test, with the total over all pops. The range test
// must stay ahead of the indexing: a negative intent cast to size_t would become a huge index.
int32_t ClientConditionHelpers::PopCountOf(const Game::PieceRecordItem* record, PopIntent intent) noexcept {
    if (!record) return 0;
    if (intent == PopIntent::Any || intent == PopIntent::Normal) return record->TotalPopCount;
    if (!IsCountedIntent(intent)) return 0;
    return record->PopCounts[static_cast<std::size_t>(static_cast<int32_t>(intent))];
}

// Widened to a signed 64-bit number so that a negative intent stays negative in the comparison.
// The upper bound is exclusive: an intent equal to IntentCount has no counter.
bool ClientConditionHelpers::IsCountedIntent(PopIntent intent) noexcept {
    const auto i = static_cast<int64_t>(static_cast<int32_t>(intent));
    return i >= 0 && i < static_cast<int64_t>(Game::PieceRecordItem::IntentCount);
}

// Looks up by the condition's runtime class, so all conditions of one class share a record.
// Without a record text is left untouched; a record with a null Text still returns true and sets
// an empty string.
bool ClientConditionHelpers::FindText(const Tessil::Object& condition, std::string& text) {
    auto record = ClientTextInfo::GetTextInfoByType(&condition.GetClass());
    if (!record) return false;
    text = record->Text.IsNull() ? std::string() : record->Text.str();
    return true;
}

namespace {

using H = ClientConditionHelpers;

// An index below 1 means the piece counts as no food, and this is tested before Any. A piece with
// index 0 therefore fails even for Any, while one with index 3 passes for Any or for the food
// whose number is 3. The piece must have its Info().
bool IsFood(const Game::TazenPiece& piece, PetFoodType food) {
    const int32_t index = piece.Info()->FavorateFoodIndex;
    if (index < 1) return false;
    return food == PetFoodType::Any || index == static_cast<int32_t>(food);
}

// 1 when the step's figure reaches the threshold; none without a board.
template <class Figure>
int32_t StepReaches(int32_t threshold, Figure figure) {
    // The result is 1 however far the figure goes past the threshold: a figure of 7 against 3
    // still adds 1. A threshold of 0 is met by a figure of 0. Without a board figure is not
    // called.
    Game::TazenBoard* board = H::CurrentBoard();
    if (!board) return 0;
    return figure(*board) >= threshold ? 1 : 0;
}

// Two overloads, because the names passed in come as either string type.
std::string NumPiece(int32_t count, const Tessil::String& name) { return ClientText::GetPhrase_NumPieceFormat(count, name); }
std::string NumPiece(int32_t count, const std::string& name) { return ClientText::GetPhrase_NumPieceFormat(count, name); }

}  // namespace

// ---- keys

const std::vector<std::string>& ClientCondition_PopAnyPiece::EventKeys() const { return H::GetPopEventKeys(Intent); }
// Food plays no part in the subscription: this condition hears pops of other pieces too and sorts
// them out in CheckCondition.
const std::vector<std::string>& ClientCondition_PopFood::EventKeys() const { return H::GetPopEventKeys(Intent); }
const std::vector<std::string>& ClientCondition_PopTower::EventKeys() const { return H::GetPopEventKeys(Intent); }
const std::vector<std::string>& ClientCondition_PopObstacle::EventKeys() const { return H::GetPopEventKeys(Intent); }
const std::vector<std::string>& ClientCondition_PopBoss::EventKeys() const { return H::GetPopEventKeys(Intent); }
// The conditions without an Intent listen to one fixed key.
const std::vector<std::string>& ClientCondition_DefeatPet::EventKeys() const {
    return H::Keys(GuiTypes::DefenderPetDefeated);
}
const std::vector<std::string>& ClientCondition_CreateDish::EventKeys() const { return H::GetDishMadeEventKeys(Intent); }
const std::vector<std::string>& ClientCondition_CreateRainbow::EventKeys() const {
    return H::GetRainbowMadeEventKeys(Intent);
}
const std::vector<std::string>& ClientCondition_BlastDish::EventKeys() const { return H::Keys(GuiTypes::DishBlast); }
const std::vector<std::string>& ClientCondition_AddFoodEnergy::EventKeys() const {
    return H::Keys(GuiTypes::AttackerAddFoodEnergy);
}
const std::vector<std::string>& ClientCondition_UseEnergyBall::EventKeys() const {
    return H::Keys(GuiTypes::AttackerUseEnergyBall);
}
// Hears of each buff the attacker gets; CheckCondition then picks out the sticks.
const std::vector<std::string>& ClientCondition_EquipStick::EventKeys() const {
    return H::Keys(GuiTypes::AttackerBuffCreated);
}
// Defines EventKeys for a per-step condition. They all wait for the same event and differ only in
// the figure they check.
#define VARNIK_STEP_KEYS(N)                                                        \
    const std::vector<std::string>& ClientCondition_##N::EventKeys() const {       \
        return H::Keys(GuiTypes::LevelNewStep);                                     \
    }
// A OneStep class added to the header's list needs a line here, or its EventKeys stays undefined
// and the program fails to link.
VARNIK_STEP_KEYS(OneStepBoardMatch)
VARNIK_STEP_KEYS(OneStepPopFood)
VARNIK_STEP_KEYS(OneStepPopPiece)
VARNIK_STEP_KEYS(OneStepPopTower)
VARNIK_STEP_KEYS(OneStepPopObstacle)
VARNIK_STEP_KEYS(OneStepPopBoss)
VARNIK_STEP_KEYS(OneStepCreateDish)
VARNIK_STEP_KEYS(OneStepBlastDish)
VARNIK_STEP_KEYS(OneStepCreateRainbow)
VARNIK_STEP_KEYS(OneStepDefeatPets)
VARNIK_STEP_KEYS(OneStepAddFoodEnergy)
#undef VARNIK_STEP_KEYS

// ---- per-event increments

int32_t ClientCondition_PopAnyPiece::CheckCondition(Tessil::FunctionContext* context) {
    // Any piece PieceOf accepts counts, and Intent is not looked at again.
    return H::PieceOf(context) ? 1 : 0;
}
int32_t ClientCondition_PopFood::CheckCondition(Tessil::FunctionContext* context) {
    const auto* piece = H::PieceOf(context);
    // && binds tighter than ?:, so the null test guards IsFood and the whole condition picks 1 or
    // 0.
    return piece && IsFood(*piece, Food) ? 1 : 0;
}
int32_t ClientCondition_PopTower::CheckCondition(Tessil::FunctionContext* context) {
    const auto* piece = H::PieceOf(context);
    // The tower flag sits on the definition, while the obstacle and boss checks below ask the
    // piece itself.
    return piece && piece->Info()->IsBattleTower ? 1 : 0;
}
int32_t ClientCondition_PopObstacle::CheckCondition(Tessil::FunctionContext* context) {
    const auto* piece = H::PieceOf(context);
    return piece && piece->IsAnyObstacle() ? 1 : 0;
}
int32_t ClientCondition_PopBoss::CheckCondition(Tessil::FunctionContext* context) {
    const auto* piece = H::PieceOf(context);
    return piece && piece->IsBoss() ? 1 : 0;
}
// The event alone is enough: its value is not read, and even a null context adds 1.
int32_t ClientCondition_DefeatPet::CheckCondition(Tessil::FunctionContext*) { return 1; }
// Needs a piece with a food and a compound dish on it. With CrossDish set only a cross passes;
// without it any dish does, a cross included.
int32_t ClientCondition_CreateDish::CheckCondition(Tessil::FunctionContext* context) {
    const auto* piece = H::PieceOf(context);
    if (!piece || piece->Info()->FavorateFoodIndex < 1) return 0;
    const DishTypes dish = piece->CompondDishType();
    if (dish == DishTypes::None) return 0;
    if (CrossDish && dish != DishTypes::Cross) return 0;
    // The index was checked above, so with Any this passes, and a specific food must match.
    return IsFood(*piece, Food) ? 1 : 0;
}
int32_t ClientCondition_CreateRainbow::CheckCondition(Tessil::FunctionContext* context) {
    const auto* piece = H::PieceOf(context);
    return piece && piece->IsRainbow() ? 1 : 0;
}
int32_t ClientCondition_BlastDish::CheckCondition(Tessil::FunctionContext* context) {
    const auto* piece = H::PieceOf(context);
    if (!piece) return 0;
    // The compound dish on the piece takes precedence; only when there is none does the dish type
    // of its definition decide. CreateDish has no such fallback.
    DishTypes dish = piece->CompondDishType();
    if (dish == DishTypes::None) dish = piece->Info()->DishType;
    if (dish == DishTypes::None) return 0;
    // A cross counts in both settings, so only other dishes depend on CrossDish.
    if (dish == DishTypes::Cross) return 1;
    return CrossDish ? 0 : 1;
}
// Adds the amount itself and not 1: an event carrying 5 advances the quest by 5. Negative amounts,
// and values that are no number, add 0, so progress never goes back.
int32_t ClientCondition_AddFoodEnergy::CheckCondition(Tessil::FunctionContext* context) {
    const int32_t n = H::IntegerOf(context);
    return n > 0 ? n : 0;
}
// Counts by the event's amount, in the same way as AddFoodEnergy.
int32_t ClientCondition_UseEnergyBall::CheckCondition(Tessil::FunctionContext* context) {
    const int32_t n = H::IntegerOf(context);
    return n > 0 ? n : 0;
}
int32_t ClientCondition_EquipStick::CheckCondition(Tessil::FunctionContext* context) {
    const auto* buff = H::BuffOf(context);
    // A buff need not come from a pet item; one without it is no stick.
    if (!buff || !buff->PetItem) return 0;
    return buff->PetItem->GetIsStick() ? 1 : 0;
}

// ---- per-step increments

int32_t ClientCondition_OneStepAddFoodEnergy::CheckCondition(Tessil::FunctionContext*) {
    // Compares the energy gathered over the whole step, so several small gains can reach Count
    // together.
    return StepReaches(Count, [](Game::TazenBoard& b) { return b.StatsRound().FoodEnergyAdded; });
}
int32_t ClientCondition_OneStepBlastDish::CheckCondition(Tessil::FunctionContext*) {
    return StepReaches(Count, [this](Game::TazenBoard& b) {
        const auto& s = b.StatsRound();
        // With 2 cross and 3 line blasts and a Count of 4, the sum 5 passes when CrossDish is off,
        // but the 2 crosses alone fail when it is on.
        return s.CrossDishBlast + (CrossDish ? 0 : s.LineDishBlast);
    });
}
int32_t ClientCondition_OneStepBoardMatch::CheckCondition(Tessil::FunctionContext*) {
    // Times is the threshold here, where the other step conditions use Count.
    return StepReaches(Times, [](Game::TazenBoard& b) { return b.StatsRound().BoardMatchPopTimes; });
}
int32_t ClientCondition_OneStepCreateDish::CheckCondition(Tessil::FunctionContext*) {
    return StepReaches(Count, [this](Game::TazenBoard& b) {
        const auto& s = b.StatsRound();
        // Same rule as for blasts: crosses count in both settings, line dishes only when CrossDish
        // is off.
        return s.CrossDishMade + (CrossDish ? 0 : s.LineDishMade);
    });
}
int32_t ClientCondition_OneStepCreateRainbow::CheckCondition(Tessil::FunctionContext*) {
    return StepReaches(Count, [](Game::TazenBoard& b) { return b.StatsRound().RainbowMade; });
}
int32_t ClientCondition_OneStepDefeatPets::CheckCondition(Tessil::FunctionContext*) {
    return StepReaches(Count, [](Game::TazenBoard& b) { return b.StatsRound().OpponentPetDefeated; });
}
int32_t ClientCondition_OneStepPopBoss::CheckCondition(Tessil::FunctionContext*) {
    return StepReaches(Count, [](Game::TazenBoard& b) { return b.StatsRound().BossPopTimes; });
}
int32_t ClientCondition_OneStepPopObstacle::CheckCondition(Tessil::FunctionContext*) {
    return StepReaches(Count, [](Game::TazenBoard& b) { return b.StatsRound().ObstaclePopTimes; });
}
int32_t ClientCondition_OneStepPopTower::CheckCondition(Tessil::FunctionContext*) {
    return StepReaches(Count, [](Game::TazenBoard& b) { return b.StatsRound().TowerPopTimes; });
}
// Does not use StepReaches, since it needs a pop record and an intent, either of which can rule
// the step out whatever the threshold.
int32_t ClientCondition_OneStepPopFood::CheckCondition(Tessil::FunctionContext*) {
    Game::TazenBoard* board = H::CurrentBoard();
    if (!board) return 0;
    const Game::PieceRecordItem* record = nullptr;
    // The key stays empty when Food names no specific food, which selects the record over all
    // foods on the next line.
    const Tessil::String key = TazenHelper::IsSpecificFood(Food) ? TazenHelper::GetFoodKey(Food) : Tessil::String();
    record = key.IsNullOrEmpty() ? &board->RoundFoodPopRecord() : board->GetRoundPiecePopRecord(key);
    // The intent is tested here although PopCountOf also handles a bad one. PopCountOf would give
    // 0 for an intent of -1, and with a Count of 0 the comparison 0 >= 0 would then advance the
    // quest.
    if (!record || !H::IsCountedIntent(Intent)) return 0;
    return H::PopCountOf(record, Intent) >= Count ? 1 : 0;
}
int32_t ClientCondition_OneStepPopPiece::CheckCondition(Tessil::FunctionContext*) {
    Game::TazenBoard* board = H::CurrentBoard();
    if (!board) return 0;
    // The key from the quest data is used as it stands, with no fallback to a wider record as for
    // foods. A missing record adds 0, even with a Count of 0.
    const Game::PieceRecordItem* record = board->GetRoundPiecePopRecord(PieceKey);
    if (!record || !H::IsCountedIntent(Intent)) return 0;
    return H::PopCountOf(record, Intent) >= Count ? 1 : 0;
}

// ---- texts

#define VARNIK_TEXT_OR_EMPTY(text)              \
    std::string text;                           \
    if (!H::FindText(*this, text)) return {};

// The macro declares text and returns an empty string from this method when the class has no text
// record. The text is returned without formatting, so a placeholder in it would be shown as
// written.
std::string ClientCondition_AddFoodEnergy::GetText(int32_t) {
    VARNIK_TEXT_OR_EMPTY(text)
    return text;
}
std::string ClientCondition_DefeatPet::GetText(int32_t) {
    VARNIK_TEXT_OR_EMPTY(text)
    return text;
}
std::string ClientCondition_EquipStick::GetText(int32_t) {
    VARNIK_TEXT_OR_EMPTY(text)
    return text;
}
std::string ClientCondition_UseEnergyBall::GetText(int32_t) {
    VARNIK_TEXT_OR_EMPTY(text)
    return text;
}
std::string ClientCondition_BlastDish::GetText(int32_t) {
    // From here on the record's text is a format, and the arguments fill it.
    VARNIK_TEXT_OR_EMPTY(text)
    return Format(text, CrossDish ? ClientText::CrossDish() : ClientText::LineDish());
}
// Built from the inside out: the dish name from Food and CrossDish, then the phrase for how it is
// made, then the record's text around both.
std::string ClientCondition_CreateDish::GetText(int32_t) {
    VARNIK_TEXT_OR_EMPTY(text)
    return Format(text, MakeIntentText::GetDescriptionFormat(Intent, TazenHelper::GetDishName(Food, CrossDish)));
}
std::string ClientCondition_CreateRainbow::GetText(int32_t) {
    VARNIK_TEXT_OR_EMPTY(text)
    return Format(text, MakeIntentText::GetDescriptionFormat(Intent, ClientText::Rainbow()));
}
std::string ClientCondition_OneStepAddFoodEnergy::GetText(int32_t) {
    // Count is passed as a number, not as a phrase with a noun, so the record's text must supply
    // the wording.
    VARNIK_TEXT_OR_EMPTY(text)
    return Format(text, Count);
}
std::string ClientCondition_OneStepDefeatPets::GetText(int32_t) {
    VARNIK_TEXT_OR_EMPTY(text)
    return Format(text, Count);
}
std::string ClientCondition_OneStepBoardMatch::GetText(int32_t) {
    // Times is turned into digits first, so the format sees a string argument and not an integer.
    VARNIK_TEXT_OR_EMPTY(text)
    return Format(text, std::to_string(Times));
}
// Two different numbers go in: Count is what one step must reach, inside the phrase, and the
// caller's valueMax follows as a second argument.
std::string ClientCondition_OneStepBlastDish::GetText(int32_t valueMax) {
    VARNIK_TEXT_OR_EMPTY(text)
    return Format(text, NumPiece(Count, TazenHelper::GetDishName(CrossDish)), valueMax);
}
std::string ClientCondition_OneStepCreateDish::GetText(int32_t valueMax) {
    VARNIK_TEXT_OR_EMPTY(text)
    return Format(text, NumPiece(Count, TazenHelper::GetDishName(CrossDish)), valueMax);
}
std::string ClientCondition_OneStepCreateRainbow::GetText(int32_t valueMax) {
    // Rainbows have a counting phrase of their own, so NumPiece is not used.
    VARNIK_TEXT_OR_EMPTY(text)
    return Format(text, ClientText::GetPhrase_NumRainbowFormat(Count), valueMax);
}
std::string ClientCondition_OneStepPopBoss::GetText(int32_t) {
    // valueMax is ignored here, so this text has a single argument, the count with its noun.
    VARNIK_TEXT_OR_EMPTY(text)
    return Format(text, NumPiece(Count, ClientText::Boss()));
}
std::string ClientCondition_OneStepPopObstacle::GetText(int32_t) {
    VARNIK_TEXT_OR_EMPTY(text)
    return Format(text, NumPiece(Count, ClientText::Obstacle()));
}
std::string ClientCondition_OneStepPopTower::GetText(int32_t) {
    VARNIK_TEXT_OR_EMPTY(text)
    return Format(text, NumPiece(Count, ClientText::Tower()));
}
// Three layers: the food's name, the count around it, then the intent's wording around both. The
// result is one argument for the record's text.
std::string ClientCondition_OneStepPopFood::GetText(int32_t) {
    VARNIK_TEXT_OR_EMPTY(text)
    return Format(text, PopIntentText::GetDescriptionFormat(Intent, NumPiece(Count, TazenHelper::GetFoodName(Food))));
}
std::string ClientCondition_OneStepPopPiece::GetText(int32_t) {
    // Layered like the food text, with the name looked up from PieceKey.
    VARNIK_TEXT_OR_EMPTY(text)
    return Format(text,
                  PopIntentText::GetDescriptionFormat(Intent, NumPiece(Count, TazenHelper::GetPieceName(PieceKey))));
}
// The per-event pop texts wrap a bare noun in the intent's wording. They carry no count, because
// these classes have no threshold field.
std::string ClientCondition_PopAnyPiece::GetText(int32_t) {
    VARNIK_TEXT_OR_EMPTY(text)
    return Format(text, PopIntentText::GetDescriptionFormat(Intent, ClientText::Piece()));
}
std::string ClientCondition_PopBoss::GetText(int32_t) {
    VARNIK_TEXT_OR_EMPTY(text)
    return Format(text, PopIntentText::GetDescriptionFormat(Intent, ClientText::Boss()));
}
std::string ClientCondition_PopObstacle::GetText(int32_t) {
    VARNIK_TEXT_OR_EMPTY(text)
    return Format(text, PopIntentText::GetDescriptionFormat(Intent, ClientText::Obstacle()));
}
std::string ClientCondition_PopTower::GetText(int32_t) {
    VARNIK_TEXT_OR_EMPTY(text)
    return Format(text, PopIntentText::GetDescriptionFormat(Intent, ClientText::Tower()));
}
std::string ClientCondition_PopFood::GetText(int32_t) {
    // GetFoodName gets Food as it is, Any included, with no check for a specific food beforehand.
    VARNIK_TEXT_OR_EMPTY(text)
    return Format(text, PopIntentText::GetDescriptionFormat(Intent, TazenHelper::GetFoodName(Food)));
}
#undef VARNIK_TEXT_OR_EMPTY

}  // namespace Varnik::Model
