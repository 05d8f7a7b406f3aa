#include "gui/shell/UiLogBehaviour.h"

#include <memory>

#include "framework/core/environment/QueuedAction.h"
#include "gui/shell/LayoutKinds.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Tessil::LogMessageType;
using Varnik::Client::Rexes;

LayoutKindDef UiLogBehaviour::LayoutKind() {
    using C = UiLogBehaviour;
    return LayoutKindOf<C>("UiLogBehaviour", {});
}

void UiLogBehaviour::Start() {
    _text = GetComponent<Platform::Text>();
    std::weak_ptr<UiLogBehaviour> weak = Self<UiLogBehaviour>();
    Listeners += Rexes::AddUiLog().AddActionListener(
        Tessil::Delegate<void(LogMessageType, Tessil::String)>([weak](LogMessageType type, Tessil::String text) {
            if (type == LogMessageType::Debug) return;
            // The action may come from any thread; the line changes on the main thread.
            Tessil::QueuedAction::Do([weak, type, text] {
                if (auto me = weak.lock(); me && me->IsAlive()) me->Show(type, text);
            });
        }));
}

void UiLogBehaviour::Show(LogMessageType type, const Tessil::String& text) {
    auto line = _text.Lock();
    if (!line) return;
    line->Content = text.IsNull() ? std::string() : text.str();
    switch (type) {
        case LogMessageType::Info: line->GraphicColor = InfoColor; break;
        case LogMessageType::Warning: line->GraphicColor = WarningColor; break;
        case LogMessageType::Error: line->GraphicColor = ErrorColor; break;
        default: break;
    }
}

}  // namespace VarnikScripts::GuiComponent
