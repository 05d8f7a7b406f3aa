#include "framework/controllers/ControllerManager.h"

namespace Tessil::Extensions {

namespace {

struct Registry {
    std::unordered_map<std::string, std::shared_ptr<ControllerManager::Pool>> ByName;
    std::unordered_map<const RuntimeClass*, std::shared_ptr<ControllerManager::Pool>> ByType;
};

Registry& Controllers() {
    static Registry registry;
    return registry;
}

std::string DuplicateKey(const std::string& key) {
    return "An item with the same key has already been added. Key: " + key;
}

}  // namespace

void ControllerManager::AddPool(const std::string& name, const RuntimeClass* type, std::shared_ptr<Pool> pool) {
    Registry& r = Controllers();
    if (r.ByName.count(name)) throw ArgumentException(DuplicateKey(name));
    r.ByName.emplace(name, pool);
    if (r.ByType.count(type)) throw ArgumentException(DuplicateKey(type->QualifiedName()));
    r.ByType.emplace(type, std::move(pool));
}

std::shared_ptr<Controller> ControllerManager::GetController(const String& name) {
    if (name.IsNullOrEmpty()) return nullptr;
    auto& byName = Controllers().ByName;
    auto it = byName.find(name.str());
    if (it == byName.end()) return nullptr;
    return it->second->GetObject();
}

void ControllerManager::RecycleController(const std::shared_ptr<Controller>& controller) {
    if (!controller) return;
    auto& byType = Controllers().ByType;
    auto it = byType.find(&controller->GetClass());
    if (it == byType.end()) return;
    it->second->Recycle(controller);
}

bool ControllerManager::IsRegistered(const String& name) { return !name.IsNull() && Controllers().ByName.count(name.str()); }
bool ControllerManager::IsRegistered(const RuntimeClass& type) { return Controllers().ByType.count(&type) != 0; }

void ControllerManager::ResetForTests() {
    Controllers().ByName.clear();
    Controllers().ByType.clear();
}

}  // namespace Tessil::Extensions
