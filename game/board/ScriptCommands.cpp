/*
 * Holds the table of script commands, each a name, the kinds of its arguments and a function that
 * acts on the board. ScriptCallFault checks a call against its entry, and only a call without a
 * fault reaches the entry's function, which reads its arguments by position and relies on that
 * check. Helpers ahead of the table resolve sides, layers and keys, and mostly do nothing when
 * there is no such target. The session form of ApplyScriptCall sets up the match context and then
 * shares the board form.
 */
#include "game/board/ScriptCommands.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "config/InfoManagers.h"
#include "framework/core/base/NumberText.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/helpers/RandomHelper.h"
#include "game/board/GameSession.h"
#include "game/board/MatchCommands.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/PieceAction.h"
#include "game/pieces/Placers.h"
#include "game/pieces/Poppers.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/TazenBuffList.h"
#include "game/skills/TazenPet.h"
#include "game/skills/TazenPetList.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/StickInfo.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/ModelData.h"

namespace Varnik::Game {

namespace {

using P = ScriptParameter;

// These readers do not check the index, and std::get throws when the argument is of another kind.
// They are meant for calls that ScriptCallFault has passed, and an entry's declared kinds must
// match the readers its body uses, position by position.
bool Flag(const ScriptCall& c, std::size_t i) { return std::get<bool>(c.Arguments[i]); }
int32_t Number(const ScriptCall& c, std::size_t i) { return std::get<int32_t>(c.Arguments[i]); }
float Seconds(const ScriptCall& c, std::size_t i) { return std::get<float>(c.Arguments[i]); }
// Text and Cells return references into the call, valid only while the call lives.
const std::string& Text(const ScriptCall& c, std::size_t i) { return std::get<std::string>(c.Arguments[i]); }
Int2 Cell(const ScriptCall& c, std::size_t i) { return std::get<Int2>(c.Arguments[i]); }
const std::vector<Int2>& Cells(const ScriptCall& c, std::size_t i) { return std::get<std::vector<Int2>>(c.Arguments[i]); }

// A layer id that names a layer (Main 1 to Area 5), else none.
std::optional<LayerId> NamedLayer(int32_t id) {
    // The test comes before the cast, so a number from a script never becomes a layer without a
    // name: 0 and 6 both give none. It relies on Main being the lowest named layer and Area the
    // highest.
    if (id < static_cast<int32_t>(LayerId::Main) || id > static_cast<int32_t>(LayerId::Area)) return std::nullopt;
    return static_cast<LayerId>(id);
}

// A piece type the configuration knows; an unknown one makes no piece and
// so takes none away.
bool KnownPiece(const std::string& typeId) {
    return !typeId.empty() && Infos::PieceInfoManager::Global().GetInfo(Tessil::String(typeId), false) != nullptr;
}

// The food pieces of the main layer, in the layer's order.
std::vector<TazenPiece*> MainFoods(TazenBoard& board) {
    return board.LayerMain().FindPiecesToArray([](TazenPiece& p) { return p.IsFood(); });
}

int32_t MainCells(TazenBoard& board) {
    const BoardLayer& main = board.LayerMain();
    // An upper limit for a pick: it counts cells, whether or not a piece lies in them.
    return main.SizeU() * main.SizeVAll();
}

void ReplaceRandomPiece(TazenBoard& board, const std::string& typeId, int32_t count, PieceFindOptions option,
                        int32_t hp, int32_t attack) {
    // No more can be picked than the board holds.
    const int32_t wanted = std::min(count, MainCells(board));
    // Picking is finished before anything is replaced, so a piece made here can't be picked in the
    // same call. An unknown type leaves the list empty, and a negative count never enters the
    // loop.
    std::vector<TazenPiece*> picked;
    if (KnownPiece(typeId)) {
        for (int32_t i = 0; i < wanted; ++i) {
            TazenPiece* piece = board.FindMainPieceRandom(
                [&board, option](TazenPiece& p) {
                    // Pieces already busy or wrapped are passed over; the rest must also satisfy
                    // the script's find option, with energy pieces excluded by the flag.
                    return !p.IsOperating && p.WrapType == PieceWrapType::None &&
                           PieceActionHelper::PieceFindFilter(board, Int2(p.U(), p.V()), option,
                                                              PieceFindAdditonalFlags::NotEnergy);
                },
                AreaModes::All);
            // Running out of candidates is no error: a count of 10 with 4 fitting pieces replaces
            // 4.
            if (!piece) break;
            // The mark makes the filter refuse this piece in later rounds, so none is picked
            // twice.
            piece->IsOperating = true;
            picked.push_back(piece);
        }
    }
    const Tessil::String type(typeId);
    for (TazenPiece* piece : picked) {
        // The cell is copied first because a destroyed piece no longer has one.
        const Int2 cell(piece->U(), piece->V());
        board.DestroyPiece(piece);
        TazenPiece* made = board.LayerMain().CreatePiece(cell.U, cell.V, type, false);
        // Creation can answer none; the old piece is gone by then and is not put back.
        if (!made) continue;
        // Zero or less leaves the new piece's own hit points, and likewise its attack, as they
        // were made.
        if (hp > 0) made->SetHp(hp);
        if (attack > 0) made->Attack = attack;
        if (auto view = made->PieceView()) view->ScaleEnterEffect(0.3f, 0.0f);
    }
    // Runs once after the whole batch, and also when nothing was replaced.
    board.CheckShowStickHint(true);
}

// Does not create the piece directly: it fills in a request for one fixed cell and hands it to a
// placer. The side decides the starting anchor and the sound, Step for the player and Tower for
// the defender.
void PlacePieceFromBase(TazenBoard& board, const std::string& typeId, Int2 cell, PlayerSides side) {
    if (!KnownPiece(typeId)) return;
    auto request = std::make_shared<PieceActionRequest>();
    request->TypeHint = Tessil::String(typeId);
    const bool mine = side == PlayerSides::MySide;
    request->OriginPosition = mine ? OriginPositionTypes::Step : OriginPositionTypes::Tower;
    request->Side = side;
    request->FindOption = PieceFindOptions::FixedPosition;
    request->FixedPosition = cell;
    request->Sound = Tessil::String(mine ? "Game_PieceFly" : "Game_Garbage");
    PlacerExtensions::CreatePiecePlacer(board, std::move(request));
}

void MakeLightFoods(TazenBoard& board, int32_t count) {
    std::vector<TazenPiece*> foods = MainFoods(board);
    // The order comes from the board's own random source, so the same state of that source lights
    // the same foods. The shuffle runs whatever the count is, and removing it for a count of 0
    // would change the numbers drawn afterwards.
    Tessil::Helpers::RandomHelper::Shuffle(foods, board.Random());
    // With 10 foods and a count of 3, the first three of the shuffled order are lit. The count is
    // tested before the cast because -1 as a size_t would be huge and light them all.
    const std::size_t lit = count > 0 ? std::min(foods.size(), static_cast<std::size_t>(count)) : 0;
    for (std::size_t i = 0; i < lit; ++i) foods[i]->SetWrap(PieceWrapType::Light);
}

// The guide dialog's hold: the board waits on a timer of that many seconds.
void HoldBoard(TazenBoard& board, float seconds) {
    auto timer = PopperExtension::CreatePopperTimer(board, OriginPositionTypes::Stick, PlayerSides::MySide, seconds, {});
    // The timer may be none or already running, so it is started only when neither holds.
    if (timer && !timer->IsStarted()) timer->Start();
}

void SetSwitch(TazenBoard& board, std::string_view name, bool on) {
    // The environment is optional; on a board without one the switch is dropped.
    if (IBoardEnvironment* env = board.Services().Environment) env->SetTutorialSwitch(Tessil::String(std::string(name)), on);
}

// The tutorial switches the rules read from the board's environment.
constexpr std::array<std::string_view, 5> Switches = {"TutorialPieceMoveDisabled", "TutorialPopButtonDisabled",
                                                      "TutorialStickPierceDisabled", "TutorialStickPopDisabled",
                                                      "TutorialStickTouchDisabled"};

// SetSwitch takes any name it is given. This test, made in ScriptCallFault, is what limits
// SetTutorialSwitch to the names listed above.
bool IsSwitch(std::string_view name) { return std::find(Switches.begin(), Switches.end(), name) != Switches.end(); }

// An id that names no layer skips the action quietly; the call still counts as applied.
template <class F>
void OnLayer(int32_t id, F&& then) {
    if (auto layer = NamedLayer(id)) then(*layer);
}


// ---- pets, energy and the stick

// Side 0 is the player's; any other value the defender's.
PlayerSides SideOf(int32_t side) { return side == 0 ? PlayerSides::MySide : PlayerSides::DefenderSide; }

// Runs `then` on the side's pet row, when the match has one.
template <class F>
void OnPets(TazenBoard& board, int32_t side, F&& then) {
    if (TazenPetList* row = board.GetPetList(SideOf(side))) then(*row);
}

// Runs the action at most once, and not at all on a board without a main stick.
template <class F>
void OnStick(TazenBoard& board, F&& then) {
    if (TazenStick* stick = board.StickMain()) then(*stick);
}

// A pet key the definitions know; a key that names none adds nothing.
bool KnownPet(const std::string& key) {
    return !key.empty() && Model::ModelData::Get<Model::PetInfo>(Tessil::String(key)) != nullptr;
}

void AddGamePet(TazenBoard& board, int32_t side, const std::string& key, int32_t level, bool tween) {
    if (!KnownPet(key)) return;
    OnPets(board, side, [&](TazenPetList& row) {
        const Tessil::String pet(key);
        // A pet already in the row is left as it is: adding the same key again with level 9 does
        // not change the level it has.
        if (row.GetTazenPet(pet)) return;
        auto card = std::make_shared<Model::PlayerPetItem>();
        card->Pet = pet;
        // A negative level is raised to 0.
        card->Level = std::max(level, 0);
        card->CardNum = 1;
        card->Version = 1;
        row.AddGamePet(card, tween);
    });
}

// The cast a script forces for one of the player's in-board pets, also
// outside the idle state: as a command it runs at the input phase, never
// inside a step's resolution. A refused cast is not reported.
void UseMyGamePet(TazenBoard& board, const std::string& key) {
    TazenPetList* row = board.MyPetList();
    if (!row || key.empty()) return;
    // The cast goes by position among the in-board pets, so the key is turned into an index first;
    // a pet that is not on the board gives a negative index and ends here.
    const int32_t index = row->IndexOfInBoardPet(Tessil::String(key));
    if (index < 0) return;
    (void)board.CastMyPetSkill(index, true);
    // The press is cleared whether the cast was accepted or refused, since the status is not
    // looked at.
    row->UnsetGamePetPressing();
}

// Energy flies from the step anchor to the player's pets, from the tower
// anchor to the defender's; the row holds the board while it flies.
void AddEnergy(TazenBoard& board, int32_t side, int32_t count) {
    OnPets(board, side, [&](TazenPetList& row) {
        const bool mine = SideOf(side) == PlayerSides::MySide;
        const Vector3 from = mine ? board.BoardView().GetOriginPosition(OriginPositionTypes::Step, PlayerSides::MySide, true)
                                  : board.BoardView().GetOriginPosition(OriginPositionTypes::Tower,
                                                                        PlayerSides::DefenderSide, true);
        row.AniFillEnergyAll(from, count, TazenPetList::Duration_FillEnergy);
    });
}

void SetSkillEnergy(TazenBoard& board, int32_t side, int32_t index, int32_t energy) {
    OnPets(board, side, [&](TazenPetList& row) {
        // An index for which the row has no pet changes nothing.
        if (auto pet = row.GetTazenPet(index)) pet->SetEnergy(energy);
    });
}

// A minimum above the stick's size would leave no run that counts: it is
// clamped to the size, with a warning.
void SetStickPopCountMin(TazenBoard& board, int32_t min) {
    OnStick(board, [&](TazenStick& stick) {
        // With a stick of size 5, a minimum of 8 becomes 5. A stick of size below 1 offers nothing
        // to clamp to, so the number is kept as given, and so is a zero or negative one.
        if (stick.StickSize >= 1 && min > stick.StickSize) {
            Tessil::Logs::LogWarning("SetStickPopCountMin: " + std::to_string(min) + " is more than the stick's size " +
                                     std::to_string(stick.StickSize) + "; " + std::to_string(stick.StickSize) +
                                     " is used");
            min = stick.StickSize;
        }
        stick.TutorialStickPopCountMin = min;
    });
}

void SetupStick(TazenBoard& board, const std::string& key, bool animate) {
    if (key.empty()) return;
    // The definition is looked up before the stick is touched, so an unknown key leaves the
    // present stick whole.
    auto info = Model::ModelData::Get<Model::StickInfo>(Tessil::String(key));
    if (!info) return;
    // OnStick calls the lambda at most once, which is why info can be moved out of it.
    OnStick(board, [&](TazenStick& stick) { stick.SetupStick(nullptr, std::move(info), animate, nullptr); });
}

// ---- the attack deck chosen before a battle starts

// The pets of a "key:level,key:level" text: an entry without a known pet is
// left out, a level outside 1 to 1000 counts as 1, at most six are read.
std::vector<std::shared_ptr<Model::PlayerPetItem>> DeckPets(std::string_view text) {
    std::vector<std::shared_ptr<Model::PlayerPetItem>> pets;
    // The limit counts pets kept, not entries read, so an unknown key does not use up a place.
    while (!text.empty() && pets.size() < MaxDeckPets) {
        const std::size_t comma = text.find(',');
        const std::string_view entry = text.substr(0, comma);
        // The text shrinks by one entry per round; with no comma left it becomes empty and ends
        // the loop. An empty entry between two commas has an empty key and is skipped below.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        // The last colon splits the entry, so a key may hold colons itself: "a:b:7" is key "a:b"
        // at level 7. Without a colon the whole entry is the key and the level stays 1.
        const std::size_t colon = entry.rfind(':');
        const std::string key(entry.substr(0, colon));
        if (!KnownPet(key)) continue;
        int32_t level = 1;
        if (colon != std::string_view::npos) {
            int64_t n = 0;
            // One to four digits are enough for 1000 and keep n small. "a:" and "a:12345"
            // therefore both fall back to level 1, while "a:0007" gives 7.
            bool digits = colon + 1 < entry.size() && entry.size() - colon - 1 <= 4;
            for (std::size_t i = colon + 1; digits && i < entry.size(); ++i) {
                if (entry[i] < '0' || entry[i] > '9') digits = false;
                else n = n * 10 + (entry[i] - '0');
            }
            if (digits && n >= 1 && n <= 1000) level = static_cast<int32_t>(n);
        }
        auto card = std::make_shared<Model::PlayerPetItem>();
        card->Pet = Tessil::String(key);
        card->Level = level;
        pets.push_back(std::move(card));
    }
    return pets;
}

// Only before the battle starts: a recorded call in any other state changes
// nothing.
void ReloadMySkills(TazenBoard& board, const std::string& deck) {
    // The state is tested when the command is applied, not when it was made, so a call that
    // arrives after the battle has started is dropped.
    if (board.ActionState() != BoardActionStates::BattleAssessment) return;
    board.ReloadMySkills(DeckPets(deck));
}

// Wraps an entry's body in a lambda without captures that takes the board and the call; the void
// cast quiets the unused warning for entries without arguments. A comma outside round brackets
// would split the macro's argument, so a body must not contain one, for example in a declaration
// of two variables.
#define VARNIK_SCRIPT_APPLY(body) [](TazenBoard& b, const ScriptCall& c) { \
    (void)c;                                                                 \
    body;                                                                    \
}

// The size is written here and again on the table itself, and both must change with the number of
// entries: too many do not compile, too few leave a nameless entry at the end. Some entries negate
// their flag because the script says what is allowed and the board what is disabled:
// SetCanClearLevel with true calls SetTutorialDisableLevelClear with false.
const std::array<ScriptCommand, 46>& Table() {
    // Built on the first call and kept until the program ends, so the span and the pointers handed
    // out below stay valid.
    static const std::array<ScriptCommand, 46> table = {{
        {"RemoveAllAttackArea", {}, VARNIK_SCRIPT_APPLY(b.RemoveAllAttackArea())},
        {"SetCanClearLevel", {P::Bool}, VARNIK_SCRIPT_APPLY(b.SetTutorialDisableLevelClear(!Flag(c, 0)))},
        {"SetCanFillEnergyBall", {P::Bool}, VARNIK_SCRIPT_APPLY(b.SetTutorialDisableEnergyBall(!Flag(c, 0)))},
        {"SetCanShowTurnDialog", {P::Bool}, VARNIK_SCRIPT_APPLY(b.SetTutorialDisableTurnDialog(!Flag(c, 0)))},
        {"SetCanMakeMoveArea", {P::Bool}, VARNIK_SCRIPT_APPLY(b.SetCanMakeMoveArea(Flag(c, 0)))},
        {"SetCanCloseArea", {P::Bool}, VARNIK_SCRIPT_APPLY(b.SetCanCloseArea(Flag(c, 0)))},
        {"SetCanStickSiblingPop", {P::Bool}, VARNIK_SCRIPT_APPLY(b.SetCanStickSiblingPop(Flag(c, 0)))},
        {"SetMoveEnabled", {P::Bool}, VARNIK_SCRIPT_APPLY(SetSwitch(b, PieceMoveSwitch, !Flag(c, 0)))},
        {"SetDragAreaVisible", {P::Bool, P::Bool}, VARNIK_SCRIPT_APPLY(b.SetAreaVisible(Flag(c, 0), Flag(c, 1)))},
        {"SetDragAreaScaleRepeatedly", {P::Bool}, VARNIK_SCRIPT_APPLY(b.SetAreaScaleRepeatedly(Flag(c, 0)))},
        {"CreatePieceMainLayer", {P::Int, P::Int, P::Text}, VARNIK_SCRIPT_APPLY({
             if (b.LevelGoal() && KnownPiece(Text(c, 2)) && b.LayerMain().IsInBoardUV(Number(c, 0), Number(c, 1)))
                 b.LayerMain().CreatePiece(Number(c, 0), Number(c, 1), Tessil::String(Text(c, 2)), false);
         })},
        {"ReplaceRandomPiece", {P::Text, P::Int, P::Int, P::Int, P::Int}, VARNIK_SCRIPT_APPLY({
             ReplaceRandomPiece(b, Text(c, 0), Number(c, 1), static_cast<PieceFindOptions>(Number(c, 2)),
                                Number(c, 3), Number(c, 4));
         })},
        {"PlacePieceFromBase", {P::Text, P::Int, P::Int, P::Int}, VARNIK_SCRIPT_APPLY({
             PlacePieceFromBase(b, Text(c, 0), Int2(Number(c, 1), Number(c, 2)),
                                Number(c, 3) == 0 ? PlayerSides::MySide : PlayerSides::DefenderSide);
         })},
        {"FreezeAllFoods", {}, VARNIK_SCRIPT_APPLY({
             for (TazenPiece* p : MainFoods(b)) p->SetWrap(PieceWrapType::Ice);
         })},
        {"MakeLightFoods", {P::Int}, VARNIK_SCRIPT_APPLY(MakeLightFoods(b, Number(c, 0)))},
        {"HighlightPieces", {P::Cells, P::Int},
         VARNIK_SCRIPT_APPLY(OnLayer(Number(c, 1), [&](LayerId l) { b.HighlightPieces(Cells(c, 0), l, false); }))},
        {"HighlightPiecesMultiple", {P::Cells, P::Int},
         VARNIK_SCRIPT_APPLY(OnLayer(Number(c, 1), [&](LayerId l) { b.HighlightPieces(Cells(c, 0), l, true); }))},
        {"HighlightPieceDrag", {P::Cell, P::Cell, P::Int},
         VARNIK_SCRIPT_APPLY(OnLayer(Number(c, 2), [&](LayerId l) { b.HighlightPieceDrag(Cell(c, 0), Cell(c, 1), l); }))},
        {"HighlightPiecesByTypeId", {P::Text, P::Int}, VARNIK_SCRIPT_APPLY({
             // No layer named: the board's main, down and up layers.
             const int32_t id = Number(c, 1);
             if (id == static_cast<int32_t>(LayerId::None)) b.HighlightPiecesByTypeId(Tessil::String(Text(c, 0)), LayerId::None);
             else OnLayer(id, [&](LayerId l) { b.HighlightPiecesByTypeId(Tessil::String(Text(c, 0)), l); });
         })},
        {"CancelHighlightPieces", {P::Int},
         VARNIK_SCRIPT_APPLY(OnLayer(Number(c, 0), [&](LayerId l) { b.CancelHighlightPieces(l); }))},
        {"TutorialHoldOn", {P::Float}, VARNIK_SCRIPT_APPLY(HoldBoard(b, Seconds(c, 0)))},
        // Any of the tutorial switches by name ("TutorialPopButtonDisabled" true: the pop button is off).
        {"SetTutorialSwitch", {P::Text, P::Bool}, VARNIK_SCRIPT_APPLY(SetSwitch(b, Text(c, 0), Flag(c, 1)))},
        // Pets and buffs of a side (0 the player, any other value the
        // defender); a key or index that names no pet does nothing.
        {"AddGamePet", {P::Int, P::Text, P::Int, P::Bool},
         VARNIK_SCRIPT_APPLY(AddGamePet(b, Number(c, 0), Text(c, 1), Number(c, 2), Flag(c, 3)))},
        {"RemoveGamePet", {P::Int, P::Text},
         VARNIK_SCRIPT_APPLY(OnPets(b, Number(c, 0), [&](TazenPetList& r) { r.RemoveGamePet(Tessil::String(Text(c, 1)), true); }))},
        {"RemoveAllGamePets", {P::Int, P::Bool},
         VARNIK_SCRIPT_APPLY(OnPets(b, Number(c, 0), [&](TazenPetList& r) { r.DeleteAllGamePets(Flag(c, 1)); }))},
        {"RemoveAllGameBuffs", {P::Int}, VARNIK_SCRIPT_APPLY({
             if (TazenBuffList* buffs = b.GetBuffList(SideOf(Number(c, 0)))) buffs->Clear();
         })},
        {"BringGamePetToBoard", {P::Int, P::Text},
         VARNIK_SCRIPT_APPLY(OnPets(b, Number(c, 0), [&](TazenPetList& r) { r.BringPetToBoard(Tessil::String(Text(c, 1))); }))},
        {"FillGamePetEnergyToMax", {P::Int, P::Text}, VARNIK_SCRIPT_APPLY(OnPets(b, Number(c, 0), [&](TazenPetList& r) {
             if (!Text(c, 1).empty()) r.FillEnergyMaxForPet(Tessil::String(Text(c, 1)));
         }))},
        {"FillAllPetEnergyToMax", {P::Int},
         VARNIK_SCRIPT_APPLY(OnPets(b, Number(c, 0), [](TazenPetList& r) { r.FillEnergyMaxForAll(); }))},
        {"UseMyGamePet", {P::Text}, VARNIK_SCRIPT_APPLY(UseMyGamePet(b, Text(c, 0)))},
        {"FillPetCards", {P::Int}, VARNIK_SCRIPT_APPLY(OnPets(b, Number(c, 0), [](TazenPetList& r) { r.FillPets(); }))},
        {"AddEnergy", {P::Int, P::Int}, VARNIK_SCRIPT_APPLY(AddEnergy(b, Number(c, 0), Number(c, 1)))},
        {"SetEnergyEnabled", {P::Int, P::Bool},
         VARNIK_SCRIPT_APPLY(OnPets(b, Number(c, 0), [&](TazenPetList& r) { r.EnergyDisabled = !Flag(c, 1); }))},
        {"SetSkillEnergy", {P::Int, P::Int, P::Int},
         VARNIK_SCRIPT_APPLY(SetSkillEnergy(b, Number(c, 0), Number(c, 1), Number(c, 2)))},
        // The player's stick.
        {"MatchPop", {P::Bool}, VARNIK_SCRIPT_APPLY(OnStick(b, [&](TazenStick& s) { s.MatchPop(Flag(c, 0)); }))},
        {"SetStickHintEnabled", {P::Bool}, VARNIK_SCRIPT_APPLY(b.SetStickHintEnabled(Flag(c, 0)))},
        // 0 or less: runs of 3 count again.
        {"SetStickPopCountMin", {P::Int}, VARNIK_SCRIPT_APPLY(SetStickPopCountMin(b, Number(c, 0)))},
        {"ClearStick", {}, VARNIK_SCRIPT_APPLY(OnStick(b, [](TazenStick& s) { s.ClearStick(); }))},
        // A key that names no stick definition changes nothing.
        {"SetupStick", {P::Text, P::Bool}, VARNIK_SCRIPT_APPLY(SetupStick(b, Text(c, 0), Flag(c, 1)))},
        {"DisableStick", {}, VARNIK_SCRIPT_APPLY(OnStick(b, [](TazenStick& s) { s.DisableStick(false, nullptr); }))},
        // Dishes: the cell energy replacement leaves alone, and whether dishes are made.
        {"UnlockDishPosition", {}, VARNIK_SCRIPT_APPLY(b.UnlockDishPosition())},
        {"LockDishPosition", {P::Cell}, VARNIK_SCRIPT_APPLY(b.LockDishPosition(Cell(c, 0).U, Cell(c, 0).V))},
        {"SetCanMakeDish", {P::Bool}, VARNIK_SCRIPT_APPLY(b.SetCanMakeDish(Flag(c, 0)))},
        // ---- the attack deck chosen before a battle starts
        {"ReloadMySkills", {P::Text}, VARNIK_SCRIPT_APPLY(ReloadMySkills(b, Text(c, 0)))},
        // ---- the defence set-up dialog: the defender's pets again after a
        // deck choice, and the board anew on the game mode's level (through
        // a session, the mode GamePlays names now: see ApplyScriptCall).
        {"ReloadDefenderSkills", {}, VARNIK_SCRIPT_APPLY(b.ReloadDefenderSkills())},
        {"Restart", {}, VARNIK_SCRIPT_APPLY(b.Restart())},
    }};
    return table;
}

#undef VARNIK_SCRIPT_APPLY

// Words for the fault messages, placed after "must be". A value outside the enum falls through to
// the last return.
const char* ParameterName(ScriptParameter p) {
    switch (p) {
        case P::Bool: return "true or false";
        case P::Int: return "a whole number";
        case P::Float: return "a number";
        case P::Text: return "a text";
        case P::Cell: return "a cell";
        case P::Cells: return "a list of cells";
    }
    return "a value";
}

// Tests against the fixed bound for script cells, upper end excluded, not against the size of the
// board in play. CreatePieceMainLayer takes plain numbers instead and asks the layer itself.
bool OnBoard(Int2 cell) {
    return cell.U >= 0 && cell.U < ScriptCallBounds::BoardSize && cell.V >= 0 && cell.V < ScriptCallBounds::BoardSize;
}

}  // namespace

