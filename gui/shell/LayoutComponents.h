#pragma once
// The two small components a layout adds beside its kinds: the text of a
// text key, looked up when the copy wakes (so text tables loaded after the
// layouts are seen), and the references between the objects of one layout,
// set again on every copy so that they point into the copy.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace VarnikScripts::GuiComponent {

// Sets the object's Text to the text of Key at Awake; a missing key shows
// "miss-text:" and the key.
class LayoutText final : public Platform::Component {
    TESSIL_CLASS(LayoutText, Platform::Component)
    LayoutText() = default;
    explicit LayoutText(std::string key) : Key(std::move(key)) {}
    std::string Key;
    void Awake() override;
};

class LayoutLinks final : public Platform::Component {
    TESSIL_CLASS(LayoutLinks, Platform::Component)
    using Setter =
        std::function<void(Platform::Component& holder, const std::shared_ptr<Platform::EngineObject>& target)>;
    struct Link {
        Platform::Handle<Platform::Component> Holder;
        Platform::Handle<Platform::EngineObject> Target;
        Setter Set;
        bool AtWake = false;
    };

    LayoutLinks() = default;
    explicit LayoutLinks(std::vector<Link> links) : _links(std::move(links)) {}
    const std::vector<Link>& Links() const noexcept { return _links; }

    // Sets the links that do not wait for the wake.
    void SetNow() const;
    void OnCopied(const Platform::CopyMap& map) override;
    void Awake() override;

private:
    void Run(bool atWake) const;
    std::vector<Link> _links;
};

}  // namespace VarnikScripts::GuiComponent
