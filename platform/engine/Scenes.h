#pragma once
// Scenes registered by name and loaded over frames. Loading a scene destroys
// the objects of the scene it replaces, except those kept across loads, then
// builds the new one from its builder.
//
// A scene may come with a preparation: work its builder would do first, done
// ahead in steps outside every scene (a copy of its layout), and the sprites
// it shows, for the window to upload ahead. Steps run at frame starts, in the
// earlier frames of the scene's load and in the frames before it once the
// scene is asked for ahead (Prepare), as many a frame as the budget allows.
// Nothing readied is seen by a scene before the builder uses it, so a scene
// built from what was readied is the scene built without it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// How a scene is readied ahead of its load.
struct ScenePreparation {
    // One step of the work; whether any is left. Runs at a frame start.
    std::function<bool(Engine&)> Step;
    // What the steps readied is no longer wanted: let it go.
    std::function<void()> Drop;
    // The sprite keys the scene shows when it opens.
    std::function<std::vector<std::string>()> Sprites;
};

class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;

    explicit SceneManager(Engine& engine) : _engine(engine) {}

    // Registers (or replaces) a scene's builder. An empty builder is refused.
    void Register(std::string name, Builder build);
    bool IsRegistered(std::string_view name) const { return _builders.count(name) > 0; }
    // Gives a registered scene its preparation (replacing one it had, whose
    // readied work is dropped). An unknown name is an argument error.
    void SetPreparation(std::string_view name, ScenePreparation preparation);

    // Readies `name` in the frames from the next on, before it is loaded
    // (a scene without a preparation: nothing to do). The scene readied before
    // is let go unless it is being loaded. An unknown name is an argument error.
    void Prepare(std::string_view name);
    // The scene being readied ahead; empty when none.
    const std::string& PreparingAhead() const noexcept { return _ahead; }
    // Whether every step of the scene's preparation has run since its last build.
    bool IsPrepared(std::string_view name) const;
    // Steps run while `clock` (seconds) says less than `seconds` went by in the
    // frame's preparation; one step a frame without a clock. A frame that has
    // steps left runs at least one.
    void SetPrepareBudget(double seconds, std::function<double()> clock);
    // The sprite keys of the scenes asked for since the last call, each
    // scene's once per preparation, for the window to upload ahead.
    std::vector<std::string> TakeWantedSprites();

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
    // Builds now the scene of a load that is built at the next frame start,
    // as that frame start would (its events raised); whether one was built.
    // For a window to call once a frame is drawn: the build then ends the
    // frame of the old scene's last picture, and the new scene's first frame
    // starts, updates and draws it, where one frame did all of it.
    bool BuildDueLoad();

private:
    struct Readying {
        ScenePreparation Work;
        bool Started = false;   // a step has run, or its sprites were asked for
        bool Done = false;      // no step left
        bool SpritesAsked = false;
    };
    std::shared_ptr<SceneLoadOperation> Begin(std::string_view name, int32_t frames);
    void Finish(const std::shared_ptr<SceneLoadOperation>& op);
    // Asks for the scene's sprites (once) as it becomes wanted.
    void Want(const std::string& name);
    void RunSteps(const std::string& name);
    void DropReadied(Readying& r);

    Engine& _engine;
    std::map<std::string, Builder, std::less<>> _builders;
    std::map<std::string, Readying, std::less<>> _readying;
    std::string _ahead;
    std::vector<std::string> _wantedSprites;
    double _budget = 0;
    std::function<double()> _clock;
    std::shared_ptr<SceneLoadOperation> _loading;
    std::string _activeName;
    int32_t _activeId = 1;  // 0 is the kept objects
    std::shared_ptr<const int32_t> _token = std::make_shared<const int32_t>(1);
    int32_t _loadFrames = 3;
};

}  // namespace Platform
