/*
 * Creates script controllers by name from raw data texts and caches the parsed program of each
 * name. The public entry points that need the environment first run a one-time setup, which
 * registers a resolver with the data storage and builds the shared script environment. Requests
 * through the resolver and direct requests then meet in the same cache. Programs and environment
 * are shared, but each request gives a new controller with an engine of its own.
 */
#include "framework/controllers/JsControllerManager.h"

#include "framework/controllers/ControlBindings.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/types/ObjectType.h"
#include "framework/ludra/ControllerPlatform.h"
#include "framework/ludra/LudraPlatform.h"
#include "framework/ludra/TessilPlatform.h"

namespace Tessil::Extensions {

using JavaScript::JsController;
using JavaScript::JsEnvironment;
using JavaScript::JsProgram;

namespace {

// The state shared by all the manager's functions. Programs are held as const because several
// controllers may run the same one.
struct ManagerState {
    std::unordered_map<std::string, std::shared_ptr<const JsProgram>> Programs;
    bool Init = false;
    std::shared_ptr<JsEnvironment> Env;
};

ManagerState& Manager() {
    static ManagerState state;
    return state;
}

std::shared_ptr<JsEnvironment> BuildEnvironment() {
    JavaScript::RegisterControlBindings();
    // The platform families must be in the registry before scripts look there.
    ControllerPlatformFormatter::Initialize();
    TessilPlatformFormatter::Initialize();
    Ludra::LudraPlatformFormatter::Initialize();
    // A new environment for each setup, so types added to an earlier one do not carry over after a
    // reset.
    auto env = std::make_shared<JsEnvironment>();
    env->AddType(&JavaScript::DataStorageBinding());
    env->AddType(&JavaScript::TriggerCollectionBinding());
    env->AddType(&JavaScript::TriggerBinding());
    env->AddType(&JavaScript::StateMachineBinding());
    env->AddType(&JavaScript::StateBinding());
    env->AddType(&JavaScript::ControllerPlatformBinding());
    env->AddType(&JavaScript::LudraPlatformBinding());
    env->AddType(&JavaScript::TessilPlatformBinding());
    // Of the type registry, scripts reach only the platform families (the
    // engine family's type keys among them), never the model's.
    env->ExposeFamily("Platform/ControllerPlatform.ktype");
    env->ExposeFamily(Ludra::LudraPlatformFormatter::FamilyKey);
    env->ExposeFamily("Platform/TessilPlatform.ktype");
    return env;
}

// The program of a name: the cached one, else the text parsed and cached.
// A text that does not parse leaves nothing behind.
std::shared_ptr<const JsProgram> ProgramOf(const String& name, const std::shared_ptr<RawStringData>& data) {
    auto& programs = Manager().Programs;
    auto it = programs.find(name.str());
    // A hit ignores the data passed in: new text under a known name keeps giving the old program
    // until the cache is cleared.
    if (it != programs.end()) return it->second;
    // Only a null text counts as absent; an empty one still goes to the parser.
    if (!data || data->Data.IsNull()) return nullptr;
    auto program = JsProgram::Parse(name, data->Data);
    programs.emplace(name.str(), program);
    return program;
}

}  // namespace

void JsControllerManager::Initialize() {
    ManagerState& s = Manager();
    if (s.Init) return;
    // Set before the work below, so that a nested call during setup returns at once instead of
    // registering and building again.
    s.Init = true;
    DataStorage::RegisterRawDataResolver<Controller>(
        [](const String& idOrKey, const std::shared_ptr<RawStringData>& data) { return CreateController(idOrKey, data); });
    s.Env = BuildEnvironment();
}

const std::shared_ptr<JsEnvironment>& JsControllerManager::Environment() {
    Initialize();
    return Manager().Env;
}

void JsControllerManager::Environment(std::shared_ptr<JsEnvironment> environment) {
    // Setup has to run first; otherwise a later Initialize would replace the given environment
    // with the built one. Controllers already made keep the environment they were created with.
    Initialize();
    Manager().Env = std::move(environment);
}

std::shared_ptr<Controller> JsControllerManager::GetController(const String& name) {
    Initialize();
    if (name.IsNullOrEmpty()) return nullptr;
    std::shared_ptr<RawStringData> first;
    // The storage is asked only when the name is not cached yet, and only the first entry it
    // returns is used.
    if (!Manager().Programs.count(name.str())) {
        auto list = DataStorage::GetRawData(name);
        if (list && !list->empty()) first = list->front();
    }
    auto program = ProgramOf(name, first);
    if (!program) return nullptr;
    return std::make_shared<JsController>(Manager().Env, program);
}

std::shared_ptr<Controller> JsControllerManager::CreateController(const String& name,
                                                                  const std::shared_ptr<RawStringData>& data) {
    Initialize();
    if (name.IsNullOrEmpty()) return nullptr;
    auto program = ProgramOf(name, data);
    if (!program) return nullptr;
    return std::make_shared<JsController>(Manager().Env, program);
}

// Counts cached names, not controllers: two requests for the same name add one.
std::size_t JsControllerManager::ProgramCount() { return Manager().Programs.size(); }

void JsControllerManager::ResetForTests() {
    ManagerState& s = Manager();
    s.Programs.clear();
    // Controllers still alive are not affected, as they share ownership of their environment.
    s.Env = nullptr;
    s.Init = false;  // the data storage may have been reset too: register again
}

}  // namespace Tessil::Extensions
