/*
 * Keeps a page's update listeners in a shared list, from which each subscription object removes
 * its own entry by id.
 */
#include "gui/shell/MainUIPage.h"

#include "framework/reactive/Disposables.h"

namespace VarnikScripts::GuiComponent {

std::shared_ptr<Tessil::IDisposable> MainUIPage::OnPageUpdated(std::function<void()> listener) {
    const int64_t id = ++_nextId;
    if (listener) _pageUpdated->push_back(Listener{id, std::move(listener)});
    // Weak, so that a subscription may outlive its page and then end without effect.
    std::weak_ptr<std::vector<Listener>> weak = _pageUpdated;
    return std::make_shared<Tessil::Dez::DisposableAction>([weak, id] {
        auto list = weak.lock();
        if (!list) return;
        std::erase_if(*list, [id](const Listener& l) { return l.id == id; });
    });
}

void MainUIPage::RaisePageUpdated() {
    // A copy: a listener may end its own subscription.
    const std::vector<Listener> snapshot = *_pageUpdated;
    // A listener removed during this loop before its turn is still called from the copy.
    for (const auto& l : snapshot) l.call();
}

}  // namespace VarnikScripts::GuiComponent
