#pragma once
// The engine's three value kinds as record fields: a parameterless callback
// (the tree's boxed Delegate<void()>), a 3-vector and a scene-object handle.
//
//   F(Tessil::Extensions::Ludra::Action, OnOk)
//   F(Platform::Vector3, Pos)
//   F(Tessil::Extensions::Ludra::SceneObjectHandle, Obj)
//
// None of them has a serial form or a copy. Each codec hands the value to the
// engine family's member of its kind (LudraPlatformFormatter), which fails
// with a not-implemented error; only the callback's equality works. So:
//  - a callback or scene object reads and writes while absent (the empty
//    marker) and fails once present; a vector always fails: an absent child
//    gives no value, which a vector cannot take, and a present one reaches
//    the engine family's reader;
//  - a clone fails at every such field, absent or not;
//  - vectors and scene objects cannot be compared.
// Exchange offers the callback itself and the scene object as a reference
// (by reference, never a copy) and the vector as three floats.
#include <memory>

#include "framework/core/types/Record.h"
#include "framework/ludra/LudraPlatform.h"
#include "framework/reactive/Delegate.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace Tessil::Extensions::Ludra {

// A record's callback field; null is the absent callback.
using Action = std::shared_ptr<BoxedDelegate<void()>>;

}  // namespace Tessil::Extensions::Ludra

namespace Tessil {

template <>
struct FieldCodec<Extensions::Ludra::Action> {
    using Ptr = Extensions::Ludra::Action;
    using Formatter = Extensions::Ludra::LudraPlatformFormatter;
    static Ptr Read(IDataReader& r) {
        if (r.ReadIsEmpty()) return nullptr;
        return FromValue(Formatter::ReadAction(r));
    }
    static void Write(IDataWriter& w, const Ptr& v) {
        if (!v) {
            w.WriteEmpty(true);
            return;
        }
        w.WriteEmpty(false);
        Formatter::WriteAction(w, Value(v));
    }
    static Ptr Clone(const Ptr& v, bool autoNew) { return FromValue(Formatter::CloneAction(Value(v), Value(), autoNew)); }
    static bool Equals(const Ptr& a, const Ptr& b) { return Formatter::ObjectEqualsAction(Value(a), Value(b)); }
    static Value ToValue(const Ptr& v) { return Value(v); }
    static Ptr FromValue(const Value& v) { return ObjectFromValue<BoxedDelegate<void()>>(v); }
    static const RuntimeClass& ElementClass() { return BoxedDelegate<void()>::StaticClass(); }
};

template <>
struct FieldCodec<Platform::Vector3> {
    using Formatter = Extensions::Ludra::LudraPlatformFormatter;
    static Platform::Vector3 Read(IDataReader& r) {
        // An absent or empty child is no value, which a vector cannot take.
        if (r.ReadIsEmpty()) throw NullReferenceException();
        return FromValue(Formatter::ReadVector3(r));
    }
    static void Write(IDataWriter& w, const Platform::Vector3& v) {
        // A vector is never absent.
        w.WriteEmpty(false);
        Formatter::WriteVector3(w, ToValue(v));
    }
    static Platform::Vector3 Clone(const Platform::Vector3& v, bool autoNew) {
        return FromValue(Formatter::CloneVector3(ToValue(v), Value(), autoNew));
    }
    static bool Equals(const Platform::Vector3& a, const Platform::Vector3& b) {
        return Formatter::ObjectEqualsVector3(ToValue(a), ToValue(b));
    }
    // As scripts see a vector: a list of three floats.
    static Value ToValue(const Platform::Vector3& v) {
        return Value(MakeList(ClassOf<float>(), std::vector<float>{v.x, v.y, v.z}));
    }
    static Platform::Vector3 FromValue(const Value& v);
    static const RuntimeClass& ElementClass() { return Formatter::Vector3Class(); }
};

template <>
struct FieldCodec<Extensions::Ludra::SceneObjectHandle> {
    using Handle = Extensions::Ludra::SceneObjectHandle;
    using Formatter = Extensions::Ludra::LudraPlatformFormatter;
    static Handle Read(IDataReader& r) {
        if (r.ReadIsEmpty()) return {};
        return FromValue(Formatter::ReadSceneObject(r));
    }
    // A destroyed object counts as absent, as a script sees it.
    static void Write(IDataWriter& w, const Handle& v) {
        if (!v.IsAlive()) {
            w.WriteEmpty(true);
            return;
        }
        w.WriteEmpty(false);
        Formatter::WriteSceneObject(w, ToValue(v));
    }
    static Handle Clone(const Handle& v, bool autoNew) {
        return FromValue(Formatter::CloneSceneObject(ToValue(v), Value(), autoNew));
    }
    static bool Equals(const Handle& a, const Handle& b) {
        return Formatter::ObjectEqualsSceneObject(ToValue(a), ToValue(b));
    }
    static Value ToValue(const Handle& v);
    static Handle FromValue(const Value& v);
    static const RuntimeClass& ElementClass() { return Platform::SceneObject::StaticClass(); }
};

}  // namespace Tessil
