/*
 * Expands the header's key list into a constant array in declaration order and hands out a view of
 * it.
 */
#include "gui/types/GuiTypes.h"

namespace Varnik::Functions {

namespace {

#define VARNIK_LIST_GUI_EVENT_KEY(K) GuiTypes::K,
constexpr std::string_view EventKeys[] = {VARNIK_GUI_EVENT_KEYS(VARNIK_LIST_GUI_EVENT_KEY)};
#undef VARNIK_LIST_GUI_EVENT_KEY

}  // namespace

std::span<const std::string_view> GuiTypes::Keys() noexcept { return EventKeys; }

}  // namespace Varnik::Functions
