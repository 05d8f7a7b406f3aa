// The client conditions against real pieces, buffs and a board found in the
// global mapper: their keys, their increments and their texts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/reactive/DezMapper.h"
#include "game/pieces/tests/PieceTestSupport.h"
#include "game/skills/TazenBuff.h"
#include "gui/types/GuiTypes.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/StickInfo.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/ModelFormatter.h"
#include "model/tests/ModelTestSupport.h"
#include "quests/ModelClientFormatter.h"
#include "texts/EnumTexts.h"

using namespace Varnik::Model;
using Tessil::FunctionContext;
using Tessil::String;
using Tessil::Value;
using Tessil::Dez::Mapping::DezMapper;
using Varnik::Functions::GuiTypes;
using Varnik::Game::PieceRecordItem;
using Varnik::Game::TazenBoard;
using Varnik::Game::TazenBuff;
using Varnik::Game::TazenPiece;
using Varnik::Infos::DishTypes;
using Varnik::Infos::PieceInfo;
using Varnik::Infos::SpecialPieceType;
using Keys = std::vector<std::string>;

namespace {

// Sets Text and leaves Description as constructed, which is enough for class texts, nouns and
// phrases. Records that need a Description go through AddDescription.
std::shared_ptr<ClientTextInfo> TextRecord(const char* text) {
    auto record = std::make_shared<ClientTextInfo>();
    record->Text = String(text);
    return record;
}

// Registers the type families, gives each test an empty global mapper and can offer the test's
// board as the running one. Tests that read only the event's value do not need the board; those on
// step figures must call ProvideBoard first.
class ClientConditions : public VarnikPieceTest::PieceTest {
protected:
    // The base fixture goes first, then the types, then the mapper. ModelClientFormatter keeps a
    // flag and does its work once per process, so repeating the call for each test is harmless;
    // the mapper holds state from test to test and has to be reset every time.
    void SetUp() override {
        PieceTest::SetUp();
        ModelFormatter::Initialize();
        ModelClientFormatter::Initialize();
        DezMapper::ResetGlobalForTests();
    }
    // Undoes SetUp in reverse. The provision refers to a board it does not own, so it is released
    // before the mapper is reset and before the base fixture is torn down.
    void TearDown() override {
        _provision.reset();
        DezMapper::ResetGlobalForTests();
        PieceTest::TearDown();
    }

    // The test's board offered as the running game's, as the board's scene component does.
    void ProvideBoard() {
        // The empty deleter makes this a non-owning pointer: Board remains the owner, and
        // releasing the last shared_ptr does not destroy it. The returned handle is kept because
        // disposing it is how a test withdraws the board again.
        _provision = DezMapper::Global()->Provide<TazenBoard>(std::shared_ptr<TazenBoard>(Board.get(), [](TazenBoard*) {}));
    }

    // A piece event of the board: the piece boxed as the value.
    FunctionContext PieceEvent(const TazenPiece& piece, std::string_view key = GuiTypes::PiecePopNormal) {
        // The box is built from the piece's address, so the piece has to outlive the context.
        return FunctionContext(String(std::string(key)), Value(std::make_shared<TazenPieceValue>(&piece)));
    }
    // The favourite index says which food the piece is: 2 is sushi, and 0 means no favourite food.
    // infoDish makes the piece a dish through its definition, as opposed to one turned into a dish
    // later by a MakeCompondDish call.
    TazenPiece& FoodPiece(int32_t favourite, DishTypes infoDish = DishTypes::None) {
        return Make(VarnikPieceTest::Def("Piece_Food", [&](PieceInfo& d) {
            d.IsFood = true;
            d.FavorateFoodIndex = favourite;
            d.DishType = infoDish;
        }));
    }

