#pragma once
// The pulsing light of main quests, on an image of a quest row or an NPC
// icon: once every EffectTimeSpan it grows by EndScale and fades out over
// ScaleDuration, starting on the frame after it is switched on.
#include "gui/levels/LevelsNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"

namespace VarnikScripts::GuiComponent {

class QuestLightEffect final : public Platform::Component {
    TESSIL_CLASS(QuestLightEffect, Platform::Component)
public:
    QuestLightEffect() = default;
    // A copy takes the settings; its pulse starts afresh.
    QuestLightEffect(const QuestLightEffect& other)
        : Platform::Component(other),
          EndScale(other.EndScale),
          ScaleDuration(other.ScaleDuration),
          EffectTimeSpan(other.EffectTimeSpan) {}
    // Its layout fields (the settings below).
    static LayoutKindDef LayoutKind();

    float EndScale = 2;
    float ScaleDuration = 0.5f;
    float EffectTimeSpan = 1;

    void OnCreated(const std::shared_ptr<Platform::Component>& self) override;
    void Update() override;

    void SetLightEnable(bool on);
    bool LightEnabled() const noexcept { return _lightEnabled; }
    float Elapsed() const noexcept { return _time; }

private:
    void Pulse();

    Platform::Vector3 _lightScale = Platform::Vector3::One();
    float _time = 0;
    bool _lightEnabled = false;
};

}  // namespace VarnikScripts::GuiComponent
