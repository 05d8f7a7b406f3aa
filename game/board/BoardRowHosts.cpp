/*
 * Carries the pet and buff rows' requests over to the board. Most calls pass straight through; the
 * others look up a text, choose a colour or cope with an absent environment or main stick. The two
 * accessors at the end build the adapters on first use and hand them out as plain row interfaces,
 * so a row never needs the adapter types.
 */
#include "game/board/BoardRowHosts.h"

#include <string>

#include "game/pieces/DefenderStick.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/TazenBuff.h"
#include "texts/ClientText.h"

namespace Varnik::Game {

using PetHost = TazenBoard::PetRowHostAdapter;
using BuffHost = TazenBoard::BuffRowHostAdapter;

// Passes on the board's reference, so there is no null to test here; the buff host reads a pointer
// from Services() and tests it before each use.
IBoardEnvironment& PetHost::Environment() { return _board.Environment(); }
Model::LevelStats& PetHost::StatsLevel() { return _board.StatsLevel(); }
Model::LevelStats& PetHost::StatsRound() { return _board.StatsRound(); }
void PetHost::CalculateAbility() { _board.CalculateAbility(); }
bool PetHost::ContainsDamagableBuff(PlayerSides side) { return _board.ContainsDamagableBuff(side); }
TazenBuffList* PetHost::GetBuffList(PlayerSides side) { return _board.GetBuffList(side); }
void PetHost::ShowMyPetSkillPanel(int32_t index) { _board.ShowMyPetSkillPanel(index); }
void PetHost::ShowDefenderSkillPanel(int32_t index) { _board.ShowDefenderSkillPanel(index); }
void PetHost::ResetMyStickAttackTwiceFlag() { _board.ResetMyStickAttackTwiceFlag(); }
void PetHost::ShowBigNotice(std::string_view clientTextKey) {
    // The row sends a text key, and the lookup happens here before the view is called.
    _board.BoardView().Indicator().ShowBigNotifyText(Tessil::String(Data::ClientText::GetText(clientTextKey)));
}

void BuffHost::CalculateAbility() { _board.CalculateAbility(); }
// Script controllers know a buff by its pet card's key.
void BuffHost::DoControllerAction(const Tessil::String& key, TazenBuff* buff) {
    // With no environment the action is dropped. A null `buff` does not stop it: the controller
    // then gets an empty pet key.
    if (IBoardEnvironment* env = _board.Services().Environment)
        env->DoControllerAction(key, buff ? buff->PetKey() : Tessil::String());
}
void BuffHost::ShowBigNotifyText(const Tessil::String& text, bool red) {
    // Red is passed as full red at full alpha; without it the call names no colour and leaves that
    // to the view.
    if (red) _board.BoardView().Indicator().ShowBigNotifyText(text, Color{1.0f, 0.0f, 0.0f, 1.0f});
    else _board.BoardView().Indicator().ShowBigNotifyText(text);
}
void BuffHost::PlaySound(const Tessil::String& name) {
    if (IBoardEnvironment* env = _board.Services().Environment) env->PlaySound(name);
}
IBoardView* BuffHost::BoardView() { return &_board.BoardView(); }
std::shared_ptr<Model::StickInfo> BuffHost::MainStickInfo() const {
    TazenStick* stick = _board.StickMain();
    // The result is empty when there is no main stick, so callers must test it before use.
    return stick ? stick->StickInfo : nullptr;
}
// Back to the default stick, animated.
void BuffHost::ResetMainStick() {
    if (TazenStick* stick = _board.StickMain()) stick->SetupStick(nullptr, nullptr, true, {});
}
// Takes the address of a reference, so the pointer is not null, unlike the main stick's, which is
// tested.
DefenderStick* BuffHost::StickDefend() { return &_board.StickDefend(); }
Tessil::String BuffHost::TextCreateMultipleBuff() const {
    return Tessil::String(Data::ClientText::Game_Notice_CreateMultipleBuff());
}
Tessil::String BuffHost::TextNotEnoughSpaceForMultiple() const {
    return Tessil::String(Data::ClientText::Game_Notice_NotEnoughSpaceForMultiple());
}

IPetRowHost& TazenBoard::PetRowHost() {
    // Only the first call creates the adapter; later calls return the same object, so the
    // reference handed out stays good while _petRowHost holds it.
    if (!_petRowHost) _petRowHost = std::make_unique<PetRowHostAdapter>(*this);
    return *_petRowHost;
}

IBuffRowHost& TazenBoard::BuffRowHost() {
    // Built the same way as the pet host, but kept separately: asking for one does not create the
    // other.
    if (!_buffRowHost) _buffRowHost = std::make_unique<BuffRowHostAdapter>(*this);
    return *_buffRowHost;
}

}  // namespace Varnik::Game
