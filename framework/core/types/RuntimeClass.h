#pragma once
// Run-time class identity. Every class the framework handles by value has one
// descriptor: names, base, kind, enum members, default construction and
// assignability. Descriptors live for the process and are compared by address.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core/base/DateTime.h"
#include "framework/core/base/String.h"

// Each namespace that declares classes sets TessilNamespace to its dotted name;
// the class macros pick up the nearest one for the qualified name.
inline constexpr const char* TessilNamespace = "";

namespace Tessil {

inline constexpr const char* TessilNamespace = "Tessil";

class Object;

enum class ValueKind : uint8_t {
    None,
    Boolean,
    Byte,
    SByte,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Single,
    Double,
    String,
    DateTime,
    Enum,
    List,
    Object,
};

struct EnumMember {
    std::string Name;
    int64_t Value;
};

class RuntimeClass {
public:
    using Factory = std::shared_ptr<Object> (*)();

    RuntimeClass(std::string name, std::string qualifiedName, ValueKind kind, const RuntimeClass* base, Factory factory,
                 bool isAbstract);

    const std::string& Name() const noexcept { return _name; }
    const std::string& QualifiedName() const noexcept { return _qualifiedName; }
    ValueKind Kind() const noexcept { return _kind; }
    const RuntimeClass* Base() const noexcept { return _base; }
    bool IsEnum() const noexcept { return _kind == ValueKind::Enum; }
    bool IsObjectClass() const noexcept { return _kind == ValueKind::Object; }
    bool IsAbstract() const noexcept { return _isAbstract; }
    bool CanCreate() const noexcept { return _factory != nullptr; }
    // A new default instance, or null for abstract classes and value kinds.
    std::shared_ptr<Object> CreateInstance() const { return _factory ? _factory() : nullptr; }
    // Whether a value of `other` may be used where this class is expected.
    bool IsAssignableFrom(const RuntimeClass& other) const noexcept;

    // Enums: members in declaration order.
    const std::vector<EnumMember>& EnumMembers() const noexcept { return _members; }
    const EnumMember* FindMember(std::string_view name) const noexcept;
    const EnumMember* FindMemberByValue(int64_t value) const noexcept;
    // The member with the lowest value compared as unsigned, or null without members.
    const EnumMember* FirstMember() const noexcept;
    // Member name, or the decimal number for a value no member has.
    std::string EnumName(int64_t value) const;
    // The same as text, without building a new string for members.
    String EnumNameText(int64_t value) const;

    // Builds an enum descriptor from the text of its member list ("A, B = 5, C").
    // `renames` gives the names of members whose wire name is no legal C++
    // name ({"EachStep_", "__EachStep"}); each must match a member.
    static RuntimeClass MakeEnum(std::string name, std::string_view ns, std::string_view memberList,
                                 std::initializer_list<std::pair<std::string_view, std::string_view>> renames = {});
    template <class T>
    static RuntimeClass MakeClass(const char* name, const char* ns, const RuntimeClass* base) {
        Factory f = nullptr;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            f = []() -> std::shared_ptr<Object> { return std::make_shared<T>(); };
        return RuntimeClass(name, Qualify(ns, name), ValueKind::Object, base, f, std::is_abstract_v<T>);
    }
    static std::string Qualify(std::string_view ns, std::string_view name);

    // The asset kind the class declares (TESSIL_ASSET_KIND), or empty.
    const std::string& AssetKind() const noexcept { return _assetKind; }
    RuntimeClass&& WithAssetKind(std::string kind) && {
        _assetKind = std::move(kind);
        return std::move(*this);
    }

private:
    std::string _assetKind;
    std::string _name;
    std::string _qualifiedName;
    ValueKind _kind;
    const RuntimeClass* _base;
    Factory _factory;
    bool _isAbstract;
    std::vector<EnumMember> _members;
    std::vector<String> _memberTexts;
    // Found by the text as read, without a copy of it.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> _byName;
};

// Descriptors of the value kinds.
const RuntimeClass& PrimitiveClass(ValueKind kind);

template <class T, class = void>
struct ClassOfImpl;

// ClassOf<T>(): the descriptor of a C++ type: a value kind, a framework enum
// (declared with TESSIL_ENUM) or an Object-derived class (TESSIL_CLASS).
template <class T>
const RuntimeClass& ClassOf() {
    return ClassOfImpl<std::remove_cv_t<T>>::Get();
}

#define TESSIL_PRIMITIVE_CLASS(CppType, Kind)                                 \
    template <>                                                               \
    struct ClassOfImpl<CppType> {                                             \
        static const RuntimeClass& Get() { return PrimitiveClass(ValueKind::Kind); } \
    };
TESSIL_PRIMITIVE_CLASS(bool, Boolean)
TESSIL_PRIMITIVE_CLASS(uint8_t, Byte)
TESSIL_PRIMITIVE_CLASS(int8_t, SByte)
TESSIL_PRIMITIVE_CLASS(int16_t, Int16)
TESSIL_PRIMITIVE_CLASS(uint16_t, UInt16)
TESSIL_PRIMITIVE_CLASS(int32_t, Int32)
TESSIL_PRIMITIVE_CLASS(uint32_t, UInt32)
TESSIL_PRIMITIVE_CLASS(int64_t, Int64)
TESSIL_PRIMITIVE_CLASS(uint64_t, UInt64)
TESSIL_PRIMITIVE_CLASS(float, Single)
TESSIL_PRIMITIVE_CLASS(double, Double)
TESSIL_PRIMITIVE_CLASS(std::string, String)
TESSIL_PRIMITIVE_CLASS(::Tessil::String, String)
TESSIL_PRIMITIVE_CLASS(::Tessil::DateTime, DateTime)
#undef TESSIL_PRIMITIVE_CLASS

template <class T>
struct ClassOfImpl<T, std::enable_if_t<std::is_enum_v<T>>> {
    static const RuntimeClass& Get() { return TessilEnumClass(static_cast<T*>(nullptr)); }
};

template <class T>
struct ClassOfImpl<T, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static const RuntimeClass& Get() { return T::StaticClass(); }
};

