#pragma once
// The challenge count-down panel: while another player attacks the account
// the game login is refused; the panel shows the running attack and asks the
// game server every PollSeconds whether the login is allowed again (the
// first poll on the first frame). A plain scene component, updated per frame.
#include <memory>
#include <string>
#include <vector>

#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Widgets.h"

namespace Varnik::Protocol {
class GetBattleBriefResult;
}
namespace Tessil {
class ErrorResult;
}

namespace VarnikScripts::GuiComponent {

class CountDownComponent final : public Platform::Component {
    TESSIL_CLASS(CountDownComponent, Platform::Component)
    CountDownComponent() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    void OnCopied(const Platform::CopyMap& map) override;

    static constexpr float PollSeconds = 3.0f;
    static constexpr int32_t RequestChannel = 5;
    // The most bytes of a text from the server the brief takes; the content
    // widget wraps and clips what is left.
    static constexpr std::size_t MaxTextBytes = 256;

    Platform::Handle<Platform::Text> Content;
    Platform::Handle<Platform::RectTransform> GoalBar;
    std::vector<Platform::Handle<Platform::Image>> Stars;
    std::vector<std::shared_ptr<Platform::Sprite>> StarsHas;
    std::vector<std::shared_ptr<Platform::Sprite>> StarsEmpty;

    void Start() override;
    void Update() override;

    void SetStarEmpty(int32_t starNum);
    void StarGet(int32_t star);
    // The bar's width is its start width times min(rate, 1); a rate below 0
    // or not a number gives an empty bar.
    void UpdateProgressBar(float rate);

    void OnBrief(const std::shared_ptr<Varnik::Protocol::GetBattleBriefResult>& result);
    void OnError(const std::shared_ptr<Tessil::ErrorResult>& error);

private:
    void Poll();

    Platform::Rect _barRect;
    float _waitTime = PollSeconds;
};

}  // namespace VarnikScripts::GuiComponent
