/*
 * Keeps one layer's pieces as raw pointers in a flat array and offers everything else as reads or
 * moves over that array. PickPiece and SetPiece are the basic steps on which the falls, rotations
 * and shuffle are built. A refill goes in small passes: NeedFillRow tells whether there is work,
 * and FillRow does one pass and answers true once it has settled. Direction moves and rotations
 * read a snapshot of the map while writing the live one, and collect the pieces they push aside
 * until the end. Several scratch lists are members, so operations that share one must not be
 * nested.
 */
#pragma once
// One 8 x 8 grid of the board: which piece stands in which cell, the
// operations that put pieces in and take them out, the fills from a level's
// map code or at random, the one-cell questions and the scans. The layer
// keeps each piece's record of its cell in step with the map.
//
// Scans run column by column (U outer, V inner) unless a member says
// otherwise; fills and clears run row by row. The lazy sequences read the
// live map as they advance and allocate nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "config/InfoEnums.h"
#include "config/PieceInfo.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/base/String.h"
#include "game/board/Int2.h"
#include "game/board/contracts/ViewTypes.h"

namespace Varnik::Game {

// A forward declaration suffices to name the result of CalculateMatches. Code that lets the
// returned unique_ptr go out of scope needs the complete type, because deleting requires it.
class PieceMatchCollection;

using Infos::BoardFillOption;
using Infos::DishBlockMode;
using Infos::RotationModes;
using Infos::SpawnLibraryType;
using Infos::SpecialPieceType;

// The side of cell (U, V) on which a border lies.
struct BorderInfo {
    int32_t U = 0;
    int32_t V = 0;
    DirectionType Direction = DirectionType::None;
    // Two borders are equal only if the cell and the side both agree. The same physical edge seen
    // from the two cells that share it therefore gives two different values.
    friend bool operator==(const BorderInfo&, const BorderInfo&) = default;
};

class BoardLayer {
public:
    // This fixes the capacity of the map and its snapshot at 64 slots. The sizes must stay within
    // it, since Index does no range check of its own.
    static constexpr int32_t MaxSize = 8;

    // Map codes.
    static constexpr const char* Code_Empty = "E";
    static constexpr const char* Code_Void = "Void";
    static constexpr const char* Code_1 = "Num1";
    static constexpr const char* Code_2 = "Num2";
    static constexpr const char* Code_3 = "Num3";
    static constexpr const char* Code_4 = "Num4";
    static constexpr const char* Code_5 = "Num5";
    static constexpr const char* Code_6 = "Num6";
    static constexpr const char* Code_7 = "Num7";
    static constexpr const char* Code_8 = "Num8";
    // How many random passes a fill makes at most.
    static constexpr int32_t RandomFillPasses = 10;

    // Sizes are clipped to 1 ... 8.
    BoardLayer(IBoardParts& board, LayerId id, int32_t sizeU, int32_t sizeV, int32_t sizeVAll);
    // Not copyable: a copy would hold the same piece pointers in a second map, while a piece's
    // record of its cell can agree with just one place.
    BoardLayer(const BoardLayer&) = delete;
    BoardLayer& operator=(const BoardLayer&) = delete;

    float CellWidth = 1.0f;
    float CellHeight = 1.0f;
    float CellDepth = 0.3f;
    float OffsetX = 0.0f;
    float OffsetY = 0.0f;
    float PieceZ = -10.0f;
    float MoveDownDuration = 0.5f;
    // Selects the branch in both NeedFillRow and FillRow. A new option needs a case in both,
    // otherwise the first answers false and the second true, which means nothing to fill.
    BoardFillOption FillOption = BoardFillOption::PushDown;

    LayerId Id() const noexcept { return _id; }
    int32_t SizeU() const noexcept { return _sizeU; }
    int32_t SizeV() const noexcept { return _sizeV; }
    int32_t SizeVAll() const noexcept { return _sizeVAll; }
    IBoardParts& Board() const noexcept { return _board; }

