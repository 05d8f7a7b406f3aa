#pragma once
// The world outside the board for tests: every call does nothing and every
// question answers no. Tests derive from it and record only what they check.
#include "game/board/contracts/BoardEnvironment.h"

namespace VarnikBoardTest {

class QuietEnvironment : public Varnik::Game::IBoardEnvironment {
public:
    using Callback = Varnik::Game::Callback;
    void DoControllerEvent(const Tessil::String&) override {}
    void DoControllerAction(const Tessil::String&, const Tessil::String&) override {}
    void PlaySound(const Tessil::String&) override {}
    bool GetTutorialSwitch(const Tessil::String&) const override { return false; }
    void ShowTurnDialog(Varnik::Model::PlayerSides) override {}
    void OpenDialog(const Tessil::String&, Callback) override {}
    void OpenDoor(Callback) override {}
    void CloseDoor(Callback) override {}
    void SendProlongBattleTime() override {}
    Tessil::TimeSpan GetRestTime() const override { return {}; }
    bool HasAuthority(const Tessil::String&) const override { return false; }
    bool IsWeakSignal() const override { return false; }
};

}  // namespace VarnikBoardTest
