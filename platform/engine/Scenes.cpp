#include "platform/engine/Scenes.h"

#include <vector>

#include "framework/core/base/Exceptions.h"
#include "platform/engine/Engine.h"

namespace Platform {

void SceneManager::Register(std::string name, Builder build) {
    if (!build) throw Tessil::ArgumentNullException("build");
    _builders[std::move(name)] = std::move(build);
}

std::shared_ptr<SceneLoadOperation> SceneManager::Begin(std::string_view name, int32_t frames) {
    if (!IsRegistered(name))
        throw Tessil::ArgumentException("Scene '" + std::string(name) + "' is not registered.", "name");
    auto op = std::make_shared<SceneLoadOperation>();
    op->_name = std::string(name);
    op->_frames = frames;
    op->_framesLeft = frames;
    _loading = op;
    return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return Begin(name, _loadFrames);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadScene(std::string_view name) { return Begin(name, 1); }

void SceneManager::AdvanceLoad() {
    if (!_loading) return;
    auto op = _loading;
    --op->_framesLeft;
    if (op->_framesLeft > 0) {
        op->_progress = static_cast<float>(op->_frames - op->_framesLeft) / static_cast<float>(op->_frames);
        return;
    }
    _loading.reset();
    Finish(op);
}

void SceneManager::Finish(const std::shared_ptr<SceneLoadOperation>& op) {
    const std::string oldName = _activeName;
    const int32_t oldId = _activeId;
    // Unload: every root of the old scene goes, with its hooks, now.
    std::vector<std::shared_ptr<SceneObject>> doomed;
    for (const auto& r : _engine.RootObjects())
        if (r->_sceneId == oldId) doomed.push_back(r);
    _token.reset();  // whatever held on to the old scene now sees it gone
    for (const auto& r : doomed) _engine.DestroyImmediate(r.get());
    if (!oldName.empty()) Engine::Guard("SceneUnloaded", [&] { SceneUnloaded.Invoke(oldName); });

    _activeName = op->_name;
    _activeId = oldId + 1;
    _token = std::make_shared<const int32_t>(_activeId);
    auto it = _builders.find(op->_name);
    if (it != _builders.end()) {
        Builder build = it->second;  // a builder may register scenes
        Engine::Guard("scene builder", [&] { build(_engine); });
    }
    op->_progress = 1.0f;
    op->_done = true;
    Engine::Guard("SceneLoaded", [&] { SceneLoaded.Invoke(_activeName); });
    Engine::Guard("SceneLoadOperation.Completed", [&] { op->Completed.Invoke(*op); });
}

}  // namespace Platform