    // ---- cells and pieces
    TazenPiece* GetPiece(int32_t u, int32_t v) const noexcept {
        // An off-layer cell reads like an empty one, so neighbour code may ask for column -1 or
        // row -1 without a check of its own. The row limit here is SizeVAll, whereas IsInBoardV
        // uses SizeV, so use IsInBoardUV to decide whether a cell is a legal target.
        return u >= 0 && u < _sizeU && v >= 0 && v < _sizeVAll ? _map[Index(u, v)] : nullptr;
    }
    void SetPiece(int32_t u, int32_t v, TazenPiece* piece, bool tween = false, Ease ease = Ease::OutBack,
                  float duration = 0.0f, float delay = 0.0f, bool curved = false, Callback onComplete = {});
    // Hands the piece back to the caller. One that is neither placed again nor destroyed stays off
    // the board, which is why the snapshot moves keep a list of the pieces they lift out.
    TazenPiece* PickPiece(int32_t u, int32_t v);
    void DestroyPiece(int32_t u, int32_t v);
    void SwapPiece(int32_t uFrom, int32_t vFrom, int32_t uTo, int32_t vTo, Ease ease, float duration);
    TazenPiece* CreatePiece(int32_t u, int32_t v, const Tessil::String& typeId, bool tween);
    TazenPiece* CreateRandomPiece(int32_t u, int32_t v, bool tween, bool mustFood, SpawnLibraryType type,
                                  const Tessil::String& except);
    // Row by row.
    void Clear();
    void ClearByTypeId(const Tessil::String& typeId);
    void SetParent(TazenPiece* piece);
    void SetPiecePushForce(int32_t u, int32_t v, float offsetX, float offsetY, float duration);
    void SetPiecePushForceSibling4(int32_t u, int32_t v, float offset, float duration);

    // ---- scene coordinates
    float GetX(int32_t u) const noexcept { return static_cast<float>(u) * CellWidth; }
    // Rows are counted downwards while scene y grows upwards, hence the minus sign. With a cell
    // height of 1, row 3 has its edge at y = -3 and its middle at -3.5.
    float GetY(int32_t v) const noexcept { return -(static_cast<float>(v) * CellHeight); }
    float GetMidX(int32_t u) const noexcept { return (static_cast<float>(u) + 0.5f) * CellWidth; }
    float GetMidY(int32_t v) const noexcept { return (-static_cast<float>(v) - 0.5f) * CellHeight; }
    // Depth changes with the row, so pieces in neighbouring rows have distinct z values. With the
    // default numbers row 0 is at -10 and row 7 at -10 - 7 * 0.3 = -12.1.
    float GetPieceZ(int32_t v) const noexcept { return PieceZ - static_cast<float>(v) * CellDepth; }
    Vector3 GetPiecePosition(int32_t u, int32_t v) const noexcept { return {GetX(u), GetY(v), GetPieceZ(v)}; }
    int32_t GetU(float x) const noexcept;
    int32_t GetV(float y) const noexcept;
    float GetSnapX(float x) const noexcept { return static_cast<float>(GetU(x)) * CellWidth; }
    // Goes from scene to row and back to scene, so the result lies on a row edge and not in the
    // middle of a cell. It does not test whether the row is on the board.
    float GetSnapY(float y) const noexcept { return -static_cast<float>(GetV(y)) * CellHeight; }
    bool IsInBoardU(int32_t u) const noexcept { return u >= 0 && u < _sizeU; }
    // Checks against SizeV and not SizeVAll, so this is the same row range that the refill and the
    // moves walk.
    bool IsInBoardV(int32_t v) const noexcept { return v >= 0 && v < _sizeV; }
    bool IsInBoardUV(int32_t u, int32_t v) const noexcept { return IsInBoardU(u) && IsInBoardV(v); }
    bool IsInBoardX(float x) const noexcept { return IsInBoardU(GetU(x)); }
    bool IsInBoardY(float y) const noexcept { return IsInBoardV(GetV(y)); }
    bool IsInBoardXY(float x, float y) const noexcept { return IsInBoardX(x) && IsInBoardY(y); }

    // ---- filling
    void FillMapCode(const Tessil::String& str, bool fillRandom, bool mustNormal, const Tessil::String& except);
    void FillRandomAll(bool mustFood, bool fake);
    void FillRandom(bool mustFood);
    void FillRandom(const Tessil::String& str, bool mustFood);
    void FillAll(const std::shared_ptr<Infos::PieceInfo>& pieceInfo);

