/*
 * Finds lines of matching pieces on a layer, pops them with their crossings, rewards large
 * matches, and searches for single swaps that would make a new line. Calculate must run first: it
 * builds the list of lines and sets the UMatch and VMatch pointers in the pieces, which the
 * popping code then follows from one line into those that cross it. PopOneStep works through that
 * list one group per call and turns the group's size into a rainbow piece, a cross dish or
 * nothing. The move hints don't use those lines; they compare pairs of main-layer pieces with a
 * possible third, and keep cells and keys rather than piece pointers.
 */
#include "game/pieces/LineMatcher.h"

#include <algorithm>
#include <functional>

#include "config/GameConfigInfo.h"
#include "config/InfoManagers.h"
#include "config/LevelInfo.h"
#include "config/PieceInfo.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/helpers/SeededRandom.h"
#include "game/board/BoardLayer.h"
#include "game/board/BoardParts.h"
#include "game/board/GamePlays.h"
#include "game/board/Geometry.h"
#include "game/board/MatchContext.h"
#include "game/board/contracts/BoardEnvironment.h"
#include "game/board/contracts/Effects.h"
#include "game/board/contracts/GameTime.h"
#include "game/board/contracts/Views.h"
#include "game/pieces/TazenPiece.h"
#include "game/skills/TazenPetList.h"
#include "gui/types/GuiTypes.h"
#include "model/registry/LevelResults.h"
#include "texts/EffectActorKeys.h"

