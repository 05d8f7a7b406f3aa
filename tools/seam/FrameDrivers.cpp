#include "tools/seam/FrameDrivers.h"

namespace Varnik::Seam {

void AddViewHooks(Platform::SceneObject& root, Game::HeadlessBoardView& board) {
    auto add = [&](int32_t order, std::function<void()> fn) {
        auto hook = root.AddComponent<UpdateHook>();
        hook->SetUpdateOrder(order);
        hook->OnUpdate = std::move(fn);
    };
    add(BoardViewOrder, [&board] { board.Update(); });
    add(StickViewOrder, [&board] { board.HeadlessStick().Update(); });
    add(PetListViewOrder, [&board] { board.HeadlessPets(Game::PlayerSides::MySide).Update(); });
    add(PetListViewOrder + 1, [&board] { board.HeadlessPets(Game::PlayerSides::DefenderSide).Update(); });
    add(BuffListViewOrder, [&board] { board.HeadlessBuffs(Game::PlayerSides::MySide).Update(); });
    add(BuffListViewOrder + 1, [&board] { board.HeadlessBuffs(Game::PlayerSides::DefenderSide).Update(); });
}

}  // namespace Varnik::Seam
