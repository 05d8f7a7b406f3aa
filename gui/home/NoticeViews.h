#pragma once
// What the battle notice, TV replay and mail lists share: text that another
// player or the server wrote made literal before it enters a rich-text
// widget, signed change numbers, the list's span height on its parent, and
// the visible band of a list's items measured through the main camera.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ludra/DigiWidgets.h"
#include "gui/home/HomeNamespace.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent::NoticeViews {

inline constexpr int32_t RequestChannel = 1;

// Written by others: its tags are shown, never interpreted.
std::string Literal(std::string_view text);
// "+" and the number when positive, the plain number otherwise.
std::string Signed(int32_t value);
// A whole decimal number (std::from_chars over all of it); none otherwise.
std::optional<int32_t> WholeNumber(std::string_view text);

void SetDigits(const Platform::Handle<Tessil::LudraDez::DigiImageGroup>& digits, const std::string& text);
void SetText(const Platform::Handle<Platform::Text>& text, const std::string& content);

// The player's rank level (from 1); 1 without a record or rank configuration.
int32_t RankLevel();

// The span view on the list's parent takes the height; false without one.
bool SetSpanHeight(Platform::SceneObject* list, float height);

// The object's world Y as the main camera sees it; none without a camera.
std::optional<float> SeenY(const Platform::SceneObject& object);
// Active exactly while the seen Y lies strictly inside (minY, maxY); left as
// it is without a camera.
void Cull(Platform::SceneObject* object, float minY, float maxY);

}  // namespace VarnikScripts::GuiComponent::NoticeViews