// Works only while the variant lists its types in the same order as ScriptParameter; moving one
// without the other would give arguments the wrong kind.
ScriptParameter KindOf(const ScriptArgument& argument) noexcept {
    return static_cast<ScriptParameter>(argument.index());
}

std::span<const ScriptCommand> ScriptCommands() { return Table(); }

// The match is exact, including case. The first entry with the name wins, so a second one of the
// same name would never be reached.
const ScriptCommand* FindScriptCommand(std::string_view function) {
    for (const ScriptCommand& c : Table())
        if (c.Function == function) return &c;
    return nullptr;
}

// Returns the first fault found, or an empty text when the call may run. The order matters: name,
// number of arguments, switch name, then each argument from the left, since later checks index and
// read what earlier ones have established. Nothing is changed, so it can be asked before applying
// a call.
std::string ScriptCallFault(const ScriptCall& call) {
    const ScriptCommand* command = FindScriptCommand(call.Function);
    if (!command) {
        // A name that is not in the table can be of any length, so the message shows at most 64
        // bytes of it.
        std::string shown = call.Function.substr(0, 64);
        return "unknown script command \"" + shown + "\"";
    }
    const std::string name(command->Function);
    // Must come before any indexing below: the loop uses one index for both the arguments and the
    // declared kinds.
    if (call.Arguments.size() != command->Parameters.size())
        return name + " takes " + std::to_string(command->Parameters.size()) + " arguments, not " +
               std::to_string(call.Arguments.size());
    // The kind is tested first because std::get would throw on another one. An argument of the
    // wrong kind passes here and is reported by the loop.
    if (command->Function == "SetTutorialSwitch" && KindOf(call.Arguments[0]) == P::Text &&
        !IsSwitch(std::get<std::string>(call.Arguments[0])))
        return name + ": argument 1 names no tutorial switch";
    for (std::size_t i = 0; i < call.Arguments.size(); ++i) {
        const ScriptArgument& a = call.Arguments[i];
        const std::string at = name + ": argument " + std::to_string(i + 1);
        const ScriptParameter want = command->Parameters[i];
        // Also guards the switch below, whose std::get calls go by the declared kind.
        if (KindOf(a) != want) return at + " must be " + ParameterName(want);
        switch (want) {
            case P::Float: {
                const float f = std::get<float>(a);
                // NaN compares false with both limits and would pass them, so finiteness is tested
                // separately.
                if (!std::isfinite(f) || f < 0 || f > ScriptCallBounds::MaxHoldSeconds)
                    return at + " must be 0 to 3600";
                break;
            }
            case P::Text:
                if (std::get<std::string>(a).size() > ScriptCallBounds::MaxTextBytes)
                    return at + " is longer than 256 bytes";
                break;
            case P::Cell:
                if (!OnBoard(std::get<Int2>(a))) return at + ": the cell " + std::get<Int2>(a).ToString() + " is off the board";
                break;
            case P::Cells: {
                const auto& cells = std::get<std::vector<Int2>>(a);
                if (cells.size() > ScriptCallBounds::MaxCells) return at + " holds more than 64 cells";
                for (const Int2& cell : cells)
                    if (!OnBoard(cell)) return at + ": the cell " + cell.ToString() + " is off the board";
                break;
            }
            // Any whole number passes. Commands that need a range apply their own, as OnLayer does
            // for a layer id and MakeLightFoods for a count.
            case P::Bool:
            case P::Int: break;
        }
    }
    return {};
}

