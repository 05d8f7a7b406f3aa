/*
 * Makes a new sprite on each request and notes its key in one process-wide set, guarded by a
 * mutex.
 */
#include "game/views/scene/SceneSprites.h"

#include <mutex>

namespace Varnik::Views {

namespace {
std::mutex& KeysLock() {
    static std::mutex lock;
    return lock;
}
std::set<std::string>& Keys() {
    static std::set<std::string> keys;
    return keys;
}
}  // namespace

std::shared_ptr<Platform::Sprite> SceneSprite(std::string_view key) {
    std::string text(key);
    {
        std::lock_guard<std::mutex> g(KeysLock());
        Keys().insert(text);
    }
    return std::make_shared<Platform::Sprite>(std::move(text));
}

std::set<std::string> SceneSpriteKeysAskedFor() {
    std::lock_guard<std::mutex> g(KeysLock());
    // The copy is made while the lock is held, so the caller's set never changes under it.
    return Keys();
}

}  // namespace Varnik::Views
