#pragma once
// The banner that slides in from the left when a quest is added, completed
// or (for quests that ask for it) advanced: the event's text and the quest's
// icon card, on screen for 2.5 s. It stays idle for the first second after
// it starts, so the quests given at login do not all announce themselves.
#include <memory>

#include "gui/levels/LevelsNamespace.h"
#include "framework/ludra/DezBehaviour.h"
#include "game/views/CardImageComponent.h"
#include "gui/shell/LayoutKindDecl.h"
#include "platform/engine/Math.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class QuestNoticeTips final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(QuestNoticeTips, Tessil::LudraDez::DezBehaviour)
public:
    static constexpr float SlideDistance = 250;
    static constexpr float SlideDuration = 0.5f;
    static constexpr float ShowDuration = 2.5f;

    QuestNoticeTips() : DezBehaviour(false) {}
    // A copy takes the parts; its icon card and resting place are its own.
    QuestNoticeTips(const QuestNoticeTips& other)
        : DezBehaviour(other), IconSpace(other.IconSpace), CompleteText(other.CompleteText), Highlight(other.Highlight) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::SceneObject> IconSpace;
    Platform::Handle<Platform::Text> CompleteText;
    // The template of the wave shown when the banner appears.
    Platform::Handle<Platform::Image> Highlight;

    void OnCopied(const Platform::CopyMap& map) override;
    void Start() override;
    void OnDestroy() override;

    void ShowQuest(const Tessil::String& questKey);

    bool NoticeEnabled() const noexcept { return _noticeEnabled; }
    std::shared_ptr<Varnik::Views::CardImageComponent> IconCard() const { return _cardImg.Lock(); }

private:
    void OnAdded(const Tessil::String& key);
    void OnCompleted(const Tessil::String& key);
    void OnProgress(const Tessil::String& key);

    Platform::Handle<Varnik::Views::CardImageComponent> _cardImg;
    Platform::Vector3 _originPosition;
    bool _noticeEnabled = false;
};

}  // namespace VarnikScripts::GuiComponent