// Goes by the kinds the arguments really have, not by the table, so it can also print a call that
// ScriptCallFault refuses. The name, texts and cell lists are cut at their bounds to limit the
// length. Two cells and a layer read as HighlightPieceDrag((1, 2), (1, 3), 1).
std::string ScriptCallText(const ScriptCall& call) {
    std::string text = call.Function.substr(0, ScriptCallBounds::MaxTextBytes) + "(";
    auto cell = [](Int2 c) { return "(" + std::to_string(c.U) + ", " + std::to_string(c.V) + ")"; };
    for (std::size_t i = 0; i < call.Arguments.size(); ++i) {
        if (i > 0) text += ", ";
        const ScriptArgument& a = call.Arguments[i];
        switch (KindOf(a)) {
            case P::Bool: text += std::get<bool>(a) ? "true" : "false"; break;
            case P::Int: text += std::to_string(std::get<int32_t>(a)); break;
            case P::Float: text += Tessil::ToInvariantString(std::get<float>(a)); break;
            case P::Text: text += "\"" + std::get<std::string>(a).substr(0, ScriptCallBounds::MaxTextBytes) + "\""; break;
            case P::Cell: text += cell(std::get<Int2>(a)); break;
            case P::Cells: {
                text += "[";
                const auto& cells = std::get<std::vector<Int2>>(a);
                for (std::size_t k = 0; k < cells.size() && k < ScriptCallBounds::MaxCells; ++k)
                    text += (k ? ", " : "") + cell(cells[k]);
                text += "]";
                break;
            }
        }
    }
    return text + ")";
}

