// The board view's tutorial marks: pieces in the spotlight over the dark
// screen, with fingers that tap or drag. They only show: the cells a
// tutorial lets the player touch are the rules' (their click restrictions),
// and the view's calls on the pieces and the display are its own, not traced
// as the rules' are.
#include <vector>

#include "game/board/BoardLayer.h"
#include "game/board/BoardParts.h"
#include "game/pieces/TazenPiece.h"
#include "game/views/indicator/IndicatorComponent.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/PieceComponent.h"
#include "gui/windows/FingerTips.h"
#include "platform/engine/Engine.h"

namespace Varnik::Views {

namespace {

constexpr float DarkAlpha = 0.6f;
constexpr float DarkDuration = 0.8f;
constexpr float ClickDuration = 0.5f;
constexpr float MoveDuration = 0.5f;
// Where a finger points from a piece's corner: a big one at its lower
// right, a small one (one per piece) nearer.
const Platform::Vector3 FingerOffset(1.4f, -1.5f, 0.0f);
const Platform::Vector3 SmallFingerOffset(1.0f, -1.0f, 0.0f);
constexpr float SmallFingerScale = 0.5f;

// The tutorial overlay's fingers, hidden or not.
std::shared_ptr<FingerTipsComponent> FingerTipsOf(const Platform::Engine& engine) {
    for (const auto& root : engine.RootObjects())
        if (root && root->IsAlive())
            if (auto tips = root->GetComponentInChildren<FingerTipsComponent>(true)) return tips;
    return nullptr;
}

std::shared_ptr<FingerTipsComponent> OpenFingerTips(const Platform::Engine& engine) {
    auto tips = FingerTipsOf(engine);
    if (tips && tips->Owner()) tips->Owner()->SetActive(true);
    return tips;
}

std::shared_ptr<PieceComponent> ViewOf(const Game::TazenPiece* piece) {
    return piece ? std::dynamic_pointer_cast<PieceComponent>(piece->PieceView()) : nullptr;
}

// The layers a tutorial's layer id names: that one, or Main, Down and Up when it names none.
std::vector<Game::BoardLayer*> LayersOf(const Game::IBoardCells& board, Game::LayerId id) {
    if (Game::BoardLayer* layer = board.GetLayer(id)) return {layer};
    return {&board.LayerMain(), &board.LayerDown(), &board.LayerUp()};
}

// The view of the piece at a cell of the layer; none off the layer or on an empty cell.
std::shared_ptr<PieceComponent> ViewAt(const Game::BoardLayer* layer, Game::Int2 cell) {
    return layer ? ViewOf(layer->GetPiece(cell.U, cell.V)) : nullptr;
}

Platform::Vector3 WorldOf(const PieceComponent& view) {
    return view.Owner() ? view.Owner()->Position() : Platform::Vector3();
}

// The finger's place at a piece: the piece's point plus the offset, where
// the overlay (a screen canvas) shows it.
Platform::Vector3 FingerAt(const FingerTipsComponent& tips, const PieceComponent& view, Platform::Vector3 offset) {
    const Platform::Vector3 world = WorldOf(view) + offset;
    return view.Owner() ? tips.OverlayPoint(*view.Owner(), world) : world;
}

// A drag's piece: the first layer with a piece on the cell (the rules checked theirs).
std::shared_ptr<PieceComponent> DragViewAt(const Game::IBoardCells& board, Game::Int2 cell) {
    for (Game::BoardLayer* layer : LayersOf(board, Game::LayerId::None))
        if (auto view = ViewAt(layer, cell)) return view;
    return nullptr;
}

}  // namespace

void BoardComponent::TutorialByTypeId(const Tessil::String& typeId, Game::LayerId layer) {
    OpenFingerTips(GetEngine());
    if (Game::IBoardParts* board = Game::PartsOf(BoardMain()))
        for (Game::BoardLayer* l : LayersOf(*board, layer))
            for (int32_t u = 0; u < l->SizeU(); ++u)
                for (int32_t v = 0; v < l->SizeV(); ++v) {
                    const Game::TazenPiece* p = l->GetPiece(u, v);
                    if (!p || p->TypeId() != typeId) continue;
                    if (auto view = ViewOf(p)) view->ShowSpotlight(true);
                }
    if (auto hud = IndicatorView.lock()) {
        hud->ShowBlackScreen(DarkAlpha, DarkDuration);
        hud->SetStickIndicatorHighlight(true);
    }
}

void BoardComponent::TutorialDrag(Game::Int2 from, Game::Int2 to) {
    auto tips = OpenFingerTips(GetEngine());
    Game::IBoardParts* board = Game::PartsOf(BoardMain());
    auto fromView = board ? DragViewAt(*board, from) : nullptr;
    auto toView = board ? DragViewAt(*board, to) : nullptr;
    if (fromView) fromView->ShowSpotlight(false);
    if (toView) toView->ShowSpotlight(false);
    if (tips && fromView && toView) {
        const Platform::Vector3 start = FingerAt(*tips, *fromView, FingerOffset);
        const Platform::Vector3 end = FingerAt(*tips, *toView, FingerOffset);
        if (auto finger = tips->ShowFingerTips(start, 1.0f); finger && finger->Owner())
            finger->Owner()->GetOrAddComponent<TutorialDragBehaviour>()->Show(start, end, ClickDuration, MoveDuration);
    }
    if (auto hud = IndicatorView.lock()) {
        hud->ShowBlackScreen(DarkAlpha, DarkDuration);
        hud->SetStickIndicatorHighlight(true);
    }
}

void BoardComponent::TutorialHighlight(const std::vector<Game::Int2>& positions, Game::LayerId layer,
                                       bool multiple) {
    auto tips = OpenFingerTips(GetEngine());
    Game::IBoardParts* board = Game::PartsOf(BoardMain());
    // A layer id that names no layer names no pieces.
    const Game::BoardLayer* l = board ? board->GetLayer(layer) : nullptr;
    std::vector<Platform::Vector3> taps;
    for (const Game::Int2 cell : positions) {
        auto view = ViewAt(l, cell);
        if (!view) continue;
        view->ShowSpotlight(false);
        if (multiple) {
            if (tips) tips->ShowFingerTips(FingerAt(*tips, *view, SmallFingerOffset), SmallFingerScale);
        } else if (tips) {
            taps.push_back(FingerAt(*tips, *view, FingerOffset));
        }
    }
    // One finger taps the pieces in turn; none when no cell held a piece.
    if (!multiple && tips && !taps.empty())
        if (auto finger = tips->ShowFingerTips(taps.front(), 1.0f); finger && finger->Owner())
            finger->Owner()->GetOrAddComponent<TutorialMultipleClickBehaviour>()->Show(taps, ClickDuration,
                                                                                      MoveDuration);
    if (auto hud = IndicatorView.lock()) {
        hud->ShowBlackScreen(DarkAlpha, DarkDuration);
        hud->SetStickIndicatorHighlight(true);
    }
}

void BoardComponent::TutorialCancel(Game::LayerId layer) {
    if (Game::IBoardParts* board = Game::PartsOf(BoardMain()))
        for (Game::BoardLayer* l : LayersOf(*board, layer))
            // Column by column, each from the top.
            for (int32_t u = 0; u < l->SizeU(); ++u)
                for (int32_t v = 0; v < l->SizeV(); ++v)
                    if (auto view = ViewOf(l->GetPiece(u, v))) view->EndSpotlight();
    if (auto hud = IndicatorView.lock()) {
        hud->HideBlackScreen(DarkDuration);
        hud->SetStickIndicatorHighlight(false);
    }
    if (auto tips = FingerTipsOf(GetEngine())) tips->Close();
}

}  // namespace Varnik::Views
