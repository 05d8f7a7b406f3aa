/*
 * Switches a widget first and tints it second, so one without an image or sprite is still enabled
 * or disabled.
 */
#include "framework/ludra/ButtonHelper.h"

namespace Tessil::LudraDez {

void ButtonHelper::SetEnabledWithEffect(Platform::Selectable& behavior, bool enabled) {
    behavior.Interactable = enabled;
    auto image = behavior.GetComponent<Platform::Image>();
    if (!image || !image->SpriteAsset) return;
    image->GraphicColor = enabled ? Platform::Color(1, 1, 1, 1) : Platform::Color(0.5f, 0.5f, 0.5f, 1);
}

}  // namespace Tessil::LudraDez