// Writes the text that DeckPets reads back: a pet "A" of level 5, an empty slot and a pet "B" of
// level 0 become "A:5,B:1". The two must keep the same separators, level range and number of pets.
ScriptCall ReloadMySkillsCall(const std::vector<std::shared_ptr<Model::PlayerPetItem>>& pets) {
    std::string deck;
    std::size_t taken = 0;
    for (const auto& pet : pets) {
        // Empty slots are passed over without counting towards the limit.
        if (!pet || pet->Pet.IsNullOrEmpty() || taken == MaxDeckPets) continue;
        // The clamp keeps a high level high: 1200 is written as 1000, while DeckPets would read an
        // unclamped 1200 as 1.
        const std::string entry = pet->Pet.str() + ":" + std::to_string(std::clamp(pet->Level, 1, 1000));
        // Counts the comma that a second or later entry needs.
        const std::size_t size = deck.size() + (deck.empty() ? 0 : 1) + entry.size();
        // The deck ends at the last entry that fits whole. A longer text would make
        // ScriptCallFault refuse the entire call, and a cut one could end in half a key. Later,
        // shorter entries are not tried, so the deck is always the leading part of the list.
        if (size > ScriptCallBounds::MaxTextBytes) break;
        deck += (deck.empty() ? "" : ",") + entry;
        ++taken;
    }
    return ScriptCall{"ReloadMySkills", {ScriptArgument(deck)}};
}