    // Stays null in tests that do not offer a board, where the reset in TearDown has nothing to
    // do.
    std::shared_ptr<Tessil::IDisposable> _provision;
};

// Checks the mapping from a pop intent to event keys, first through the helper and then through a
// condition that uses it.
TEST_F(ClientConditions, PopKeysFollowTheIntent) {
    // Keys are compared as vectors, so their order counts as well as their presence.
    const Keys all = {std::string(GuiTypes::PiecePopNormal),     std::string(GuiTypes::PiecePopSibling),
                      std::string(GuiTypes::PiecePopMatch),      std::string(GuiTypes::PiecePopBlast),
                      std::string(GuiTypes::PiecePopStickTouch), std::string(GuiTypes::PiecePopSkill)};
    struct Case {
        int32_t Intent;
        Keys Expected;
    };
    // 0 and 1 listen to all six keys, and so do the values outside the range, 11 and -1. 3, 5, 6,
    // 7 and 10 have one key each. 2, 4, 8 and 9 have none, so a condition with such an intent is
    // not woken by any pop.
    const Case cases[] = {
        {0, all},
        {1, all},
        {2, {}},
        {3, {"GuiTypes.ktype|PiecePopSibling"}},
        {4, {}},
        {5, {"GuiTypes.ktype|PiecePopMatch"}},
        {6, {"GuiTypes.ktype|PiecePopBlast"}},
        {7, {"GuiTypes.ktype|PiecePopStickTouch"}},
        {8, {}},
        {9, {}},
        {10, {"GuiTypes.ktype|PiecePopSkill"}},
        {11, all},
        {-1, all},
    };
    for (const auto& c : cases) {
        // The cast lets the table hold plain numbers, including ones such as -1 that a damaged or
        // newer definition might carry.
        const auto intent = static_cast<PopIntent>(c.Intent);
        EXPECT_EQ(ClientConditionHelpers::GetPopEventKeys(intent), c.Expected) << c.Intent;
        // PopBoss has to give the same keys as the helper, which shows that its Intent field is
        // what drives EventKeys.
        ClientCondition_PopBoss boss;
        boss.Intent = intent;
        EXPECT_EQ(boss.EventKeys(), c.Expected) << c.Intent;
    }
}

// Checks each class with its fields at their defaults, so the making conditions appear here with
// their widest set of keys.
TEST_F(ClientConditions, EveryClassListensToItsKeys) {
    // One key for each place a dish can be made: stick, board and skill. An intent narrows this
    // set to one.
    const Keys dishes = {"GuiTypes.ktype|DishMadeInStick", "GuiTypes.ktype|DishMadeInBoard",
                         "GuiTypes.ktype|DishMadeInSkill"};
    const Keys rainbows = {"GuiTypes.ktype|RainbowMadeInStick", "GuiTypes.ktype|RainbowMadeInBoard",
                           "GuiTypes.ktype|RainbowMadeInSkill"};
    struct Case {
        std::shared_ptr<Varnik::QuestModel::ClientQuestCondition> Condition;
        Keys Expected;
    };
    // The OneStep classes share a single key: they are checked when a new step is announced and
    // then look at the figures of the round, instead of counting single events as the other
    // classes do.
    const Case cases[] = {
        {std::make_shared<ClientCondition_CreateDish>(), dishes},
        {std::make_shared<ClientCondition_CreateRainbow>(), rainbows},
        {std::make_shared<ClientCondition_BlastDish>(), {"GuiTypes.ktype|DishBlast"}},
        {std::make_shared<ClientCondition_DefeatPet>(), {"GuiTypes.ktype|DefenderPetDefeated"}},
        {std::make_shared<ClientCondition_EquipStick>(), {"GuiTypes.ktype|AttackerBuffCreated"}},
        {std::make_shared<ClientCondition_AddFoodEnergy>(), {"GuiTypes.ktype|AttackerAddFoodEnergy"}},
        {std::make_shared<ClientCondition_UseEnergyBall>(), {"GuiTypes.ktype|AttackerUseEnergyBall"}},
        {std::make_shared<ClientCondition_OneStepBoardMatch>(), {"GuiTypes.ktype|LevelNewStep"}},
        {std::make_shared<ClientCondition_OneStepPopFood>(), {"GuiTypes.ktype|LevelNewStep"}},
        {std::make_shared<ClientCondition_OneStepPopPiece>(), {"GuiTypes.ktype|LevelNewStep"}},
        {std::make_shared<ClientCondition_OneStepPopTower>(), {"GuiTypes.ktype|LevelNewStep"}},
        {std::make_shared<ClientCondition_OneStepPopObstacle>(), {"GuiTypes.ktype|LevelNewStep"}},
        {std::make_shared<ClientCondition_OneStepPopBoss>(), {"GuiTypes.ktype|LevelNewStep"}},
        {std::make_shared<ClientCondition_OneStepCreateDish>(), {"GuiTypes.ktype|LevelNewStep"}},
        {std::make_shared<ClientCondition_OneStepBlastDish>(), {"GuiTypes.ktype|LevelNewStep"}},
        {std::make_shared<ClientCondition_OneStepCreateRainbow>(), {"GuiTypes.ktype|LevelNewStep"}},
        {std::make_shared<ClientCondition_OneStepDefeatPets>(), {"GuiTypes.ktype|LevelNewStep"}},
        {std::make_shared<ClientCondition_OneStepAddFoodEnergy>(), {"GuiTypes.ktype|LevelNewStep"}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Condition->EventKeys(), c.Expected) << c.Condition->ToString();
}

// Guards against keys being computed in the constructor and kept: a condition read from data gets
// its intent only afterwards and would go on listening to the default keys.
TEST_F(ClientConditions, KeysAreReadFromTheFieldsAtEachRead) {
    // The reader fills the fields after construction: the keys follow them.
    ClientCondition_CreateDish dish;
    EXPECT_EQ(dish.EventKeys().size(), 3u);
    // The same object now answers with one key instead of three, so nothing was remembered from
    // the call before.
    dish.Intent = MakeIntent::MatchInBoard;
    EXPECT_EQ(dish.EventKeys(), Keys{"GuiTypes.ktype|DishMadeInBoard"});
    // A value without a key of its own widens to all three, just as the default does.
    dish.Intent = static_cast<MakeIntent>(9);
    EXPECT_EQ(dish.EventKeys().size(), 3u);
    ClientCondition_CreateRainbow rainbow;
    rainbow.Intent = MakeIntent::Skill;
    EXPECT_EQ(rainbow.EventKeys(), Keys{"GuiTypes.ktype|RainbowMadeInSkill"});
    rainbow.Intent = MakeIntent::MatchInStick;
    EXPECT_EQ(rainbow.EventKeys(), Keys{"GuiTypes.ktype|RainbowMadeInStick"});

    // The type key is the family name, a bar and the class name, so this read depends on the
    // registration done in SetUp. The intent is given by its name.
    auto read = Tessil::JsonDataReader::Create(R"({"@type":"ModelClient.ktype|ClientCondition_PopFood","Intent":"Blast"})");
    auto food = Tessil::ObjectType::ReadObject(read.get()).ObjectAs<ClientCondition_PopFood>();
    // Has to be an ASSERT: the next line dereferences the pointer, and an EXPECT would carry on
    // with null.
    ASSERT_TRUE(food);
    EXPECT_EQ(food->EventKeys(), Keys{"GuiTypes.ktype|PiecePopBlast"});
}

// Runs pieces of different kinds through the conditions that count by piece. Each check gives 1
// for a qualifying piece and 0 otherwise, not a quantity.
TEST_F(ClientConditions, PieceEventsCountTheQualifyingPieces) {
    // The pieces: foods by favourite index (0 is no favourite food), dishes
    // compound or by their definition, and the special kinds.
    TazenPiece& energy = FoodPiece(0);
    TazenPiece& sushi = FoodPiece(2);
    TazenPiece& crab = FoodPiece(5);
    TazenPiece& sushiLine = FoodPiece(2);
    // Becomes a line dish while keeping favourite index 2, so it still counts as sushi when a dish
    // condition asks for that food.
    sushiLine.MakeCompondDish_Hori();
    TazenPiece& sushiCross = FoodPiece(2);
    sushiCross.MakeCompondDish_Cross();
    // A cross dish without a favourite food: it separates being a dish from being a dish of some
    // food.
    TazenPiece& energyCross = FoodPiece(0);
    energyCross.MakeCompondDish_Cross();
    // This piece and the next are dishes by their definition alone; no compound call is made on
    // them. They show that the blast condition accepts either source.
    TazenPiece& lineByInfo = FoodPiece(0, DishTypes::Vertical);
    TazenPiece& crossByInfo = FoodPiece(0, DishTypes::Cross);
    TazenPiece& rainbow = Make(VarnikPieceTest::Def("Piece_Rainbow", [](PieceInfo& d) { d.SpecialType = SpecialPieceType::RainBow; }));
    TazenPiece& boss = Make(VarnikPieceTest::Def("Piece_Boss", [](PieceInfo& d) { d.IsBoss = true; }));
    TazenPiece& tower = Make(VarnikPieceTest::Def("Piece_Tower", [](PieceInfo& d) { d.IsBattleTower = true; }));
    TazenPiece& rock = Make(VarnikPieceTest::Def("Piece_Rock", [](PieceInfo& d) { d.IsObstacle = true; }));

    // The builders set just the fields a case varies. Intent keeps its default, which is of no
    // importance here because CheckCondition is called directly.
    auto popFood = [](PetFoodType food) {
        auto c = std::make_shared<ClientCondition_PopFood>();
        c->Food = food;
        return c;
    };
    auto createDish = [](PetFoodType food, bool cross) {
        auto c = std::make_shared<ClientCondition_CreateDish>();
        c->Food = food;
        c->CrossDish = cross;
        return c;
    };
    // Takes no food: a blasted dish is judged by its shape alone.
    auto blastDish = [](bool cross) {
        auto c = std::make_shared<ClientCondition_BlastDish>();
        c->CrossDish = cross;
        return c;
    };
    struct Case {
        const char* Name;
        std::shared_ptr<Varnik::QuestModel::ClientQuestCondition> Condition;
        const TazenPiece* Piece;
        int32_t Expected;
    };
    // Any still asks for a favourite food, so the piece with index 0 gives 0, and EnergyBall gives
    // 0 even for that piece. CrossDish narrows in one direction: false accepts sushiLine and
    // sushiCross, true accepts only the cross, whether compound or from the definition. A boss
    // also counts as an obstacle, although its definition sets IsBoss and not IsObstacle. Creating
    // a dish needs both a dish and a favourite food, which is why sushi and energyCross fail
    // there.
    const Case cases[] = {
        {"any piece", std::make_shared<ClientCondition_PopAnyPiece>(), &rock, 1},
        {"food any, sushi", popFood(PetFoodType::Any), &sushi, 1},
        {"food sushi, sushi", popFood(PetFoodType::Sushi), &sushi, 1},
        {"food sushi, crab", popFood(PetFoodType::Sushi), &crab, 0},
        {"food any, no favourite", popFood(PetFoodType::Any), &energy, 0},
        {"food energy ball never counts", popFood(PetFoodType::EnergyBall), &energy, 0},
        {"food energy ball, sushi", popFood(PetFoodType::EnergyBall), &sushi, 0},
        {"boss", std::make_shared<ClientCondition_PopBoss>(), &boss, 1},
        {"boss, food", std::make_shared<ClientCondition_PopBoss>(), &sushi, 0},
        {"tower", std::make_shared<ClientCondition_PopTower>(), &tower, 1},
        {"tower, boss", std::make_shared<ClientCondition_PopTower>(), &boss, 0},
        {"obstacle", std::make_shared<ClientCondition_PopObstacle>(), &rock, 1},
        {"obstacle, a boss counts", std::make_shared<ClientCondition_PopObstacle>(), &boss, 1},
        {"obstacle, food", std::make_shared<ClientCondition_PopObstacle>(), &sushi, 0},
        {"rainbow", std::make_shared<ClientCondition_CreateRainbow>(), &rainbow, 1},
        {"rainbow, dish", std::make_shared<ClientCondition_CreateRainbow>(), &sushiCross, 0},
        {"dish any, line", createDish(PetFoodType::Any, false), &sushiLine, 1},
        {"dish sushi, cross", createDish(PetFoodType::Sushi, false), &sushiCross, 1},
        {"dish crab, sushi dish", createDish(PetFoodType::Crab, false), &sushiLine, 0},
        {"dish cross only, line", createDish(PetFoodType::Any, true), &sushiLine, 0},
        {"dish cross only, cross", createDish(PetFoodType::Any, true), &sushiCross, 1},
        {"dish, not compound", createDish(PetFoodType::Any, false), &sushi, 0},
        {"dish, no favourite food", createDish(PetFoodType::Any, false), &energyCross, 0},
        {"dish energy ball never counts", createDish(PetFoodType::EnergyBall, false), &energyCross, 0},
        {"blast any, line", blastDish(false), &sushiLine, 1},
        {"blast any, cross", blastDish(false), &sushiCross, 1},
        {"blast cross, line", blastDish(true), &sushiLine, 0},
        {"blast cross, cross", blastDish(true), &sushiCross, 1},
        {"blast any, definition's dish", blastDish(false), &lineByInfo, 1},
        {"blast cross, definition's line", blastDish(true), &lineByInfo, 0},
        {"blast cross, definition's cross", blastDish(true), &crossByInfo, 1},
        {"blast, no dish", blastDish(false), &sushi, 0},
    };
    for (const auto& c : cases) {
        // The event carries the normal pop key for every condition, even for those that listen to
        // dish keys. The checks still succeed, so they judge the value and leave the key to
        // EventKeys.
        auto context = PieceEvent(*c.Piece);
        EXPECT_EQ(c.Condition->CheckCondition(&context), c.Expected) << c.Name;
    }
}

// Sends the same sushi once under each key the condition listens to. The sum shows that a key
// neither blocks the count nor adds to it.
TEST_F(ClientConditions, PopsAreCountedOnceWhicheverKeyAnnouncedThem) {
    TazenPiece& sushi = FoodPiece(2);
    ClientCondition_PopFood food;
    food.Food = PetFoodType::Sushi;
    int32_t total = 0;
    // With the default intent EventKeys returns six keys, so the loop adds 1 six times.
    for (const auto& key : food.EventKeys()) {
        auto context = PieceEvent(sushi, key);
        total += food.CheckCondition(&context);
    }
    EXPECT_EQ(total, 6);  // six pops, one per key: each counted once
}

// Event values come from outside the condition, so each check has to cope with a value it does not
// expect and answer 0.
TEST_F(ClientConditions, NoValueOrAnotherValueNeverCountsAndNeverThrows) {
    TazenPiece& sushi = FoodPiece(2);
    // Covers no value, a number, a text, an enum, an unrelated object and two boxes of the right
    // kind with nothing inside. Sushi as a bare enum must not pass for a piece of sushi.
    const std::vector<Value> values = {
        Value(),
        Value(int32_t{3}),
        Value("Piece_Food"),
        Value(PetFoodType::Sushi),
        Value(std::make_shared<ClientTextInfo>()),
        Value(std::make_shared<TazenPieceValue>(nullptr)),
        Value(std::make_shared<TazenBuffValue>(nullptr)),
    };
    // EquipStick expects a buff and not a piece: for it the empty buff box is the null case, and
    // the empty piece box is a foreign type. PopAnyPiece is here because even a condition that
    // accepts any piece must find that there is one.
    std::vector<std::shared_ptr<Varnik::QuestModel::ClientQuestCondition>> pieceConditions = {
        std::make_shared<ClientCondition_PopAnyPiece>(), std::make_shared<ClientCondition_PopFood>(),
        std::make_shared<ClientCondition_PopBoss>(),     std::make_shared<ClientCondition_PopTower>(),
        std::make_shared<ClientCondition_PopObstacle>(), std::make_shared<ClientCondition_CreateDish>(),
        std::make_shared<ClientCondition_CreateRainbow>(), std::make_shared<ClientCondition_BlastDish>(),
        std::make_shared<ClientCondition_EquipStick>()};
    for (const auto& condition : pieceConditions) {
        for (const auto& v : values) {
            FunctionContext context(String("GuiTypes.ktype|PiecePopNormal"), v);
            EXPECT_EQ(condition->CheckCondition(&context), 0) << condition->ToString() << " " << v.ToString();
        }
        // A missing context is treated like a missing value.
        EXPECT_EQ(condition->CheckCondition(nullptr), 0);
    }
    // A subclass of the box is the box.
    class SubclassValue : public TazenPieceValue {
    public:
        using TazenPieceValue::TazenPieceValue;
    };
    // The box is recognised through its base class; a comparison of exact types would give 0 here.
    FunctionContext sub(String("GuiTypes.ktype|PiecePopNormal"), Value(std::make_shared<SubclassValue>(&sushi)));
    EXPECT_EQ(ClientCondition_PopAnyPiece().CheckCondition(&sub), 1);
}

// Both energy conditions turn a boxed number into a count, so the event adds its amount and not 1.
TEST_F(ClientConditions, EnergyEventsAddTheirAmount) {
    struct Case {
        const char* Name;
        Value V;
        int32_t Expected;
    };
    // Numbers are cut to the range 0 to 2147483647: -4 becomes 0, and 1 << 40, which is
    // 1099511627776, becomes the maximum. Fractions are dropped, so 2.7 gives 2. NaN gives 0 and
    // infinity the maximum; in C++ a plain cast of NaN, infinity or 1e20 to int32_t is undefined,
    // so the range has to be tested before converting. The text "5", the boolean and the enum are
    // not taken as numbers.
    const Case cases[] = {
        {"3 units", Value(int32_t{3}), 3},
        {"none", Value(), 0},
        {"0", Value(int32_t{0}), 0},
        {"negative", Value(int32_t{-4}), 0},
        {"64-bit", Value(int64_t{7}), 7},
        {"64-bit beyond 32 bits saturates", Value(int64_t{1} << 40), std::numeric_limits<int32_t>::max()},
        {"unsigned", Value(uint8_t{5}), 5},
        {"float truncates", Value(2.7f), 2},
        {"double saturates", Value(1e20), std::numeric_limits<int32_t>::max()},
        {"negative double", Value(-1e20), 0},
        {"NaN", Value(std::nan("")), 0},
        {"infinity", Value(std::numeric_limits<float>::infinity()), std::numeric_limits<int32_t>::max()},
        {"text", Value("5"), 0},
        {"boolean", Value(true), 0},
        {"enum", Value(PetFoodType::Crab), 0},
        {"object", Value(std::make_shared<ClientTextInfo>()), 0},
    };
    // One condition of each class serves all cases, so a count carried over from an earlier event
    // would spoil a later one.
    ClientCondition_AddFoodEnergy add;
    ClientCondition_UseEnergyBall use;
    for (const auto& c : cases) {
        FunctionContext a(String("GuiTypes.ktype|AttackerAddFoodEnergy"), c.V);
        FunctionContext u(String("GuiTypes.ktype|AttackerUseEnergyBall"), c.V);
        EXPECT_EQ(add.CheckCondition(&a), c.Expected) << c.Name;
        EXPECT_EQ(use.CheckCondition(&u), c.Expected) << c.Name;
    }
}

// The two conditions treat the value in opposite ways: a defeated pet counts whatever the event
// carries, while a buff counts only if its pet leads to a stick.
TEST_F(ClientConditions, DefeatedPetsAndStickBuffs) {
    ClientCondition_DefeatPet defeat;
    // An event without any value still counts 1, because the event itself is what is counted.
    FunctionContext bare(String("GuiTypes.ktype|DefenderPetDefeated"));
    EXPECT_EQ(defeat.CheckCondition(&bare), 1);
    FunctionContext named(String("GuiTypes.ktype|DefenderPetDefeated"), Value("Pet_1"));
    EXPECT_EQ(defeat.CheckCondition(&named), 1);

    auto stickPet = std::make_shared<PetInfo>();
    stickPet->PetAsStick = String("Stick_1");
    // Pet_Stick names a stick that is stored as well, and Pet_Plain exists but names none.
    // Pet_Missing, used below, is left out so that the lookup of the pet itself fails.
    VarnikModelTest::Store({{"Pet_Stick", {stickPet}},
                            {"Pet_Plain", {std::make_shared<PetInfo>()}},
                            {"Stick_1", {std::make_shared<StickInfo>()}}});
    // The buff gets an empty view pointer, since only its card matters here. A null pet leaves
    // PetItem unset, which stands for a buff without a card.
    auto buffOf = [](const char* pet) {
        auto buff = std::make_shared<TazenBuff>(std::weak_ptr<Varnik::Game::IBuffView>());
        if (pet) {
            buff->PetItem = std::make_shared<PlayerPetItem>();
            buff->PetItem->Pet = String(pet);
        }
        return buff;
    };
    struct Case {
        const char* Pet;
        int32_t Expected;
    };
    ClientCondition_EquipStick equip;
    // Only Pet_Stick passes the whole way from card to pet to stick. The other three stop at a pet
    // without a stick, at a pet that is not stored and at a buff without a card, and each has to
    // end in 0 without a crash.
    for (const Case& c : {Case{"Pet_Stick", 1}, Case{"Pet_Plain", 0}, Case{"Pet_Missing", 0}, Case{nullptr, 0}}) {
        FunctionContext context(String("GuiTypes.ktype|AttackerBuffCreated"),
                                Value(std::make_shared<TazenBuffValue>(buffOf(c.Pet))));
        EXPECT_EQ(equip.CheckCondition(&context), c.Expected) << (c.Pet ? c.Pet : "no card");
    }
}

// Compares the figures of a round with the threshold in each condition. The answer is 1 when the
// figure is at least the threshold and 0 otherwise, whatever the distance.
TEST_F(ClientConditions, StepFiguresReachTheirThresholds) {
    ProvideBoard();
    // A reference to the board's own figures, so the assignments below are what the conditions
    // read.
    LevelStats& s = Board->StatsRound();
    s.FoodEnergyAdded = 2;
    // Line and cross dishes are counted apart. With 1 of each, all blasted dishes make 2 and cross
    // dishes alone make 1.
    s.LineDishBlast = 1;
    s.CrossDishBlast = 1;
    s.BoardMatchPopTimes = 3;
    // Here the sum is 2 + 1 = 3 while the cross dishes alone stay at 1, so mixing up the two
    // readings changes a result.
    s.LineDishMade = 2;
    s.CrossDishMade = 1;
    s.RainbowMade = 2;
    s.OpponentPetDefeated = 1;
    s.BossPopTimes = 4;
    s.ObstaclePopTimes = 5;
    s.TowerPopTimes = 6;

    // Works for any condition with a Count. CrossDish is assigned only if the type has such a
    // field; for the others that line is dropped at compile time and the cross argument has no
    // effect. The cast to the base class gives all results the same type for the table.
    auto counted = [](auto condition, bool cross, int32_t count) {
        if constexpr (requires { condition->CrossDish; }) condition->CrossDish = cross;
        condition->Count = count;
        return std::static_pointer_cast<Varnik::QuestModel::ClientQuestCondition>(condition);
    };
    // The board match condition calls its threshold Times and not Count, so the builder above
    // cannot make it.
    auto match = [](int32_t times) {
        auto c = std::make_shared<ClientCondition_OneStepBoardMatch>();
        c->Times = times;
        return c;
    };
    struct Case {
        const char* Name;
        std::shared_ptr<Varnik::QuestModel::ClientQuestCondition> Condition;
        int32_t Expected;
    };
    // Energy 2 reaches 2 and misses 3. Blasting passes a threshold of 2 when all dishes count, 1 +
    // 1, and fails it when only the cross dish does. One defeated pet misses 2 but reaches 0.
    const Case cases[] = {
        {"energy 2 of 2", counted(std::make_shared<ClientCondition_OneStepAddFoodEnergy>(), false, 2), 1},
        {"energy 2 of 3", counted(std::make_shared<ClientCondition_OneStepAddFoodEnergy>(), false, 3), 0},
        {"blast all dishes", counted(std::make_shared<ClientCondition_OneStepBlastDish>(), false, 2), 1},
        {"blast cross dishes", counted(std::make_shared<ClientCondition_OneStepBlastDish>(), true, 2), 0},
        {"blast cross dishes, 1", counted(std::make_shared<ClientCondition_OneStepBlastDish>(), true, 1), 1},
        {"board match 3", match(3), 1},
        {"board match 4", match(4), 0},
        {"made all dishes", counted(std::make_shared<ClientCondition_OneStepCreateDish>(), false, 3), 1},
        {"made cross dishes", counted(std::make_shared<ClientCondition_OneStepCreateDish>(), true, 2), 0},
        {"rainbows", counted(std::make_shared<ClientCondition_OneStepCreateRainbow>(), false, 2), 1},
        {"pets", counted(std::make_shared<ClientCondition_OneStepDefeatPets>(), false, 2), 0},
        {"bosses", counted(std::make_shared<ClientCondition_OneStepPopBoss>(), false, 4), 1},
        {"obstacles", counted(std::make_shared<ClientCondition_OneStepPopObstacle>(), false, 6), 0},
        {"towers", counted(std::make_shared<ClientCondition_OneStepPopTower>(), false, 6), 1},
        {"threshold 0", counted(std::make_shared<ClientCondition_OneStepDefeatPets>(), false, 0), 1},
    };
    // The event carries no value: the figures come from the board found through the global mapper.
    FunctionContext step(String("GuiTypes.ktype|LevelNewStep"));
    for (const auto& c : cases) EXPECT_EQ(c.Condition->CheckCondition(&step), c.Expected) << c.Name;

    // Outside a game no board is offered: nothing counts, even at threshold 0.
    _provision->Dispose();
    // The same condition objects answered 1 before the board was withdrawn, so the board is looked
    // up at each check and not remembered.
    for (const auto& c : cases) EXPECT_EQ(c.Condition->CheckCondition(&step), 0) << c.Name;
}

// Covers the two step conditions that count pops of a certain food or piece, split by the intent
// of the pop.
TEST_F(ClientConditions, StepPopCountsReadTheRecordOfTheirPiece) {
    // The list is indexed by food, and its position gives the piece key whose record is read: the
    // second entry serves meat and the third sushi. Crab has no entry, which the cases below rely
    // on.
    SetRules("<FavorateFoods><String></String><String>Piece_Meat</String><String>Piece_Sushi</String>"
             "</FavorateFoods>");
    ProvideBoard();
    // Subscripting creates the record on first use. The explicit return type matters, as without
    // it the lambda would return a copy and the figures would not reach the board. The sushi
    // reference stays in use after the boss record is added, so the container has to keep
    // references valid when it grows.
    auto record = [this](const char* key) -> PieceRecordItem& {
        auto& r = Board->RoundPiecePopRecords()[String(key)];
        r.PieceKey = String(key);
        return r;
    };
    // Sushi: two board matches among five pops; boss: three board matches.
    PieceRecordItem& sushi = record("Piece_Sushi");
    // The total is held separately from the counters; here it matches them, 2 + 3 = 5.
    sushi.TotalPopCount = 5;
    // The counters are indexed by the number of the intent, so an intent outside the array has to
    // be refused before it is used as an index.
    sushi.PopCounts[static_cast<std::size_t>(PopIntent::MatchInBoard)] = 2;
    sushi.PopCounts[static_cast<std::size_t>(PopIntent::Blast)] = 3;
    PieceRecordItem& boss = record("Piece_Boss");
    boss.TotalPopCount = 3;
    boss.PopCounts[static_cast<std::size_t>(PopIntent::MatchInBoard)] = 3;
    // All foods together have a record of their own. It is not summed from the others: its total
    // of 9 is more than the 5 of sushi, which tells the two sources apart.
    Board->RoundFoodPopRecord().TotalPopCount = 9;
    Board->RoundFoodPopRecord().PopCounts[static_cast<std::size_t>(PopIntent::Sibling)] = 4;

    auto food = [](PetFoodType f, PopIntent intent, int32_t count) {
        auto c = std::make_shared<ClientCondition_OneStepPopFood>();
        c->Food = f;
        c->Intent = intent;
        c->Count = count;
        return std::static_pointer_cast<Varnik::QuestModel::ClientQuestCondition>(c);
    };
    // A null key tests a definition that names no piece.
    auto piece = [](const char* key, PopIntent intent, int32_t count) {
        auto c = std::make_shared<ClientCondition_OneStepPopPiece>();
        c->PieceKey = String(key);
        c->Intent = intent;
        c->Count = count;
        return std::static_pointer_cast<Varnik::QuestModel::ClientQuestCondition>(c);
    };
    struct Case {
        const char* Name;
        std::shared_ptr<Varnik::QuestModel::ClientQuestCondition> Condition;
        int32_t Expected;
    };
    // Sushi has 2 board matches, so 3 is missed and 2 is reached. Any and Normal both read the
    // total, 5. Crab, EnergyBall and Any fall back to the record of all foods, where 9 is reached
    // and 10 is not. Meat has a key but no record and gives 0 even at threshold 0; so do a piece
    // without a record and an absent key. The intents 42, -3 and 11 also give 0 at threshold 0, so
    // they are refused and not read as a count of nothing.
    const Case cases[] = {
        {"sushi board matches, 2 of 3", food(PetFoodType::Sushi, PopIntent::MatchInBoard, 3), 0},
        {"sushi board matches, 2 of 2", food(PetFoodType::Sushi, PopIntent::MatchInBoard, 2), 1},
        {"sushi any, 5 of 5", food(PetFoodType::Sushi, PopIntent::Any, 5), 1},
        {"sushi normal is the total", food(PetFoodType::Sushi, PopIntent::Normal, 5), 1},
        {"sushi blasts 3", food(PetFoodType::Sushi, PopIntent::Blast, 3), 1},
        {"meat: no record", food(PetFoodType::MeetBall, PopIntent::Any, 0), 0},
        {"crab: no key, all food", food(PetFoodType::Crab, PopIntent::Any, 9), 1},
        {"energy ball: all food", food(PetFoodType::EnergyBall, PopIntent::Any, 9), 1},
        {"any: all food", food(PetFoodType::Any, PopIntent::Sibling, 4), 1},
        {"any: all food, 10", food(PetFoodType::Any, PopIntent::Any, 10), 0},
        {"intent beyond the counters", food(PetFoodType::Sushi, static_cast<PopIntent>(42), 0), 0},
        {"negative intent", food(PetFoodType::Sushi, static_cast<PopIntent>(-3), 0), 0},
        {"boss board matches 3", piece("Piece_Boss", PopIntent::MatchInBoard, 3), 1},
        {"boss skill pops", piece("Piece_Boss", PopIntent::Skill, 1), 0},
        {"no record, threshold 0", piece("Piece_Rock", PopIntent::Any, 0), 0},
        {"absent key", piece(nullptr, PopIntent::Any, 0), 0},
        {"intent beyond the counters, piece", piece("Piece_Boss", static_cast<PopIntent>(11), 0), 0},
    };
    FunctionContext step(String("GuiTypes.ktype|LevelNewStep"));
    for (const auto& c : cases) EXPECT_EQ(c.Condition->CheckCondition(&step), c.Expected) << c.Name;
    // Three board matches of sushi reach 3.
    sushi.PopCounts[static_cast<std::size_t>(PopIntent::MatchInBoard)] = 3;
    // The change made through the reference is seen at once, so the records are read at each
    // check.
    EXPECT_EQ(food(PetFoodType::Sushi, PopIntent::MatchInBoard, 3)->CheckCondition(&step), 1);
}

// Adds the nouns, phrases and intent descriptions from which the client texts are put together.
// Class texts are left out, so each test decides which conditions have one.
class ClientConditionTexts : public ClientConditions {
protected:
    void SetUp() override {
        ClientConditions::SetUp();
        using Varnik::Model::Texts::MakeIntentText;
        using Varnik::Model::Texts::PopIntentText;
        // The first entries are nouns, and the two phrases join a number to a noun: {0} {1} turns
        // 3 and "boss" into "3 boss". Rainbows have a phrase that already contains the noun.
        VarnikModelTest::Store({
            {"ClientText.Boss", {TextRecord("boss")}},
            {"ClientText.Obstacle", {TextRecord("rock")}},
            {"ClientText.Tower", {TextRecord("tower")}},
            {"ClientText.Piece", {TextRecord("piece")}},
            {"ClientText.Rainbow", {TextRecord("rainbow")}},
            {"ClientText.Dish", {TextRecord("dish")}},
            {"ClientText.LineDish", {TextRecord("line dish")}},
            {"ClientText.CrossDish", {TextRecord("cross dish")}},
            {"ClientText.Phrase_NumPiece", {TextRecord("{0} {1}")}},
            {"ClientText.Phrase_NumRainbow", {TextRecord("{0} rainbows")}},
        });
        // An intent's Description is wrapped around the finished phrase: "match {0}" and "4 sushi"
        // give "match 4 sushi".
        AddDescription(PopIntentText::GetKey(PopIntent::MatchInBoard).c_str(), "match {0}");
        AddDescription(PopIntentText::GetKey(PopIntent::Any).c_str(), "pop {0}");
        AddDescription(MakeIntentText::GetKey(MakeIntent::Any).c_str(), "make {0}");
        // Foods work the other way round: the name is in Text, and the description is null.
        AddDescription(GetKey(PetFoodType::Sushi).c_str(), nullptr, "sushi");
    }
    // Either text may be null, so that a record can be stored with just one of the two.
    static void AddDescription(const char* key, const char* description, const char* text = nullptr) {
        auto record = std::make_shared<ClientTextInfo>();
        record->Text = String(text);
        record->Description = String(description);
        VarnikModelTest::Store({{key, {record}}});
    }
    static std::string GetKey(PetFoodType food) {
        // The qualified name is needed: inside the class a plain GetKey would find this very
        // function and call itself without end.
        return Varnik::Model::Texts::GetKey(food).str();
    }
    // The record is stored under the type key of the class, so it applies to all instances of that
    // class and not just to the one passed in.
    static void SetText(const Varnik::QuestModel::ClientQuestCondition& c, const char* text) {
        VarnikModelTest::Store({{Tessil::ObjectType::GetTypeKey(&c.GetClass()).c_str(), {TextRecord(text)}}});
    }
};

// The nouns and phrases from SetUp are present, so the empty result is due to the missing class
// record alone. One class that formats its text and one that does not are both covered.
TEST_F(ClientConditionTexts, WithoutARecordTheTextIsEmpty) {
    ClientCondition_OneStepCreateRainbow rainbow;
    EXPECT_EQ(rainbow.GetText(5), "");
    ClientCondition_DefeatPet defeat;
    EXPECT_EQ(defeat.GetText(5), "");
}

// Follows a text through all its stages: noun, number phrase, intent description and finally the
// stored text of the class.
TEST_F(ClientConditionTexts, TextsFillTheirArguments) {
    auto rainbow = std::make_shared<ClientCondition_OneStepCreateRainbow>();
    rainbow->Count = 2;
    auto boss = std::make_shared<ClientCondition_OneStepPopBoss>();
    boss->Count = 3;
    // Sets food, count and intent together, so this case passes through every stage.
    auto food = std::make_shared<ClientCondition_OneStepPopFood>();
    food->Food = PetFoodType::Sushi;
    food->Count = 4;
    food->Intent = PopIntent::MatchInBoard;
    auto blast = std::make_shared<ClientCondition_BlastDish>();
    blast->CrossDish = true;
    // CrossDish keeps its default here, which selects the general word "dish" and not "line dish".
    auto lineBlast = std::make_shared<ClientCondition_OneStepBlastDish>();
    lineBlast->Count = 2;
    auto match = std::make_shared<ClientCondition_OneStepBoardMatch>();
    match->Times = 12;
    auto any = std::make_shared<ClientCondition_PopAnyPiece>();
    auto make = std::make_shared<ClientCondition_CreateRainbow>();
    auto defeat = std::make_shared<ClientCondition_DefeatPet>();
    auto energy = std::make_shared<ClientCondition_OneStepAddFoodEnergy>();
    energy->Count = 7;
    struct Case {
        std::shared_ptr<Varnik::QuestModel::ClientQuestCondition> Condition;
        const char* Text;
        const char* Expected;
    };
    // For food, 4 and "sushi" make "4 sushi", the intent makes "match 4 sushi" and the class text
    // adds the exclamation mark. Boss has the default intent and so reads "pop 3 boss". In the
    // rainbow text {1} is the 5 given to GetText. The format {0:000} pads 7 to 007. In "{0} and
    // {2}" the first placeholder is filled although the other has no argument.
    const Case cases[] = {
        {rainbow, "{0} in a step, {1} times", "2 rainbows in a step, 5 times"},
        {boss, "pop {0}", "pop 3 boss"},
        {food, "{0}!", "match 4 sushi!"},
        {blast, "blast a {0}", "blast a cross dish"},
        {lineBlast, "{0} / {1}", "2 dish / 5"},
        {match, "{0} matches", "12 matches"},
        {any, "{0}", "pop piece"},
        {make, "{0}", "make rainbow"},
        {energy, "{0:000}", "007"},
        // A plain text is not formatted; a bad or missing placeholder stays as written.
        {defeat, "defeat {0}", "defeat {0}"},
        {rainbow, "{0} and {2}", "2 rainbows and {2}"},
        {boss, "{0", "{0"},
    };
    for (const auto& c : cases) {
        // Stored right before the read because rainbow and boss occur twice with different texts:
        // the later one must replace the earlier, and GetText must not keep what it read before.
        SetText(*c.Condition, c.Text);
        EXPECT_EQ(c.Condition->GetText(5), c.Expected) << c.Text;
    }
}

// Differs from a missing record in that the lookup succeeds and finds no text; the outcome for the
// player is the same.
TEST_F(ClientConditionTexts, ARecordWithoutTextGivesTheEmptyText) {
    ClientCondition_OneStepPopBoss boss;
    // The key is written out and not taken from GetTypeKey, so this also fixes its form: family,
    // bar, class name.
    VarnikModelTest::Store({{"ModelClient.ktype|ClientCondition_OneStepPopBoss", {std::make_shared<ClientTextInfo>()}}});
    EXPECT_EQ(boss.GetText(1), "");
}

}  // namespace
