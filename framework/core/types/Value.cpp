/*
 * Answers what a Value holds: its kind, its runtime class, its object or list, and its text. The
 * kind comes from the index of the variant's active alternative, and GetClass switches on that
 * kind. ToString visits the variant directly instead.
 */
#include "framework/core/types/Value.h"

#include "framework/core/base/NumberText.h"

namespace Tessil {

namespace {
// Indexed by the variant's position, so the order must match Value::Storage entry for entry. An
// int32_t is alternative 6, and kKinds[6] is Int32. An alternative added or moved there needs the
// same change here.
constexpr ValueKind kKinds[] = {
    ValueKind::None,   ValueKind::Boolean, ValueKind::Byte,   ValueKind::SByte,  ValueKind::Int16,  ValueKind::UInt16,
    ValueKind::Int32,  ValueKind::UInt32,  ValueKind::Int64,  ValueKind::UInt64, ValueKind::Single, ValueKind::Double,
    ValueKind::String, ValueKind::DateTime, ValueKind::Enum,  ValueKind::List,   ValueKind::Object,
};
}

ValueKind Value::Kind() const noexcept { return kKinds[_v.index()]; }

const RuntimeClass& Value::ListClass() {
    // Built on first use and then shared, so every list value answers the same descriptor address,
    // whatever its element class.
    static const RuntimeClass cls("List", "System.Collections.Generic.List", ValueKind::List, nullptr, nullptr, false);
    return cls;
}

const RuntimeClass* Value::GetClass() const noexcept {
    switch (Kind()) {
        case ValueKind::None: return nullptr;
        // Null when the enum value was made without a class.
        case ValueKind::Enum: return std::get<EnumValue>(_v).Type;
        case ValueKind::List: return &ListClass();
        // Dereferenced without a check because Value's constructors turn a null pointer into an
        // absent value.
        case ValueKind::Object: return &std::get<std::shared_ptr<Object>>(_v)->GetClass();
        default: return &PrimitiveClass(Kind());
    }
}

const std::shared_ptr<Object>& Value::AsObject() const {
    // The result is a reference, so an absent value needs a lasting empty pointer to refer to. Any
    // other kind that isn't an object throws InvalidCastException in As.
    static const std::shared_ptr<Object> none;
    if (IsNone()) return none;
    return As<std::shared_ptr<Object>>();
}

const std::shared_ptr<ListValue>& Value::AsList() const {
    static const std::shared_ptr<ListValue> none;
    if (IsNone()) return none;
    return As<std::shared_ptr<ListValue>>();
}

std::string Value::ToString() const {
    // One overload per alternative. The small integers go through to_string, so a uint8_t of 65
    // gives "65" and not a character.
    struct V {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(uint8_t x) const { return std::to_string(x); }
        std::string operator()(int8_t x) const { return std::to_string(x); }
        std::string operator()(int16_t x) const { return std::to_string(x); }
        std::string operator()(uint16_t x) const { return std::to_string(x); }
        std::string operator()(int32_t x) const { return std::to_string(x); }
        std::string operator()(uint32_t x) const { return std::to_string(x); }
        std::string operator()(int64_t x) const { return std::to_string(x); }
        std::string operator()(uint64_t x) const { return std::to_string(x); }
        std::string operator()(float x) const { return ToInvariantString(x); }
        std::string operator()(double x) const { return ToInvariantString(x); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const DateTime& d) const { return d.ToString(); }
        std::string operator()(const EnumValue& e) const { return e.Type ? e.Type->EnumName(e.Number) : std::to_string(e.Number); }
        std::string operator()(const std::shared_ptr<ListValue>& l) const {
            // Names only the element class, not the items. A list without an element class is
            // written "List<Object>".
            return "List<" + (l && l->Element ? l->Element->Name() : std::string("Object")) + ">";
        }
        std::string operator()(const std::shared_ptr<Object>& o) const { return o ? o->ToString() : std::string(); }
    };
    return std::visit(V{}, _v);
}

}  // namespace Tessil
