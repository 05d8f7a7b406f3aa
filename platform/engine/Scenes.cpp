/*
 * Loads scenes as a countdown: Begin puts one operation in _loading, AdvanceLoad lowers its frame
 * count at each frame start, and Finish swaps the scenes when the count runs out. The frames
 * before that run preparation steps, for the scene being loaded or, with no load under way, for
 * the one named in _ahead. Readied work is dropped once neither of the two wants it. Hooks and
 * builders may call back into the manager, so they are copied before they run.
 */
#include "platform/engine/Scenes.h"

#include <iterator>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "platform/engine/Engine.h"

namespace Platform {

void SceneManager::Register(std::string name, Builder build) {
    if (!build) throw Tessil::ArgumentNullException("build");
    _builders[std::move(name)] = std::move(build);
}

void SceneManager::SetPreparation(std::string_view name, ScenePreparation preparation) {
    if (!IsRegistered(name))
        throw Tessil::ArgumentException("Scene '" + std::string(name) + "' is not registered.", "name");
    auto it = _readying.find(name);
    if (it != _readying.end()) DropReadied(it->second);
    else it = _readying.emplace(std::string(name), Readying{}).first;
    it->second = Readying{std::move(preparation)};
}

// Calls the Drop hook only when something was started, and clears the flags first, so a hook that
// comes back here finds nothing left to drop.
void SceneManager::DropReadied(Readying& r) {
    const bool had = r.Started;
    r.Started = r.Done = r.SpritesAsked = false;
    if (had && r.Work.Drop) {
        auto drop = r.Work.Drop;  // a hook may replace the preparation
        Engine::Guard("scene preparation drop", [&] { drop(); });
    }
}

void SceneManager::Want(const std::string& name) {
    auto it = _readying.find(name);
    if (it == _readying.end() || it->second.SpritesAsked) return;
    Readying& r = it->second;
    r.SpritesAsked = r.Started = true;
    if (!r.Work.Sprites) return;
    auto sprites = r.Work.Sprites;
    std::vector<std::string> keys;
    Engine::Guard("scene preparation sprites", [&] { keys = sprites(); });
    _wantedSprites.insert(_wantedSprites.end(), std::make_move_iterator(keys.begin()),
                          std::make_move_iterator(keys.end()));
}

void SceneManager::Prepare(std::string_view name) {
    if (!IsRegistered(name))
        throw Tessil::ArgumentException("Scene '" + std::string(name) + "' is not registered.", "name");
    if (_ahead == name) return;
    // Work for a scene that is also being loaded is kept: with A both loading and ahead, Prepare
    // of B leaves A's work in place, and B's steps wait until A is built.
    const bool loadingOld = _loading && _loading->_name == _ahead;
    if (!_ahead.empty() && !loadingOld)
        if (auto it = _readying.find(_ahead); it != _readying.end()) DropReadied(it->second);
    _ahead = std::string(name);
    Want(_ahead);
}

bool SceneManager::IsPrepared(std::string_view name) const {
    auto it = _readying.find(name);
    return it != _readying.end() && it->second.Done;
}

void SceneManager::SetPrepareBudget(double seconds, std::function<double()> clock) {
    _budget = seconds > 0 ? seconds : 0;
    _clock = std::move(clock);
}

std::vector<std::string> SceneManager::TakeWantedSprites() {
    std::vector<std::string> out = std::move(_wantedSprites);
    _wantedSprites.clear();
    return out;
}

void SceneManager::RunSteps(const std::string& name) {
    auto it = _readying.find(name);
    if (it == _readying.end() || it->second.Done || !it->second.Work.Step) return;
    const double start = _clock ? _clock() : 0;
    auto step = it->second.Work.Step;  // a step may replace the preparation
    for (;;) {
        // With a budget of 4 ms and steps of 1.5 ms, three steps run: the time is checked after
        // each one, at 1.5, 3 and 4.5 ms. A step that fails leaves this false and so ends the
        // preparation.
        bool more = false;
        Engine::Guard("scene preparation", [&] { more = step(_engine); });
        it = _readying.find(name);
        if (it == _readying.end()) return;
        it->second.Started = true;
        if (!more) {
            it->second.Done = true;
            return;
        }
        if (!_clock || _clock() - start >= _budget) return;
    }
}

std::shared_ptr<SceneLoadOperation> SceneManager::Begin(std::string_view name, int32_t frames) {
    if (!IsRegistered(name))
        throw Tessil::ArgumentException("Scene '" + std::string(name) + "' is not registered.", "name");
    auto op = std::make_shared<SceneLoadOperation>();
    op->_name = std::string(name);
    op->_frames = frames;
    op->_framesLeft = frames;
    // A load replaced: what was readied for it goes, unless it is wanted ahead.
    if (_loading && _loading->_name != op->_name && _loading->_name != _ahead)
        if (auto it = _readying.find(_loading->_name); it != _readying.end()) DropReadied(it->second);
    // The replaced operation is just let go: it stays not done and its Completed is not raised.
    _loading = op;
    Want(op->_name);
    return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return Begin(name, _loadFrames);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadScene(std::string_view name) { return Begin(name, 1); }

void SceneManager::AdvanceLoad() {
    if (!_loading) {
        if (!_ahead.empty()) RunSteps(_ahead);
        return;
    }
    auto op = _loading;
    // Of three frames, the first two set progress to 1/3 and 2/3 and run steps; the third builds.
    // A one-frame load runs no steps.
    --op->_framesLeft;
    if (op->_framesLeft > 0) {
        op->_progress = static_cast<float>(op->_frames - op->_framesLeft) / static_cast<float>(op->_frames);
        RunSteps(op->_name);
        return;
    }
    // Cleared before Finish, so a load started by the builder or a handler is not wiped.
    _loading.reset();
    Finish(op);
}

bool SceneManager::BuildDueLoad() {
    // One frame left means the next AdvanceLoad would build; a LoadScene is in that state from the
    // start.
    if (!_loading || _loading->_framesLeft != 1) return false;
    auto op = _loading;
    op->_framesLeft = 0;
    _loading.reset();
    Finish(op);
    return true;
}

void SceneManager::Finish(const std::shared_ptr<SceneLoadOperation>& op) {
    const std::string oldName = _activeName;
    const int32_t oldId = _activeId;
    // Unload: every root of the old scene goes, with its hooks, now.
    std::vector<std::shared_ptr<SceneObject>> doomed;
    // Collected first, since destroying changes the list of roots. Kept objects carry id 0 and are
    // not matched.
    for (const auto& r : _engine.RootObjects())
        if (r->_sceneId == oldId) doomed.push_back(r);
    _token.reset();  // whatever held on to the old scene now sees it gone
    for (const auto& r : doomed) _engine.DestroyImmediate(r.get());
    if (!oldName.empty()) Engine::Guard("SceneUnloaded", [&] { SceneUnloaded.Invoke(oldName); });

    // The new name and id are in place before the builder runs, so what it creates belongs to the
    // new scene.
    _activeName = op->_name;
    _activeId = oldId + 1;
    _token = std::make_shared<const int32_t>(_activeId);
    auto it = _builders.find(op->_name);
    if (it != _builders.end()) {
        Builder build = it->second;  // a builder may register scenes
        Engine::Guard("scene builder", [&] { build(_engine); });
    }
    // The builder used what was readied: the next load readies afresh.
    if (auto r = _readying.find(op->_name); r != _readying.end()) r->second.Started = r->second.Done = r->second.SpritesAsked = false;
    if (_ahead == op->_name) _ahead.clear();
    op->_progress = 1.0f;
    op->_done = true;
    Engine::Guard("SceneLoaded", [&] { SceneLoaded.Invoke(_activeName); });
    Engine::Guard("SceneLoadOperation.Completed", [&] { op->Completed.Invoke(*op); });
}

}  // namespace Platform
