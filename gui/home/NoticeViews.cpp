/*
 * Null-tolerant helpers for lists of notices, replays and mails: widget writes that do nothing
 * once the handle's target is gone, text and number conversion, and list geometry.
 * RedrawNewestRows in the header drives the geometry, asking ShownCount once for the number of
 * rows and calling Cull on each row after placing it. Cull in turn relies on SeenY for the row's
 * height.
 */
#include "gui/home/NoticeViews.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "gui/shell/Gui_SpanBehavior.h"
#include "helpers/StringHelper.h"
#include "model/battle/MatchConfig.h"
#include "platform/engine/Camera.h"

namespace VarnikScripts::GuiComponent::NoticeViews {

std::string Literal(std::string_view text) { return Varnik::Helpers::StringHelper::EscapeRichText(text); }

std::string Signed(int32_t value) { return value > 0 ? "+" + std::to_string(value) : std::to_string(value); }

// Trailing characters, a leading plus or blank, and values beyond int32_t all give none: "-5"
// gives -5, while parsing "12a" stops before the end and is refused.
std::optional<int32_t> WholeNumber(std::string_view text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

void SetDigits(const Platform::Handle<Tessil::LudraDez::DigiImageGroup>& digits, const std::string& text) {
    if (auto d = digits.Lock()) d->UpdateText(Tessil::String(text));
}

void SetText(const Platform::Handle<Platform::Text>& text, const std::string& content) {
    if (auto t = text.Lock()) t->Content = content;
}

int32_t RankLevel() {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    if (!cache) return 1;
    try {
        return cache->GetRankLevel();
    } catch (const std::exception&) {
        return 1;  // no record or no rank configuration yet
    }
}

bool SetSpanHeight(Platform::SceneObject* list, float height) {
    auto* parent = list ? list->Parent() : nullptr;
    auto span = parent ? parent->GetComponent<Gui_SpanBehavior>() : nullptr;
    if (!span) return false;
    span->Height = height;
    return true;
}

std::optional<float> SeenY(const Platform::SceneObject& object) {
    // The band is in the main camera's world units; a screen canvas places
    // its views in pixels, so each item is seen through the camera.
    auto camera = Platform::Camera::Main(object.GetEngine());
    auto* seen = camera ? camera->Owner() : nullptr;
    if (!seen) return std::nullopt;
    return Platform::Canvas::TransferPoint(object, object.Position(), *seen).y;
}

std::size_t ShownCount(std::size_t count) {
    const auto config = Varnik::Model::MatchConfig::Default();
    // The limit is raised to at least 0 before the cast, since a negative one would become a huge
    // size_t. With a limit of 3, five entries show 3 and two show 2.
    return std::min(count, static_cast<std::size_t>(std::max(config ? config->NotifyItemMax : 0, 0)));
}

void Cull(Platform::SceneObject* object, float minY, float maxY) {
    if (!object) return;
    const auto y = SeenY(*object);
    if (!y) return;
    // The object's position alone counts, not its size. Inactive objects are measured too, so they
    // come back once inside the band.
    const bool inside = minY < *y && *y < maxY;
    if (inside != object->ActiveSelf()) object->SetActive(inside);
}

}  // namespace VarnikScripts::GuiComponent::NoticeViews
