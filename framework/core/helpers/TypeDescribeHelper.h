#pragma once
// Run-time descriptions of classes, their members and the modules that hold
// them, and the text forms built from them: a source-style display name, a
// stable type id and a member id.
//
// Descriptions are either built from a registered class descriptor
// (TypeDescription::Of) or put together by hand. They are filled once and then
// shared read-only; the caches of the helpers keep them by identity.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/String.h"
#include "framework/core/types/Object.h"

namespace Tessil {

// Root of the annotations that classes and members declare.
class Attribute : public Object {
    TESSIL_CLASS(Attribute, Object)
    // Whether a derived class carries it too.
    virtual bool Inherited() const { return true; }
    // Equal annotations count once when the lists of a member are merged.
    virtual bool Equals(const Attribute& other) const { return &GetClass() == &other.GetClass(); }
};

// The asset kind a class implements. A derived class declares its own.
class AssetDefinitionTypeAttribute final : public Attribute {
    TESSIL_CLASS(AssetDefinitionTypeAttribute, Attribute)
    explicit AssetDefinitionTypeAttribute(std::string assetTypeName = {}) : AssetTypeName(std::move(assetTypeName)) {}
    bool Inherited() const override { return false; }
    bool Equals(const Attribute& other) const override;

    std::string AssetTypeName;
};

}  // namespace Tessil

namespace Tessil::Helpers {

using Tessil::NotSupportedException;

enum class MemberKind : uint8_t { Type, Field, Event, Property, Method, Constructor, Other };

// Which members a look-up takes.
struct BindingFlags {
    static constexpr int32_t Instance = 4;
    static constexpr int32_t Static = 8;
    static constexpr int32_t Public = 16;
    static constexpr int32_t NonPublic = 32;
};

class TypeDescription;
class ModuleDescription;
using TypeRef = std::shared_ptr<TypeDescription>;
using AttributeRef = std::shared_ptr<const Attribute>;

// One member of a class: a field, event, property, method or constructor (or
// a class itself, see TypeDescription).
class MemberDescription : public Object, public std::enable_shared_from_this<MemberDescription> {
    static constexpr const char* TessilNamespace = "Tessil.Helpers";
    TESSIL_CLASS(MemberDescription, Object)
    MemberDescription() = default;
    MemberDescription(MemberKind kind, std::string name) : Kind(kind), Name(std::move(name)) {}

    String GetName() const override { return String(Name); }
    // The class that declares the member; none once that class is gone.
    virtual TypeRef DeclaringType() const { return _owner.lock(); }

    MemberKind Kind = MemberKind::Other;
    std::string Name;
    bool IsStatic = false;
    bool IsPublic = true;
    // Parameter classes in order (a property's index parameters).
    std::vector<TypeRef> Parameters;
    // A generic method's arguments (its own parameters for a definition); a class's
    // generic arguments.
    std::vector<TypeRef> GenericArguments;
    bool IsGenericMethodDefinition = false;
    // Annotations declared on the member itself.
    std::vector<AttributeRef> Annotations;

private:
    friend class TypeDescription;
    std::weak_ptr<TypeDescription> _owner;
};

class TypeDescription : public MemberDescription {
    static constexpr const char* TessilNamespace = "Tessil.Helpers";
    TESSIL_CLASS(TypeDescription, MemberDescription)
    TypeDescription() { Kind = MemberKind::Type; }
    TypeDescription(std::string ns, std::string name)
        : MemberDescription(MemberKind::Type, std::move(name)), Namespace(std::move(ns)) {}

    std::string ToString() const override;
    TypeRef DeclaringType() const override { return Declaring; }

    std::string Namespace;
    bool IsGenericParameter = false;
    bool IsInterface = false;
    bool IsGenericTypeDefinition = false;
    // The definition a constructed generic class was made from.
    TypeRef GenericTypeDefinition;
    // Arrays: element class and rank (0 for a class that is no array).
    TypeRef ElementType;
    int32_t ArrayRank = 0;
    // The enclosing class of a nested class.
    TypeRef Declaring;
    TypeRef BaseType;
    // Interfaces the class itself lists; GetInterfaces adds the inherited ones.
    std::vector<TypeRef> Interfaces;
    // The module of a class built by hand; classes built from a descriptor find theirs.
    std::shared_ptr<ModuleDescription> Module;
    // The descriptor a description was built from, or null.
    const RuntimeClass* Class = nullptr;

