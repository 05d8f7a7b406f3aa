// The pet row's side of casting: choosing the pet, moving its card to the
// cast position, paying, stepping the cast and turning a finished cast into
// shields, attacks, extra cards and buffs.
#include "framework/core/base/Exceptions.h"
#include "game/board/TazenBoard.h"
#include "game/skills/TazenPetList.h"

namespace Varnik::Game {

TazenPetList::SkillStatusCode TazenPetList::ShowAndCastSkill(int32_t) {
    throw Tessil::NotImplementedException("TazenPetList.ShowAndCastSkill");
}

TazenPetList::SkillStatusCode TazenPetList::AutoShowAndCastSkill(int32_t) {
    throw Tessil::NotImplementedException("TazenPetList.AutoShowAndCastSkill");
}

void TazenPetList::DoCastSkill() { throw Tessil::NotImplementedException("TazenPetList.DoCastSkill"); }

void TazenPetList::UpdateSkillCasting() {
    if (!CastingPet || IsSkillFocusing) return;
    auto* board = Board();
    if (CastingPet->Skill && CastingPet->Skill->IsSkillCasting()) CastingPet->Skill->UpdateSkillCasting(board);
    if (CastingPet->Skill && CastingPet->Skill->IsSkillCasting()) return;
    if (board) board->BoardView().ClearSkillAiming();
    CastingPet = nullptr;
    CastingPetIndex = -1;
}

void TazenPetList::Pet_PetClicked(IPetView*) { throw Tessil::NotImplementedException("TazenPetList.Pet_PetClicked"); }

void TazenPetList::Pet_PetSkillStarted(TazenPet&) {}

void TazenPetList::Pet_PetSkillFinished(TazenPet&) {
    throw Tessil::NotImplementedException("TazenPetList.Pet_PetSkillFinished");
}

void TazenPetList::SetGamePetPressing(int32_t) {
    throw Tessil::NotImplementedException("TazenPetList.SetGamePetPressing");
}

void TazenPetList::UnsetGamePetPressing() {
    throw Tessil::NotImplementedException("TazenPetList.UnsetGamePetPressing");
}

bool TazenPetList::GetGamePetIsPressing(int32_t index) const {
    auto pet = GetTazenPet(index);
    if (!pet) return false;
    auto view = pet->PetView.lock();
    return view && view->IsPressing();
}

}  // namespace Varnik::Game
