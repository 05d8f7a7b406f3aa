/*
 * Builds templates on first use and turns them into scene objects. TryGet runs an entry's builder
 * and keeps the result; ReadyCopy stocks copies of it in the entry ahead of need, and Instantiate
 * takes from that stock before it copies the template afresh. Registering a path again replaces
 * the whole entry, so the built template goes along with the copies.
 */
#include "platform/engine/Templates.h"

#include "framework/core/base/Exceptions.h"
#include "platform/engine/Engine.h"

namespace Platform {

void TemplateLibrary::Register(std::string path, Builder build) {
    if (path.empty()) throw Tessil::ArgumentException("A template needs a path.", "path");
    if (!build) throw Tessil::ArgumentNullException("build");
    _entries[std::move(path)] = Entry{std::move(build), nullptr, {}};
}

void TemplateLibrary::Register(std::string path, std::shared_ptr<SceneObject> templ) {
    if (path.empty()) throw Tessil::ArgumentException("A template needs a path.", "path");
    if (!templ) throw Tessil::ArgumentNullException("templ");
    Entry e;
    e.made = std::move(templ);
    _entries[std::move(path)] = std::move(e);
}

std::shared_ptr<SceneObject> TemplateLibrary::TryGet(std::string_view path) {
    auto it = _entries.find(path);
    if (it == _entries.end()) return nullptr;
    Entry& e = it->second;
    // The builder is copied because it may register its own path again, which would destroy the
    // function being run. When it gives null, nothing is kept and the next call builds again.
    if (!e.made && e.build) {
        Builder build = e.build;
        std::shared_ptr<SceneObject> made;
        Engine::Guard("template builder", [&] { made = build(_engine); });
        // The map may have changed while the builder ran.
        auto again = _entries.find(path);
        if (again == _entries.end()) return made;
        again->second.made = made;
        return made;
    }
    return e.made;
}

std::shared_ptr<SceneObject> TemplateLibrary::Get(std::string_view path) {
    auto t = TryGet(path);
    if (!t) throw Tessil::ArgumentException("Template not found: \"" + std::string(path) + "\".", "path");
    return t;
}

bool TemplateLibrary::ReadyCopy(std::string_view path, std::size_t upTo) {
    auto templ = TryGet(path);
    if (!templ) return false;
    auto it = _entries.find(path);
    if (it == _entries.end()) return false;
    auto& ahead = it->second.ahead;
    // Empty copies do not count towards upTo. With upTo 2, three calls in a row make a copy, a
    // copy and none, and return true all three times.
    std::erase_if(ahead, [](const std::shared_ptr<DetachedCopy>& c) { return !c || !*c; });
    if (ahead.size() < upTo) ahead.push_back(std::make_shared<DetachedCopy>(_engine.CopyAhead(*templ)));
    return true;
}

std::size_t TemplateLibrary::ReadyCopies(std::string_view path) const {
    auto it = _entries.find(path);
    if (it == _entries.end()) return 0;
    std::size_t n = 0;
    for (const auto& c : it->second.ahead) n += c && *c ? 1 : 0;
    return n;
}

void TemplateLibrary::DropCopy(std::string_view path) {
    if (auto it = _entries.find(path); it != _entries.end()) it->second.ahead.clear();
}

std::shared_ptr<SceneObject> TemplateLibrary::Instantiate(std::string_view path, SceneObject* parent,
                                                          bool worldPositionStays) {
    if (auto it = _entries.find(path); it != _entries.end()) {
        auto& ahead = it->second.ahead;
        // Takes the newest copy, skipping empty ones. It leaves the list before it is placed, so
        // code run by the placing cannot be handed the same one.
        while (!ahead.empty()) {
            auto copy = std::move(ahead.back());
            ahead.pop_back();
            if (copy && *copy) return _engine.Place(std::move(*copy), parent, worldPositionStays);
        }
    }
    return _engine.Instantiate(*Get(path), parent, worldPositionStays);
}

std::shared_ptr<SceneObject> TemplateLibrary::InstantiateOr(std::string_view path, std::string_view fallbackPath,
                                                            SceneObject* parent, bool worldPositionStays) {
    // The copies readied ahead are not used here: the template itself is copied. A builder that
    // gives null also leads to the fallback.
    auto t = TryGet(path);
    if (!t) t = TryGet(fallbackPath);
    if (!t)
        throw Tessil::ArgumentException(
            "Template not found: \"" + std::string(path) + "\" (nor its fallback \"" + std::string(fallbackPath) + "\").",
            "path");
    return _engine.Instantiate(*t, parent, worldPositionStays);
}

}  // namespace Platform