namespace Varnik::Game {

using Infos::GameConfigInfo;

namespace {

// Two empty keys do not count as the same, so with no rainbow key configured a piece without a key
// is not taken for a rainbow.
bool SameKey(const Tessil::String& a, const Tessil::String& b) noexcept { return !a.IsNullOrEmpty() && a == b; }

// Gives an empty key when there is no configuration; SameKey and IsCreatableOnMain both reject an
// empty key, so callers need no separate test.
Tessil::String RainbowKey() {
    auto config = GameConfigInfo::Default();
    return config ? config->RainbowPiece : Tessil::String();
}

bool IsRainbowKey(const Tessil::String& key) { return SameKey(key, RainbowKey()); }

// A key the board's factory can make a main-layer piece of. Checked before a
// reward replaces a cell, so a bad key leaves the cell as it was.
bool IsCreatableOnMain(const Tessil::String& key) {
    if (key.IsNullOrEmpty()) return false;
    auto info = Infos::PieceInfoManager::Global().GetInfo(key, false);
    return info && info->SpecialType != SpecialPieceType::Void && info->Layer == LayerId::Main;
}

// The environment is optional here and in PlaySound: without one, the action or sound is dropped
// and the board logic goes on unchanged.
void RaiseAction(IBoardParts& board, std::string_view key, const TazenPiece& piece) {
    if (IBoardEnvironment* env = board.Services().Environment)
        env->DoControllerAction(Tessil::String(key), Tessil::String(piece.ToString()));
}

void PlaySound(IBoardParts& board, const char* name) {
    if (IBoardEnvironment* env = board.Services().Environment) env->PlaySound(Tessil::String(name));
}

}  // namespace

// ---------------------------------------------------------------- one line

void PieceMatch::AddPiece(TazenPiece* piece) {
    // The check comes before any field changes, so a null piece leaves the match as it was. Pieces
    // must be added in line order, because the first one fixes U1, V1 and the latest one sets U2,
    // V2.
    if (!piece) throw Tessil::ArgumentNullException("piece");
    if (MatchedPieces.empty()) {
        U1 = piece->U();
        V1 = piece->V();
    }
    MatchedPieces.push_back(piece);
    U2 = piece->U();
    V2 = piece->V();
    // The first key that isn't the rainbow key names the line and later pieces don't change it.
    // For rainbow, A, A the result is A; a line of rainbows alone keeps an empty TypeId, which
    // MakeCrossDish handles.
    if (TypeId.IsNullOrEmpty() && !IsRainbowKey(piece->TypeId())) TypeId = piece->TypeId();
}

bool PieceMatch::Contains(const TazenPiece* piece) const noexcept {
    return std::find(MatchedPieces.begin(), MatchedPieces.end(), piece) != MatchedPieces.end();
}

// An empty cell gives false, so a cell that popping has just cleared can take a reward.
bool PieceMatch::IsEnergyPiece(IBoardParts& board, int32_t u, int32_t v) {
    const TazenPiece* p = board.LayerMain().GetPiece(u, v);
    return p && p->IsEnergyPiece();
}

// Picks a cell on the line that does not hold an energy piece: the middle if possible, else the
// first such cell from the line's start. None means the whole line is taken, and the reward is
// then dropped.
std::optional<Int2> PieceMatch::GetEnergyPiecePosition(IBoardParts& board) const {
    // The division rounds down, so a line over columns 2 to 5 has its middle at column 3.
    const Int2 middle((U1 + U2) / 2, (V1 + V2) / 2);
    if (!IsEnergyPiece(board, middle.U, middle.V)) return middle;
    if (U1 == U2) {
        for (int32_t v = V1; v <= V2; ++v)
            if (!IsEnergyPiece(board, U1, v)) return Int2(U1, v);
    } else if (V1 == V2) {
        for (int32_t u = U1; u <= U2; ++u)
            if (!IsEnergyPiece(board, u, V1)) return Int2(u, V1);
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- finding

void PieceMatchCollection::Calculate(BoardLayer& layer) {
    // Frees the old lines while pieces may still point at them, so the pointer reset below has to
    // come before anything reads UMatch or VMatch.
    _matches.clear();
    _index = 0;
    // The reset runs up to SizeVAll, while the search below stops at SizeV. Pieces in rows that
    // are not searched must lose their old pointers too, since the matches behind them are gone.
    for (int32_t v = 0; v < layer.SizeVAll(); ++v)
        for (int32_t u = 0; u < layer.SizeU(); ++u)
            if (TazenPiece* p = layer.GetPiece(u, v)) {
                p->UMatch = nullptr;
                p->VMatch = nullptr;
            }
    _rainbowKey = RainbowKey();
    // While this is set, MakeLine uses the key just read instead of asking the configuration again
    // for each piece.
    _calculating = true;
    // The scan goes by rising u and v, and lines grow only in those directions, so a line is met
    // first at its low end. Its other pieces are then already marked and start no shorter line of
    // their own.
    for (int32_t v = 0; v < layer.SizeV(); ++v)
        for (int32_t u = 0; u < layer.SizeU(); ++u) {
            TazenPiece* p = layer.GetPiece(u, v);
            if (!p) continue;
            GetMatchHori(layer, p);
            GetMatchVert(layer, p);
        }
    _calculating = false;
}

namespace {

// The run from `start` one cell at a time by (du, dv); `slot` is the piece's
// match of that direction. Walks stop at the layer's edge. The test is the
// piece's own match to a kind; a kind is always some piece's key, so whether
// it matches all is read from that piece's definition, not looked up per cell.
// Pieces of one definition share its key, so most kind tests compare no text.
int32_t RunLength(BoardLayer& layer, TazenPiece& start, int32_t du, int32_t dv, PieceMatch* TazenPiece::*slot,
                  const Tessil::String& rainbowKey) {
    // The kind the next piece has to match. It is a pointer into a piece's own key, so following a
    // new kind copies no text.
    const Tessil::String* kind = &start.TypeId();
    bool kindIsRainbow = SameKey(*kind, rainbowKey);
    bool kindMatchesAll = start.CanMatchAll();
    int32_t length = 1;
    int32_t u = start.U() + du, v = start.V() + dv;
    while (layer.IsInBoardUV(u, v)) {
        TazenPiece* p = layer.GetPiece(u, v);
        // A piece already in a line of this direction ends the run, even a rainbow. In A, A,
        // rainbow, B, B the first line takes the rainbow, and the two Bs left over are too short
        // for a line.
        if (!p || !p->CanMatch() || p->*slot) break;
        const bool matches = p->IsRainbow() || kindIsRainbow || p->CanMatchAll() || kindMatchesAll ||
                             &p->TypeId() == kind || p->TypeId() == *kind;
        if (!matches) break;
        ++length;
        // A run that begins with a wildcard takes its kind from the pieces after it, and a fixed
        // kind then stays. Rainbow, A, A, B gives length 3: the first A replaces the rainbow as
        // the kind, and B fails against A. In A, rainbow, A the kind is A throughout.
        if (kindIsRainbow || kindMatchesAll) {
            kind = &p->TypeId();
            kindIsRainbow = SameKey(*kind, rainbowKey);
            kindMatchesAll = p->CanMatchAll();
        }
        u += du;
        v += dv;
    }
    return length;
}

}  // namespace

// Looks only forward from the given piece. Asked about the middle piece of a run, it finds just
// the part from there on, so callers outside Calculate must pass the low end to get the whole
// line.
PieceMatch* PieceMatchCollection::MakeLine(BoardLayer& layer, TazenPiece* piece, MatchDirection direction) {
    const bool hori = direction == MatchDirection::Horizontal;
    PieceMatch* TazenPiece::*slot = hori ? &TazenPiece::UMatch : &TazenPiece::VMatch;
    if (!piece || !piece->CanMatch() || piece->*slot) return nullptr;
    // The piece must really stand on this layer at the cell it reports, because the run is read
    // back from the layer by coordinates.
    if (!layer.IsInBoardUV(piece->U(), piece->V()) || layer.GetPiece(piece->U(), piece->V()) != piece) return nullptr;
    const int32_t du = hori ? 1 : 0, dv = hori ? 0 : 1;
    // A direct call through GetMatchHori or GetMatchVert may come long after the last Calculate,
    // so the key is read afresh.
    if (!_calculating) _rainbowKey = RainbowKey();
    const int32_t length = RunLength(layer, *piece, du, dv, slot, _rainbowKey);
    // Nothing has been marked yet at this point, so a run that is too short leaves the pieces free
    // for other lines.
    if (length < 3) return nullptr;
    auto match = std::make_unique<PieceMatch>(direction);
    PieceMatch* m = match.get();
    for (int32_t i = 0; i < length; ++i) {
        TazenPiece* p = layer.GetPiece(piece->U() + du * i, piece->V() + dv * i);
        // Marking the whole run keeps a line of five from being found again as a line of four and
        // a line of three from its second and third pieces.
        p->*slot = m;
        m->AddPiece(p);
    }
    _matches.push_back(std::move(match));
    return m;
}

PieceMatch* PieceMatchCollection::GetMatchHori(BoardLayer& layer, TazenPiece* piece) {
    return MakeLine(layer, piece, MatchDirection::Horizontal);
}

PieceMatch* PieceMatchCollection::GetMatchVert(BoardLayer& layer, TazenPiece* piece) {
    return MakeLine(layer, piece, MatchDirection::Vertical);
}

// The pointers are borrowed from the collection and die with its next Calculate.
std::vector<PieceMatch*> PieceMatchCollection::GetMatches() const {
    std::vector<PieceMatch*> out;
    out.reserve(_matches.size());
    for (const auto& m : _matches) out.push_back(m.get());
    return out;
}

bool PieceMatchCollection::Contains(const TazenPiece* piece) const noexcept {
    return std::any_of(_matches.begin(), _matches.end(), [piece](const auto& m) { return m->Contains(piece); });
}

// ---------------------------------------------------------------- popping

PieceMatch* PieceMatchCollection::PopOneStep(IBoardParts& board) {
    if (_index >= MatchCount()) return nullptr;
    PieceMatch* match = _matches[static_cast<std::size_t>(_index)].get();
    // A line popped earlier as a crossing is only stepped over, and the call returns null. Null
    // therefore does not mean that the list is finished; HasPop tells that.
    if (match->Popped) {
        ++_index;
        return nullptr;
    }
    PopMatch(board, *match);
    ++board.StatsRound().BoardMatchPopTimes;
    ++board.StatsLevel().BoardMatchPopTimes;

    // Takes one off the popped count for each extra line in the group. A straight line of five
    // gives 5 - 1 + 1 = 5. Two lines of three sharing a cell give PopNum 5 and MatchLineNum 2, so
    // 5 - 2 + 1 = 4, the same as a straight line of four.
    const int32_t n = match->PopNum - match->MatchLineNum + 1;
    if (!board.TutorialDisableMakeDish()) {
        // The rainbow is tested first and with "at least", the cross dish with an exact count, so
        // one group earns one kind of reward.
        if (n >= GamePlays::Option_MatchRainbowCount_InBoard) {
            MakeRainbow(*match, board);
        } else if (n == GamePlays::Option_MatchCrossDishCount_InBoard) {
            MakeCrossDish(*match, board);
            auto ability = CurrentMatch::Ability();
            if (ability && ability->Attack_CreateAdditionalDish > 0) {
                board.FindOriginPosition(AttackAbilities::CreateDoubleDish);
                // The total is read again before each dish: a dish made here
                // may change the abilities.
                for (int32_t made = 0;; ++made) {
                    // MakeCrossDish chooses its cell anew on each call, so a further dish goes to
                    // another cell only when the middle already reads as an energy piece.
                    ability = CurrentMatch::Ability();
                    if (!ability || made >= ability->Attack_CreateAdditionalDish) break;
                    MakeCrossDish(*match, board);
                }
            }
        }
    }
    while (_index < MatchCount() && _matches[static_cast<std::size_t>(_index)]->Popped) ++_index;
    return match;
}

// Pops a line and, by recursion, the lines connected to it through shared pieces. PopNum and
// MatchLineNum of the line it was first called for end up holding the totals of the group.
void PieceMatchCollection::PopMatch(IBoardParts& board, PieceMatch& match) {
    if (match.Popped) return;
    // Set before the pieces are visited, because a crossing line leads back to this one through
    // the shared piece and the recursion would not end otherwise.
    match.Popped = true;

    BoardLayer& area = board.LayerArea();
    // Worked out before anything pops, since popping can take pieces off the board. One piece
    // inside the attack area is enough for the whole line to create area under its pieces.
    const bool inAttackArea = std::any_of(match.MatchedPieces.begin(), match.MatchedPieces.end(), [&](TazenPiece* p) {
        return p->IsInBoard() && area.GetIsInAttackArea(p->U(), p->V());
    });
    auto config = GameConfigInfo::Default();
    const bool makeArea = inAttackArea || (config && config->CreateAttackAreaFar);

    for (TazenPiece* piece : match.MatchedPieces) {
        ++match.PopNum;
        // A piece a crossing pop already took stays counted but is not popped again.
        if (piece->IsInBoard()) {
            const int32_t u = piece->U(), v = piece->V();
            if (makeArea) board.CreateAttackArea(u, v, {.ForceCreate = true});
            if (piece->IsRainbow()) {
                // A rainbow is queued with the line's kind instead of being popped here. That kind
                // is empty when the line holds nothing but rainbows.
                board.QueueRainbow(piece, match.TypeId, BlastOptions::None);
            } else {
                board.PopPosition(u, v, PopIntent::MatchInBoard, PopSiblingMode::ByPiece);
            }
        }
        // Done even for a piece that has already left the board, so a crossing line is still
        // followed when its shared piece went first.
        for (PieceMatch* crossing : {piece->UMatch, piece->VMatch}) {
            if (!crossing || crossing->Popped) continue;
            PopMatch(board, *crossing);
            // The shared piece was counted in both lines, so one is taken off: two crossing lines
            // of three give 3 + 3 - 1 = 5.
            match.PopNum += crossing->PopNum - 1;
            match.MatchLineNum += crossing->MatchLineNum;
        }
    }
}

// ---------------------------------------------------------------- rewards

void PieceMatchCollection::MakeRainbow(PieceMatch& match, IBoardParts& board) {
    const auto cell = match.GetEnergyPiecePosition(board);
    if (!cell) return;
    const Tessil::String key = RainbowKey();
    if (!IsCreatableOnMain(key)) return;
    TazenPiece* piece = board.LayerMain().CreatePiece(cell->U, cell->V, key, false);
    if (!piece) return;
    if (auto view = piece->PieceView()) {
        view->ScaleUpDownEffect(2.0f, 0.3f, 2, 0.0f);
        view->StartEffectActor(Tessil::String(Data::EffectActorKeys::CombineRainbow));
    }
    // Statistics and the action are raised only while the game has no result. A rainbow made after
    // that still appears with its effect and sound.
    if (board.GameResult() == GameResults::None) {
        ++board.StatsRound().RainbowMade;
        ++board.StatsLevel().RainbowMade;
        RaiseAction(board, Functions::GuiTypes::RainbowMadeInBoard, *piece);
    }
    PlaySound(board, "Game_DishMake2");
}

void PieceMatchCollection::MakeCrossDish(PieceMatch& match, IBoardParts& board) {
    const auto cell = match.GetEnergyPiecePosition(board);
    if (!cell) return;
    // A line of rainbows alone has no kind of its own, so its dish is made from the rainbow key.
    Tessil::String key = match.TypeId.IsNullOrEmpty() ? RainbowKey() : match.TypeId;
    const auto& ability = CurrentMatch::Ability();
    // The ability overrides the line's kind. If the configuration is absent the key becomes empty,
    // and the check below then ends the call with no dish made.
    if (ability && ability->Defend_DishFoodToStone) {
        auto config = GameConfigInfo::Default();
        key = config ? config->PrimaryStoneKey() : Tessil::String();
    }
    if (!IsCreatableOnMain(key)) return;
    TazenPiece* piece = board.LayerMain().CreatePiece(cell->U, cell->V, key, false);
    if (!piece) return;
    piece->MakeCompondDish(board, DishTypes::Cross, true);
    // Only a piece that is food counts as a dish made; the sound plays for the others as well.
    if (piece->IsFood() && board.GameResult() == GameResults::None) {
        ++board.StatsRound().CrossDishMade;
        ++board.StatsLevel().CrossDishMade;
        RaiseAction(board, Functions::GuiTypes::DishMadeInBoard, *piece);
    }
    PlaySound(board, "Game_DishMake2");
}

// Replaces the pieces of the found lines with random ones without popping them, so no pop counts
// or rewards arise. The lines themselves stay listed with their old pieces until the next
// Calculate.
void PieceMatchCollection::DestroyAndReGen(IBoardParts& board, bool mustNormal) {
    for (const auto& match : _matches)
        for (TazenPiece* piece : match->MatchedPieces) {
            // A piece in two lines is replaced once, at its first line.
            if (!piece->IsInBoard()) continue;
            BoardLayer* layer = board.GetLayer(piece->Layer());
            const int32_t u = piece->U(), v = piece->V();
            // Guards against a piece whose reported cell now holds another one; replacing by
            // coordinates alone would overwrite that other piece.
            if (!layer || layer->GetPiece(u, v) != piece) continue;
            piece->Destroy(board);
            if (TazenPiece* fresh = board.CreateRandomPiece(mustNormal, SpawnLibraryType::Default, {}))
                layer->SetPiece(u, v, fresh, false);
        }
}

// ---------------------------------------------------------------- move hints

bool PieceMoveHint::IsOnBoard(IBoardParts& board) const {
    BoardLayer& main = board.LayerMain();
    if (!main.GetPiece(FromU, FromV)) return false;
    return std::all_of(Matchings.begin(), Matchings.end(), [&](Int2 c) { return main.GetPiece(c.U, c.V) != nullptr; });
}

namespace {

// The sixteen swaps tried at each anchor (U, V), in order: the partner cell,
// the cell the moved piece fills, where it comes from, and the move.
struct HintCheck {
    int32_t PartnerU, PartnerV;
    int32_t TargetU, TargetV;
    int32_t SourceU, SourceV;
    DirectionType Direction;
};

constexpr DirectionType kUp = DirectionType::Dir_Up;
constexpr DirectionType kDown = DirectionType::Dir_Down;
constexpr DirectionType kLeft = DirectionType::Dir_Left;
constexpr DirectionType kRight = DirectionType::Dir_Right;

// For an anchor at (4, 2), the first entry pairs it with (5, 2) and moves the piece at (2, 2)
// right into (3, 2), which fills columns 3 to 5. Entries with the same partner must stay next to
// each other, since Calculate remembers only the last partner it tested.
constexpr HintCheck kHintChecks[16] = {
    {1, 0, -1, 0, -2, 0, kRight}, {1, 0, -1, 0, -1, -1, kDown}, {1, 0, -1, 0, -1, 1, kUp},
    {1, 0, 2, 0, 3, 0, kLeft},    {1, 0, 2, 0, 2, -1, kDown},   {1, 0, 2, 0, 2, 1, kUp},
    {2, 0, 1, 0, 1, -1, kDown},   {2, 0, 1, 0, 1, 1, kUp},      {0, 1, 0, -1, 0, -2, kDown},
    {0, 1, 0, -1, -1, -1, kRight}, {0, 1, 0, -1, 1, -1, kLeft}, {0, 1, 0, 2, 0, 3, kUp},
    {0, 1, 0, 2, -1, 2, kRight},  {0, 1, 0, 2, 1, 2, kLeft},    {0, 2, 0, 1, -1, 1, kRight},
    {0, 2, 0, 1, 1, 1, kLeft},
};

}  // namespace

void PieceMoveHintCollection::Calculate(IBoardParts& board, bool mustBeMyArea, bool skipReplay) {
    Hints.clear();
    // The old hints are already cleared here, so a skipped replay leaves the list empty rather
    // than out of date.
    if (skipReplay && board.IsReplaying()) return;
    BoardLayer& main = board.LayerMain();
    if (main.SizeU() < 2 || main.SizeV() < 2) return;
    // Whether both cells must be swap area is the same for every check.
    auto config = GameConfigInfo::Default();
    const auto& ability = CurrentMatch::Ability();
    // The limit applies only if the caller asks for it and neither the full move mode nor the
    // ability lifts it.
    const bool swapAreaOnly =
        mustBeMyArea && !(config && config->OptionFullMoveMode) && !(ability && ability->Attack_SwapPieceAllArea);
    for (int32_t v = 0; v <= main.SizeV() - 2; ++v)
        for (int32_t u = 0; u <= main.SizeU() - 2; ++u) {
            TazenPiece* p1 = main.GetPiece(u, v);
            // An obstacle never matches, so none of its checks could list anything.
            if (!p1 || !p1->CanMatch() || p1->IsObstacle()) continue;
            // The sixteen checks share four partners; a partner that does not
            // match the anchor fails every check it is in.
            const TazenPiece* lastPartner = nullptr;
            bool pairMatches = false;
            for (const HintCheck& c : kHintChecks) {
                TazenPiece* p2 = main.GetPiece(u + c.PartnerU, v + c.PartnerV);
                // The pair test is reused while the partner stays the same. A missing partner is
                // evaluated again each time, which costs only a null check.
                if (p2 != lastPartner || !lastPartner) {
                    lastPartner = p2;
                    pairMatches = p2 && !p2->IsObstacle() && p1->MatchTo(p2);
                }
                if (!pairMatches) continue;
                CheckMatch(board, p1, p2, u + c.TargetU, v + c.TargetV, u + c.SourceU, v + c.SourceV, c.Direction,
                           swapAreaOnly);
            }
        }
}

// Here u, v is the cell to be filled and uMove, vMove the cell the third piece comes from. A hint
// is added only if the three pieces agree and the swap between those two cells is not blocked.
bool PieceMoveHintCollection::CheckMatch(IBoardParts& board, TazenPiece* p1, TazenPiece* p2, int32_t u, int32_t v,
                                         int32_t uMove, int32_t vMove, DirectionType dir, bool swapAreaOnly) {
    // Both steps only read the board, so the cheap piece test goes first.
    TazenPiece* pMove = board.LayerMain().GetPiece(uMove, vMove);
    const Tessil::String* matchKey = CanMatch(p1, p2, pMove);
    if (!matchKey || BlockMove(board, u, v, uMove, vMove, swapAreaOnly)) return false;
    AddHint(p1, p2, pMove, dir, *matchKey);
    return true;
}

// A swap changes both cells, so both have to pass: a block piece on the main or down layer, or a
// lock on the up layer, at either one stops it.
bool PieceMoveHintCollection::BlockMove(IBoardParts& board, int32_t u, int32_t v, int32_t uMove, int32_t vMove,
                                        bool swapAreaOnly) {
    if (swapAreaOnly) {
        BoardLayer& area = board.LayerArea();
        if (area.GetSpecialPieceType(u, v) != SpecialPieceType::SwapArea ||
            area.GetSpecialPieceType(uMove, vMove) != SpecialPieceType::SwapArea)
            return true;
    }
    BoardLayer& main = board.LayerMain();
    BoardLayer& down = board.LayerDown();
    if (main.GetBlockPiece(u, v) || main.GetBlockPiece(uMove, vMove) || down.GetBlockPiece(u, v) ||
        down.GetBlockPiece(uMove, vMove))
        return true;
    BoardLayer& up = board.LayerUp();
    return up.GetIsLocked(u, v) || up.GetIsLocked(uMove, vMove);
}

const Tessil::String* PieceMoveHintCollection::CanMatch(TazenPiece* p1, TazenPiece* p2, TazenPiece* pMove) {
    if (!p1 || !p2 || !pMove || p1->IsObstacle() || p2->IsObstacle() || pMove->IsObstacle()) return nullptr;
    // All three pairs are tested because a wildcard matches different kinds at once: with a
    // wildcard as p1, A as p2 and B as the moved piece, only the last test fails.
    if (!p1->MatchTo(p2) || !p1->MatchTo(pMove) || !p2->MatchTo(pMove)) return nullptr;
    // The last piece that is not universal names the line.
    const Tessil::String* key = &p1->TypeId();
    if (!p2->CanMatchAll()) key = &p2->TypeId();
    if (!pMove->CanMatchAll()) key = &pMove->TypeId();
    return key;
}

void PieceMoveHintCollection::AddHint(TazenPiece* p1, TazenPiece* p2, TazenPiece* pMove, DirectionType dir,
                                      const Tessil::String& matchKey) {
    PieceMoveHint hint;
    hint.Matchings = {Int2(p1->U(), p1->V()), Int2(p2->U(), p2->V())};
    hint.FromU = hint.ToU = pMove->U();
    hint.FromV = hint.ToV = pMove->V();
    hint.MoveDirection = dir;
    const Int2 step = BoardMathHelper::GetUVOffset(dir);
    hint.ToU += step.U;
    hint.ToV += step.V;
    hint.MatchKey = matchKey;
    Hints.push_back(std::move(hint));
}

// Hints are ranked in tiers and the first tier with an entry decides: target kinds, then
// favourites of my pets that the defender's don't share, then any favourite of mine, then the
// rest. The result points into Hints, so it is valid only until that list changes.
const PieceMoveHint* PieceMoveHintCollection::GetBestHint(IBoardParts& board) {
    if (Hints.empty()) return nullptr;
    std::vector<const PieceMoveHint*> candidates;
    for (const auto& h : Hints)
        if (h.IsOnBoard(board)) candidates.push_back(&h);
    if (candidates.empty()) return nullptr;

    TazenPetList* mine = board.MyPetList();
    TazenPetList* defender = board.DefenderPetList();
    auto mineLikes = [&](const PieceMoveHint& h) { return mine && mine->ContainsFavorateFood(h.MatchKey); };
    auto defenderLikes = [&](const PieceMoveHint& h) { return defender && defender->ContainsFavorateFood(h.MatchKey); };
    const std::function<bool(const PieceMoveHint&)> tiers[] = {
        [&](const PieceMoveHint& h) { return board.GetIsTargetPieceType(h.MatchKey, false); },
        [&](const PieceMoveHint& h) { return mineLikes(h) && !defenderLikes(h); },
        [&](const PieceMoveHint& h) { return mineLikes(h); },
        [](const PieceMoveHint&) { return true; },
    };
    for (const auto& inTier : tiers) {
        _temps.clear();
        for (const PieceMoveHint* h : candidates)
            if (inTier(*h)) _temps.push_back(h);
        if (_temps.empty()) continue;
        // The step's one draw chooses; the board may set the value from
        // outside, so the remainder is kept non-negative.
        const int32_t size = static_cast<int32_t>(_temps.size());
        // The remainder takes the sign of the value: -7 with three entries gives -1, which the
        // next line turns into index 2.
        int32_t at = board.LastRandomValue() % size;
        if (at < 0) at += size;
        return _temps[static_cast<std::size_t>(at)];
    }
    return nullptr;
}

// True means that a hint was chosen; pieces without a view are passed over without changing the
// result.
bool PieceMoveHintCollection::ShowHints(IBoardParts& board) {
    if (board.Gates().IsSkillPanelOpened()) return false;
    const PieceMoveHint* hint = GetBestHint(board);
    if (!hint) return false;
    BoardLayer& main = board.LayerMain();
    if (TazenPiece* from = main.GetPiece(hint->FromU, hint->FromV))
        if (auto view = from->PieceView()) view->HintEffect(hint->MoveDirection, true);
    // The moved piece is animated along its move and the waiting pair the opposite way; the flag
    // passed to HintEffect tells the two roles apart.
    const DirectionType back = BoardMathHelper::GetOpposite(hint->MoveDirection);
    for (Int2 c : hint->Matchings)
        if (TazenPiece* p = main.GetPiece(c.U, c.V))
            if (auto view = p->PieceView()) view->HintEffect(back, false);
    return true;
}

}  // namespace Varnik::Game