// The asset kind a class declares itself (not one inherited from its base).
template <class T>
std::string DeclaredAssetKind() {
    if constexpr (requires { typename T::TessilAssetKindOwner; }) {
        if constexpr (std::is_same_v<typename T::TessilAssetKindOwner, T>) return T::TessilAssetKind;
    }
    return {};
}

}  // namespace Tessil

// Declares a framework enum (32-bit signed unless TESSIL_ENUM_T names a type)
// together with its descriptor; member values follow the C++ rules.
#define TESSIL_ENUM_T(Name, Underlying, ...)                                                        \
    enum class Name : Underlying { __VA_ARGS__ };                                                   \
    inline const ::Tessil::RuntimeClass& TessilEnumClass(Name*) {                                   \
        static const ::Tessil::RuntimeClass cls = ::Tessil::RuntimeClass::MakeEnum(#Name, TessilNamespace, #__VA_ARGS__); \
        return cls;                                                                                 \
    }
#define TESSIL_ENUM(Name, ...) TESSIL_ENUM_T(Name, int32_t, __VA_ARGS__)

// An enum some of whose members carry another name on the wire; RENAMES is a
// parenthesised braced list of {"CppName", "WireName"} pairs.
#define TESSIL_ENUM_RENAMED(Name, RENAMES, ...)                                                             \
    enum class Name : int32_t { __VA_ARGS__ };                                                             \
    inline const ::Tessil::RuntimeClass& TessilEnumClass(Name*) {                                           \
        static const ::Tessil::RuntimeClass cls =                                                          \
            ::Tessil::RuntimeClass::MakeEnum(#Name, TessilNamespace, #__VA_ARGS__, TESSIL_UNPAREN RENAMES); \
        return cls;                                                                                        \
    }
#define TESSIL_UNPAREN(...) __VA_ARGS__

// Inside a class body, before TESSIL_CLASS: the asset kind the class implements.
#define TESSIL_ASSET_KIND(Type, Kind)                            \
public:                                                          \
    using TessilAssetKindOwner = Type;                           \
    static constexpr const char* TessilAssetKind = Kind;

// TESSIL_CLASS with the descriptor functions only declared: they are defined
// once, by TESSIL_CLASS_DEFINITIONS(Type) in one source file of the class's
// namespace. For the large families, whose inline descriptors every file
// including their headers would otherwise instantiate again.
#define TESSIL_CLASS_DECLARED(Type, BaseType)                 \
public:                                                       \
    using TessilSelf = Type;                                  \
    using TessilBase = BaseType;                              \
    static const ::Tessil::RuntimeClass& StaticClass();       \
    const ::Tessil::RuntimeClass& GetClass() const override;

#define TESSIL_CLASS_DEFINITIONS(Type)                                                                        \
    const ::Tessil::RuntimeClass& Type::StaticClass() {                                                       \
        static const ::Tessil::RuntimeClass cls =                                                             \
            ::Tessil::RuntimeClass::MakeClass<Type>(#Type, TessilNamespace, &Type::TessilBase::StaticClass()) \
                .WithAssetKind(::Tessil::DeclaredAssetKind<Type>());                                          \
        return cls;                                                                                           \
    }                                                                                                         \
    const ::Tessil::RuntimeClass& Type::GetClass() const { return StaticClass(); }

// Inside an Object-derived class: its descriptor and the virtual identity.
#define TESSIL_CLASS(Type, BaseType)                                                                    \
public:                                                                                                 \
    using TessilSelf = Type;                                                                            \
    using TessilBase = BaseType;                                                                        \
    static const ::Tessil::RuntimeClass& StaticClass() {                                                \
        static const ::Tessil::RuntimeClass cls =                                                       \
            ::Tessil::RuntimeClass::MakeClass<Type>(#Type, TessilNamespace, &BaseType::StaticClass())   \
                .WithAssetKind(::Tessil::DeclaredAssetKind<Type>());                                    \
        return cls;                                                                                     \
    }                                                                                                   \
    const ::Tessil::RuntimeClass& GetClass() const override { return StaticClass(); }
