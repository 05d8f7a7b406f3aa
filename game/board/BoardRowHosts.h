/*
 * Defines two final adapters, each of which implements one row interface on top of a board. A row
 * calls its interface, the adapter turns the call to the board or to something reached through it,
 * and any answer returns the same way. Neither adapter holds state beyond its board reference.
 */
#pragma once
// The board as the pet and buff rows see it: two small adapters that forward
// the rows' calls to the board, its view and the world outside.
#include "game/board/TazenBoard.h"
#include "game/skills/TazenBuffList.h"
#include "game/skills/TazenPetList.h"

namespace Varnik::Game {

// Being nested in TazenBoard, it may use the board's private members, while the row sees only
// IPetRowHost.
class TazenBoard::PetRowHostAdapter final : public IPetRowHost {
public:
    explicit PetRowHostAdapter(TazenBoard& board) noexcept : _board(board) {}
    IBoardEnvironment& Environment() override;
    Model::LevelStats& StatsLevel() override;
    Model::LevelStats& StatsRound() override;
    void CalculateAbility() override;
    bool ContainsDamagableBuff(PlayerSides side) override;
    TazenBuffList* GetBuffList(PlayerSides side) override;
    void ShowMyPetSkillPanel(int32_t index) override;
    void ShowDefenderSkillPanel(int32_t index) override;
    void ResetMyStickAttackTwiceFlag() override;
    void ShowBigNotice(std::string_view clientTextKey) override;

private:
    // Not owned: the adapter must not be used after its board is gone. A reference cannot be
    // rebound, so one adapter serves one board for life.
    TazenBoard& _board;
};

class TazenBoard::BuffRowHostAdapter final : public IBuffRowHost {
public:
    explicit BuffRowHostAdapter(TazenBoard& board) noexcept : _board(board) {}
    void CalculateAbility() override;
    void DoControllerAction(const Tessil::String& key, TazenBuff* buff) override;
    void ShowBigNotifyText(const Tessil::String& text, bool red) override;
    void PlaySound(const Tessil::String& name) override;
    IBoardView* BoardView() override;
    // Shared ownership lets a caller's copy keep the info alive even if the stick later drops its
    // own.
    std::shared_ptr<Model::StickInfo> MainStickInfo() const override;
    void ResetMainStick() override;
    DefenderStick* StickDefend() override;
    Tessil::String TextCreateMultipleBuff() const override;
    Tessil::String TextNotEnoughSpaceForMultiple() const override;

private:
    TazenBoard& _board;
};

}  // namespace Varnik::Game