    bool IsArray() const noexcept { return ElementType != nullptr; }
    bool IsGenericType() const noexcept { return !GenericArguments.empty(); }
    bool IsConstructedGenericType() const noexcept { return GenericTypeDefinition != nullptr; }
    bool IsNested() const noexcept { return Declaring != nullptr; }

    // Namespace and name joined by ".", nested names by "+", constructed generic
    // classes with their arguments as "[[" full name ", " module "]" ... "]".
    // Absent for generic parameters and for classes built over them.
    String FullName() const;
    std::shared_ptr<ModuleDescription> GetModule() const;

    const std::vector<std::shared_ptr<MemberDescription>>& Members() const noexcept { return _members; }
    // Adds a member declared by this class; the class must be held by a shared pointer.
    void AddMember(std::shared_ptr<MemberDescription> member);
    // Drops the members. Members may name their own class (a parameter, a
    // result), so a description set that is let go breaks that cycle here.
    void RemoveMembers() noexcept { _members.clear(); }
    // Members declared by this class with that name and kind, filtered by BindingFlags.
    std::vector<std::shared_ptr<MemberDescription>> FindMembers(std::string_view name, MemberKind kind,
                                                                int32_t bindingAttr) const;
    // Every interface the class implements, its bases' and the interfaces' own included.
    std::vector<TypeRef> GetInterfaces() const;
    bool IsAssignableFrom(const TypeDescription& other) const;
    // The same class: one description, one descriptor, or the same construction.
    static bool Same(const TypeDescription& a, const TypeDescription& b) noexcept;

    // The one description of a class descriptor.
    static TypeRef Of(const RuntimeClass& cls);
    template <class T>
    static TypeRef Of() {
        return Of(ClassOf<T>());
    }
    static TypeRef MakeGenericType(const TypeRef& definition, std::vector<TypeRef> arguments);
    static TypeRef MakeArrayType(const TypeRef& element, int32_t rank = 1);
    static TypeRef MakeGenericParameter(std::string name);

private:
    std::vector<std::shared_ptr<MemberDescription>> _members;
};

// A module (assembly) and its public classes.
class ModuleDescription : public Object {
    static constexpr const char* TessilNamespace = "Tessil.Helpers";
    TESSIL_CLASS(ModuleDescription, Object)
    explicit ModuleDescription(std::string fullName = {}) : FullName(std::move(fullName)) {}
    String GetName() const override { return String(FullName); }

    // The public classes in the module's order. May fail for a module that cannot be read.
    virtual std::vector<TypeRef> GetTypes() const;

    std::string FullName;
    std::vector<TypeRef> Types;

    // Module of the framework's own classes and of the registry's built-in family.
    static constexpr const char* BuiltInName = "Tessil";

    // The loaded modules: one per registered type family in registration order
    // (the built-in family under BuiltInName, the others under their family key),
    // then those loaded by hand in load order.
    static std::vector<std::shared_ptr<ModuleDescription>> Loaded();
    static void Load(std::shared_ptr<ModuleDescription> module);
    static void Unload(const std::shared_ptr<ModuleDescription>& module);
};

class TypeDescribeHelper {
public:
    // The module's full name up to its first ",".
    static String GetShortAssemblyName(const ModuleDescription& assembly);
    static String GetShortAssemblyName(const String& assemblyName);
    // The simple name up to the first backquote, with "+" turned into ".".
    static std::string GetTypeKeyword(const TypeDescription& type);
    // A source-style name: Pair<A,B>, Pair<,>, A[,], Outer<T>.Inner.
    static std::string GetTypeCodeName(const TypeDescription& type, bool shortName = false);
    // The full name without the module qualification of generic arguments.
    static std::string GetTypeId(const TypeDescription& type);
    // "T:", "F:", "E:", "P:", "M:" or "C:" ids of classes and members.
    static std::string GetMemberId(const MemberDescription& member);
};

}  // namespace Tessil::Helpers
