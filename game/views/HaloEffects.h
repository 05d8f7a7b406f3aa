#pragma once
// One-shot and pulsing looks: three halos one after another, the pulsing
// highlight frame, a smoke puff and the score pop. Each that ends removes its
// own object (the smoke its holder).
#include <memory>

#include "game/views/ViewsNamespace.h"
#include "platform/engine/Widgets.h"

namespace Varnik::Views {

// Three halos, each shown at the effect's centre and grown from
// `BeginScale` to `TargetScale` over `ScaleDuration`, `SpanDuration` apart;
// the effect goes when the third has grown. With the defaults the halos grow
// over 0 to 0.5, 0.3 to 0.8 and 0.6 to 1.1 seconds.
class HaloEffect3 final : public Platform::Component {
    TESSIL_CLASS(HaloEffect3, Platform::Component)
    Platform::Handle<Platform::SceneObject> Halo1, Halo2, Halo3;
    Platform::Vector3 BeginScale = Platform::Vector3(0, 0, 0);
    Platform::Vector3 TargetScale = Platform::Vector3(3, 3, 3);
    float ScaleDuration = 0.5f;
    float SpanDuration = 0.3f;

    void DoEffect1();
    void DoEffect2();
    void DoEffect3();

    void Start() override;
    void OnCopied(const Platform::CopyMap& map) override;

private:
    // Shows and grows the halo; the last one ends the effect when grown (a
    // missing last halo after `ScaleDuration` all the same).
    void Grow(const Platform::Handle<Platform::SceneObject>& halo, bool last);
    // A wait of `seconds` on the effect object's own tweens.
    void After(float seconds, void (HaloEffect3::*next)());
    void Finish();
};

// A frame that pulses while playing: the image's colour goes from white to
// transparent white over 0.4 seconds and back, endlessly.
class HighlightEfect final : public Platform::Component {
    TESSIL_CLASS(HighlightEfect, Platform::Component)
    Platform::Handle<Platform::Image> Img;

    // Shows the object and starts the pulse.
    void Play();
    // Hides the object and stops the pulse where it is.
    void Stop();

    void OnCopied(const Platform::CopyMap& map) override { Img = map.Map(Img); }
};

// A smoke puff: the sprite fades to transparent white over `Duration` while
// it rises by `DistanceY` and grows to `Scale`; then its holder (the parent)
// goes with it.
class SmokeUpdater final : public Platform::Component {
    TESSIL_CLASS(SmokeUpdater, Platform::Component)
    float Scale = 2;
    float DistanceY = 1;
    float Duration = 3;

    void Start() override;

private:
    void Finish();
};

// A score pop: grows from nothing over 0.2 seconds (out-back), rises by
// `DistanceY` over `Duration`, shrinks away over 0.2 and goes.
class PopScoreComponent final : public Platform::Component {
    TESSIL_CLASS(PopScoreComponent, Platform::Component)
    static constexpr float GrowDuration = 0.2f;
    static constexpr float ShrinkDuration = 0.2f;

    Platform::Handle<Platform::Text> ScoreText;
    float DistanceY = 10;
    float Duration = 2;

    void Start() override;
    void OnCopied(const Platform::CopyMap& map) override { ScoreText = map.Map(ScoreText); }
};

}  // namespace Varnik::Views
