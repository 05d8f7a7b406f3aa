/*
 * Works out which cells the player should play next and lights up the best plan. A food search
 * simulates the stick as a list of keys, extends it one run at a time, and stores a scored hint
 * for each starting kind that reaches a run of three. Its steps share a mask of taken cells and a
 * board snapshot that the outermost call takes. The touch search walks each column upwards for
 * pieces a stick touch would hit. Both lists end sorted with the best score first, and
 * CalculateFood empties both, so CalculateTouch has to run after it.
 */
#include "game/board/StickHint.h"

#include <algorithm>

#include "config/GameConfigInfo.h"
#include "config/InfoManagers.h"
#include "framework/core/helpers/RandomHelper.h"
#include "game/board/GamePlays.h"
#include "game/board/MatchContext.h"
#include "game/pieces/TazenHelper.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/GamePlayAbility.h"
#include "game/skills/TazenPetList.h"
#include "framework/core/base/Exceptions.h"
#include "game/board/TazenBoard.h"

namespace Varnik::Game {

namespace {
// Runs inside the constructor's initialiser list, so a null board throws before the `_board`
// reference is bound to it.
TazenBoard& Checked(TazenBoard* board) {
    if (!board) throw Tessil::ArgumentNullException("board");
    if (!board->PlayingLevel()) throw Tessil::ArgumentException("The board plays no level.", "board");
    return *board;
}
}  // namespace

StickHintCollection::StickHintCollection(TazenBoard* board) : _board(Checked(board)) {
    _foodTypes = _board.PlayingLevel()->GetPieceInfos(SpawnLibraryType::Default);
    auto config = Infos::GameConfigInfo::Default();
    auto egg = config ? config->EggOpenedPiece_Object() : nullptr;
    if (egg && std::find(_foodTypes.begin(), _foodTypes.end(), egg) == _foodTypes.end()) _foodTypes.push_back(egg);
    // The chained steps shuffle and reorder this second list, which leaves the order of
    // `_foodTypes` alone while a search goes through its kinds.
    _foodTypesTemp = _foodTypes;
}

namespace {

const Infos::GameConfigInfo& Rules() {
    static const Infos::GameConfigInfo defaults;
    auto config = Infos::GameConfigInfo::Default();
    return config ? *config : defaults;
}

// Moves the definition of `key` to the front of `kinds`, dropping every other entry of it.
void MoveToFront(std::vector<std::shared_ptr<Infos::PieceInfo>>& kinds, const Tessil::String& key) {
    // A kind missing from the list is added by this, so the list can grow. A key the manager has
    // no definition for is erased and not put back.
    std::erase_if(kinds, [&key](const std::shared_ptr<Infos::PieceInfo>& k) { return k && k->Key == key; });
    if (auto info = Infos::PieceInfoManager::Global().GetInfo(key, false)) kinds.insert(kinds.begin(), info);
}

}  // namespace

// ---------------------------------------------------------------- food hint

int32_t StickFoodHint::GetPieceCountInARowFromTop(const Tessil::String& typeId, int32_t skip) const {
    // Index 0 is the top of the stick. With keys A, rainbow, A, B, a `typeId` of A and a skip of
    // 0, the count is 3, because B ends the run.
    if (MockStickPieces.empty()) return 0;
    if (skip < 0) skip = PieceSkip;
    const Tessil::String& rainbow = Rules().RainbowPiece;
    int32_t n = 0;
    for (std::size_t i = static_cast<std::size_t>(skip); i < MockStickPieces.size(); ++i) {
        const Tessil::String& key = MockStickPieces[i];
        // The empty check matters when no rainbow piece is configured: without it, a piece with an
        // empty key would equal the empty setting and count towards every kind.
        if (key != typeId && (rainbow.IsNullOrEmpty() || key != rainbow)) break;
        ++n;
    }
    return n;
}

Tessil::String StickFoodHint::GetPieceTypeIdFromTop(int32_t skip) const {
    if (MockStickPieces.empty()) return Tessil::String();
    if (skip < 0) skip = PieceSkip;
    // A step that matches through to the end leaves PieceSkip equal to the mock's size. Two A
    // pieces plus one taken give size 3 and skip 3, so there is no next piece and the null key is
    // returned.
    if (static_cast<std::size_t>(skip) >= MockStickPieces.size()) return Tessil::String();
    return MockStickPieces[static_cast<std::size_t>(skip)];
}

// The counters are totals over all the steps of the plan, while the length bonus looks only at the
// longest run. With 2 pieces relieved, 1 redundant, a longest run of 5 and no energy, the score is
// 10 - 5 + 10 = 15.
void StickFoodHint::CalculateScoreAndShrink() {
    float score = static_cast<float>(RelievePieceCount) * ScoreRate_Relieve;
    score = score + static_cast<float>(RedundantCount) * ScoreRate_Redundent;
    if (MaxMatchCount >= 6) score = score + ScoreRate_Match6;
    else if (MaxMatchCount == 5) score = score + ScoreRate_Match5;
    else if (MaxMatchCount == 4) score = score + ScoreRate_Match4;
    if (MatchedKeys.size() >= 2)
        score = score + static_cast<float>(MatchedKeys.size() - 1) * ScoreRate_MultipleMatch;
    score = score + static_cast<float>(EnergyForMe) * ScoreRate_EnergyForMe;
    score = score + static_cast<float>(EnergyForDefender) * ScoreRate_EnergyForDefender;
    Score = score;

    // A stick climbing a column takes the lower cells on its way: only the
    // highest target of such a climb stays.
    for (std::size_t k = 0; k + 1 < Positions.size();) {
        const HintPosition& a = Positions[k];
        const HintPosition& b = Positions[k + 1];
        // Rows count downwards, so a smaller V is higher up. The lower cell of a pair is erased
        // and `k` stays put to compare the next pair: (2,7), (2,6), (2,5) shrinks to (2,5).
        // Clicked cells are separate actions and survive. The erase invalidates `a` and `b`, so
        // nothing may read them after it.
        if (a.U == b.U && b.V < a.V && !a.Click && !b.Click) Positions.erase(Positions.begin() + static_cast<std::ptrdiff_t>(k));
        else ++k;
    }
}

// ---------------------------------------------------------------- touch hint

void StickTouchHint::CalculateScore() {
    if (!Info) {
        Score = 0;
        return;
    }
    float score;
    // The first matching kind decides, so the order of these tests is a ranking: a boss that is
    // also an obstacle scores 4, not 1. A tower on its last stack gets 7 instead of 5.
    if (Info->IsBattleTower) score = Info->StackNum() == 1 ? ScoreRate_TowerLastStack : ScoreRate_Tower;
    else if (Info->IsLandscape) score = ScoreRate_Landscape;
    else if (Info->IsBoss) score = ScoreRate_Boss;
    else if (Info->PopInstead) score = ScoreRate_Lock;
    else if (Info->IsObstacle) score = ScoreRate_Obstacle;
    else if (Info->StickTouchPop) score = ScoreRate_Other;
    else score = 0;
    score = score + static_cast<float>(Redundent) * ScoreRate_Redundent;
    // Rows nearer the bottom have a larger V and gain half a point each. A landscape piece at V 6
    // with one piece taken on the way scores 3 - 5 + 3 = 1.
    score = score + static_cast<float>(Position.V) * ScoreRate_V;
    Score = score;
}

// ---------------------------------------------------------------- cells

Tessil::String StickHintCollection::GetTypeIdForStick(int32_t u, int32_t v) const {
    if (GetIsMarked(u, v)) return Tessil::String();
    TazenPiece* p = _board.LayerMain().GetPiece(u, v);
    if (!p || p->IsFloating() || !p->CanPutInStick()) return Tessil::String();
    return p->TypeId();
}

const Tessil::String* StickHintCollection::GetUnblockedButtomId(int32_t u, int32_t& v) const {
    v = -1;
    BoardLayer& main = _board.LayerMain();
    BoardLayer& up = _board.LayerUp();
    for (int32_t row = main.SizeV() - 1; row >= 0; --row) {
        TazenPiece* m = main.GetPiece(u, row);
        // Blocking is tested before the marks, so a cell already taken still closes the column if
        // its piece blocks. TakeSnapshot repeats these rules for the search, and the two must be
        // changed together.
        for (TazenPiece* p : {up.GetPiece(u, row), m})
            if (p && (p->IsBlockingStickUp() || p->StickTouchPop())) return nullptr;
        // As GetTypeIdForStick, without copying the key.
        if (GetIsMarked(u, row) || !m || m->IsFloating() || !m->CanPutInStick()) continue;
        const Tessil::String& key = m->TypeId();
        if (!key.IsNullOrEmpty()) {
            v = row;
            return &key;
        }
    }
    return nullptr;
}

// Stores pointers to the pieces' own keys, so the lists are good only while those pieces live and
// keep their type. Marks are left out because they change with every step; readers check them at
// the time of use.
void StickHintCollection::TakeSnapshot() {
    BoardLayer& main = _board.LayerMain();
    BoardLayer& up = _board.LayerUp();
    const int32_t sizeU = main.SizeU(), sizeV = main.SizeV();
    const auto& ability = CurrentMatch::Ability();
    const bool anywhere = ability && ability->Attack_StickPickUpAnywhere;

    _powerCells.clear();
    for (int32_t u = 0; u < sizeU; ++u)
        for (int32_t v = 0; v < sizeV; ++v) {
            TazenPiece* p = main.GetPiece(u, v);
            // Only the wrap is tested here, not the piece's own CanPutInStick(), which the column
            // list below uses. A cell can therefore be in both lists, and the mask stops it from
            // being taken twice.
            if (!p || !TazenHelper::CanPutInStick(p->WrapType)) continue;
            const bool rainbow = p->IsRainbow();
            const bool anyKind = anywhere || p->IsCompondDish() || p->IsFloating();
            if (!(rainbow || anyKind) || _board.GetIsLocked(p->U(), p->V())) continue;
            _powerCells.push_back({p->U(), p->V(), &p->TypeId(), rainbow, anyKind});
        }

    _columnCells.clear();
    // One entry more than there are columns, so that the last column has an end as well. Columns
    // holding 2, 0 and 3 cells give the starts 0, 2, 2, 5.
    _columnStart.assign(static_cast<std::size_t>(sizeU) + 1, 0);
    for (int32_t u = 0; u < sizeU; ++u) {
        _columnStart[static_cast<std::size_t>(u)] = static_cast<uint32_t>(_columnCells.size());
        for (int32_t row = sizeV - 1; row >= 0; --row) {
            TazenPiece* m = main.GetPiece(u, row);
            TazenPiece* above = up.GetPiece(u, row);
            if ((above && (above->IsBlockingStickUp() || above->StickTouchPop())) ||
                (m && (m->IsBlockingStickUp() || m->StickTouchPop())))
                break;
            // Such a cell is passed over without ending the column; only the blocking test above
            // does that.
            if (!m || m->IsFloating() || !m->CanPutInStick() || m->TypeId().IsNullOrEmpty()) continue;
            _columnCells.push_back({row, &m->TypeId()});
        }
    }
    _columnStart[static_cast<std::size_t>(sizeU)] = static_cast<uint32_t>(_columnCells.size());
}

// GetUnblockedButtomId over the snapshot: the marks are read as they are now.
const Tessil::String* StickHintCollection::UnblockedButtomIdOf(int32_t u, int32_t& v) const {
    v = -1;
    // Also covers a call before any snapshot, when `_columnStart` is empty. With 8 columns it has
    // 9 entries, so a `u` of 8 is refused.
    if (u < 0 || static_cast<std::size_t>(u) + 1 >= _columnStart.size()) return nullptr;
    const uint32_t end = _columnStart[static_cast<std::size_t>(u) + 1];
    for (uint32_t i = _columnStart[static_cast<std::size_t>(u)]; i < end; ++i) {
        const ColumnCell& c = _columnCells[i];
        // Skipping marked cells is what makes a climb work: once the lowest piece is taken and
        // marked, the same call answers with the next one up.
        if (GetIsMarked(u, c.V)) continue;
        v = c.V;
        return c.Key;
    }
    return nullptr;
}

namespace {
// Takes the board snapshot for the outermost search call and marks the search
// open until that call ends, however it ends.
class SearchScope {
public:
    template <class Take>
    SearchScope(bool& open, Take&& take) : _open(open), _outer(!open) {
        if (!_outer) return;
        take();
        // Set only after the snapshot succeeded. If `take` throws, the destructor of this
        // half-built object does not run, and the flag must still be false for the next search.
        _open = true;
    }
    SearchScope(const SearchScope&) = delete;
    SearchScope& operator=(const SearchScope&) = delete;
    ~SearchScope() {
        // A nested scope leaves the flag alone. Clearing it there would make the next step take a
        // new snapshot in the middle of the search, while the caller still holds keys from the old
        // one.
        if (_outer) _open = false;
    }

private:
    bool& _open;
    bool _outer;
};
}  // namespace

std::vector<StickHintCollection::TouchableResult> StickHintCollection::GetTouchablePiece(int32_t u,
                                                                                        int32_t redundent) const {
    std::vector<TouchableResult> out;
    TazenStick* stick = _board.StickMain();
    const int32_t restSpace = stick ? stick->RestSpace() : 0;
    // The smaller of the two limits, so the walk never takes more pieces than the stick has room
    // for; without a stick it takes none.
    int32_t allowance = redundent < restSpace ? redundent : restSpace;
    int32_t taken = 0;
    BoardLayer& main = _board.LayerMain();
    // What a main or down piece does to the walk: true to go on upwards.
    auto lower = [&](TazenPiece* p) {
        if (p->StickTouchPop()) {
            out.push_back({p, taken});
            return false;
        }
        // Listed like the piece above, but the walk goes on past it, so one column can give
        // several results.
        if (p->StickTouchPopExactly()) {
            out.push_back({p, taken});
            return true;
        }
        return !(p->Info()->CanPutInStick || p->IsBlockingStickUp());
    };
    for (int32_t row = main.SizeV() - 1; row >= 0; --row) {
        TazenPiece* m = main.GetPiece(u, row);
        // With an allowance of 1, a food piece below a touch-popping one is taken and the upper
        // piece is listed with 1. With 0, the food piece reaches `lower`, which stops the walk
        // there unless it pops on touch itself.
        if (allowance > 0 && m && m->CanPutInStick() && !_board.GetIsLocked(u, row)) {
            --allowance;
            ++taken;
            continue;
        }
        if (TazenPiece* up = _board.LayerUp().GetPiece(u, row)) {
            if (up->StickTouchPop()) out.push_back({up, taken});
            else if (up->Info()->IsBlockingStickUp) break;
            continue;
        }
        if (m) {
            if (!lower(m)) break;
            continue;
        }
        // The down layer counts only where both the up and the main layer are empty.
        if (TazenPiece* down = _board.LayerDown().GetPiece(u, row))
            if (!lower(down)) break;
    }
    return out;
}

// ---------------------------------------------------------------- the search

bool StickHintCollection::CalculateStickOneStep(StickFoodHint& hint, const std::shared_ptr<Infos::PieceInfo>& foodType,
                                                bool powerPiece) {
    // Tries to make one run of a single kind from the matching pieces at the stick's top plus free
    // board cells. The hint changes only when the run reaches three; otherwise the marks are taken
    // back and the hint stays as it was.
    if (!foodType) return false;
    const Tessil::String& kind = foodType->Key;
    SearchScope search(_inSearch, [this] { TakeSnapshot(); });
    const int32_t inRow = hint.GetPieceCountInARowFromTop(kind, -1);
    int32_t rest = hint.RestCount();
    // Gives up early when even filling every free place falls short: one matching piece and one
    // free place make 2. A full stick fails too, whatever it holds.
    if (rest == 0 || inRow + rest < 3) return false;

    int32_t added = 0;
    int32_t run = inRow;
    std::vector<HintPosition>& positions = _stepPositions;
    positions.clear();
    auto take = [&](int32_t u, int32_t v, bool click) {
        positions.push_back({u, v, click});
        // Marked at once, because the column lookup below would otherwise return the same cell for
        // ever.
        MarkPosition(u, v, true);
        --rest;
        ++added;
        ++run;
    };

    if (rest > 0 && powerPiece) {
        // Every main cell, U outer and V inner, as a search of the whole
        // board lists them. Taking a cell marks only that cell, so testing
        // each cell as it comes takes the same cells as listing them first.
        for (std::size_t i = 0; i < _powerCells.size() && rest > 0; ++i) {
            const PowerCell& c = _powerCells[i];
            if (GetIsMarked(c.U, c.V)) continue;
            if (c.Rainbow || (c.AnyKind && *c.Key == kind)) take(c.U, c.V, true);
        }
    }

    const auto& rules = Rules();
    const int32_t sizeU = _board.LayerMain().SizeU();
    for (int32_t u = 0; u < sizeU && rest > 0;) {
        int32_t v = -1;
        const Tessil::String* key = UnblockedButtomIdOf(u, v);
        // Rainbow and donut pieces fit any kind. As above, the empty checks keep an unset piece
        // from matching.
        const bool fits = key && (*key == kind || (!rules.RainbowPiece.IsNullOrEmpty() && *key == rules.RainbowPiece) ||
                                  (!rules.DonutPiece.IsNullOrEmpty() && *key == rules.DonutPiece));
        if (fits) take(u, v, false);  // the same column again: its next piece up
        else ++u;
    }

    if (run >= 3) {
        hint.Positions.insert(hint.Positions.end(), positions.begin(), positions.end());
        // Rainbow and donut pieces go into the mock under the searched kind, so later counts see
        // them as that kind.
        for (int32_t i = 0; i < added; ++i) hint.MockStickPieces.push_back(kind);
        // With 1 matching piece on the stick and 3 taken, `run` is 4: PopCount and PieceSkip grow
        // by 4, RelievePieceCount by 1.
        hint.PopCount += run;
        hint.PieceSkip += run;
        hint.RelievePieceCount += inRow;
        if (run > hint.MaxMatchCount) hint.MaxMatchCount = run;
        if (TazenPetList* mine = _board.MyPetList())
            hint.EnergyForMe += run * mine->GetEnergyMatchedPetCount(foodType.get());
        if (TazenPetList* theirs = _board.DefenderPetList())
            hint.EnergyForDefender += run * theirs->GetEnergyMatchedPetCount(foodType.get());
        return true;
    }
    // Frees only the cells of this failed try. Marks from earlier steps, and from a redundant
    // piece taken first, have to stay.
    for (const HintPosition& p : positions) MarkPosition(p.U, p.V, false);
    return false;
}

void StickHintCollection::CalculateStickEntry(StickFoodHint& hint, const std::shared_ptr<Infos::PieceInfo>& foodType,
                                              bool powerPiece) {
    SearchScope search(_inSearch, [this] { TakeSnapshot(); });
    // The first run must be of the requested kind; only the runs after it may be of another.
    if (!CalculateStickOneStep(hint, foodType, powerPiece)) return;
    while (hint.RestCount() >= 3) {
        Tessil::Helpers::RandomHelper::Shuffle(_foodTypesTemp, _board.PlatformRandom());
        const Tessil::String next = hint.GetPieceTypeIdFromTop(-1);
        // The kind now at the top is tried first, and the rest follow in shuffled order. The first
        // kind that makes a run wins the step.
        if (!next.IsNullOrEmpty()) MoveToFront(_foodTypesTemp, next);
        bool found = false;
        for (const auto& kind : _foodTypesTemp) {
            if (CalculateStickOneStep(hint, kind, powerPiece)) {
                found = true;
                break;
            }
        }
        if (!found) return;
    }
}

void StickHintCollection::CalculateFood(bool powerPiece) {
    // Comes before the early returns, so a replay or a missing stick leaves no stale hints behind.
    Clear();
    if (_board.IsReplaying()) return;
    TazenStick* stick = _board.StickMain();
    if (!stick) return;
    if (auto top = stick->GetPieceRefAt(0)) MoveToFront(_foodTypes, stick->GetPieceTypeIdAt(0));
    // Opened here so that every kind tried below reads one snapshot instead of walking the board
    // again.
    SearchScope search(_inSearch, [this] { TakeSnapshot(); });

    std::vector<Tessil::String> stickKeys;
    for (int32_t i = 0; i < stick->PieceCount(); ++i) stickKeys.push_back(stick->GetPieceTypeIdAt(i));
    auto byScore = [](const StickFoodHint& a, const StickFoodHint& b) { return a.Score > b.Score; };
    auto tryHint = [&](StickFoodHint hint, const std::shared_ptr<Infos::PieceInfo>& kind) {
        CalculateStickEntry(hint, kind, powerPiece);
        if (hint.PopCount > 0) {
            hint.CalculateScoreAndShrink();
            FoodHints.push_back(std::move(hint));
        }
    };

    const auto kinds = _foodTypes;
    for (const auto& kind : kinds) {
        // Each kind plans from an untouched board; a successful plan before it has left its cells
        // marked.
        ClearMask();
        StickFoodHint hint;
        hint.MockStickPieces = stickKeys;
        hint.StickSize = stick->StickSize;
        hint.OriginPieceCount = hint.Count();
        tryHint(std::move(hint), kind);
    }
    if (!FoodHints.empty()) {
        std::sort(FoodHints.begin(), FoodHints.end(), byScore);
        return;
    }
    if (stick->RestSpace() < 1) return;

    // No run from the stick as it is: take one piece that joins none first.
    const int32_t sizeU = _board.LayerMain().SizeU();
    for (int32_t u = 0; u < sizeU; ++u) {
        ClearMask();
        int32_t v = -1;
        const Tessil::String* key = UnblockedButtomIdOf(u, v);
        // `key` points into a piece and stays usable through the inner loop because the open
        // search takes no new snapshot.
        if (!key || _board.GetClickInteractionPiece(u, v)) continue;
        for (const auto& kind : kinds) {
            ClearMask();
            MarkPosition(u, v, true);
            StickFoodHint hint;
            // The extra piece goes in front, as the new top of the stick. RedundantCount then
            // costs the plan 5 points.
            hint.MockStickPieces.push_back(*key);
            hint.MockStickPieces.insert(hint.MockStickPieces.end(), stickKeys.begin(), stickKeys.end());
            hint.Positions.push_back({u, v, false});
            hint.StickSize = stick->StickSize;
            hint.OriginPieceCount = hint.Count();
            hint.RedundantCount = 1;
            tryHint(std::move(hint), kind);
        }
    }
    if (!FoodHints.empty()) std::sort(FoodHints.begin(), FoodHints.end(), byScore);
}

void StickHintCollection::CalculateTouch(int32_t redundent) {
    TouchHints.clear();
    TazenStick* stick = _board.StickMain();
    if (_board.IsReplaying() || !stick || stick->IsFull()) return;
    const int32_t sizeU = _board.LayerMain().SizeU();
    for (int32_t u = 0; u < sizeU; ++u) {
        for (const TouchableResult& r : GetTouchablePiece(u, redundent)) {
            // The touch needs a free place left over: with room for 2, a piece behind 2 others is
            // dropped. Counts never fall on the way up a column, so the rest can be skipped.
            if (r.Redundent >= stick->RestSpace()) break;
            StickTouchHint hint;
            hint.Info = r.Piece->Info();
            hint.Position = Int2{r.Piece->U(), r.Piece->V()};
            hint.Redundent = r.Redundent;
            hint.CalculateScore();
            TouchHints.push_back(std::move(hint));
        }
    }
    if (TouchHints.empty()) return;
    // Shuffled before sorting so that hints with equal scores do not keep favouring the same
    // columns.
    Tessil::Helpers::RandomHelper::Shuffle(TouchHints, _board.PlatformRandom());
    std::sort(TouchHints.begin(), TouchHints.end(),
              [](const StickTouchHint& a, const StickTouchHint& b) { return a.Score > b.Score; });
}

bool StickHintCollection::ShowHints(TazenBoard& board) {
    if (board.Gates().IsSkillPanelOpened()) return false;
    const StickFoodHint* best = GetBestFoodHint();
    if (!best) return false;
    TazenStick* stick = board.StickMain();
    if (stick && stick->StepPiercedCount() >= 1) return false;
    float delay = 0.0f;
    for (const HintPosition& p : best->Positions) {
        if (TazenPiece* piece = board.LayerMain().GetPiece(p.U, p.V))
            if (auto view = piece->PieceView()) view->ShowFocusShort(delay);
        // Grows even when a cell has no piece or view, so each position keeps its own time: 0,
        // 0.2, 0.4 and so on.
        delay = delay + 0.2f;
    }
    return true;
}

}  // namespace Varnik::Game
