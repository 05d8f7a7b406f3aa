#pragma once
// The two small components a layout adds beside its kinds: the text of a
// text key, looked up when the copy wakes (so text tables loaded after the
// layouts are seen), and the references between the objects of one layout,
// set again on every copy so that they point into the copy.
#include <functional>
#include <string>
#include <vector>

#include "gui/shell/LayoutKinds.h"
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

// On a layout's root: the references between its objects, set again on every
// copy so that they point into the copy, and the kinds the template keeps as
// data, added to each copy as it is made.
class LayoutLinks final : public Platform::Component {
    TESSIL_CLASS(LayoutLinks, Platform::Component)
    struct Pending {
        const LayoutKinds* Kinds = nullptr;
        std::function<std::shared_ptr<Platform::Sprite>(std::string_view)> Sprites;
        LayoutBuild::ClipMaker Clips;
        std::vector<LayoutPendingKind> Items;
        std::vector<LayoutLateRef> Late;
    };

    LayoutLinks() = default;
    LayoutLinks(std::vector<LayoutLink> links, std::shared_ptr<const Pending> pending)
        : _links(std::move(links)), _pending(std::move(pending)) {}
    const std::vector<LayoutLink>& Links() const noexcept { return _links; }

    // Sets the links that do not wait for the wake.
    void SetNow() const;
    void OnCopied(const Platform::CopyMap& map) override;
    void Awake() override;

private:
    void Run(bool atWake) const;
    std::vector<LayoutLink> _links;
    std::shared_ptr<const Pending> _pending;
};

}  // namespace VarnikScripts::GuiComponent
