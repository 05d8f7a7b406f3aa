#pragma once
// Templates of scene objects, registered by resource path ("Pieces/Piece_A")
// with a builder that makes the template once, on first use. Instantiating a
// path copies its template into the scene.
#include <functional>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class DetachedCopy;
class Engine;
class SceneObject;

class TemplateLibrary {
public:
    // Makes the template's object tree (with Engine::CreateDetachedObject).
    using Builder = std::function<std::shared_ptr<SceneObject>(Engine&)>;

    explicit TemplateLibrary(Engine& engine) : _engine(engine) {}

    // Registers (or replaces) the builder of `path`; an empty builder or path is refused.
    void Register(std::string path, Builder build);
    // Registers a ready template object.
    void Register(std::string path, std::shared_ptr<SceneObject> templ);
    bool Contains(std::string_view path) const { return _entries.count(path) > 0; }
    // Every registered path, in order.
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        paths.reserve(_entries.size());
        for (const auto& [path, entry] : _entries) paths.push_back(path);
        return paths;
    }

    // The template of `path`, built on first use; null when none is registered
    // (or its builder failed, which is logged).
    std::shared_ptr<SceneObject> TryGet(std::string_view path);
    // The template of `path`; an argument error naming the path when missing.
    std::shared_ptr<SceneObject> Get(std::string_view path);

    // Makes a copy of `path` ahead (the template built first when it is not),
    // for an Instantiate of `path` to place (Engine::CopyAhead): the copy it
    // would have made then. One copy a call, and none when `upTo` are ready
    // already (one a path unless asked for more); false when no template is
    // registered there. Registering the path again drops its copies.
    bool ReadyCopy(std::string_view path, std::size_t upTo = 1);
    bool HasReadyCopy(std::string_view path) const { return ReadyCopies(path) > 0; }
    std::size_t ReadyCopies(std::string_view path) const;
    // Lets the copies readied for `path` go, if there are any.
    void DropCopy(std::string_view path);

    // A copy of the template of `path` under `parent` (see Engine::Instantiate),
    // the one readied ahead when there is one. A missing path is an argument
    // error naming it.
    std::shared_ptr<SceneObject> Instantiate(std::string_view path, SceneObject* parent = nullptr,
                                             bool worldPositionStays = false);
    // Like Instantiate, with `fallbackPath` in place of a missing `path`; an
    // error names both when neither exists.
    std::shared_ptr<SceneObject> InstantiateOr(std::string_view path, std::string_view fallbackPath,
                                               SceneObject* parent = nullptr, bool worldPositionStays = false);

private:
    struct Entry {
        Builder build;
        std::shared_ptr<SceneObject> made;
        std::vector<std::shared_ptr<DetachedCopy>> ahead;
    };
    Engine& _engine;
    std::map<std::string, Entry, std::less<>> _entries;
};

}  // namespace Platform
