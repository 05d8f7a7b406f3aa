/*
 * Carries vectors and scene-object handles between record fields and script values. The codecs'
 * Read and Clone pass the formatter's result through FromValue, while Write, Clone and Equals
 * build their arguments with ToValue.
 */
#include "framework/ludra/LudraFieldKinds.h"

namespace Tessil {

Platform::Vector3 FieldCodec<Platform::Vector3>::FromValue(const Value& v) {
    // A value field cannot take none.
    RequireValue(v);
    // The pointer inside the value can itself be null, so both levels are tested before Items is
    // read.
    const auto* list = std::get_if<std::shared_ptr<ListValue>>(&v.storage());
    if (!list || !*list || (*list)->Items.size() != 3) throw InvalidCastException("Expected a list of three floats.");
    float xyz[3];
    for (std::size_t i = 0; i < 3; ++i) {
        const Value& item = (*list)->Items[i];
        if (!item.Is<float>()) throw InvalidCastException("Expected a list of three floats.");
        xyz[i] = item.As<float>();
    }
    return Platform::Vector3(xyz[0], xyz[1], xyz[2]);
}

Value FieldCodec<Extensions::Ludra::SceneObjectHandle>::ToValue(const Handle& v) {
    // A destroyed object becomes none, which FromValue turns back into an empty handle.
    if (!v.IsAlive()) return Value();
    return Value(std::make_shared<Extensions::SceneObjectRef>(v));
}

Extensions::Ludra::SceneObjectHandle FieldCodec<Extensions::Ludra::SceneObjectHandle>::FromValue(const Value& v) {
    if (v.IsNone()) return {};
    // A script-side reference is tried before a bare scene object.
    if (auto ref = v.ObjectAs<Extensions::SceneObjectRef>()) return ref->Handle;
    if (auto obj = v.ObjectAs<Platform::SceneObject>()) return Handle(obj);
    throw InvalidCastException("Expected " + Platform::SceneObject::StaticClass().QualifiedName() + ".");
}

}  // namespace Tessil
