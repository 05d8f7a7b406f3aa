/*
 * Gives scripts their functions over the running engine and registers the engine's types under one
 * family. A script call comes in through the table from Functions, whose invokers lead to the
 * static methods; those that act on an object first turn its handle into a live object, and errors
 * leave as exceptions, except in Print. The formatter half is mostly generated by macros from the
 * type list in the header, and Initialize hands those members to the type registry. Its only
 * shared state is the flag that makes Initialize run once.
 */
#include "framework/ludra/LudraPlatform.h"

#include <exception>

#include "framework/core/types/ObjectType.h"
#include "framework/ludra/DigiWidgets.h"
#include "framework/ludra/ProgressBarComponent.h"
#include "framework/reactive/Delegate.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"

namespace Tessil::Extensions::Ludra {

using Platform::Vector3;

namespace {

// Looks the engine up afresh on each call, so no pointer to it is kept between script calls.
Platform::Engine& RequireEngine() {
    Platform::Engine* engine = Platform::Engine::Current();
    if (!engine) throw InvalidOperationException("No engine is running.");
    return *engine;
}

// The live object, or the error a script sees: absent, or destroyed.
std::shared_ptr<Platform::SceneObject> RequireLive(const SceneObjectHandle& handle, const char* name) {
    // Serial number 0 is reported as a missing argument; a handle that has a number but no usable
    // object is reported as destroyed.
    if (handle.SerialNumber() == 0) throw ArgumentNullException(name);
    auto obj = handle.Lock();
    // An object queued for destruction counts as destroyed although it can still be locked. The
    // caller gets a shared pointer, which keeps the object in memory while it is being used.
    if (!obj || obj->IsDestroyQueued()) throw ArgumentException("The object has been destroyed.", name);
    return obj;
}

Platform::Camera& RequireMainCamera(Platform::Engine& engine) {
    auto camera = Platform::Camera::Main(engine);
    if (!camera) throw InvalidOperationException("There is no main camera.");
    return *camera;
}

}  // namespace

Vector3 LudraPlatform::GetMouseScreenPosition(const FunctionContextPtr&) {
    return Vector3(RequireEngine().GetInput().PointerPosition());
}

// One engine supplies both the camera and the pointer, so the screen position is converted by the
// main camera of the engine it was read from.
Vector3 LudraPlatform::GetMouseWorldPosition(const FunctionContextPtr&) {
    Platform::Engine& engine = RequireEngine();
    auto& camera = RequireMainCamera(engine);
    return camera.ScreenToWorldPoint(Vector3(engine.GetInput().PointerPosition()));
}

Vector3 LudraPlatform::GetMouseObjectPosition(const FunctionContextPtr& ctx, const SceneObjectHandle& obj) {
    // The handle is checked before the pointer is read, so a bad object is reported ahead of a
    // missing engine or camera.
    auto o = RequireLive(obj, "obj");
    // The pointer's world position is re-expressed in the object's own space.
    return o->InverseTransformPoint(GetMouseWorldPosition(ctx));
}

// The three button queries hand the number to the input unchecked; any limit on it is the input's
// affair.
bool LudraPlatform::GetMouseButtonDown(const FunctionContextPtr&, int32_t button) {
    return RequireEngine().GetInput().GetPointerDown(button);
}
bool LudraPlatform::GetMouseButtonUp(const FunctionContextPtr&, int32_t button) {
    return RequireEngine().GetInput().GetPointerUp(button);
}
bool LudraPlatform::GetMouseButton(const FunctionContextPtr&, int32_t button) {
    return RequireEngine().GetInput().GetPointer(button);
}

void LudraPlatform::SetParent(const FunctionContextPtr&, const SceneObjectHandle&, const SceneObjectHandle&, bool) {
    throw NotImplementedException("LudraPlatform.SetParent");
}

void LudraPlatform::SetPosition(const FunctionContextPtr&, const SceneObjectHandle& obj, Vector3 pos) {
    // The temporary shared pointer lives until the end of the statement, so the object stays in
    // memory for the whole call. The accessors below rely on the same rule.
    RequireLive(obj, "obj")->SetPosition(pos);
}
Vector3 LudraPlatform::GetPosition(const FunctionContextPtr&, const SceneObjectHandle& obj) {
    return RequireLive(obj, "obj")->Position();
}
void LudraPlatform::SetLocalPosition(const FunctionContextPtr&, const SceneObjectHandle& obj, Vector3 pos) {
    RequireLive(obj, "obj")->SetLocalPosition(pos);
}
Vector3 LudraPlatform::GetLocalPosition(const FunctionContextPtr&, const SceneObjectHandle& obj) {
    return RequireLive(obj, "obj")->LocalPosition();
}
void LudraPlatform::SetScale(const FunctionContextPtr&, const SceneObjectHandle& obj, Vector3 scale) {
    RequireLive(obj, "obj")->SetLocalScale(scale);
}
Vector3 LudraPlatform::GetScale(const FunctionContextPtr&, const SceneObjectHandle&) {
    throw NotImplementedException("LudraPlatform.GetScale");
}

void LudraPlatform::Print(const FunctionContextPtr&, const Value& message) {
    std::string text;
    // Turning a value into text may throw. The error's own message is then logged in place of the
    // text, and an exception of unknown type logs an empty line.
    try {
        text = message.ToString();
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
        text.clear();
    }
    try {
        // With no engine the message is dropped silently, where the other engine functions would
        // throw through RequireEngine.
        if (auto* engine = Platform::Engine::Current()) engine->App().Log(Platform::LogType::Log, text);
    } catch (...) {
        // The log reports its own handlers' failures; nothing reaches the script.
    }
}

float LudraPlatform::DeltaTime(const FunctionContextPtr&) { return RequireEngine().DeltaTime(); }

SceneObjectHandle LudraPlatform::GetMySceneObject(const FunctionContextPtr& ctx) {
    // A missing context is the caller's error and throws, whereas a context without a usable
    // component just gives an empty handle.
    if (!ctx) throw ArgumentNullException("ctx");
    auto component = ctx->GetArgument("MyObject").ObjectAs<Platform::Component>();
    // The tests run in this order because each needs the one before: a component must exist before
    // it can be asked whether it is alive, and be alive before its owner is read.
    if (!component || !component->IsAlive() || !component->Owner()) return {};
    return component->OwnerShared();
}

SceneObjectHandle LudraPlatform::Instantiate(const FunctionContextPtr&, const SceneObjectHandle& Source) {
    auto source = RequireLive(Source, "Source");
    // The copy is made by the engine that owns the source, not by the current one, so this works
    // without calling RequireEngine.
    return source->GetEngine().Instantiate(*source, nullptr, true);
}

void LudraPlatform::Destroy(const FunctionContextPtr&, const SceneObjectHandle& obj) {
    // The shared pointer is held in a local because it is used twice: to find the owning engine
    // and as the argument to Destroy. An object already queued for destruction is refused here, so
    // a script that destroys it again gets an error.
    auto o = RequireLive(obj, "obj");
    o->GetEngine().Destroy(o);
}

std::span<const ScriptFunction> LudraPlatform::Functions() {
    using K = ScriptKind;
    using P = LudraPlatform;
    // Built on the first call and never changed afterwards, so the returned span stays valid for
    // the rest of the program. Each row holds the script name, the parameters, the result kind and
    // the invoker. The context that every function takes first is not listed as a parameter.
    static const std::vector<ScriptFunction> table = {
        {"GetMouseScreenPosition", {}, K::Vector3, Invoker<&P::GetMouseScreenPosition>},
        {"GetMouseWorldPosition", {}, K::Vector3, Invoker<&P::GetMouseWorldPosition>},
        {"GetMouseObjectPosition", {{"obj", K::SceneObject}}, K::Vector3, Invoker<&P::GetMouseObjectPosition>},
        {"GetMouseButtonDown", {{"button", K::Int}}, K::Bool, Invoker<&P::GetMouseButtonDown>},
        {"GetMouseButtonUp", {{"button", K::Int}}, K::Bool, Invoker<&P::GetMouseButtonUp>},
        {"GetMouseButton", {{"button", K::Int}}, K::Bool, Invoker<&P::GetMouseButton>},
        {"SetParent", {{"obj", K::SceneObject}, {"parent", K::SceneObject}, {"worldPositionStays", K::Bool}}, K::Void,
         Invoker<&P::SetParent>},
        {"SetPosition", {{"obj", K::SceneObject}, {"pos", K::Vector3}}, K::Void, Invoker<&P::SetPosition>},
        {"GetPosition", {{"obj", K::SceneObject}}, K::Vector3, Invoker<&P::GetPosition>},
        {"SetLocalPosition", {{"obj", K::SceneObject}, {"pos", K::Vector3}}, K::Void, Invoker<&P::SetLocalPosition>},
        {"GetLocalPosition", {{"obj", K::SceneObject}}, K::Vector3, Invoker<&P::GetLocalPosition>},
        {"SetScale", {{"obj", K::SceneObject}, {"scale", K::Vector3}}, K::Void, Invoker<&P::SetScale>},
        {"GetScale", {{"obj", K::SceneObject}}, K::Vector3, Invoker<&P::GetScale>},
        {"Print", {{"message", K::Any}}, K::Void, Invoker<&P::Print>},
        {"DeltaTime", {}, K::Float, Invoker<&P::DeltaTime>},
        {"GetMySceneObject", {}, K::SceneObject, Invoker<&P::GetMySceneObject>},
        {"Instantiate", {{"Source", K::SceneObject}}, K::SceneObject, Invoker<&P::Instantiate>},
        {"Destroy", {{"obj", K::SceneObject}}, K::Void, Invoker<&P::Destroy>},
    };
    return table;
}

// ---- the engine family

const RuntimeClass& LudraPlatformFormatter::Vector3Class() {
    // A function-local static, so the descriptor exists by the time Initialize asks for it and its
    // address stays fixed while the registry refers to it.
    static const RuntimeClass cls("Vector3", "Platform.Vector3", ValueKind::Object, &Object::StaticClass(), nullptr,
                                  false);
    return cls;
}

// Defines the read, write and clone members of one type, all throwing. The name is pasted into
// both the method and the message, so Text gives "LudraPlatformFormatter.ReadText". Class goes
// unused, which is why the uses below pass a bare underscore.
#define TESSIL_LUDRA_FAILING(Name, Class)                                                        \
    Value LudraPlatformFormatter::Read##Name(IDataReader&) {                                     \
        throw NotImplementedException("LudraPlatformFormatter.Read" #Name);                      \
    }                                                                                            \
    void LudraPlatformFormatter::Write##Name(IDataWriter&, const Value&) {                       \
        throw NotImplementedException("LudraPlatformFormatter.Write" #Name);                     \
    }                                                                                            \
    Value LudraPlatformFormatter::Clone##Name(const Value&, const Value&, bool) {                \
        throw NotImplementedException("LudraPlatformFormatter.Clone" #Name);                     \
    }
// Adds a throwing comparison and exchange. Action must keep to the smaller macro, since its own
// two members are written out below and would otherwise be defined twice. A type added to the
// header's list also needs a line here, or the members that Initialize takes the address of have
// no definition.
#define TESSIL_LUDRA_FAILING_COMPARE(Name, Class)                                                \
    TESSIL_LUDRA_FAILING(Name, Class)                                                            \
    bool LudraPlatformFormatter::ObjectEquals##Name(const Value&, const Value&) {                \
        throw NotImplementedException("LudraPlatformFormatter.ObjectEquals" #Name);              \
    }                                                                                            \
    void LudraPlatformFormatter::Exchange##Name(const Value&, IExchange&) {                      \
        throw NotImplementedException("LudraPlatformFormatter.Exchange" #Name);                  \
    }

// The callback: read, write and clone fail; equality and exchange work.
TESSIL_LUDRA_FAILING(Action, _)
TESSIL_LUDRA_FAILING_COMPARE(SceneObject, _)
TESSIL_LUDRA_FAILING_COMPARE(Vector3, _)
TESSIL_LUDRA_FAILING_COMPARE(Text, _)
TESSIL_LUDRA_FAILING_COMPARE(Toggle, _)
TESSIL_LUDRA_FAILING_COMPARE(Button, _)
TESSIL_LUDRA_FAILING_COMPARE(Image, _)
TESSIL_LUDRA_FAILING_COMPARE(IndexedImage, _)
TESSIL_LUDRA_FAILING_COMPARE(Slider, _)
TESSIL_LUDRA_FAILING_COMPARE(Sprite, _)
TESSIL_LUDRA_FAILING_COMPARE(DigiImageGroup, _)
TESSIL_LUDRA_FAILING_COMPARE(ProgressBarComponent, _)
#undef TESSIL_LUDRA_FAILING_COMPARE
#undef TESSIL_LUDRA_FAILING

bool LudraPlatformFormatter::ObjectEqualsAction(const Value& obj1, const Value& obj2) {
    // Two absent callbacks are equal, and an absent one never equals a present one. Settling this
    // first means the code below deals only with present values.
    if (obj1.IsNone() || obj2.IsNone()) return obj1.IsNone() && obj2.IsNone();
    if (obj1 == obj2) return true;
    // Two callbacks are equal when they call the same function on the same target.
    auto a = obj1.ObjectAs<BoxedDelegate<void()>>();
    auto b = obj2.ObjectAs<BoxedDelegate<void()>>();
    // A value that is not such a callback gives a null pointer here, and the comparison is then
    // false instead of dereferencing it.
    return a && b && a->Callback() == b->Callback();
}

// Returns without touching the exchange, so walking over a callback does not fail as it does for
// the other types.
void LudraPlatformFormatter::ExchangeAction(const Value&, IExchange&) {}

void LudraPlatformFormatter::Initialize() {
    if (_init) return;
    // Set before the registration starts, so a call that arrives while it is under way returns at
    // once and does not register the family again.
    _init = true;
    auto family = std::make_shared<TypeFamily>(String(FamilyKey));
// Each type's key is the family key, a bar and the type's name, for example
// "Platform/LudraPlatform.ktype|Action". The five function pointers follow the order read, write,
// clone, equals, exchange.
#define TESSIL_LUDRA_REGISTER(Name, Class)                                                                       \
    family->RegisterClassType(&(Class), String(std::string(FamilyKey) + "|" #Name), String(), &Read##Name,       \
                              &Write##Name, &Clone##Name, &ObjectEquals##Name, &Exchange##Name);
    TESSIL_LUDRA_PLATFORM_TYPES(TESSIL_LUDRA_REGISTER)
#undef TESSIL_LUDRA_REGISTER
    ObjectType::RegisterFamily(family);
    // The script class is registered by its descriptor alone, outside the family, as it has no
    // formatter members.
    ObjectType::RegisterClassType(&LudraPlatform::StaticClass());
}

}  // namespace Tessil::Extensions::Ludra