    // ---- one-cell questions (an empty or off-layer cell answers the empty value)
    bool GetBlockPiece(int32_t u, int32_t v) const;
    Tessil::String GetPieceKey(int32_t u, int32_t v) const;
    Tessil::String GetPieceTypeId(int32_t u, int32_t v) const { return GetPieceKey(u, v); }
    bool GetIsOutSide(int32_t u, int32_t v) const;
    bool GetIsBottom(int32_t u, int32_t v) const;
    bool GetIsSpawnPoint(int32_t u, int32_t v) const;
    bool GetIsDirectionChain(int32_t u, int32_t v) const;
    bool GetIsDirectionSlider(int32_t u, int32_t v) const;
    bool GetIsArea(int32_t u, int32_t v) const;
    bool GetIsInAttackArea(int32_t u, int32_t v) const;
    bool GetIsInDefendArea(int32_t u, int32_t v) const;
    bool GetIsDefenseEditArea(int32_t u, int32_t v) const;
    bool GetIsAreaClosed(int32_t u, int32_t v) const;
    bool GetIsInOrBesideAttackArea(int32_t u, int32_t v) const;
    bool GetIsInOrNearAttackArea(int32_t u, int32_t v) const;
    bool GetIsBesideAttackArea(int32_t u, int32_t v) const;
    bool GetIsBesideDefendArea(int32_t u, int32_t v) const;
    bool GetCanPutInStick(int32_t u, int32_t v) const;
    bool GetCanMove(int32_t u, int32_t v) const;
    bool GetBlockStickUp(int32_t u, int32_t v) const;
    bool GetBlockBlast(int32_t u, int32_t v) const;
    bool GetIsHolding(int32_t u, int32_t v) const;
    bool GetIsLocked(int32_t u, int32_t v) const;
    bool GetIsLockedPoppable(int32_t u, int32_t v) const;
    bool GetIsLockedDeadly(int32_t u, int32_t v) const;
    bool GetIsWrapped(int32_t u, int32_t v) const;
    DishBlockMode GetBlockBlastMode(int32_t u, int32_t v) const;
    SpecialPieceType GetSpecialPieceType(int32_t u, int32_t v) const;
    SpawnLibraryType GetSpawnLibrary(int32_t u, int32_t v) const;
    SpawnLibraryType GetCreationLibrary(int32_t u, int32_t v) const { return GetSpawnLibrary(u, v); }
    bool GetIsFood(int32_t u, int32_t v) const;
    bool GetIsFood(int32_t u, int32_t v, bool withDish) const;
    bool GetIsEnergyPiece(int32_t u, int32_t v) const;
    bool GetIsObstacle(int32_t u, int32_t v) const;
    bool GetIsAnyObstacle(int32_t u, int32_t v) const;
    bool GetIsGarbage(int32_t u, int32_t v, bool canNotReplace) const;
    bool GetIsBoss(int32_t u, int32_t v, bool canNotReplace) const;
    bool GetIsAttackerPiece(int32_t u, int32_t v) const;
    bool GetIsDefenderPiece(int32_t u, int32_t v) const;
    bool GetIsAttackerBomb(int32_t u, int32_t v) const;
    bool GetIsDefenderBomb(int32_t u, int32_t v) const;
    bool GetIsLandscape(int32_t u, int32_t v) const;
    bool GetIsBattleTower(int32_t u, int32_t v) const;
    bool GetCanAttack(int32_t u, int32_t v) const;
    bool GetCanCounterAttack(int32_t u, int32_t v) const;
    int32_t GetPieceAttackValue(int32_t u, int32_t v) const;
    bool GetAgainstCloseArea(int32_t u, int32_t v) const;
    int32_t GetTotalStackCount(int32_t u, int32_t v) const;
    DirectionType GetPieceDirection(int32_t u, int32_t v) const;

    // ---- neighbours: four as left, right, up, down; eight clockwise from up
    bool GetIsBesidePiece(int32_t u, int32_t v, const Tessil::String& typeId) const;
    bool GetIsNearPiece(int32_t u, int32_t v, const Tessil::String& typeId) const;
    bool GetIsBesideEmpty(int32_t u, int32_t v) const;
    TazenPiece* GetRandomNeignbor(int32_t u, int32_t v);
    std::optional<Int2> GetRandomEmptyNeignbor(int32_t u, int32_t v);
    std::vector<Int2> GetEmptyNeignbors(int32_t u, int32_t v) const;
    std::vector<TazenPiece*> GetNeignbors(int32_t u, int32_t v,
                                          const std::function<bool(TazenPiece&)>& condition) const;

