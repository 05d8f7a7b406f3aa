/*
 * Calls the script functions by name through their tables, as a script would, and checks results,
 * exceptions and console lines. State machines, triggers and controllers are built directly, while
 * scene objects, camera and pointer come from the fixture's engine and change over its steps. One
 * function context is shared by the calls made through the fixture's helpers. Further tests cover
 * how callbacks compare and serialize, and how formatter families register their types.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/codecs/BinaryDataReader.h"
#include "framework/core/codecs/BinaryDataWriter.h"
#include "framework/core/types/ObjectType.h"
#include "framework/ludra/ControllerPlatform.h"
#include "framework/ludra/LudraPlatform.h"
#include "framework/ludra/TessilPlatform.h"
#include "framework/ludra/tests/HostTestSupport.h"
#include "framework/reactive/Delegate.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Widgets.h"

namespace Tessil::Extensions {
namespace {

using Ludra::LudraPlatform;
using Ludra::LudraPlatformFormatter;
using LudraDez::Testing::HostTest;
using Platform::LogType;
using Platform::Vector3;

// Compares the names as text and returns a reference into the table itself, so the table must
// outlive the result. An unknown name throws with that name in the message, which keeps a
// misspelled test from passing quietly.
const ScriptFunction& Find(std::span<const ScriptFunction> table, std::string_view name) {
    for (const auto& f : table)
        if (name == f.Name) return f;
    throw InvalidOperationException("no function " + std::string(name));
}

class PlatformTest : public HostTest {
protected:
    // The argument list may be shorter than the function expects; several tests use that to check
    // that a missing argument counts as null.
    Value Call(std::span<const ScriptFunction> table, std::string_view name, std::vector<Value> args = {}) {
        return Find(table, name).Call(ctx, args);
    }
    Value ControllerCall(std::string_view name, std::vector<Value> args = {}) {
        return Call(ControllerPlatform::Functions(), name, std::move(args));
    }
    Value LudraCall(std::string_view name, std::vector<Value> args = {}) {
        return Call(LudraPlatform::Functions(), name, std::move(args));
    }
    // States are added in the order of the names, so the first has index 0. The machine starts
    // without a current state.
    std::shared_ptr<StateMachine> Machine(std::initializer_list<const char*> names) {
        auto m = std::make_shared<StateMachine>();
        for (const char* n : names) m->AddState(std::make_shared<State>(String(n)));
        return m;
    }
    std::vector<std::string> Log() const { return Lines(LogType::Log); }

    FunctionContextPtr ctx = std::make_shared<FunctionContext>(String("script"));
};

TEST_F(PlatformTest, MissingStatesGiveDefaultsAndRefusedChangesLogNothing) {
    // Reading from a null state or machine gives a default and no exception: -1 for the index,
    // null for names and states, false for entered.
    EXPECT_EQ(ControllerCall("GetStateIndex", {Value()}), Value(-1));
    EXPECT_EQ(ControllerCall("GetStateName", {}), Value());
    EXPECT_EQ(ControllerCall("GetStateEntered", {Value()}), Value(false));
    EXPECT_EQ(ControllerCall("GetStateByIndex", {Value(), Value(0)}), Value());
    EXPECT_EQ(ControllerCall("GetStateByName", {Value(), Value("A")}), Value());
    // Changing through null does nothing. That nothing was logged either is checked further down,
    // where the log holds two lines.
    ControllerCall("ChangeState", {Value()});
    ControllerCall("ResetState", {Value()});
    ControllerCall("ChangeToNextState", {Value()});

    auto m = Machine({"A", "B"});
    auto free = std::make_shared<State>(String("free"));
    ControllerCall("ChangeState", {Value(free)});  // belongs to no machine
    ControllerCall("ChangeToNextState", {Value(m)});  // no current state
    ControllerCall("ChangeToPrevisouState", {Value(m)});
    ControllerCall("ChangeState", {Value(m->GetStateByIndex(0))});
    ControllerCall("ChangeState", {Value(m->GetStateByIndex(0))});  // already current
    ControllerCall("ChangeToPrevisouState", {Value(m)});              // first state
    ControllerCall("ChangeToPrevisouStateDelayed", {Value(m), Value(1.0)});
    ControllerCall("ChangeToNextState", {Value(m)});
    ControllerCall("ChangeToNextState", {Value(m)});  // last state
    ControllerCall("ChangeToNextStateDelayed", {Value(m), Value(1)});
    // Of the change calls so far two took effect: the direct change to A and the first move to the
    // next state, B. Refused calls, including the delayed ones at either end, left no line.
    EXPECT_EQ(Log(), (std::vector<std::string>{"Changing to state : A", "Changing to next state : B"}));
    EXPECT_EQ(ControllerCall("GetStateIndex", {Value(m->CurrentState())}), Value(1));
    EXPECT_EQ(ControllerCall("GetStateName", {Value(m->CurrentState())}), Value("B"));
    EXPECT_EQ(ControllerCall("GetStateEntered", {Value(m->CurrentState())}), Value(true));
    EXPECT_EQ(ControllerCall("GetStateByName", {Value(m), Value("A")}), Value(m->GetStateByIndex(0)));

    // Delayed changes log when they are scheduled, before they happen.
    console.clear();
    ControllerCall("ChangeStateDelayed", {Value(m->GetStateByIndex(0)), Value(0.5f)});
    ControllerCall("ChangeToPrevisouStateDelayed", {Value(m), Value(0.5f)});
    ControllerCall("ChangeToPrevisouState", {Value(m)});
    ControllerCall("ChangeToNextStateDelayed", {Value(m), Value(0.5f)});
    EXPECT_EQ(Log(), (std::vector<std::string>{"Changing to state delayed : A", "Changing to previous state delayed.",
                                               "Changing to previous state : A", "Changing to next state delayed."}));
    // The current state was B, then the immediate change made it A, so the last delayed call
    // schedules the state after A, which is B. Earlier schedules to A no longer count.
    EXPECT_EQ(m->PendingState(), m->GetStateByIndex(1));
}

TEST_F(PlatformTest, ArgumentsAreCheckedBeforeUse) {
    // Param is the parameter name the exception must carry, which shows which argument was
    // rejected.
    struct Case {
        const char* Function;
        std::vector<Value> Args;
        std::string Param;
    };
    auto trigger = std::make_shared<Trigger>(String("T"));
    // A null argument and one left out altogether are treated alike: both must raise the null
    // exception for the right parameter.
    const Case nulls[] = {{"SetTriggerEnabled", {Value(), Value(true)}, "trigger"},
                          {"SetTriggerEnabled", {Value(trigger)}, "enabled"},
                          {"GetTriggerEnabled", {}, "trigger"},
                          {"SetControllerEnabled", {Value(), Value(false)}, "controller"},
                          {"GetControllerEnabled", {Value()}, "controller"},
                          {"ChangeStateDelayed", {Value(std::make_shared<State>(String("S")))}, "delay"}};
    for (const Case& c : nulls) {
        try {
            ControllerCall(c.Function, c.Args);
            // Reached when the call returned normally, which means the argument was accepted.
            ADD_FAILURE() << c.Function;
        } catch (const ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), c.Param) << c.Function;
        }
    }
    // Kinds are not converted: the number 1 does not pass for a bool. The last two rows show that
    // the second argument is checked even when the machine is null, although null itself is
    // allowed there.
    const Case kinds[] = {{"SetTriggerEnabled", {Value(trigger), Value(1)}, "enabled"},
                          {"ChangeState", {Value(trigger)}, "state"},
                          {"GetStateByName", {Value(), Value(3)}, "name"},
                          {"GetStateByIndex", {Value(), Value("x")}, "index"}};
    for (const Case& c : kinds) {
        try {
            ControllerCall(c.Function, c.Args);
            ADD_FAILURE() << c.Function;
        } catch (const ArgumentNullException&) {
            // Handlers are tried in order, so the null exception has to be caught before the
            // general one. Here it is a failure, because the value was present but of the wrong
            // kind.
            ADD_FAILURE() << c.Function;
        } catch (const ArgumentException& e) {
            EXPECT_EQ(e.ParamName(), c.Param) << c.Function;
        }
    }
    ControllerCall("SetTriggerEnabled", {Value(trigger), Value(true)});
    EXPECT_EQ(ControllerCall("GetTriggerEnabled", {Value(trigger)}), Value(true));
    auto ctl = std::make_shared<Controller>();
    ControllerCall("SetControllerEnabled", {Value(ctl), Value(false)});
    EXPECT_FALSE(ctl->IsEnabled());
    EXPECT_EQ(ControllerCall("GetControllerEnabled", {Value(ctl)}), Value(false));
}

TEST_F(PlatformTest, SceneObjectsMustBeLiveAndTheCameraPresent) {
    auto obj = engine->CreateObject("thing");
    obj->SetPosition(Vector3(1, 2, 3));
    // Scripts usually hold this wrapper around a handle, but the functions also accept the object
    // itself, as the GetLocalPosition call below shows.
    const Value ref = Value(std::make_shared<SceneObjectRef>(obj));
    // Scripts pass a vector as a list of three numbers; this builds one with float elements.
    auto xyz = [](float x, float y, float z) { return Value(MakeList(ClassOf<float>(), std::vector<float>{x, y, z})); };
    // Turns a returned value back into a vector with the conversion used for script arguments, so
    // results can be compared as vectors.
    auto asVector = [](const Value& v) {
        return detail::ScriptValue<Vector3>::From(v, "v");
    };
    EXPECT_EQ(asVector(LudraCall("GetPosition", {ref})), Vector3(1, 2, 3));
    LudraCall("SetLocalPosition", {ref, xyz(4, 5, 6)});
    EXPECT_EQ(asVector(LudraCall("GetLocalPosition", {Value(obj)})), Vector3(4, 5, 6));
    // A list of integers is accepted for a vector as well, with its elements converted.
    LudraCall("SetScale", {ref, Value(MakeList(ClassOf<int32_t>(), std::vector<int32_t>{2, 2, 2}))});
    EXPECT_EQ(obj->LocalScale(), Vector3(2, 2, 2));
    auto copy = LudraCall("Instantiate", {ref}).ObjectAs<SceneObjectRef>();
    ASSERT_TRUE(copy && copy->Handle.IsAlive());
    // The object has no parent, so the local position set above is also its world position, and
    // the copy takes it over.
    EXPECT_EQ(copy->Handle.Lock()->Position(), Vector3(4, 5, 6));

    EXPECT_THROW(LudraCall("SetParent", {ref, ref, Value(true)}), NotImplementedException);
    EXPECT_THROW(LudraCall("GetScale", {ref}), NotImplementedException);
    // No camera has been created yet, so there is nothing to convert the pointer with, and both
    // functions throw.
    EXPECT_THROW(LudraCall("GetMouseWorldPosition"), InvalidOperationException);
    EXPECT_THROW(LudraCall("GetMouseObjectPosition", {ref}), InvalidOperationException);
    try {
        LudraCall("SetPosition", {ref, Value("1,2,3")});
        ADD_FAILURE();
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "pos");
    }

    LudraCall("Destroy", {ref});
    try {
        // The object counts as gone for scripts as soon as it is queued, before the engine has
        // carried out the destruction.
        LudraCall("Destroy", {ref});  // queued for destruction already
        ADD_FAILURE();
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "obj");
    }
    // A step of zero length is enough to complete the destruction without advancing time.
    engine->Step(0);
    EXPECT_FALSE(obj->IsAlive());
    // A reference to a dead object and a null reference are told apart by the exception type.
    EXPECT_THROW(LudraCall("GetPosition", {ref}), ArgumentException);
    EXPECT_THROW(LudraCall("GetPosition", {Value()}), ArgumentNullException);

    // With a main camera the pointer converts to world and object space.
    auto cam = engine->CreateObject("camera");
    // The tag is what makes this the main camera the pointer functions look for.
    cam->SetTag("MainCamera");
    cam->AddComponent<Platform::Camera>();
    engine->GetInput().FeedPointerPosition(Platform::Vector2(640, 360));
    engine->Step(0);
    EXPECT_EQ(asVector(LudraCall("GetMouseScreenPosition")), Vector3(640, 360, 0));
    const Vector3 world = asVector(LudraCall("GetMouseWorldPosition"));
    EXPECT_NEAR(world.x, 0, 1e-4);
    // The pointer lands on world x and y 0 within a small tolerance, since the projection is done
    // in floating point.
    EXPECT_NEAR(world.y, 0, 1e-4);
    auto target = engine->CreateObject("target");
    target->SetPosition(Vector3(1, 1, 0));
    // The target stands at (1, 1, 0) without rotation or scaling, so the world point (0, 0)
    // becomes (-1, -1) in its space.
    const Vector3 local = asVector(LudraCall("GetMouseObjectPosition", {Value(target)}));
    EXPECT_NEAR(local.x, -1, 1e-4);
    EXPECT_NEAR(local.y, -1, 1e-4);
}

TEST_F(PlatformTest, MySceneObjectOnlyForALiveComponent) {
    auto obj = engine->CreateObject("mine");
    auto button = obj->AddComponent<Platform::Button>();
    EXPECT_THROW(LudraPlatform::GetMySceneObject(nullptr), ArgumentNullException);
    EXPECT_FALSE(LudraPlatform::GetMySceneObject(ctx).IsAlive());  // no "MyObject" anywhere
    ctx->SetArgument("MyObject", Value("text"));
    EXPECT_FALSE(LudraPlatform::GetMySceneObject(ctx).IsAlive());  // not a component
    auto outer = std::make_shared<FunctionContext>(String("outer"));
    outer->SetArgument("MyObject", Value(button));
    // Created inside the outer context and given no "MyObject" of its own, so the lookup has to go
    // through its parent.
    auto inner = std::make_shared<FunctionContext>(outer, String("inner"));
    EXPECT_EQ(LudraPlatform::GetMySceneObject(inner).Lock(), obj);  // found outward
    // Through the table the result is a wrapper object around the handle, not the handle itself.
    auto ref = Find(LudraPlatform::Functions(), "GetMySceneObject").Call(inner, {}).ObjectAs<SceneObjectRef>();
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->Handle.Lock(), obj);
    // Destroys the component alone and leaves its object in the scene. The handle must still come
    // back dead, because it is the component that has to be live.
    engine->Destroy(button.get());
    engine->Step(0);
    EXPECT_FALSE(LudraPlatform::GetMySceneObject(inner).IsAlive());
    // The script function returns null here rather than a wrapper around a dead handle.
    EXPECT_EQ(Find(LudraPlatform::Functions(), "GetMySceneObject").Call(inner, {}), Value());
}

TEST_F(PlatformTest, PrintWritesAnyValueAndNeverThrows) {
    auto list = MakeList(ClassOf<int32_t>(), std::vector<int32_t>{1, 2});
    for (const Value& v : {Value("hello"), Value(2.5), Value(true), Value(), Value(list),
                           Value(std::make_shared<State>(String("S")))}) {
        EXPECT_NO_THROW(LudraCall("Print", {v}));
    }
    EXPECT_NO_THROW(LudraCall("Print"));
    const auto log = Log();
    // Six values and one call without arguments give seven lines, so null and a missing argument
    // each write a line too.
    ASSERT_EQ(log.size(), 7u);
    EXPECT_EQ(log[0], "hello");
    EXPECT_EQ(log[1], "2.5");
    EXPECT_EQ(log[2], "True");
    EXPECT_EQ(log[5], "S");
    engine->Step(0.25f);
    // 0.25 has an exact binary form, so the float can be compared for equality.
    EXPECT_EQ(LudraCall("DeltaTime"), Value(0.25f));
}

// Gives the delegates a shared object and a member function to bind, the two things by which
// callbacks are compared.
class Target {
public:
    void Act() { ++Count; }
    int Count = 0;
};

TEST_F(PlatformTest, CallbacksCompareByTargetAndFunction) {
    auto target = std::make_shared<Target>();
    // The same object and function are bound once strongly and once weakly, and the two must
    // compare equal. How the target is held does not matter, while a free lambda differs from
    // both.
    const Value a = Value(Box(Delegate<void()>::Bind(target, &Target::Act)));
    const Value b = Value(Box(Delegate<void()>::BindWeak(target, &Target::Act)));
    const Value c = Value(Box(Delegate<void()>([] {})));
    EXPECT_TRUE(LudraPlatformFormatter::ObjectEqualsAction(Value(), Value()));
    EXPECT_FALSE(LudraPlatformFormatter::ObjectEqualsAction(a, Value()));
    EXPECT_FALSE(LudraPlatformFormatter::ObjectEqualsAction(Value(), a));
    EXPECT_TRUE(LudraPlatformFormatter::ObjectEqualsAction(a, a));
    EXPECT_TRUE(LudraPlatformFormatter::ObjectEqualsAction(a, b));
    EXPECT_FALSE(LudraPlatformFormatter::ObjectEqualsAction(a, c));
    EXPECT_THROW(LudraPlatformFormatter::CloneAction(Value(), Value(), false), NotImplementedException);
    EXPECT_THROW(LudraPlatformFormatter::ObjectEqualsSceneObject(Value(), Value()), NotImplementedException);
    BinaryDataWriter w0;
    EXPECT_THROW(LudraPlatformFormatter::WriteVector3(w0, Value()), NotImplementedException);

    // A record field of these kinds writes and reads only while it is empty.
    BinaryDataWriter w;
    // The general writer records that the value is empty and does not call WriteAction, which
    // would throw for a present value, as the check with a shows below.
    ObjectType::Write(w, &LudraPlatformFormatter::WriteAction, Value());
    const auto bytes = w.ToBytes();
    BinaryDataReader r(bytes);
    EXPECT_EQ(ObjectType::Read(&r, &LudraPlatformFormatter::ReadAction), Value());
    BinaryDataWriter w2;
    EXPECT_THROW(ObjectType::Write(w2, &LudraPlatformFormatter::WriteAction, a), NotImplementedException);
    BinaryDataWriter w3;
    // Marks a value as present without writing one, so the reader goes on to ReadSceneObject, and
    // that call throws.
    w3.WriteEmpty(false);
    const auto bytes3 = w3.ToBytes();
    BinaryDataReader r3(bytes3);
    EXPECT_THROW(ObjectType::Read(&r3, &LudraPlatformFormatter::ReadSceneObject), NotImplementedException);
}

TEST(PlatformFormatterTest, FamiliesRegisterOnceInTheListedOrder) {
    ControllerPlatformFormatter first;
    LudraPlatformFormatter ludra;
    TessilPlatformFormatter tessil;
    SystemPlatformFormatter system;
    // Taken after one formatter of each kind has been constructed. Constructing them again must
    // leave the number of families as it is.
    const auto count = ObjectType::Families().size();
    ControllerPlatformFormatter again;
    LudraPlatformFormatter ludraAgain;
    TessilPlatformFormatter tessilAgain;
    SystemPlatformFormatter systemAgain;
    EXPECT_EQ(ObjectType::Families().size(), count);

    // The order of this list matters, since entry i is compared with the family's type at index i.
    const char* names[] = {"Action", "SceneObject", "Vector3", "Text", "Toggle", "Button", "Image", "IndexedImage",
                           "Slider", "Sprite", "DigiImageGroup", "ProgressBarComponent"};
    auto family = ObjectType::GetFamily("Platform/LudraPlatform.ktype");
    ASSERT_NE(family, nullptr);
    ASSERT_EQ(family->TypeInfos().size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) {
        const std::string key = std::string("Platform/LudraPlatform.ktype|") + names[i];
        auto byKey = ObjectType::GetTypeInfo(String(key));
        ASSERT_NE(byKey, nullptr) << key;
        EXPECT_EQ(byKey, family->TypeInfos()[i]) << key;
        // The round trip closes here: the class of the type found by key must lead back to the
        // same type info.
        EXPECT_EQ(ObjectType::GetTypeInfo(byKey->Type()), byKey) << key;
    }
    // These two families exist but hold no types; an empty family is a valid registration, not a
    // missing one.
    EXPECT_TRUE(ObjectType::GetFamily("Platform/ControllerPlatform.ktype")->TypeInfos().empty());
    EXPECT_TRUE(ObjectType::GetFamily("Platform/TessilPlatform.ktype")->TypeInfos().empty());
    EXPECT_NE(ObjectType::GetClassTypeInfo(String("Tessil.Extensions.ControllerPlatform")), nullptr);
    EXPECT_NE(ObjectType::GetClassTypeInfo(String("Tessil.Extensions.Ludra.LudraPlatform")), nullptr);
    EXPECT_NE(ObjectType::GetClassTypeInfo(String("Tessil.TessilPlatform")), nullptr);
    // Its formatter was constructed as well, yet no class info is found under this name, unlike
    // the three above.
    EXPECT_EQ(ObjectType::GetClassTypeInfo(String("Tessil.Extensions.SystemPlatform")), nullptr);
    EXPECT_EQ(ControllerPlatform::Functions().size(), 16u);
    EXPECT_EQ(LudraPlatform::Functions().size(), 18u);
    // Pins both place and spelling: Find matches names letter by letter, so a changed name would
    // no longer be found by its callers.
    EXPECT_STREQ(ControllerPlatform::Functions()[4].Name, "ChangeToPrevisouState");
}

}  // namespace
}  // namespace Tessil::Extensions
