/*
 * Holds the pieces of one board layer in a grid and places, removes, fills and searches them.
 * Placement goes through SetPiece, which keeps the grid and the position stored in the piece in
 * step, while PickPiece undoes that link without destroying the piece. The fills create pieces,
 * place them and then reroll matches for a limited number of passes. Queries read the grid cell by
 * cell and have a fixed answer for an empty one. Random choices draw from the board's generator,
 * so the number and order of draws are part of the behaviour, and they are made inside a ledger
 * scope when a ledger is attached.
 */
#include "game/board/BoardLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "config/GameConfigInfo.h"
#include "framework/core/base/Exceptions.h"
#include "game/board/BoardParts.h"
#include "game/board/DrawLedger.h"
#include "game/pieces/LineMatcher.h"
#include "game/pieces/TazenPiece.h"

namespace Varnik::Game {

namespace {

// Sizes are forced into 1 to MaxSize, so 0 or a negative size still gives a layer one cell wide or
// high.
int32_t ClipSize(int32_t n) noexcept { return std::clamp(n, 1, BoardLayer::MaxSize); }

// Two empty keys do not count as the same, so a key left unset in the config matches no piece.
bool SameKey(const Tessil::String& a, const Tessil::String& b) noexcept { return !a.IsNullOrEmpty() && a == b; }

// The eight neighbours, clockwise from up (V grows downward).
constexpr std::array<Int2, 8> Sibling8{Int2(0, -1), Int2(1, -1), Int2(1, 0), Int2(1, 1),
                                       Int2(0, 1), Int2(-1, 1), Int2(-1, 0), Int2(-1, -1)};
// The four neighbours in the layer's own order: left, right, up, down.
constexpr std::array<Int2, 4> Beside4{Int2(-1, 0), Int2(1, 0), Int2(0, -1), Int2(0, 1)};
// The neighbours Beside4 leaves out; GetIsNearPiece checks both lists to cover all eight.
constexpr std::array<Int2, 4> Diagonals{Int2(-1, -1), Int2(1, -1), Int2(-1, 1), Int2(1, 1)};

// Empty entries are kept, so "a,,b" gives three parts and an empty string gives one. The callers
// compare the number of parts with the number of cells, which dropping blanks would upset.
std::vector<Tessil::String> SplitCode(const Tessil::String& str) {
    std::vector<Tessil::String> out;
    const std::string& s = str.str();
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = s.find(',', start);
        if (comma == std::string::npos) {
            out.emplace_back(s.substr(start));
            break;
        }
        out.emplace_back(s.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

// Clears a scratch list however the operation that filled it ends.
template <class C>
struct ScratchGuard {
    C& List;
    ~ScratchGuard() { List.clear(); }
};

}  // namespace

// The full height is never less than the visible one: within MaxSize, a sizeV of 6 with a sizeVAll
// of 4 gives 6 for both.
BoardLayer::BoardLayer(IBoardParts& board, LayerId id, int32_t sizeU, int32_t sizeV, int32_t sizeVAll)
    : _board(board), _id(id), _sizeU(ClipSize(sizeU)), _sizeV(ClipSize(sizeV)),
      _sizeVAll(std::max(ClipSize(sizeVAll), ClipSize(sizeV))) {}

// With no config the static empty key is returned, which outlives the call and which SameKey never
// matches. The attack area is then empty and every cell counts as defend area.
const Tessil::String& BoardLayer::AttackAreaKey() const {
    static const Tessil::String none;
    auto config = Infos::GameConfigInfo::Default();
    return config ? config->AttackAreaPiece : none;
}

// ---------------------------------------------------------------- cells and pieces

void BoardLayer::SetPiece(int32_t u, int32_t v, TazenPiece* piece, bool tween, Ease ease, float duration,
                          float delay, bool curved, Callback onComplete) {
    if (!piece) return;
    // A piece belongs to the layer its info names. The check comes before the occupant is touched,
    // so a mismatch leaves the cell as it was.
    if (piece->Info()->Layer != _id)
        throw Tessil::InvalidOperationException("方块放置的层不匹配:" + piece->TypeId().str());
    TazenPiece* occupant = GetPiece(u, v);
    // Putting a piece back into its own cell keeps it: destroying the
    // occupant here would destroy the very piece being placed.
    if (occupant && occupant != piece) occupant->Destroy(_board);
    if (u < 0 || u >= _sizeU) throw Tessil::ArgumentOutOfRangeException("u:" + std::to_string(u));
    // Rows from _sizeV up to _sizeVAll are valid places too, though the fills and the finders stop
    // at _sizeV.
    if (v < 0 || v >= _sizeVAll) throw Tessil::ArgumentOutOfRangeException("v:" + std::to_string(v));
    // A piece that still stands elsewhere leaves its old cell first, or two cells would point to
    // it. The old cell is emptied only if it still holds this piece, so another piece that has
    // taken the place stays.
    if (piece->IsInBoard() && !(piece->Layer() == _id && piece->U() == u && piece->V() == v)) {
        BoardLayer* from = _board.GetLayer(piece->Layer());
        if (from && from->GetPiece(piece->U(), piece->V()) == piece) from->PickPiece(piece->U(), piece->V());
    }
    _map[Index(u, v)] = piece;
    if (IBoardPieces::RecorderExInfoEnabled)
        _board.RecordExInfo("SetPiece", u, v, static_cast<int32_t>(_id), piece->TypeId());
    piece->UpdatePosition(_board, _id, u, v);
    // From here on only the view is concerned. The completion callback is handed to MoveTo alone,
    // so a popped piece, one without a view or an untweened placement returns without calling it.
    if (piece->Popped) return;
    auto view = piece->PieceView();
    if (!view) return;
    view->SetParentLayer(_id);
    const Vector3 target = GetPiecePosition(u, v);
    if (!tween) {
        view->ScaleTo(1.0f);
        view->SetPosition(target, false);
        return;
    }
    // Zero or less asks for the default; CreatePiece and CreateRandomPiece rely on this by passing
    // 0.
    if (duration <= 0.0f) duration = MoveDownDuration;
    // Earlier moves are stopped first, so that they do not compete with the new one for the view's
    // position.
    piece->KillMoves();
    view->ScaleTo(1.0f);
    const float wait = delay > 0.0f ? delay : 0.0f;
    if (!curved) {
        piece->MoveTo(target, ease, ease, duration, wait, std::move(onComplete));
        return;
    }
    const Vector3 now = view->GetPosition(false);
    // The depth jumps to the target at once, so the curve runs in x and y only.
    view->SetPosition({now.x, now.y, target.z}, false);
    float t = 0.0f;
    {
        std::optional<DrawLedger::Scope> scope;
        if (_board.LedgerOrNone()) scope.emplace(*_board.LedgerOrNone(), "BoardLayer.SetPiece");
        // A curved move costs one draw of the game's generator and a straight one costs none, so
        // switching between them shifts every later draw.
        t = _board.Random().NextFloat();
    }
    // Different easing on the two axes bends the path. At t = 0.3 x runs ahead and y catches up;
    // at t = 0.7 it is the other way round.
    const Ease easeX = t < 0.5f ? Ease::OutCubic : Ease::InCubic;
    const Ease easeY = t < 0.5f ? Ease::InCubic : Ease::OutCubic;
    piece->MoveTo(target, easeX, easeY, duration, wait, std::move(onComplete));
}

// The piece is taken off the grid but not destroyed: it comes back with layer None and cell (-1,
// -1), ready for another SetPiece. An empty cell gives null.
TazenPiece* BoardLayer::PickPiece(int32_t u, int32_t v) {
    TazenPiece* piece = GetPiece(u, v);
    if (!piece) return nullptr;
    _map[Index(u, v)] = nullptr;
    if (auto view = piece->PieceView()) view->DetachFromParent();
    piece->UpdatePosition(_board, LayerId::None, -1, -1);
    return piece;
}

void BoardLayer::DestroyPiece(int32_t u, int32_t v) {
    // The cell is not cleared here; taking the piece off the grid is left to its Destroy.
    if (TazenPiece* piece = GetPiece(u, v)) piece->Destroy(_board);
}

void BoardLayer::SwapPiece(int32_t uFrom, int32_t vFrom, int32_t uTo, int32_t vTo, Ease ease, float duration) {
    // The first piece must be lifted before the second moves in, or SetPiece would find it as the
    // occupant and destroy it. Either cell may be empty, which turns the swap into a plain move.
    TazenPiece* first = PickPiece(uFrom, vFrom);
    TazenPiece* second = GetPiece(uTo, vTo);
    if (second) SetPiece(uFrom, vFrom, second, true, ease, duration, 0.0f, false, {});
    if (first) SetPiece(uTo, vTo, first, true, ease, duration, 0.0f, false, {});
}

TazenPiece* BoardLayer::CreatePiece(int32_t u, int32_t v, const Tessil::String& typeId, bool tween) {
    // The old piece goes even if the board then creates none, which leaves the cell empty.
    DestroyPiece(u, v);
    TazenPiece* piece = _board.CreatePiece(typeId);
    if (piece) SetPiece(u, v, piece, tween, Ease::OutBack, 0.0f, 0.0f, false, {});
    return piece;
}

TazenPiece* BoardLayer::CreateRandomPiece(int32_t u, int32_t v, bool tween, bool mustFood, SpawnLibraryType type,
                                          const Tessil::String& except) {
    TazenPiece* piece = _board.CreateRandomPiece(mustFood, type, except);
    // Unlike CreatePiece, the old occupant is replaced only when a new piece was really created;
    // SetPiece destroys it.
    if (piece) SetPiece(u, v, piece, tween, Ease::OutBack, 0.0f, 0.0f, false, {});
    return piece;
}

void BoardLayer::Clear() {
    // Runs to the full height, so pieces in the rows beyond _sizeV are destroyed as well.
    for (int32_t v = 0; v < _sizeVAll; ++v)
        for (int32_t u = 0; u < _sizeU; ++u) DestroyPiece(u, v);
}

void BoardLayer::ClearByTypeId(const Tessil::String& typeId) {
    for (int32_t v = 0; v < _sizeVAll; ++v)
        for (int32_t u = 0; u < _sizeU; ++u) {
            TazenPiece* p = GetPiece(u, v);
            if (p && p->TypeId() == typeId) p->Destroy(_board);
        }
}

// Changes the view only; the grid and the piece's stored position stay untouched.
void BoardLayer::SetParent(TazenPiece* piece) {
    if (!piece) return;
    if (auto view = piece->PieceView()) {
        view->SetParentLayer(_id);
        view->ScaleTo(1.0f);
    }
}

void BoardLayer::SetPiecePushForce(int32_t u, int32_t v, float offsetX, float offsetY, float duration) {
    TazenPiece* piece = GetPiece(u, v);
    if (!piece) return;
    if (auto view = piece->PieceView()) view->FakePushForce(offsetX, offsetY, duration);
}

void BoardLayer::SetPiecePushForceSibling4(int32_t u, int32_t v, float offset, float duration) {
    // With a positive offset the neighbours are pushed away from the centre. Scene y grows against
    // V, so the cell above (v - 1) gets the positive y.
    SetPiecePushForce(u - 1, v, -offset, 0.0f, duration);
    SetPiecePushForce(u + 1, v, offset, 0.0f, duration);
    SetPiecePushForce(u, v - 1, 0.0f, offset, duration);
    SetPiecePushForce(u, v + 1, 0.0f, -offset, duration);
}

// ---------------------------------------------------------------- scene coordinates

namespace {
// Floor of a float quotient, saturated into int (NaN gives 0).
int32_t FloorToInt(float x) noexcept {
    if (std::isnan(x)) return 0;
    const float f = std::floor(x);
    // As a float this constant rounds up to 2147483648, the first value an int32 cannot hold, so
    // the comparison must include equality before the cast.
    if (f >= 2147483647.0f) return INT32_MAX;
    if (f <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(f);
}
}  // namespace

// Flooring rather than truncating keeps points left of the origin out of column 0: a quotient of
// -0.5 gives -1.
int32_t BoardLayer::GetU(float x) const noexcept { return FloorToInt((x - OffsetX) / CellWidth); }

int32_t BoardLayer::GetV(float y) const noexcept {
    const int32_t f = FloorToInt((y - OffsetY) / CellHeight);
    // Rows count downward while y grows upward, so the floor is negated: a quotient of -1.5 floors
    // to -2 and gives row 2. The lowest int has no positive counterpart, so it is mapped to the
    // highest.
    return f == INT32_MIN ? INT32_MAX : -f;
}

// ---------------------------------------------------------------- filling

void BoardLayer::FillMapCode(const Tessil::String& str, bool fillRandom, bool mustNormal,
                             const Tessil::String& except) {
    // No code at all means a fully random layer if asked for, otherwise no change.
    if (str.IsNullOrEmpty()) {
        if (fillRandom) FillRandomAll(mustNormal, false);
        return;
    }
    const std::vector<Tessil::String> code = SplitCode(str);
    // A code whose length does not fit the layer is ignored as a whole; even the random fill is
    // skipped.
    if (static_cast<int32_t>(code.size()) != _sizeU * _sizeV) return;
    for (int32_t v = 0; v < _sizeV; ++v)
        for (int32_t u = 0; u < _sizeU; ++u) {
            const Tessil::String& entry = code[static_cast<std::size_t>(v * _sizeV + u)];
            const std::string& e = entry.str();
            // Both markers place nothing here. They part ways in the random fill, which may fill
            // an empty cell but leaves a void one open.
            if (e == Code_Empty || e == Code_Void) continue;
            TazenPiece* piece = nullptr;
            if (e.size() == 4 && e.compare(0, 3, "Num") == 0 && e[3] >= '1' && e[3] <= '8') {
                // Num1 to Num8 name slots of the default spawn library counted from 0, so "Num3"
                // asks for index 2.
                piece = _board.CreatePiece(SpawnLibraryType::Default, e[3] - '1');
            } else {
                const Tessil::String key("Piece_" + e);
                // The exception is compared with the full key, prefix included: to leave out entry
                // "A" it must read "Piece_A". The cell skipped this way stays open to the random
                // fill.
                if (!except.IsNull() && except == key) continue;
                piece = _board.CreatePiece(key);
            }
            if (piece) SetPiece(u, v, piece, false, Ease::OutBack, 0.0f, 0.0f, false, {});
        }
    // The code goes along so that the passes can tell the void cells apart.
    if (fillRandom) RandomFill(mustNormal, &code, false);
}

// Fills only cells that hold no piece, lie over no blocking piece of the Down layer and are not
// void in the code. Running it again therefore tops up gaps and leaves the placed pieces alone.
void BoardLayer::RandomPass(bool mustFood, const std::vector<Tessil::String>* code, bool fake) {
    BoardLayer* down = _board.GetLayer(LayerId::Down);
    for (int32_t v = 0; v < _sizeV; ++v)
        for (int32_t u = 0; u < _sizeU; ++u) {
            if (GetPiece(u, v)) continue;
            if (down && down->GetBlockPiece(u, v)) continue;
            if (code && (*code)[static_cast<std::size_t>(v * _sizeV + u)].str() == Code_Void) continue;
            TazenPiece* piece = CreateRandomPiece(u, v, false, mustFood, SpawnLibraryType::Default, {});
            if (piece && fake) {
                // The platform's unseeded source: the fake move is a look only
                // and must not shift the game's draws.
                auto& rnd = _board.PlatformRandom();
                const int32_t x = rnd.Next(-10, 10);
                const int32_t y = rnd.Next(-10, 10);
                if (auto view = piece->PieceView())
                    view->FakeMove(static_cast<float>(x), static_cast<float>(y), 1.0f, Ease::OutQuad);
            }
        }
}

void BoardLayer::RandomFill(bool mustFood, const std::vector<Tessil::String>* code, bool fake) {
    // Each round fills the gaps, looks for matches and, if there are some, has them destroyed and
    // regenerated; the next round fills what is still empty. The limit ensures an end even when
    // matches keep forming, so after the last round some may remain.
    for (int32_t pass = 0; pass < RandomFillPasses; ++pass) {
        RandomPass(mustFood, code, fake);
        auto matches = CalculateMatches();
        if (!matches || matches->MatchCount() == 0) return;
        matches->DestroyAndReGen(_board, mustFood);
    }
}

void BoardLayer::FillRandomAll(bool mustFood, bool fake) { RandomFill(mustFood, nullptr, fake); }

void BoardLayer::FillRandom(bool mustFood) { RandomFill(mustFood, nullptr, false); }

// Here the code serves only as a mask: its void cells stay open, and its other entries create no
// pieces. A code of the wrong length does nothing.
void BoardLayer::FillRandom(const Tessil::String& str, bool mustFood) {
    const std::vector<Tessil::String> code = SplitCode(str);
    if (static_cast<int32_t>(code.size()) != _sizeU * _sizeV) return;
    RandomFill(mustFood, &code, false);
}

// Puts a separate piece of one type into each cell, replacing occupants, and looks for no matches
// afterwards. The type must belong to this layer, or SetPiece throws at the first cell.
void BoardLayer::FillAll(const std::shared_ptr<Infos::PieceInfo>& pieceInfo) {
    if (!pieceInfo) return;
    for (int32_t v = 0; v < _sizeV; ++v)
        for (int32_t u = 0; u < _sizeU; ++u)
            if (TazenPiece* piece = _board.CreatePiece(pieceInfo->Key))
                SetPiece(u, v, piece, false, Ease::OutBack, 0.0f, 0.0f, false, {});
}

// Each call calculates afresh into a collection the caller owns; it does not follow later changes
// of the grid.
std::unique_ptr<PieceMatchCollection> BoardLayer::CalculateMatches() {
    auto matches = std::make_unique<PieceMatchCollection>();
    matches->Calculate(*this);
    return matches;
}

// ---------------------------------------------------------------- one-cell questions

#define VARNIK_CELL(expr, empty)                   \
    const TazenPiece* p = GetPiece(u, v);          \
    if (!p) return empty;                          \
    return expr;

// In these one-cell queries the first macro argument is the answer for the piece p found in the
// cell and the second is the answer for an empty cell. Check the second when adding one, since it
// is not false everywhere.
bool BoardLayer::GetBlockPiece(int32_t u, int32_t v) const { VARNIK_CELL(p->BlockPiece(), false) }
Tessil::String BoardLayer::GetPieceKey(int32_t u, int32_t v) const { VARNIK_CELL(p->TypeId(), Tessil::String()) }
bool BoardLayer::GetIsOutSide(int32_t u, int32_t v) const { VARNIK_CELL(p->Info()->IsOutSide, false) }
bool BoardLayer::GetIsBottom(int32_t u, int32_t v) const { VARNIK_CELL(p->Info()->IsBottom, false) }
bool BoardLayer::GetIsSpawnPoint(int32_t u, int32_t v) const {
    VARNIK_CELL(p->Info()->SpawnLibrary != SpawnLibraryType::None, false)
}
bool BoardLayer::GetIsDirectionChain(int32_t u, int32_t v) const {
    VARNIK_CELL(p->Info()->SpecialType == SpecialPieceType::DirectionChain, false)
}
bool BoardLayer::GetIsDirectionSlider(int32_t u, int32_t v) const {
    VARNIK_CELL(p->Info()->SpecialType == SpecialPieceType::DirectionSlider, false)
}
bool BoardLayer::GetIsArea(int32_t u, int32_t v) const {
    VARNIK_CELL(p->Info()->SpecialType == SpecialPieceType::SwapArea ||
                    p->Info()->SpecialType == SpecialPieceType::DragArea ||
                    p->Info()->SpecialType == SpecialPieceType::LineArea,
                false)
}
bool BoardLayer::GetIsInAttackArea(int32_t u, int32_t v) const { VARNIK_CELL(SameKey(p->TypeId(), AttackAreaKey()), false) }
// The complement of the attack area: an empty cell or a piece of another type counts as defend
// area.
bool BoardLayer::GetIsInDefendArea(int32_t u, int32_t v) const { VARNIK_CELL(!SameKey(p->TypeId(), AttackAreaKey()), true) }
// False only on a piece carrying the config's DefendAreaPiece key; an empty cell, another type or
// a missing config gives true.
bool BoardLayer::GetIsDefenseEditArea(int32_t u, int32_t v) const {
    auto config = Infos::GameConfigInfo::Default();
    VARNIK_CELL(!(config && SameKey(p->TypeId(), config->DefendAreaPiece)), true)
}
bool BoardLayer::GetIsAreaClosed(int32_t u, int32_t v) const {
    auto config = Infos::GameConfigInfo::Default();
    VARNIK_CELL(config && SameKey(p->TypeId(), config->ClosedAreaPiece), false)
}
// Beside means the four sides. GetIsInOrNearAttackArea below asks the same with the diagonals
// included, and GetIsBesideAttackArea leaves out the area's own cells.
bool BoardLayer::GetIsInOrBesideAttackArea(int32_t u, int32_t v) const {
    const TazenPiece* p = GetPiece(u, v);
    if (p && SameKey(p->TypeId(), AttackAreaKey())) return true;
    return GetIsBesidePiece(u, v, AttackAreaKey());
}
bool BoardLayer::GetIsInOrNearAttackArea(int32_t u, int32_t v) const {
    const TazenPiece* p = GetPiece(u, v);
    if (p && SameKey(p->TypeId(), AttackAreaKey())) return true;
    return GetIsNearPiece(u, v, AttackAreaKey());
}
bool BoardLayer::GetIsBesideAttackArea(int32_t u, int32_t v) const {
    const TazenPiece* p = GetPiece(u, v);
    if (p && SameKey(p->TypeId(), AttackAreaKey())) return false;
    return GetIsBesidePiece(u, v, AttackAreaKey());
}
bool BoardLayer::GetIsBesideDefendArea(int32_t u, int32_t v) const {
    // The top row counts whatever it holds. Elsewhere the cell must be attack area itself and have
    // an empty cell on one of its four sides.
    if (v == 0) return true;
    const TazenPiece* p = GetPiece(u, v);
    return p && SameKey(p->TypeId(), AttackAreaKey()) && GetIsBesideEmpty(u, v);
}
bool BoardLayer::GetCanPutInStick(int32_t u, int32_t v) const { VARNIK_CELL(p->CanPutInStick(), false) }
// Reads the drag flag of the type alone; locks, wrapping and holding are separate queries.
bool BoardLayer::GetCanMove(int32_t u, int32_t v) const { VARNIK_CELL(p->Info()->CanDrag, false) }
bool BoardLayer::GetBlockStickUp(int32_t u, int32_t v) const { VARNIK_CELL(p->IsBlockingStickUp(), false) }
bool BoardLayer::GetBlockBlast(int32_t u, int32_t v) const { VARNIK_CELL(p->BlockBlast(), false) }
bool BoardLayer::GetIsHolding(int32_t u, int32_t v) const { VARNIK_CELL(p->Info()->IsHolding, false) }
bool BoardLayer::GetIsLocked(int32_t u, int32_t v) const { VARNIK_CELL(p->Info()->IsLock, false) }
// A locked piece answers true to exactly one of this query and GetIsLockedDeadly, depending on
// whether its type can pop.
bool BoardLayer::GetIsLockedPoppable(int32_t u, int32_t v) const {
    VARNIK_CELL(p->Info()->IsLock && p->Info()->CanPop, false)
}
bool BoardLayer::GetIsLockedDeadly(int32_t u, int32_t v) const {
    VARNIK_CELL(p->Info()->IsLock && !p->Info()->CanPop, false)
}
bool BoardLayer::GetIsWrapped(int32_t u, int32_t v) const { VARNIK_CELL(p->WrapType != PieceWrapType::None, false) }
DishBlockMode BoardLayer::GetBlockBlastMode(int32_t u, int32_t v) const {
    VARNIK_CELL(p->Info()->BlockBlastMode, DishBlockMode::None)
}
SpecialPieceType BoardLayer::GetSpecialPieceType(int32_t u, int32_t v) const {
    VARNIK_CELL(p->Info()->SpecialType, SpecialPieceType::None)
}
SpawnLibraryType BoardLayer::GetSpawnLibrary(int32_t u, int32_t v) const {
    VARNIK_CELL(p->Info()->SpawnLibrary, SpawnLibraryType::None)
}
bool BoardLayer::GetIsFood(int32_t u, int32_t v) const { VARNIK_CELL(p->IsFood(), false) }
// The flag selects rather than widens: false gives only food that is not a compound dish, true
// only compound dishes.
bool BoardLayer::GetIsFood(int32_t u, int32_t v, bool withDish) const {
    VARNIK_CELL(p->IsFood() && p->IsCompondDish() == withDish, false)
}
bool BoardLayer::GetIsEnergyPiece(int32_t u, int32_t v) const { VARNIK_CELL(p->IsEnergyPiece(), false) }
bool BoardLayer::GetIsObstacle(int32_t u, int32_t v) const { VARNIK_CELL(p->IsObstacle(), false) }
bool BoardLayer::GetIsAnyObstacle(int32_t u, int32_t v) const { VARNIK_CELL(p->IsAnyObstacle(), false) }
// With canNotReplace set, a piece that is being operated on does not count; without it, it does.
// The boss query follows the same rule, while the attacker and defender piece queries always leave
// such pieces out.
bool BoardLayer::GetIsGarbage(int32_t u, int32_t v, bool canNotReplace) const {
    VARNIK_CELL(p->IsGarbage() && !(canNotReplace && p->IsOperating), false)
}
bool BoardLayer::GetIsBoss(int32_t u, int32_t v, bool canNotReplace) const {
    VARNIK_CELL(p->IsBoss() && !(canNotReplace && p->IsOperating), false)
}
bool BoardLayer::GetIsAttackerPiece(int32_t u, int32_t v) const { VARNIK_CELL(p->IsAttackerPiece() && !p->IsOperating, false) }
bool BoardLayer::GetIsDefenderPiece(int32_t u, int32_t v) const { VARNIK_CELL(p->IsDefenderPiece() && !p->IsOperating, false) }
bool BoardLayer::GetIsAttackerBomb(int32_t u, int32_t v) const { VARNIK_CELL(p->BombType() == Infos::BombTypes::Bomb, false) }
bool BoardLayer::GetIsDefenderBomb(int32_t u, int32_t v) const {
    VARNIK_CELL(p->BombType() == Infos::BombTypes::GarbageBomb, false)
}
bool BoardLayer::GetIsLandscape(int32_t u, int32_t v) const { VARNIK_CELL(p->Info()->IsLandscape, false) }
bool BoardLayer::GetIsBattleTower(int32_t u, int32_t v) const { VARNIK_CELL(p->Info()->IsBattleTower, false) }
bool BoardLayer::GetCanAttack(int32_t u, int32_t v) const { VARNIK_CELL(p->CanAttack(), false) }
bool BoardLayer::GetCanCounterAttack(int32_t u, int32_t v) const { VARNIK_CELL(p->Info()->CanCounterAttack, false) }
int32_t BoardLayer::GetPieceAttackValue(int32_t u, int32_t v) const { VARNIK_CELL(p->Attack, 0) }
bool BoardLayer::GetAgainstCloseArea(int32_t u, int32_t v) const { VARNIK_CELL(p->Info()->AgainstCloseArea, false) }
int32_t BoardLayer::GetTotalStackCount(int32_t u, int32_t v) const { VARNIK_CELL(p->TotalStackCount(), 0) }
DirectionType BoardLayer::GetPieceDirection(int32_t u, int32_t v) const {
    VARNIK_CELL(p->Info()->Direction, DirectionType::None)
}

#undef VARNIK_CELL

// ---------------------------------------------------------------- neighbours

bool BoardLayer::GetIsBesidePiece(int32_t u, int32_t v, const Tessil::String& typeId) const {
    // The neighbour cells go to GetPiece unchecked, so at the edges this leans on GetPiece
    // answering for cells outside the grid.
    for (Int2 o : Beside4) {
        const TazenPiece* p = GetPiece(u + o.U, v + o.V);
        if (p && SameKey(p->TypeId(), typeId)) return true;
    }
    return false;
}

bool BoardLayer::GetIsNearPiece(int32_t u, int32_t v, const Tessil::String& typeId) const {
    if (GetIsBesidePiece(u, v, typeId)) return true;
    for (Int2 o : Diagonals) {
        const TazenPiece* p = GetPiece(u + o.U, v + o.V);
        if (p && SameKey(p->TypeId(), typeId)) return true;
    }
    return false;
}

bool BoardLayer::GetIsBesideEmpty(int32_t u, int32_t v) const {
    // A side beyond the edge does not count as empty: a corner cell whose two neighbours on the
    // board are filled gives false.
    for (Int2 o : Beside4)
        if (IsInBoardUV(u + o.U, v + o.V) && !GetPiece(u + o.U, v + o.V)) return true;
    return false;
}

// The neighbour queries collect into fixed arrays of their own rather than the
// shared scratch lists, so a condition of an outer scan may call them.
int32_t BoardLayer::NeighbourPieces(int32_t u, int32_t v, std::array<TazenPiece*, 8>& out) const {
    // Fills the first n slots and returns n; the rest stay as the caller set them. The order is
    // that of Sibling8, and the random pick indexes into it, so reordering that table changes
    // which piece a given draw selects.
    int32_t n = 0;
    for (Int2 o : Sibling8)
        if (IsInBoardUV(u + o.U, v + o.V))
            if (TazenPiece* p = GetPiece(u + o.U, v + o.V)) out[static_cast<std::size_t>(n++)] = p;
    return n;
}

int32_t BoardLayer::EmptyNeighbourCells(int32_t u, int32_t v, std::array<Int2, 8>& out) const {
    BoardLayer* down = _board.GetLayer(LayerId::Down);
    int32_t n = 0;
    for (Int2 o : Sibling8) {
        const int32_t nu = u + o.U, nv = v + o.V;
        if (!IsInBoardUV(nu, nv) || GetPiece(nu, nv)) continue;
        // A cell over a blocking piece of the Down layer is not offered as empty, which matches
        // the rule of the random fill.
        if (down && down->GetBlockPiece(nu, nv)) continue;
        out[static_cast<std::size_t>(n++)] = Int2(nu, nv);
    }
    return n;
}

TazenPiece* BoardLayer::GetRandomNeignbor(int32_t u, int32_t v) {
    std::array<TazenPiece*, 8> found{};
    const int32_t n = NeighbourPieces(u, v, found);
    // Returns before the draw, so a piece without neighbours does not advance the generator.
    if (n == 0) return nullptr;
    std::optional<DrawLedger::Scope> scope;
    if (_board.LedgerOrNone()) scope.emplace(*_board.LedgerOrNone(), "BoardLayer.GetRandomNeignbor");
    const int32_t i = _board.Random().Range(0, n);
    return found[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
}

std::optional<Int2> BoardLayer::GetRandomEmptyNeignbor(int32_t u, int32_t v) {
    std::array<Int2, 8> found{};
    const int32_t n = EmptyNeighbourCells(u, v, found);
    if (n == 0) return std::nullopt;
    std::optional<DrawLedger::Scope> scope;
    if (_board.LedgerOrNone()) scope.emplace(*_board.LedgerOrNone(), "BoardLayer.GetRandomEmptyNeignbor");
    const int32_t i = _board.Random().Range(0, n);
    // The clamp keeps the index inside the filled part of the array, whatever the draw returned.
    return found[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
}

std::vector<Int2> BoardLayer::GetEmptyNeignbors(int32_t u, int32_t v) const {
    std::array<Int2, 8> found{};
    const int32_t n = EmptyNeighbourCells(u, v, found);
    return std::vector<Int2>(found.begin(), found.begin() + n);
}

std::vector<TazenPiece*> BoardLayer::GetNeignbors(int32_t u, int32_t v,
                                                  const std::function<bool(TazenPiece&)>& condition) const {
    std::array<TazenPiece*, 8> found{};
    const int32_t n = NeighbourPieces(u, v, found);
    std::vector<TazenPiece*> out;
    // All neighbours are gathered before the condition first runs; a missing condition accepts
    // them all.
    for (int32_t i = 0; i < n; ++i)
        if (!condition || condition(*found[static_cast<std::size_t>(i)])) out.push_back(found[static_cast<std::size_t>(i)]);
    return out;
}

// ---------------------------------------------------------------- finders

bool BoardLayer::CellTypeIs::Test(const BoardLayer& l, int32_t u, int32_t v) const {
    const TazenPiece* p = l.GetPiece(u, v);
    // An empty cell never matches, not even when the type asked for is empty.
    return p && p->TypeId() == TypeId;
}

BoardLayer::Sequence<BoardLayer::PieceIf> BoardLayer::FindPieces(std::function<bool(TazenPiece&)> condition) const {
    // A condition is required here, whereas FindPiecesToArray takes a missing one to mean every
    // piece.
    if (!condition) throw Tessil::ArgumentNullException("condition");
    return Sequence<PieceIf>(*this, PieceIf{std::move(condition)}, false);
}

BoardLayer::Sequence<BoardLayer::CellIf> BoardLayer::FindPositions(std::function<bool(Int2)> condition) const {
    return Sequence<CellIf>(*this, CellIf{std::move(condition)}, false);
}

BoardLayer::Sequence<BoardLayer::CellTypeIs> BoardLayer::FindPositionsByTypeId(const Tessil::String& typeId) const {
    return Sequence<CellTypeIs>(*this, CellTypeIs{typeId}, true);
}

BoardLayer::Sequence<BoardLayer::CellTypeIsNot> BoardLayer::FindPositionsByTypeIdExcept(
    const Tessil::String& typeId) const {
    return Sequence<CellTypeIsNot>(*this, CellTypeIsNot{typeId}, true);
}

BoardLayer::BorderSequence BoardLayer::FindBorders(const Tessil::String& typeId) const {
    return BorderSequence(*this, typeId);
}

namespace {
// Must stay in the order of Beside4, because one side index selects both the neighbour to test and
// the direction reported.
constexpr std::array<DirectionType, 4> BorderSides{DirectionType::Dir_Left, DirectionType::Dir_Right,
                                                   DirectionType::Dir_Up, DirectionType::Dir_Down};
}

// One number encodes the position: cell * 4 + side, cells counted row by row. With five columns,
// step 29 is cell 7 and side 1, the right side of (2, 1). The loop moves on to the next step that
// is a border, and stays put if the current one already is.
void BoardLayer::BorderSequence::iterator::Settle() {
    const BoardLayer& l = *_seq->_layer;
    const int32_t end = l.SizeU() * l.SizeV() * 4;
    for (; _step < end; ++_step) {
        const int32_t cell = _step / 4, side = _step % 4;
        const int32_t u = cell % l.SizeU(), v = cell / l.SizeU();
        const TazenPiece* p = l.GetPiece(u, v);
        if (!p || p->TypeId() != _seq->_typeId) {
            // The loop's increment then lands on side 0 of the following cell: for cell 7 the step
            // becomes 31 and then 32.
            _step = cell * 4 + 3;  // the next cell
            continue;
        }
        const Int2 o = Beside4[static_cast<std::size_t>(side)];
        // Beyond the edge there is no neighbour, so the outline is closed along the rim of the
        // board.
        const TazenPiece* n = l.IsInBoardUV(u + o.U, v + o.V) ? l.GetPiece(u + o.U, v + o.V) : nullptr;
        if (!n || n->TypeId() != _seq->_typeId) return;
    }
}

// Only decodes the current step, so it has a meaning just for an iterator that Settle has stopped
// on a border.
BorderInfo BoardLayer::BorderSequence::iterator::operator*() const {
    const BoardLayer& l = *_seq->_layer;
    const int32_t cell = _step / 4;
    return {cell % l.SizeU(), cell / l.SizeU(), BorderSides[static_cast<std::size_t>(_step % 4)]};
}

std::vector<TazenPiece*> BoardLayer::FindPiecesToArray(const std::function<bool(TazenPiece&)>& condition) {
    // A list in use means that an outer scan is still collecting, for instance when its condition
    // calls back into this method; the exception keeps the two results from mixing.
    if (!_caches.empty()) throw Tessil::InvalidOperationException(std::string());
    // Set up only after the check above, so that a refused nested call does not clear the list of
    // the outer scan.
    ScratchGuard<std::vector<TazenPiece*>> guard{_caches};
    // Goes column by column, unlike the fills, which go row by row; the result keeps that order.
    for (int32_t u = 0; u < _sizeU; ++u)
        for (int32_t v = 0; v < _sizeV; ++v)
            if (TazenPiece* p = GetPiece(u, v); p && (!condition || condition(*p))) _caches.push_back(p);
    return std::vector<TazenPiece*>(_caches.begin(), _caches.end());
}

// Looks at this layer alone: a cell over a blocking piece of the Down layer is listed too, unlike
// in EmptyNeighbourCells. The result is a copy, since the guard empties the scratch list on
// return.
std::vector<Int2> BoardLayer::FindEmptyPositions() {
    if (!_int2Caches.empty()) throw Tessil::InvalidOperationException(std::string());
    ScratchGuard<std::vector<Int2>> guard{_int2Caches};
    for (int32_t u = 0; u < _sizeU; ++u)
        for (int32_t v = 0; v < _sizeV; ++v)
            if (!GetPiece(u, v)) _int2Caches.emplace_back(u, v);
    return std::vector<Int2>(_int2Caches.begin(), _int2Caches.end());
}

// Collects the group of pieces joined side by side that share the start's primary type, the start
// itself first. An empty start cell gives an empty list.
std::vector<TazenPiece*> BoardLayer::FindConnectedPieces(int32_t u, int32_t v) {
    std::vector<TazenPiece*> out;
    TazenPiece* start = GetPiece(u, v);
    if (!start) return out;
    ScratchGuard<std::unordered_set<TazenPiece*>> guard{_hashCaches};
    _hashCaches.clear();
    const Tessil::String primary = start->PrimaryTypeId();
    // Depth first, each piece visiting left, right, up, down in that order.
    std::vector<std::pair<TazenPiece*, int32_t>> stack;
    _hashCaches.insert(start);
    out.push_back(start);
    stack.emplace_back(start, 0);
    while (!stack.empty()) {
        // These are references into the stack's storage, and the push at the end of the loop may
        // move it. The side counter is therefore advanced and the piece read before that push, and
        // both are fetched again in the next turn.
        auto& [piece, next] = stack.back();
        if (next >= 4) {
            stack.pop_back();
            continue;
        }
        const Int2 o = Beside4[static_cast<std::size_t>(next++)];
        TazenPiece* n = GetPiece(piece->U() + o.U, piece->V() + o.V);
        // Pieces are marked when found, not when finished, so one reached from two sides enters
        // the result once and the walk ends.
        if (!n || !IsInBoardUV(n->U(), n->V()) || _hashCaches.count(n) || n->PrimaryTypeId() != primary) continue;
        _hashCaches.insert(n);
        out.push_back(n);
        stack.emplace_back(n, 0);
    }
    return out;
}

// Guesses cells instead of listing candidates: each try draws u and then v, and the first hit ends
// it. With three tries that is two to six draws depending on the board, and null can come back
// although a matching piece exists.
TazenPiece* BoardLayer::GetRandomPiece(SpecialPieceType type, int32_t tryCount) {
    std::optional<DrawLedger::Scope> scope;
    // No scope is opened without tries, since nothing would be drawn in it.
    if (_board.LedgerOrNone() && tryCount > 0) scope.emplace(*_board.LedgerOrNone(), "BoardLayer.GetRandomPiece");
    for (int32_t i = 0; i < tryCount; ++i) {
        const int32_t u = _board.Random().Range(0, _sizeU);
        const int32_t v = _board.Random().Range(0, _sizeV);
        TazenPiece* p = GetPiece(u, v);
        if (p && p->Info()->SpecialType == type) return p;
    }
    return nullptr;
}

TazenPiece* BoardLayer::GetRandomPieceTry(const std::function<bool(TazenPiece&)>& condition, int32_t tryCount) {
    std::optional<DrawLedger::Scope> scope;
    if (_board.LedgerOrNone() && tryCount > 0) scope.emplace(*_board.LedgerOrNone(), "BoardLayer.GetRandomPieceTry");
    for (int32_t i = 0; i < tryCount; ++i) {
        const int32_t u = _board.Random().Range(0, _sizeU);
        const int32_t v = _board.Random().Range(0, _sizeV);
        TazenPiece* p = GetPiece(u, v);
        // A missing condition accepts the first cell that holds a piece.
        if (p && (!condition || condition(*p))) return p;
    }
    return nullptr;
}

// Lists all matching pieces first and then draws once, so it finds one whenever there is one, at a
// fixed cost of a single draw. With no match it returns before drawing. It shares the scratch list
// with FindPiecesToArray, so neither may run inside the other's condition.
TazenPiece* BoardLayer::GetRandomPiece(const std::function<bool(TazenPiece&)>& condition) {
    if (!_caches.empty()) throw Tessil::InvalidOperationException(std::string());
    ScratchGuard<std::vector<TazenPiece*>> guard{_caches};
    for (int32_t u = 0; u < _sizeU; ++u)
        for (int32_t v = 0; v < _sizeV; ++v)
            if (TazenPiece* p = GetPiece(u, v); p && (!condition || condition(*p))) _caches.push_back(p);
    if (_caches.empty()) return nullptr;
    std::optional<DrawLedger::Scope> scope;
    if (_board.LedgerOrNone()) scope.emplace(*_board.LedgerOrNone(), "BoardLayer.GetRandomPiece");
    const int32_t n = static_cast<int32_t>(_caches.size());
    // The index refers to the column-by-column order of the scan above; changing that order would
    // change the piece a given draw selects.
    const int32_t i = _board.Random().Range(0, n);
    return _caches[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
}

}  // namespace Varnik::Game

namespace Varnik::Game {

// Row by row from the top, each row sweeping from left to right.
void BoardLayer::DelayEnterEffect(float delay, const std::function<bool(TazenPiece&)>& condition) {
    for (int32_t v = 0; v < _sizeV; ++v)
        for (int32_t u = 0; u < _sizeU; ++u) {
            TazenPiece* p = GetPiece(u, v);
            if (!p || (condition && !condition(*p))) continue;
            // Each row starts 0.1 s after the one above and each column 0.05 s after its left
            // neighbour, so rows overlap. With a delay of 0.5 the piece at u = 3, v = 2 waits 0.2
            // + 0.5 + 0.15 = 0.85 s.
            const float wait = static_cast<float>(v) * 0.1f + delay + static_cast<float>(u) * 0.05f;
            if (auto view = p->PieceView()) view->ScaleEnterEffect(0.6f, wait);
        }
}

}  // namespace Varnik::Game
