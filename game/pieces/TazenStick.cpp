#include "game/pieces/TazenStick.h"

#include <algorithm>
#include <utility>

#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/QueuedAction.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/TazenPiece.h"
#include "model/definitions/StickInfo.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/player/PlayerPetItem.h"

namespace Varnik::Game {

namespace {
[[noreturn]] void NotBuilt(const char* name) { throw Tessil::NotImplementedException(name); }
}  // namespace

TazenStick::TazenStick(IStickView* stickComp, IBoardView* board) : _view(stickComp), _board(board) {
    if (!_view) throw Tessil::ArgumentNullException("stickComp");
}

TazenStick::~TazenStick() = default;

bool TazenStick::IsStartupStick() const noexcept { return !StickInfo || StickInfo->IsStartupStick; }

// ---------------------------------------------------------------- set-up and tear-down

void TazenStick::LoadDefaultStick() {
    auto mode = GamePlays::GameMode();
    _defaultStick = mode ? mode->GetDefaultStick() : nullptr;
    if (!_defaultStick) throw Tessil::NullReferenceException("Default stick not found.");
}

void TazenStick::Initialize() {
    if (Model::TazenGameConfig::Default()) {
        LoadDefaultStick();
    } else {
        // The rules record arrives with the data; load once it is there.
        Tessil::QueuedAction::Do(_alive.Guard([this] { LoadDefaultStick(); }));
    }
    StickEnabled = true;
}

void TazenStick::SetupStick(std::shared_ptr<Model::PlayerPetItem> petItem, std::shared_ptr<Model::StickInfo> info,
                            bool animate, Callback callBack) {
    if (!info) info = _defaultStick;
    if (!info) throw Tessil::NullReferenceException("Default stick not found.");
    if (info == StickInfo) {
        if (info != _defaultStick) ClearStick();
        if (callBack) callBack();
        return;
    }
    auto aniOut = _alive.Guard([this, petItem, info] {
        ResetClear();
        StickInfo = info;
        PetItem = petItem;
        StickEnabled = true;
        SetStickLength(petItem ? petItem->GetStickLength(0) : info->StickLength);
        StickAttackPower = petItem ? petItem->GetAttack(0) : 1;
        switch (info->MatchPopMode) {
            case Model::StickMatchPopMode::Normal:
                AutoMatchPop = true;
                AutoFinishStep = false;
                break;
            case Model::StickMatchPopMode::ManualPop:
                AutoMatchPop = false;
                AutoFinishStep = false;
                break;
            case Model::StickMatchPopMode::ManualOnePop:
                AutoMatchPop = false;
                AutoFinishStep = true;
                break;
            default: break;  // an unknown mode keeps the present behaviour
        }
        RefreshBoardDisplay();
    });
    auto aniIn = _alive.Guard([this, callBack] {
        StickEnabled = true;
        if (callBack) callBack();
    });
    _view->SetupStick(info, animate, std::move(aniOut), std::move(aniIn));
}

void TazenStick::DisableStick(bool animate, Callback callBack) {
    StickEnabled = false;
    PetItem = nullptr;
    StickInfo = nullptr;
    StickSize = 0;
    StickAttackPower = 0;
    _view->DisableStick(animate, _alive.Guard([this, callBack] {
        ResetClear();
        RefreshBoardDisplay();
        if (callBack) callBack();
    }));
}

void TazenStick::SetStickLength(int32_t length) {
    StickSize = length;
    if (PieceCount() >= StickSize && StickSize > 0) HandleStickOverflow();
}

void TazenStick::ResetClear() {
    _actions.clear();
    // Take the list first: a view that goes tells its piece, which must not
    // find itself still on the stick.
    auto pieces = std::move(_pieces);
    _pieces.clear();
    for (const auto& ref : pieces) {
        if (!ref || !ref->Piece) continue;
        if (auto view = ref->Piece->PieceView()) view->Destroy();
    }
}

void TazenStick::RefreshBoardDisplay() {
    if (TazenBoard* board = _board ? _board->BoardMain() : nullptr) board->UpdateBasicUI();
}

// ---------------------------------------------------------------- piercing and inserting

ActionState TazenStick::DoStickPierceAction(int32_t, int32_t, bool, bool) { NotBuilt("TazenStick.DoStickPierceAction"); }
ActionState TazenStick::DoStickPierceAction(bool, bool) { NotBuilt("TazenStick.DoStickPierceAction"); }
std::shared_ptr<PieceRef> TazenStick::InternalInsert(TazenPiece*, bool) { NotBuilt("TazenStick.InternalInsert"); }
void TazenStick::InternalInsert(std::shared_ptr<PieceRef>, bool) { NotBuilt("TazenStick.InternalInsert"); }
void TazenStick::InternalInsert(TazenPiece*, int32_t) { NotBuilt("TazenStick.InternalInsert"); }

// ---------------------------------------------------------------- taking pieces off

std::shared_ptr<PieceRef> TazenStick::InternalRemoveTop() { NotBuilt("TazenStick.InternalRemoveTop"); }
std::shared_ptr<PieceRef> TazenStick::InternalRemoveAt(int32_t) { NotBuilt("TazenStick.InternalRemoveAt"); }
void TazenStick::InternalRemove(const std::shared_ptr<PieceRef>&) { NotBuilt("TazenStick.InternalRemove"); }
TazenPiece* TazenStick::PickOne() { NotBuilt("TazenStick.PickOne"); }
int32_t TazenStick::PopPieceFromTop(int32_t, int32_t, bool) { NotBuilt("TazenStick.PopPieceFromTop"); }
int32_t TazenStick::PopPieceFromBottom(int32_t, bool) { NotBuilt("TazenStick.PopPieceFromBottom"); }
void TazenStick::ClearStick() { NotBuilt("TazenStick.ClearStick"); }
void TazenStick::ClearStick(int32_t, bool) { NotBuilt("TazenStick.ClearStick"); }
void TazenStick::ShowClearStickPreview(int32_t) { NotBuilt("TazenStick.ShowClearStickPreview"); }
void TazenStick::HideClearStickPreview() { NotBuilt("TazenStick.HideClearStickPreview"); }

// ---------------------------------------------------------------- queries

std::shared_ptr<PieceRef> TazenStick::GetPieceRefAt(int32_t index) const {
    if (index < 0 || index >= PieceCount()) return nullptr;
    return _pieces[static_cast<std::size_t>(index)];
}

TazenPiece* TazenStick::GetPieceAt(int32_t index) const {
    auto ref = GetPieceRefAt(index);
    return ref ? ref->Piece : nullptr;
}

Tessil::String TazenStick::GetPieceTypeIdAt(int32_t index) const {
    TazenPiece* p = GetPieceAt(index);
    return p ? p->TypeId() : Tessil::String();
}

bool TazenStick::ContainsPiece(const Tessil::String& typeId) const {
    if (typeId.IsNullOrEmpty()) return false;
    return std::any_of(_pieces.begin(), _pieces.end(),
                       [&](const auto& r) { return r && r->Piece && r->Piece->TypeId() == typeId; });
}

bool TazenStick::ContainsPiece(const TazenPiece* piece) const {
    return std::any_of(_pieces.begin(), _pieces.end(), [piece](const auto& r) { return r && r->Piece == piece; });
}

int32_t TazenStick::GetPieceCountInARowFromTop(const Tessil::String& typeId) const {
    int32_t n = 0;
    for (const auto& r : _pieces) {
        if (!r || !r->Piece || r->Piece->TypeId() != typeId) break;
        ++n;
    }
    return n;
}

// ---------------------------------------------------------------- later parts of the stick

int32_t TazenStick::UndoStickActions() { NotBuilt("TazenStick.UndoStickActions"); }
void TazenStick::CreateSwapAreaOnActions() { NotBuilt("TazenStick.CreateSwapAreaOnActions"); }
bool TazenStick::UpdateStickAutomation() { NotBuilt("TazenStick.UpdateStickAutomation"); }
void TazenStick::StopAutomation() { NotBuilt("TazenStick.StopAutomation"); }
void TazenStick::AddAutomationTarget(int32_t, int32_t) { NotBuilt("TazenStick.AddAutomationTarget"); }
void TazenStick::AddAutomationClick(int32_t, int32_t) { NotBuilt("TazenStick.AddAutomationClick"); }
void TazenStick::StartHintAutomation(const std::shared_ptr<Model::StickFoodHint>&) {
    NotBuilt("TazenStick.StartHintAutomation");
}
bool TazenStick::Match(bool) { NotBuilt("TazenStick.Match"); }
bool TazenStick::Match_UniversalPiece(bool) { NotBuilt("TazenStick.Match_UniversalPiece"); }
bool TazenStick::Match_PowerPiece(bool) { NotBuilt("TazenStick.Match_PowerPiece"); }
bool TazenStick::Match_Standard(bool) { NotBuilt("TazenStick.Match_Standard"); }
bool TazenStick::CheckMatch() { NotBuilt("TazenStick.CheckMatch"); }
bool TazenStick::InternalMatchPop() { NotBuilt("TazenStick.InternalMatchPop"); }
bool TazenStick::UnsafeMatchPop() { NotBuilt("TazenStick.UnsafeMatchPop"); }
bool TazenStick::MatchPop(bool) { NotBuilt("TazenStick.MatchPop"); }
bool TazenStick::HandleAutoMatchPop() { NotBuilt("TazenStick.HandleAutoMatchPop"); }
void TazenStick::HandlePop_Range(int32_t, int32_t, const Tessil::String&) { NotBuilt("TazenStick.HandlePop_Range"); }
void TazenStick::HandlePop_List(std::vector<int32_t>, const Tessil::String&) { NotBuilt("TazenStick.HandlePop_List"); }
void TazenStick::IndicatePop_Range(int32_t, int32_t) { NotBuilt("TazenStick.IndicatePop_Range"); }
void TazenStick::IndicatePop_List(const std::vector<int32_t>&) { NotBuilt("TazenStick.IndicatePop_List"); }
bool TazenStick::HandleMatch3(const Tessil::String&) { return false; }
bool TazenStick::HandleMatch4(const Tessil::String&) { NotBuilt("TazenStick.HandleMatch4"); }
bool TazenStick::HandleMatch5(const Tessil::String&) { NotBuilt("TazenStick.HandleMatch5"); }
bool TazenStick::HandleMatch6(const Tessil::String&, int32_t) { NotBuilt("TazenStick.HandleMatch6"); }
void TazenStick::HandlePostPop(const Tessil::String&) { NotBuilt("TazenStick.HandlePostPop"); }
void TazenStick::PopPieceByTypeId(const Tessil::String&) { NotBuilt("TazenStick.PopPieceByTypeId"); }
bool TazenStick::CanOverflowLostStick() const { NotBuilt("TazenStick.CanOverflowLostStick"); }
void TazenStick::HandleStickOverflow() { NotBuilt("TazenStick.HandleStickOverflow"); }

}  // namespace Varnik::Game
