#pragma once
// Scenes registered by name and loaded over frames. Loading a scene destroys
// the objects of the scene it replaces, except those kept across loads, then
// builds the new one from its builder.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/base/EventArgs.h"

namespace Platform {

class Engine;

// A scene load under way; its progress rises over the frames it takes.
class SceneLoadOperation {
public:
    const std::string& SceneName() const noexcept { return _name; }
    // 0 when asked for, 1 when the scene is built.
    float Progress() const noexcept { return _progress; }
    bool IsDone() const noexcept { return _done; }
    // Raised once, when the new scene is built.
    Tessil::EventList<SceneLoadOperation&> Completed;

private:
    friend class SceneManager;
    std::string _name;
    int32_t _framesLeft = 0;
    int32_t _frames = 1;
    float _progress = 0;
    bool _done = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;

    explicit SceneManager(Engine& engine) : _engine(engine) {}

    // Registers (or replaces) a scene's builder. An empty builder is refused.
    void Register(std::string name, Builder build);
    bool IsRegistered(std::string_view name) const { return _builders.count(std::string(name)) > 0; }

    // Starts loading: the load takes LoadFrames frames, its progress rising
    // each frame start, and the scene is built at the start of the last one.
    // A load asked for while another is under way replaces it. An unknown
    // name is an argument error naming it.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    // Loads at the next frame start.
    std::shared_ptr<SceneLoadOperation> LoadScene(std::string_view name);

    int32_t LoadFrames() const noexcept { return _loadFrames; }
    void SetLoadFrames(int32_t frames) noexcept { _loadFrames = frames < 1 ? 1 : frames; }

    // The scene new objects go to; empty before the first load.
    const std::string& ActiveSceneName() const noexcept { return _activeName; }
    int32_t ActiveSceneId() const noexcept { return _activeId; }
    bool IsLoading() const noexcept { return static_cast<bool>(_loading); }
    // A liveness token of the active scene: it expires when that scene is
    // unloaded, so a reply or callback that outlives its scene can tell.
    std::weak_ptr<const void> ActiveSceneToken() const noexcept { return _token; }

    Tessil::EventList<const std::string&> SceneLoaded;
    Tessil::EventList<const std::string&> SceneUnloaded;

    // Called by the engine at each frame start.
    void AdvanceLoad();

private:
    std::shared_ptr<SceneLoadOperation> Begin(std::string_view name, int32_t frames);
    void Finish(const std::shared_ptr<SceneLoadOperation>& op);

    Engine& _engine;
    std::map<std::string, Builder, std::less<>> _builders;
    std::shared_ptr<SceneLoadOperation> _loading;
    std::string _activeName;
    int32_t _activeId = 1;  // 0 is the kept objects
    std::shared_ptr<const int32_t> _token = std::make_shared<const int32_t>(1);
    int32_t _loadFrames = 3;
};

}  // namespace Platform
