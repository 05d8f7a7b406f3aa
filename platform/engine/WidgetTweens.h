#pragma once
// Tweens of widget and renderer values: colours, alphas, fills and anchored
// positions. Each names the component it changes, so killing the tweens of
// that component (an image, a renderer) stops them.
#include <memory>

#include "platform/engine/Tweens.h"
#include "platform/engine/Widgets.h"

namespace Platform::WidgetTweens {

std::shared_ptr<ValueTween<Color>> ColorTo(TweenSystem& tweens, Graphic& graphic, Color to, float duration);
std::shared_ptr<ValueTween<float>> FadeTo(TweenSystem& tweens, Graphic& graphic, float alpha, float duration);
std::shared_ptr<ValueTween<Color>> ColorTo(TweenSystem& tweens, SpriteRenderer& renderer, Color to, float duration);
std::shared_ptr<ValueTween<float>> FadeTo(TweenSystem& tweens, SpriteRenderer& renderer, float alpha, float duration);
std::shared_ptr<ValueTween<Color>> MaterialColorTo(TweenSystem& tweens, Renderer& renderer, Color to, float duration);
std::shared_ptr<ValueTween<float>> FadeTo(TweenSystem& tweens, CanvasGroup& group, float alpha, float duration);
std::shared_ptr<ValueTween<float>> FillTo(TweenSystem& tweens, Image& image, float amount, float duration);
std::shared_ptr<ValueTween<Vector3>> AnchorPosTo(TweenSystem& tweens, RectTransform& rect, Vector2 to, float duration);

}  // namespace Platform::WidgetTweens
