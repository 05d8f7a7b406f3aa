/*
 * Checks the text classes of the model enumerations, which turn an enum value into a record key
 * and then into a stored text, description or preview. One table lists the enumerations with their
 * member names in value order, and generic tests walk it through function pointers. The later
 * tests store a few records and follow single values through the lookups, the fallbacks for
 * missing fields and the filling of placeholders. The base fixture registers the model types and
 * empties the data store before each test, which the registration test and the fallback tests
 * depend on.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "texts/EnumTexts.h"
#include "texts/tests/TextsTestSupport.h"

using namespace Tessil;
using namespace Varnik::Model;
using namespace Varnik::Model::Texts;
using namespace VarnikTextsTest;

namespace {

// Splits a comma-separated list into names without surrounding spaces: "Attack, Defend" gives
// "Attack" and "Defend". An empty list gives no names. An empty entry between two commas would be
// kept as an empty name, and so would spoil the count check of its row.
std::vector<std::string> SplitMembers(std::string_view list) {
    std::vector<std::string> names;
    while (!list.empty()) {
        const auto comma = list.find(',');
        // With no comma left, find returned npos and substr takes the whole rest, which is the
        // last name.
        std::string_view name = list.substr(0, comma);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        names.emplace_back(name);
        // This exit has to come before the removal below: npos + 1 wraps to 0, so nothing would be
        // removed and the loop would add the last name forever.
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return names;
}

// One enumeration with its expected members and the entry points of its text class. The enum types
// differ from class to class, so values pass through the pointers as plain int32_t, which gives
// the rows one common signature and lets tests ask for numbers that are no member.
struct EnumRow {
    const char* Enum;
    int Count;
    // Names separated by commas, in value order: the position in the list is the value the member
    // must have, so the order matters as much as the spelling.
    const char* Members;
    // The class's key of a value given as a number, and its key list.
    const String& (*KeyOf)(int32_t);
    // Returns the class's own list by reference, to be compared whole with the expected keys.
    const std::vector<String>& (*Keys)();
    std::string (*TextOf)(int32_t);
};

// Adapts the typed GetKey of a text class to the signature in EnumRow. It hands on the reference
// it gets, so no key is copied.
template <class C>
const String& KeyAt(int32_t value) {
    return C::GetKey(static_cast<typename C::EnumType>(value));
}

// The same adapter for GetText, which returns its string by value.
template <class C>
std::string TextAt(int32_t value) {
    return C::GetText(static_cast<typename C::EnumType>(value));
}

// Fills one row from a text class and its expected data. The commas inside the member list do not
// split the macro's arguments because they sit in string literals, and neighbouring literals join
// into a single argument. The space at the end of a broken line therefore belongs to the list and
// is trimmed by SplitMembers.
#define ROW(Class, Enum, Count, Members) \
    EnumRow { Enum, Count, Members, &KeyAt<Class>, &Class::Keys, &TextAt<Class> }

// The enumerations and their members in value order, as the text records are keyed.
const std::vector<EnumRow>& Table() {
    // Built on the first call and shared by the tests after that. Count repeats the length of the
    // member list on purpose: a name lost or doubled while editing a long list then fails the
    // count check instead of quietly shifting the expected values.
    static const std::vector<EnumRow> rows = {
    ROW(AccountStatusCodeText, "AccountStatusCode", 16,
        "None, Successful, PasswordIncorrect, RequestNewVersion, UserIdExists, UserIdInvalid, "
         "RequestNewResource, RequestNewAppVersion, RequestNewResVersion, NoUser, OperatorFobbiden, "
         "ServerClosed, PublicTestEnded, Maintenance, InternalError, OperatorError"),
    ROW(AreaModesText, "AreaModes", 7,
        "All, Attack, AttackAndBesides, AttackThenDefend, Defend, DefendThenTop, AttackThenTop"),
    ROW(AttackAbilitiesText, "AttackAbilities", 66,
        "None, AddEnergy, InitialEnergy, AddDishLength, Taunt, AddStickLength, AddSteps, AddGoldRate, "
         "AddEnergyForHigherOne, AnyFavFoodForEnergy, MoveDish, MoveMatchPiece, BoardMatchPopStick, "
         "StickMatchPopBoard, StickMatchBlastDish, StickOverflowCleanAll, StickOverflowProtect, "
         "StickAttackTwice, StickDoubleEnergy, DoubleBonus, FillEmptyPlace, DishBlastThrough, "
         "DishFoodFloating, CreateDoubleDish, CreateCrossDish, PopNearDish, AdditionalPetAttackRate, "
         "AdditionalRainbowBonus, DefeatPopTarget, DefeatedDishLength, DefeatedFoodCount, "
         "DefeatedAddEnergy, DamagedAddEnergy, ScoreMultiplier, StickTouchGarbage3x3, StickTouchSibling, "
         "StickTouchGarbageLink, StickTouchByHp, StickTouchObstacleByHp, AdditionalStickTouchPower, "
         "AdditionalDishPower, AdditionalPopPower, AdditionalStickSiblingPopPower, __EachStep, "
         "FillEnergyFoodEachStep, BlastEachStep, AttackEachStep, PopObstacleEachStep, PopFoodEachStep, "
         "PopTargetEachStep, FloatFoodEachStep, CreateDishEachStep, StickClearEachStep, "
         "StickClearWhenPopped, StickPickUpAnywhere, AutoArrangeSkillFood, SkipObstacle, SwapPieceAllArea, "
         "SkillCastCreateShield, SkillCastAttack, SkillCastFillCard1, SkillCastFillCardAll, CounterAttack, "
         "NoOpponentAttackTarget, __NoUse, CrossDishBonus"),
    ROW(AttackSkillTypesText, "AttackSkillTypes", 62,
        "None, CreateBuff, CreateWeapon, PickupFoodForEnergy, UseLastSkill, Blast, BlastCurrent, Attack, "
         "AttackAll, BlastAll, BlastPenetrate, BlastFullPenetrate, DishToTop, DishBesideTarget, "
         "FillEmptyPlace, FoodFloating, SameFoodFloating, FoodFloatingUpper, ClearStick, CreateDishLine, "
         "CreateDishCross, CreateDishDonutLine, CreateDishDonutCross, CreateRainbow, CreateBomb, "
         "CreateDonut, CreateDonutOnDish, CreateBombRobot, Pop3x3, Pop3x3Upper, PopButtomRow, PopFood, "
         "PopFoodBesideTarget, PopFoodLine3, PopFoodLine3Hori, PopFoodLine3Vert, PopFoodLine3VertButtom, "
         "PopFoodCross5, PopFoodOnDefendArea, PopFoodOnDefendAreaUp, PopFoodExpandArea, "
         "PopFoodExpandAreaCross, PopFoodExpandArea3x3, PopSide, PopStickFirstAndBoard, "
         "PopStickFirstAndBoardWithBlast, PopTarget, PopTargetButtomUp, PopTargetOnDefendArea, PopThick, "
         "PopTopRow, PopObstacle, PopGarbageAndDownTarget, ReplaceSameFood, Shuffle, StickFoodBack, "
         "StickFoodAttack, StickFoodAttackTarget, UpgradeLineDish, AbsorbSameFoodToStick, "
         "AbsorbAllFoodToEnergy, Heal"),
    ROW(BattleNotifyTypesText, "BattleNotifyTypes", 4,
        "None, Attack, Defend, RevengeDefend"),
    ROW(BattleSidesText, "BattleSides", 2,
        "Attack, Defend"),
    ROW(BattleTypesText, "BattleTypes", 2,
        "Challenge, Revenge"),
    ROW(CardDeckTypesText, "CardDeckTypes", 5,
        "AttackA, AttackB, AttackC, AttackD, AttackE"),
    ROW(CardProfessionText, "CardProfession", 6,
        "Neutral, Cooking, Warrior, Energy, Spell, Potion"),
    ROW(ChallengePhaseText, "ChallengePhase", 5,
        "None, Assessment, Challenge, Extra, Bonus"),
    ROW(CharacterAbilitiesText, "CharacterAbilities", 23,
        "FoodCount6, DishLength2, DishFloating, StickMakeDish, StickMakeRainbow, StickTouch, "
         "StickSiblingPop, EnergyEachStep, Energy2EachStep, CastSkillAddHalfShield, Match45AddShield, "
         "Match6AddShield, Match45AddEnergy, Match6AddEnergy, AddStepShieldEachStep, EnergyBallStorage, "
         "Match45DrawCard, Match6DrawCard, FillEnergyFoodEachStep, Match45AddHp, Match6AddHp, "
         "AddHpEachStep, ClearObstacleEachStep"),
    ROW(ChestQualityText, "ChestQuality", 9,
        "Quality1, Quality2, Quality3, Quality4, Quality5, Ring, Gold, Vitality, Diamond"),
    ROW(ChestTypesText, "ChestTypes", 6,
        "None, Timer, Challenge, GoldBuying, Ring, Level"),
    ROW(CookingSlotStatesText, "CookingSlotStates", 4,
        "Empty, SlotOpening, HasHotPot, HotpotLost"),
    ROW(CurrencyTypesText, "CurrencyTypes", 8,
        "None, Experience, Vitality, Gold, Diamond, Star, Ring, Rank"),
    ROW(DailyTaskTextTypeText, "DailyTaskTextType", 5,
        "None, OpenHotpot, LevelUpCard, ClearLevel, Challenge"),
    ROW(DamageModesText, "DamageModes", 8,
        "None, First1, First2, First3, Last1, Last2, Last3, All"),
    ROW(DefendAbilitiesText, "DefendAbilities", 65,
        "None, AddEnergy, InitialEnergy, AddDishLength, Taunt, AdditionalHp, ReduceStep, "
         "NoComboPopAddStone, MakeLockIfNoMatch, AddDishPower, AddEnergyForHigherOne, AnyFavFoodForEnergy, "
         "CannotPop2StackIce, CreateDoubleDishAndBomb, DefeatLockTarget, DefeatedLockTarget, "
         "DefeatedMakeGarbage, DefeatedMakeGarbageBottom, DefeatedAddEnergy, DefeatedMakeGarbageBomb, "
         "DefeatedMakeBubble, DamagedLockTarget, DamagedMakeGarbage, DamagedAddEnergy, "
         "StickOverflowAddEnergy, StickOverflowGarbage, StoveMakeGarbageAddEnergy, "
         "CreateAdditionDishOrBomb, CreateCrossDish, ProtectGold, DishFoodToStone, ScoreMultiplier, "
         "StickTouchPower, StickTouchSibling, __EachStep, BlastEachStep, FillEnergyFoodEachStep, "
         "AddGarbageEachStep, AddLockEachStep, AddStoneEachStep, AddStoneHotEachStep, AddBubbleEachStep, "
         "AddEggClosedEachStep, PickUpSameFoodEachStep, PickUpDishEachStep, CreateDishEachStep, "
         "LockTargetEachStep, DishFoodToStoneEachStep, DishFoodToStoneHotEachStep, "
         "DishFoodToEggClosedEachStep, DishFoodToBubbleEachStep, DishFoodToGarbageEachStep, "
         "SkillCastCreateShield, SkillCastAttack, SkillCastFillCard1, SkillCastFillCardAll, "
         "StickAttackTwice, AdditionalStickAttackPower, CounterAttack, UpgrageObstacleOrBoss, __NoUse, "
         "CanNotPierceDish, DishBlastingToStone, DishBlastingToBubble, AvoidDirectAttack"),
    ROW(DefendSkillTypesText, "DefendSkillTypes", 57,
        "None, Blast, CreateBuff, CreateWeapon, PickupFoodForEnergy, Shuffle, UseLastSkill, "
         "CreateGarbage, CreateGarbageBottom, CreateStone, CreateStoneHot, CreateBubble, "
         "CreateGarbageBomb, CreateTianGou, CreateDishStone, CreateDishGarbage, CreateDishStoneHotLine, "
         "CreateDishStoneHotCross, CreateDishBubble, CreateEggClosedOnDish, CreateStoneOnDish, "
         "CreateGarbageOnDish, CreateBubbleOnDish, CreateStoneHotOnDish, CreateStove, CreateIce, "
         "CreateBombRobot, FreezeFood, Lock, LockVertLine3, LockVertLine3Buttom, LockCross5, "
         "LockOnAttackArea, LockOnBoundary, LockOnBoundaryCross, LockUpper, LockTarget, "
         "LockTargetOnAttackArea, LockTargetButtomUp, LockSide, LockThick, MakeFoodSmall, "
         "ForcePushFoodToStick, PickUpFood, CreateEggClosed, CreateEggOpened, DishToBottom, RemoveDish, "
         "RemoveLineDish, RemoveCrossDish, RemoveAllDish, RemoveAllLineDish, RemoveAllCrossDish, "
         "DownGradeDish, BlastAllOneLenghWithBubble, Heal, AbsorbAllFoodToEnergy"),
    ROW(DevAuthorityText, "DevAuthority", 8,
        "None, InfinityVitality, OpenAllLevels, OpenAllPets, ManyCardsAndMoney, PreEntry, ModifyCurrency, "
         "TestA"),
    ROW(DiamondActionTypesText, "DiamondActionTypes", 17,
        "None, IncomeReward, IncomeHotpot, ConsumeVitality, GoldBuyingChest, StickLevelUp, PetLevelUp, "
         "PetStrengthen, GetCookingReward, OpenHotpotSlot, OpenCookingSlot, RefreshBattleMatch, "
         "EquipPetOpenSlot, ShopCardLevelUp, ShopCardStrengthen, ShopClearStrengthenCD, ShopOpenChest"),
    ROW(GameSystemEnumText, "GameSystemEnum", 8,
        "GoldCat, RingCat, ChallengeCat, ProtectCat, PetStrengthen, ChallengeMode, ShopCard, "
         "ShopStrengthen"),
    ROW(HotpotSlotStatesText, "HotpotSlotStates", 4,
        "Empty, SlotOpening, HasHotpot, HotpotLost"),
    ROW(HotpotTypesText, "HotpotTypes", 8,
        "Card, Gold, Experience, Diamond, Ring, Strengthen, Vitality, All"),
    ROW(KickedReasonsText, "KickedReasons", 6,
        "None, LoginInAnotherPlace, ServerShutdown, Unknown, BlackList, NoInteraction"),
    ROW(LevelDifficultyText, "LevelDifficulty", 4,
        "Easy, Normal, Hard, VeryHard"),
    ROW(LevelPlayStateText, "LevelPlayState", 3,
        "New, Played, Cleared"),
    ROW(LevelTypesText, "LevelTypes", 5,
        "None, Main, Side, Activity, Chapter"),
    ROW(MagicItemTypesText, "MagicItemTypes", 6,
        "ClearStick, ClearOne, ClearKind, AddStep, AllPieceRandom, ClearCross"),
    ROW(MailTypesText, "MailTypes", 4,
        "SystemAnnouncement, System, Charge, Message"),
    ROW(MakeIntentText, "MakeIntent", 5,
        "Any, Normal, MatchInStick, MatchInBoard, Skill"),
    ROW(PetFoodTypeText, "PetFoodType", 8,
        "EnergyBall, MeetBall, Sushi, Sausage, Vegetable, Crab, Gel, Any"),
    ROW(PieceFindOptionsText, "PieceFindOptions", 18,
        "None, FoodAll, Defender, FoodUp7, FoodUp5, FoodUp4, FoodBottom, FoodOnDefendAreaBoundary, "
         "FoodOnAttackAreaBoundary, Target, TargetNotLocked, TargetUp7, BesideTarget, EnergyPiece, Dish, "
         "LineDish, CrossDish, FixedPosition"),
    ROW(PlayerSidesText, "PlayerSides", 2,
        "MySide, DefenderSide"),
    ROW(PopIntentText, "PopIntent", 11,
        "Any, Normal, Attack, Sibling, MatchInStick, MatchInBoard, Blast, StickTouch, Bomb, Replace, "
         "Skill"),
    ROW(RareValueText, "RareValue", 4,
        "Normal, Rare, Epic, Legend"),
    ROW(ReplayActionTypeText, "ReplayActionType", 25,
        "StickPierce, Fire, Click, DragStart, DragMove, DragFinish, UseMagicItem1, UseMagicItem2, "
         "UseMagicItem3, UseMagicItem4, UseMagicItem5, Overflow, GarbageTouch, StickSkill, PetSkill1, "
         "PetSkill2, PetSkill3, PetSkill4, TimeUp, Undo, End, AutoPetSkill1, AutoPetSkill2, AutoPetSkill3, "
         "FireAndFinishStep"),
    ROW(RewardTypesText, "RewardTypes", 7,
        "None, FirstTime, Challenge, Star3, Cat, Chest, Hotpot"),
    ROW(SkillIconsText, "SkillIcons", 46,
        "None, Pop, PopTarget, Food, SameFood, SmallFood, Match, Dish, DishLength, DoubleDish, DishDonut, "
         "DishGarbage, DishStoneHot, DishEggClosed, Blast, Move, Stick, Floating, FloatingDish, Energy, "
         "EnergyGreen, Lock, LockTarget, Shffle, DuplicateSkill, Bomb, Donut, Rainbow, BombGarbage, "
         "Bubble, Ice, Stove, Garbage, Egg, EggClosed, Stone, StoneHot, TianGou, Score, Attack, Shield, "
         "MultipleAttack, RobotBlue, RobotRed, Sibling, Heart"),
    ROW(SkillOpenAreaModeText, "SkillOpenAreaMode", 4,
        "None, One, Sibling4, Sibling8"),
    ROW(SkillStatusCodeText, "SkillStatusCode", 27,
        "None, Success, CanNotUse, InCD, SkillCasting, SkillDisabled, SkillNotExsit, NotInIdleState, "
         "OtherSkillCasting, AtLeastOneFoodOnStick, ValueNotValid, OpponentNotFound, "
         "TopPieceCannotBeRainbow, NoDish, NoObstacle, NoEmptyPlace, NoFood, NoButtomRow, NoTopRow, "
         "NoTarget, NoTargetOnAttackArea, NoMatchedPieceInBoard, NoLastSkill, PlaceNotFound, "
         "AllPetEnergyMax, StickIsEmpty, BuffIsFull"),
    ROW(SkillUpgradeTypesText, "SkillUpgradeTypes", 9,
        "None, Energy, Value, Power, Duration, Attack, GroupAttack, Multiple, StickLength"),
    ROW(StickMatchPopModeText, "StickMatchPopMode", 3,
        "Normal, ManualPop, ManualOnePop"),
    ROW(ValueLevelQualityText, "ValueLevelQuality", 8,
        "None, SS, S, A, B, C, D, E"),
    ROW(VarnikStatusCodeText, "VarnikStatusCode", 70,
        "None, Unknown, RequestIsInvalid, LevelNotFound, LevelNotOpened, LevelNotStarted, "
         "NotEnoughVitality, NotEnoughStar, NotEnoughRing, NotEnoughGold, NotEnoughDiamond, NotEnoughCard, "
         "NotEnoughTime, NotEnoughMagicItem, NotEnoughCharacterLevel, NotEnoughBankingCurrency, FullLevel, "
         "StickNotFound, PetNotFound, PetPositionInvalid, VitatlityRecoverFault, NotHasUser, "
         "LoginOverTime, LoginMD5NotMatch, OverChargeCount, Equiped, CardNumberZero, "
         "ChallengingByAnotherPlayer, SlotIsNotOpened, SlotIsNotEmpty, SlotIsNotLost, SlotIsEmpty, "
         "SlotIsFull, TimeIsNotUp, BattleMatchNoResult, ChapterMismatch, PlayerIsOnline, "
         "PlayerIsInProtection, BattleTimeOut, ProtectionCatIsInCD, ProtctionFailed, GoldIsFull, "
         "RevengeTimeUp, MaxTimesReached, NotAllowed, ServerShutDown, GameServerNotFound, "
         "BattlePhaseInvalid, BattlePhaseTimeOut, ScoreInvalid, DataNotFound, OpenEquipPetSlotCountError, "
         "ShopCardStrengthenInCD, MaxPetStrengthen, HotpotRewardIsEmpty, PlayerNameHadBeenUsed, "
         "PlayerNameLengthInvalid, InternalError, SystemNotOpen, ConditionInvalid, RewardNotFound, "
         "RewardAlreadyClaimed, MailNotFound, ServerClosed, GameServerNotMatch, RequestNewResVersion, "
         "ProfessionNotUnLocked, PetEquipProfessionLock, PetEquipHeroLock, ServerStopping"),
    };
    return rows;
}

#undef ROW

class EnumTexts : public TextsTest {};

}  // namespace

// For BattleSides the expected keys are "Model.ktype|BattleSides.Attack" for 0 and
// "Model.ktype|BattleSides.Defend" for 1, and both 2 and -1 must give a null key and their digits
// as text. The members therefore have to be numbered from 0 without gaps, and a new member needs
// its name and count changed in the table as well as the totals at the end.
TEST_F(EnumTexts, EveryClassGivesExactlyTheKeysOfItsMembersInValueOrder) {
    std::set<std::string> all;
    int total = 0;
    for (const auto& row : Table()) {
        // Adds the enumeration's name to failures inside this pass, since the checks themselves
        // are the same for each row.
        SCOPED_TRACE(row.Enum);
        const auto members = SplitMembers(row.Members);
        // Fatal, because the loop over the values indexes the expected keys up to Count and would
        // run past a shorter list.
        ASSERT_EQ(static_cast<int>(members.size()), row.Count);
        std::vector<String> expected;
        for (const auto& m : members) expected.emplace_back("Model.ktype|" + std::string(row.Enum) + "." + m);
        // Compares length, order and spelling in one go, so an extra key in the class fails here
        // too.
        EXPECT_EQ(row.Keys(), expected);
        // The key list and the lookup by value are separate entry points, so agreement of the list
        // alone would not show that a value finds its own key.
        for (int32_t v = 0; v < row.Count; ++v) EXPECT_EQ(row.KeyOf(v), expected[static_cast<std::size_t>(v)]);
        // Just outside the members on both sides: no key, the number as text.
        EXPECT_TRUE(row.KeyOf(row.Count).IsNull());
        EXPECT_TRUE(row.KeyOf(-1).IsNull());
        EXPECT_EQ(row.TextOf(row.Count), std::to_string(row.Count));
        EXPECT_EQ(row.TextOf(-1), "-1");
        total += row.Count;
        for (const auto& k : expected) all.insert(k.str());
    }
    EXPECT_EQ(Table().size(), 45u);
    // The running total counts members row by row while the set drops equal keys, so 680 in both
    // means no two members share a key. Members with the same name, such as None, stay apart
    // through the enumeration's name in front.
    EXPECT_EQ(total, 680);
    EXPECT_EQ(all.size(), 680u);
}

// Compares three sources by name: the macro list of the text classes, the enumerations registered
// with the model's type family, and the table above. An enumeration registered in the model but
// absent from the macro list or the table fails here. Sets are used because the order of the three
// sources does not matter.
TEST_F(EnumTexts, TheClassListCoversEveryRegisteredModelEnum) {
    std::set<std::string> listed;
// Turns each enumeration of the macro list into its name as a string. Only the name is used, so no
// text class is called here.
#define VARNIK_LIST_ENUM(Enum) listed.insert(#Enum);
    VARNIK_MODEL_ENUM_TEXTS(VARNIK_LIST_ENUM)
#undef VARNIK_LIST_ENUM
    std::set<std::string> registered;
    // The family is looked up by its key and is filled by the time the test body runs, as SetUp
    // calls ModelFormatter::Initialize first.
    auto family = ObjectType::GetFamily(String(ModelFormatter::FamilyKey));
    // Fatal, since the loop below goes through this pointer.
    ASSERT_TRUE(family);
    for (const auto& info : family->TypeInfos())
        if (info->IsEnum()) registered.insert(info->Type()->Name());
    // Equality works in both directions: a listed name that is not registered fails just like a
    // registered one that is not listed.
    EXPECT_EQ(listed, registered);
    std::set<std::string> inTable;
    for (const auto& row : Table()) inTable.insert(row.Enum);
    EXPECT_EQ(listed, inTable);
}

// The key must match the stored record letter for letter, so unusual spellings such as
// SkillNotExsit, Shffle and VitatlityRecoverFault are part of the data. Correcting one only in the
// code would make its lookup miss and show the fallback instead of the text.
TEST_F(EnumTexts, KeysCarryMemberNamesLetterForLetter) {
    // The C++ member is EachStep_ but the key says __EachStep. C++ reserves names with a double
    // underscore, so for such members the key cannot be taken from the spelling of the enumerator.
    EXPECT_EQ(AttackAbilitiesText::GetKey(AttackAbilities::EachStep_), "Model.ktype|AttackAbilities.__EachStep");
    EXPECT_EQ(DefendAbilitiesText::GetKey(DefendAbilities::NoUse_), "Model.ktype|DefendAbilities.__NoUse");
    EXPECT_EQ(SkillStatusCodeText::GetKey(SkillStatusCode::SkillNotExsit), "Model.ktype|SkillStatusCode.SkillNotExsit");
    EXPECT_EQ(VarnikStatusCodeText::GetKey(VarnikStatusCode::VitatlityRecoverFault),
              "Model.ktype|VarnikStatusCode.VitatlityRecoverFault");
    EXPECT_EQ(SkillIconsText::GetKey(SkillIcons::Shffle), "Model.ktype|SkillIcons.Shffle");
    EXPECT_EQ(AccountStatusCodeText::GetKey(AccountStatusCode::None), "Model.ktype|AccountStatusCode.None");
    EXPECT_EQ(BattleSidesText::GetKey(BattleSides::Defend), "Model.ktype|BattleSides.Defend");
    EXPECT_EQ(VarnikStatusCodeText::GetKey(VarnikStatusCode::ServerStopping),
              "Model.ktype|VarnikStatusCode.ServerStopping");
    // The key is the registered type key without its mark.
    auto info = ObjectType::GetTypeInfo<AccountStatusCode>();
    ASSERT_TRUE(info);
    // Without the leading percent sign, and with a point and the member's name added, this becomes
    // a key such as "Model.ktype|AccountStatusCode.None".
    EXPECT_EQ(info->FullName(), "%Model.ktype|AccountStatusCode");
    // One shared string per member.
    EXPECT_EQ(&GameSystemEnumText::GetKey(GameSystemEnum::RingCat), &GameSystemEnumText::GetKey(GameSystemEnum::RingCat));
}

// Each of the three fields has its own fallback, made of a prefix and the full key: miss-text,
// miss-desc or miss-prev. The format members fall back in the same way as the plain ones.
TEST_F(EnumTexts, TextsAndTheirFallbacks) {
    // The rows are stored without an asset key or table id, so their data ids are the bare keys
    // that GetKey returns. With a table id in front, the lookups would not find them.
    Store({{"Model.ktype|VarnikStatusCode.NotEnoughGold", {Text("金币不足", "还差{0}金币", "缺金币")}},
           {"Model.ktype|GameSystemEnum.RingCat", {Text("戒指猫", "")}},
           {"Model.ktype|PopIntent.Attack", {Text("", "攻击消除{0}个{1}", "{0}")}}});

    EXPECT_EQ(VarnikStatusCodeText::GetText(VarnikStatusCode::NotEnoughGold), "金币不足");
    EXPECT_EQ(VarnikStatusCodeText::GetDescription(VarnikStatusCode::NotEnoughGold), "还差{0}金币");
    // The preview comes from the record's Brief field, the third argument of Text.
    EXPECT_EQ(VarnikStatusCodeText::GetPreview(VarnikStatusCode::NotEnoughGold), "缺金币");
    EXPECT_EQ(VarnikStatusCodeText::GetDescriptionFormat(VarnikStatusCode::NotEnoughGold, 120), "还差120金币");
    // The stored text has no placeholder, so both arguments are ignored.
    EXPECT_EQ(VarnikStatusCodeText::GetTextFormat(VarnikStatusCode::NotEnoughGold, 1, "x"), "金币不足");

    // An empty field counts as missing here; the other fields still read.
    EXPECT_EQ(GameSystemEnumText::GetDescription(GameSystemEnum::RingCat),
              "miss-desc:Model.ktype|GameSystemEnum.RingCat");
    // This record has an empty description and, through the default argument of Text, a null
    // brief. Both lead to the fallback, while its text is still found.
    EXPECT_EQ(GameSystemEnumText::GetText(GameSystemEnum::RingCat), "戒指猫");
    EXPECT_EQ(GameSystemEnumText::GetPreview(GameSystemEnum::RingCat), "miss-prev:Model.ktype|GameSystemEnum.RingCat");
    EXPECT_EQ(PopIntentText::GetText(PopIntent::Attack), "miss-text:Model.ktype|PopIntent.Attack");
    // The fallback has no placeholder, so the 3 leaves no trace in it.
    EXPECT_EQ(PopIntentText::GetTextFormat(PopIntent::Attack, 3), "miss-text:Model.ktype|PopIntent.Attack");
    // The arguments fill by position and may differ in type: 3 goes to {0} and the string to {1}.
    EXPECT_EQ(PopIntentText::GetDescriptionFormat(PopIntent::Attack, 3, "寿司"), "攻击消除3个寿司");
    // With no arguments the placeholder stays as stored. It is not an empty field, so there is no
    // fallback either.
    EXPECT_EQ(PopIntentText::GetPreviewFormat(PopIntent::Attack), "{0}");

    // No record at all.
    EXPECT_EQ(ChallengePhaseText::GetPreview(ChallengePhase::Bonus), "miss-prev:Model.ktype|ChallengePhase.Bonus");
    // Several arguments of mixed types do not disturb the fallback.
    EXPECT_EQ(ChallengePhaseText::GetPreviewFormat(ChallengePhase::Bonus, 1, 2.5, "z"),
              "miss-prev:Model.ktype|ChallengePhase.Bonus");
}

// A number that is no member has a null key, so there is nothing to look up, and the result is the
// number itself and not a miss- text.
TEST_F(EnumTexts, ValuesOutsideTheMembersGiveTheirNumberWithoutLookup) {
    // Even a record stored under the number's would-be key is not read.
    Store({{"Model.ktype|BattleSides.2", {Text("x")}}, {"2", {Text("y")}}});
    // BattleSides has the members 0 and 1, which makes 2 the first value past the end.
    const auto two = static_cast<BattleSides>(2);
    EXPECT_TRUE(BattleSidesText::GetKey(two).IsNull());
    EXPECT_EQ(BattleSidesText::GetText(two), "2");
    EXPECT_EQ(BattleSidesText::GetDescription(two), "2");
    EXPECT_EQ(BattleSidesText::GetPreview(two), "2");
    // The 16 members have the values 0 to 15, so 16 is just outside.
    EXPECT_EQ(AccountStatusCodeText::GetText(static_cast<AccountStatusCode>(16)), "16");
    const auto minus = static_cast<VarnikStatusCode>(-1);
    // Arguments have no effect on a number, and the sign is kept.
    EXPECT_EQ(VarnikStatusCodeText::GetTextFormat(minus, "ignored"), "-1");
    EXPECT_EQ(VarnikStatusCodeText::GetDescriptionFormat(minus), "-1");
    EXPECT_EQ(VarnikStatusCodeText::GetPreviewFormat(static_cast<VarnikStatusCode>(70), 5), "70");
    // The lowest int32_t has no positive counterpart, so code that negated it to print the digits
    // would overflow. It also shows that negative values far from -1 are kept out of the key list.
    const auto lowest = static_cast<SkillIcons>(INT32_MIN);
    EXPECT_TRUE(SkillIconsText::GetKey(lowest).IsNull());
    EXPECT_EQ(SkillIconsText::GetText(lowest), "-2147483648");
}

// Stored texts are data and may have placeholders without an argument or unmatched braces.
// Formatting must then still return something and not throw.
TEST_F(EnumTexts, StoredTextsThatDoNotFitTheirArgumentsStayAsWritten) {
    Store({{"Model.ktype|CurrencyTypes.Gold", {Text("{0}金币{1}", "{2} {", "}{0:Q}")}}});
    // Only {0} has an argument, so {1} stays in the text next to the filled part.
    EXPECT_EQ(CurrencyTypesText::GetTextFormat(CurrencyTypes::Gold, 5), "5金币{1}");
    // The last brace is never closed, and {2} asks for a third argument where only two are given,
    // so the text comes back as stored.
    EXPECT_EQ(CurrencyTypesText::GetDescriptionFormat(CurrencyTypes::Gold, 1, 2), "{2} {");
    // The stored preview starts with a lone closing brace and has a format after the colon. Only
    // the absence of an exception is checked; the resulting string is left open.
    EXPECT_NO_THROW(CurrencyTypesText::GetPreviewFormat(CurrencyTypes::Gold, 7));
}

// The free functions take the text class from the type of their argument, so callers need not name
// it. They read the same record as the class's own members.
TEST_F(EnumTexts, ChoosingTheClassByTheValuesType) {
    Store({{"Model.ktype|VarnikStatusCode.GoldIsFull", {Text("金币已满", "上限{0}", "满")}}});
    EXPECT_EQ(GetText(VarnikStatusCode::GoldIsFull), VarnikStatusCodeText::GetText(VarnikStatusCode::GoldIsFull));
    // Arguments are passed on as well: {0} in the stored description becomes 9999.
    EXPECT_EQ(GetDescriptionFormat(VarnikStatusCode::GoldIsFull, 9999), "上限9999");
    EXPECT_EQ(GetPreview(VarnikStatusCode::GoldIsFull), "满");
    EXPECT_EQ(GetKey(RareValue::Legend), "Model.ktype|RareValue.Legend");
    // Checked by the compiler, not at run time: the concept accepts a model enumeration that has a
    // text class and rejects an enum without one, so the free functions can be limited to types
    // they can serve.
    static_assert(TextEnum<PopIntent>);
    static_assert(!TextEnum<Tessil::ValueKind>);
}

// Guards against remembering results between calls. The first read misses, the second must find
// the record stored since, and the last must show the replacement. A cached miss or a cached text
// would fail one of the later two checks.
TEST_F(EnumTexts, AReloadedStoreShowsAtOnce) {
    EXPECT_EQ(RareValueText::GetText(RareValue::Epic), "miss-text:Model.ktype|RareValue.Epic");
    Store({{"Model.ktype|RareValue.Epic", {Text("史诗")}}});
    EXPECT_EQ(RareValueText::GetText(RareValue::Epic), "史诗");
    // Empties the store as before a reload, so the last text can only come from the new row.
    DataStorage::Clear();
    Store({{"Model.ktype|RareValue.Epic", {Text("传说")}}});
    EXPECT_EQ(RareValueText::GetText(RareValue::Epic), "传说");
}