MatchCommand MakeScriptCommand(ScriptCall call) {
    MatchCommand command;
    command.Kind = std::string(ScriptCommandKind);
    // The call is moved into one shared constant object: copies of the command, in a queue or a
    // record, point to the same call and cannot change it.
    command.Script = std::make_shared<const ScriptCall>(std::move(call));
    return command;
}

bool ApplyScriptCall(GameSession& session, const ScriptCall& call) {
    // A restart plays the game chosen since the match opened (the set-up
    // dialog names the new level and tower count, then asks for it); the
    // match's own context would rebuild the old level.
    if (call.Function == "Restart" && ScriptCallFault(call).empty()) session.AdoptGame(MatchContext::FromGamePlays());
    // Opened after the adoption above, so that a restart builds the board under the newly adopted
    // game. When the call comes through ApplyMatchCommand, this scope nests inside the one opened
    // there.
    MatchScope scope(session.Context());
    return ApplyScriptCall(session.Board(), call);
}

// Applies the call under whatever context is current, and falls back on GamePlays' game when there
// is none. False means the call was refused before the board was touched; true means its function
// ran, not that anything changed.
bool ApplyScriptCall(TazenBoard& board, const ScriptCall& call) {
    if (!ScriptCallFault(call).empty()) return false;
    // The lookup needs no null test, because a call without a fault names an entry of the table.
    FindScriptCommand(call.Function)->Apply(board, call);
    return true;
}

}  // namespace Varnik::Game