    // ---- lazy sequences over the live map, column by column
    template <class Yield>
    class Sequence;
    struct PieceIf;
    struct CellIf;
    struct CellTypeIs;
    struct CellTypeIsNot;
    class BorderSequence;

    // The condition must not be empty: PieceIf calls it without a test, and an empty std::function
    // throws std::bad_function_call at the first piece found.
    Sequence<PieceIf> FindPieces(std::function<bool(TazenPiece&)> condition) const;
    // An empty condition yields every cell.
    Sequence<CellIf> FindPositions(std::function<bool(Int2)> condition = {}) const;
    Sequence<CellTypeIs> FindPositionsByTypeId(const Tessil::String& typeId) const;
    Sequence<CellTypeIsNot> FindPositionsByTypeIdExcept(const Tessil::String& typeId) const;
    // Row by row; up to four borders per cell, left, right, up, down.
    BorderSequence FindBorders(const Tessil::String& typeId) const;

    // ---- arrays and picks
    std::vector<TazenPiece*> FindPiecesToArray(const std::function<bool(TazenPiece&)>& condition);
    // Uses the same scratch cell list that Sequence::begin looks at, so a cell scan whose check is
    // on cannot be started while that list is filled.
    std::vector<Int2> FindEmptyPositions();
    std::vector<TazenPiece*> FindConnectedPieces(int32_t u, int32_t v);
    TazenPiece* GetRandomPiece(SpecialPieceType type, int32_t tryCount);
    TazenPiece* GetRandomPieceTry(const std::function<bool(TazenPiece&)>& condition, int32_t tryCount);
    TazenPiece* GetRandomPiece(const std::function<bool(TazenPiece&)>& condition);
    std::unique_ptr<PieceMatchCollection> CalculateMatches();

    // ---- refill, gravity and movement
    bool NeedFillRow();
    // True means that the pass left nothing more to do, false that another call is needed. One
    // call moves pieces by about a cell, so the caller repeats it to let the board come to rest.
    bool FillRow();
    bool FillRow_MoveDown();
    bool FillRow_FillAll();
    bool FillRow_SlideDown(bool straight);
    bool FillRow_Wind();
    void RemoveButtomPieces();
    void RemoveBottomPiece(TazenPiece* piece);
    void FillOneRow();
    void MoveDown();
    // The implementation leaves the last parameter unnamed, so its value has no effect on the
    // answer.
    bool CanSlideDown(int32_t u, int32_t v, bool mustTopPiece);
    bool IsRowEmpty(int32_t v) const;
    int32_t GetBottomEmptyRowCount() const;
    int32_t GetBottomEmptyCount(int32_t u) const;
    int32_t GetRowIndexOfEmpty(int32_t u, bool exceptHolding) const;
    bool BoardContainsEmpty(bool exceptHolding) const;
    void DoPiecesAction(const std::function<void(TazenPiece&)>& action);
    void ClearEmptyPositionFromMainLayer();
    // Must precede a run of UnsafeMovePiece calls that takes its pieces from the snapshot, and
    // ClearMapCache must follow. DoDirectionMove and DoRotation are built on this pairing.
    void CreateMapCache();
    void ClearMapCache();
    // Does not destroy the piece it finds in the target but appends it to _displaced. A caller has
    // to finish with DestroyDisplaced, or such pieces remain off the board.
    void UnsafeMovePiece(TazenPiece* piece, int32_t u, int32_t v, Ease ease, float duration);
    void DoDirectionMove(bool autoFill, const std::function<void(TazenPiece*)>& outOfBoundAction);
    void DoRotation(RotationModes rotation);
    void Shuffle(Ease ease, float duration, float delay, bool curved);
    void ScaleToZero(float duration);
    void DelayEnterEffect(float delay, const std::function<bool(TazenPiece&)>& condition);
    void FakePieceMove(TazenPiece* piece, float x, float y);

private:
    // Row-major with the layer's own width as the stride: in a layer 8 wide, cell (3, 2) is slot 2
    // * 8 + 3 = 19. The caller has to check the range first, as a column beyond the width would
    // land silently in another row.
    std::size_t Index(int32_t u, int32_t v) const noexcept { return static_cast<std::size_t>(v * _sizeU + u); }
    // One pass of the random fill; `code` (may be none) marks "Void" cells to skip.
    void RandomPass(bool mustFood, const std::vector<Tessil::String>* code, bool fake);
    void RandomFill(bool mustFood, const std::vector<Tessil::String>* code, bool fake);
    // The 8-neighbour pieces in clockwise order into `out`; their count.
    int32_t NeighbourPieces(int32_t u, int32_t v, std::array<TazenPiece*, 8>& out) const;
    int32_t EmptyNeighbourCells(int32_t u, int32_t v, std::array<Int2, 8>& out) const;
    const Tessil::String& AttackAreaKey() const;
    // Where a rotation takes the piece of (u, v).
    Int2 RotatedCell(RotationModes rotation, int32_t u, int32_t v) const noexcept;
    // Destroys the pieces a snapshot move took out of their cells and did not
    // place again, except those handed to an out-of-bound action.
    void DestroyDisplaced(const std::vector<TazenPiece*>& handedOut);

    // Held by reference, so the board has to outlive the layer.
    IBoardParts& _board;
    LayerId _id;
    int32_t _sizeU, _sizeV, _sizeVAll;
    // A null entry is an empty cell. Write it together with the piece's own record of its cell, or
    // the two drift apart.
    std::array<TazenPiece*, MaxSize * MaxSize> _map{};
    // Filled from _map at the start of a snapshot move and reset to null at its end, so that no
    // pointer to a piece destroyed later is left behind.
    std::array<TazenPiece*, MaxSize * MaxSize> _pieceMapCache{};
    // Scratch list of DoPiecesAction. A non-empty list marks a walk in progress, so anything that
    // fills it has to empty it again on every way out, exceptions included.
    std::vector<TazenPiece*> _caches;
    std::unordered_set<TazenPiece*> _hashCaches;
    std::vector<Int2> _int2Caches;
    // Kept between calls on purpose of the alternation: the side a diagonal fall tries first
    // depends on how many cells earlier passes examined. Resetting it would change where pieces
    // go.
    bool _slideSideFlag = false;
    // Pieces lifted out of a target cell during the current snapshot move. Some are placed again
    // when their own turn comes; DestroyDisplaced deals with the rest.
    std::vector<TazenPiece*> _displaced;
};

// ---------------------------------------------------------------- lazy sequences

// The tests a sequence applies to each cell (column by column).
struct BoardLayer::PieceIf {
    using Value = TazenPiece*;
    std::function<bool(TazenPiece&)> Condition;
    bool Test(const BoardLayer& l, int32_t u, int32_t v) const {
        TazenPiece* p = l.GetPiece(u, v);
        // The null test has to come first, since the condition receives a reference.
        return p && Condition(*p);
    }
    Value Get(const BoardLayer& l, int32_t u, int32_t v) const { return l.GetPiece(u, v); }
};
struct BoardLayer::CellIf {
    using Value = Int2;
    std::function<bool(Int2)> Condition;
    bool Test(const BoardLayer&, int32_t u, int32_t v) const { return !Condition || Condition(Int2(u, v)); }
    Value Get(const BoardLayer&, int32_t u, int32_t v) const { return {u, v}; }
};
struct BoardLayer::CellTypeIs {
    using Value = Int2;
    Tessil::String TypeId;
    bool Test(const BoardLayer& l, int32_t u, int32_t v) const;
    Value Get(const BoardLayer&, int32_t u, int32_t v) const { return {u, v}; }
};
struct BoardLayer::CellTypeIsNot {
    using Value = Int2;
    Tessil::String TypeId;
    // Built on CellTypeIs so that the two tests stay exact opposites; a change to how a cell is
    // matched then reaches both.
    bool Test(const BoardLayer& l, int32_t u, int32_t v) const { return !CellTypeIs{TypeId}.Test(l, u, v); }
    Value Get(const BoardLayer&, int32_t u, int32_t v) const { return {u, v}; }
};

// Yield supplies the value type, the Test that selects a cell and the Get that turns it into a
// value. The sequence points to the layer and its iterators point to the sequence, so each must
// outlive what refers to it. The test object itself is held by value.
template <class Yield>
class BoardLayer::Sequence {
public:
    class iterator {
    public:
        using value_type = typename Yield::Value;
        using difference_type = std::ptrdiff_t;
        // Has no sequence behind it. It may be assigned to or compared, but advancing or
        // dereferencing it would go through a null pointer.
        iterator() = default;
        // Settling at once puts a new iterator on the first cell that passes, so creating one can
        // already run the condition. For the end index the loop stops before any test.
        iterator(const Sequence* seq, int32_t index) : _seq(seq), _index(index) { Settle(); }
        value_type operator*() const {
            // The index is column-major, unlike Index: with 8 rows, 19 is column 2, row 3. The map
            // is read again here, so if the piece was taken out after the iterator settled, a
            // piece sequence yields null.
            return _seq->_yield.Get(*_seq->_layer, _index / _seq->_layer->SizeV(), _index % _seq->_layer->SizeV());
        }
        iterator& operator++() {
            ++_index;
            Settle();
            return *this;
        }
        // Returns nothing, which C++20 permits for an input iterator. Algorithms that need the old
        // position cannot be used with it.
        void operator++(int) { ++*this; }
        // Compares positions only, so iterators are comparable in a meaningful way only within one
        // sequence.
        friend bool operator==(const iterator& a, const iterator& b) noexcept { return a._index == b._index; }

    private:
        // Moves on to the next cell that passes; reads the map as it is now.
        void Settle() {
            // The sizes are read on each move, and the range check stands before the test, so no
            // cell past the last is handed to the condition.
            const int32_t sv = _seq->_layer->SizeV();
            const int32_t end = _seq->_layer->SizeU() * sv;
            while (_index < end && !_seq->_yield.Test(*_seq->_layer, _index / sv, _index % sv)) ++_index;
        }
        const Sequence* _seq = nullptr;
        int32_t _index = 0;
    };

    Sequence(const BoardLayer& layer, Yield yield, bool checkCells)
        : _layer(&layer), _yield(std::move(yield)), _checkCells(checkCells) {}
    // Starts afresh from the first cell each time.
    iterator begin() const;
    iterator end() const { return iterator(this, _layer->SizeU() * _layer->SizeV()); }
    // The whole sequence as an array.
    std::vector<typename Yield::Value> ToVector() const {
        // Collects the results before the caller acts on them. Use it when the loop body changes
        // the layer, because a lazy walk would see those changes.
        std::vector<typename Yield::Value> out;
        for (auto x : *this) out.push_back(x);
        return out;
    }

private:
    const BoardLayer* _layer;
    Yield _yield;
    bool _checkCells;
};

// Visits four steps for each cell, one per side, and stops at those that Settle accepts. It keeps
// its own copy of the type id but just a pointer to the layer.
class BoardLayer::BorderSequence {
public:
    class iterator {
    public:
        using value_type = BorderInfo;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        iterator(const BorderSequence* seq, int32_t step) : _seq(seq), _step(step) { Settle(); }
        BorderInfo operator*() const;
        iterator& operator++() {
            ++_step;
            Settle();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const iterator& a, const iterator& b) noexcept { return a._step == b._step; }

    private:
        void Settle();
        const BorderSequence* _seq = nullptr;
        // Step 37, for example, is cell 9 and side 1, and cell 9 of a layer 8 wide is column 1,
        // row 1.
        int32_t _step = 0;  // cell index (row by row) times 4 plus the side
    };

    BorderSequence(const BoardLayer& layer, Tessil::String typeId) : _layer(&layer), _typeId(std::move(typeId)) {}
    iterator begin() const { return iterator(this, 0); }
    // One past the last side of the last cell, which is 256 for an 8 x 8 layer.
    iterator end() const { return iterator(this, _layer->SizeU() * _layer->SizeV() * 4); }

private:
    const BoardLayer* _layer;
    Tessil::String _typeId;
};

// The scratch list is checked when a walk starts, not when the sequence is made, so a sequence may
// be created early and still be refused here. The check applies to sequences built with checkCells
// set.
template <class Yield>
typename BoardLayer::Sequence<Yield>::iterator BoardLayer::Sequence<Yield>::begin() const {
    // The cell scans share the layer's scratch cell list with FindEmptyPositions.
    if (_checkCells && !_layer->_int2Caches.empty()) throw Tessil::InvalidOperationException(std::string());
    return iterator(this, 0);
}

}  // namespace Varnik::Game
