/*
 * Describes classes, gathers them into modules and derives names and ids from the descriptions.
 * Registered classes enter through TypeDescription::Of, which caches one description per
 * descriptor, while the Make functions build a new one on each call. FullName is the base text:
 * GetTypeId strips module names from it, and GetMemberId puts a kind letter and member details
 * around type ids. Display names take a separate recursive path through CodeName. The module table
 * and the description cache are shared by the whole process, each behind its own mutex.
 */
#include "framework/core/helpers/TypeDescribeHelper.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "framework/core/types/ObjectType.h"

namespace Tessil {

bool AssetDefinitionTypeAttribute::Equals(const Attribute& other) const {
    // The cast gives null for another annotation class, and the kind is compared too, so two
    // different asset kinds both survive a merge.
    auto* o = dynamic_cast<const AssetDefinitionTypeAttribute*>(&other);
    return o != nullptr && o->AssetTypeName == AssetTypeName;
}

}  // namespace Tessil

namespace Tessil::Helpers {

namespace {

// Callers pass one less than a rank or an argument count, so rank 3 gives ",," and rank 1 gives
// nothing.
std::string Commas(int32_t count) {
    return count > 0 ? std::string(static_cast<std::size_t>(count), ',') : std::string();
}

void ReplacePlus(std::string& s) { std::replace(s.begin(), s.end(), '+', '.'); }

// A registered family seen as a module: its classes are the family's types.
class FamilyModule final : public ModuleDescription {
public:
    FamilyModule(std::string name, std::shared_ptr<TypeFamily> family)
        : ModuleDescription(std::move(name)), _family(std::move(family)) {}
    // Reads the family anew on each call and ignores the inherited Types list. Entries without a
    // descriptor are skipped.
    std::vector<TypeRef> GetTypes() const override {
        std::vector<TypeRef> types;
        for (const auto& info : _family->TypeInfos())
            if (info && info->Type()) types.push_back(TypeDescription::Of(*info->Type()));
        return types;
    }
    const TypeFamily* Family() const noexcept { return _family.get(); }

private:
    // Shared ownership keeps the family's address from being reused, which the identity test in
    // ModuleOfFamily relies on.
    std::shared_ptr<TypeFamily> _family;
};

struct ModuleTable {
    // Guards both lists below. It is not recursive, so no function that takes it may be called
    // while it is held.
    std::mutex lock;
    std::vector<std::shared_ptr<FamilyModule>> families;
    std::vector<std::shared_ptr<ModuleDescription>> byHand;
};

// The table is built on the first call, so code running during static initialization can use it
// too.
ModuleTable& Modules() {
    static ModuleTable table;
    return table;
}

// Finds or creates the one module object of a family, matched by address. Repeated calls therefore
// return the same pointer, and callers may compare modules by identity.
std::shared_ptr<ModuleDescription> ModuleOfFamily(const std::shared_ptr<TypeFamily>& family) {
    ModuleTable& t = Modules();
    std::lock_guard<std::mutex> g(t.lock);
    for (const auto& m : t.families)
        if (m->Family() == family.get()) return m;
    std::string name =
        family->AssetKey() == "*System" ? std::string(ModuleDescription::BuiltInName) : family->AssetKey();
    auto m = std::make_shared<FamilyModule>(std::move(name), family);
    t.families.push_back(m);
    return m;
}

}  // namespace

// ---- TypeDescription ----

std::string TypeDescription::ToString() const {
    String full = FullName();
    // Generic parameters, and classes built over them, have no full name and show their simple
    // one.
    return full.IsNull() ? Name : full.str();
}

String TypeDescription::FullName() const {
    // A registered name wins over everything below; the remaining branches serve descriptions
    // without a descriptor.
    if (Class) return String(Class->QualifiedName());
    if (IsGenericParameter) return String();
    if (IsArray()) {
        String element = ElementType->FullName();
        // An absent name spreads outward: an array of a generic parameter has no full name either.
        if (element.IsNull()) return String();
        return String(element.str() + "[" + Commas(ArrayRank - 1) + "]");
    }
    // For Pair`2 in namespace N, built over N.A from module M and N.B without a module, the result
    // is "N.Pair`2[[N.A, M],[N.B]]". This branch precedes the nested one because the definition's
    // name already includes the enclosing classes.
    if (GenericTypeDefinition) {
        String definition = GenericTypeDefinition->FullName();
        if (definition.IsNull()) return String();
        std::string s = definition.str() + "[";
        for (std::size_t i = 0; i < GenericArguments.size(); ++i) {
            const TypeRef& arg = GenericArguments[i];
            if (!arg) return String();
            String argName = arg->FullName();
            if (argName.IsNull()) return String();
            if (i > 0) s += ',';
            s += '[';
            s += argName.str();
            if (auto module = arg->GetModule()) {
                s += ", ";
                s += module->FullName;
            }
            s += ']';
        }
        s += ']';
        return String(std::move(s));
    }
    if (Declaring) {
        // A nested class is named after its enclosing class's definition.
        const TypeDescription& outer =
            Declaring->GenericTypeDefinition ? *Declaring->GenericTypeDefinition : *Declaring;
        String outerName = outer.FullName();
        if (outerName.IsNull()) return String();
        return String(outerName.str() + "+" + Name);
    }
    return String(Namespace.empty() ? Name : Namespace + "." + Name);
}

std::shared_ptr<ModuleDescription> TypeDescription::GetModule() const {
    // A module set by hand wins. Without one, only a class with a descriptor can be looked up.
    if (Module) return Module;
    if (!Class) return nullptr;
    std::shared_ptr<TypeFamily> builtIn;
    for (const auto& family : ObjectType::Families()) {
        if (!family) continue;
        // Remembered on the way as the fallback for a class that no family lists.
        if (family->AssetKey() == "*System") builtIn = family;
        for (const auto& info : family->TypeInfos())
            if (info && info->Type() == Class) return ModuleOfFamily(family);
    }
    if (!builtIn) builtIn = ObjectType::GetFamily(String("*System"));
    return builtIn ? ModuleOfFamily(builtIn) : nullptr;
}

void TypeDescription::AddMember(std::shared_ptr<MemberDescription> member) {
    if (!member) throw ArgumentNullException("member");
    // Empty for an object that no shared pointer holds, such as one on the stack; a member could
    // not refer back to it.
    auto self = weak_from_this().lock();
    if (!self) throw InvalidOperationException("A class takes its members once it is held by a shared pointer.");
    // The back reference is weak, since the class owns its members and a strong one would keep
    // both alive forever. A class added here still reports Declaring as its declaring class, which
    // this call does not set.
    member->_owner = std::static_pointer_cast<TypeDescription>(self);
    _members.push_back(std::move(member));
}

std::vector<std::shared_ptr<MemberDescription>> TypeDescription::FindMembers(std::string_view name, MemberKind kind,
                                                                             int32_t bindingAttr) const {
    std::vector<std::shared_ptr<MemberDescription>> found;
    for (const auto& m : _members) {
        if (!m || m->Kind != kind || m->Name != name) continue;
        // Each pair of flags needs at least one bit set, or nothing matches. Instance | Public (4
        // + 16 = 20) takes public instance members only. Base classes are not searched.
        if (!(bindingAttr & (m->IsStatic ? BindingFlags::Static : BindingFlags::Instance))) continue;
        if (!(bindingAttr & (m->IsPublic ? BindingFlags::Public : BindingFlags::NonPublic))) continue;
        found.push_back(m);
    }
    return found;
}

std::vector<TypeRef> TypeDescription::GetInterfaces() const {
    std::vector<TypeRef> all;
    // Adds an interface once, judged by Same and not by pointer, because equal constructions can
    // be separate objects.
    auto add = [&all](const TypeRef& i) {
        if (!i) return false;
        for (const auto& known : all)
            if (Same(*known, *i)) return false;
        all.push_back(i);
        return true;
    };
    for (const TypeDescription* c = this; c != nullptr; c = c->BaseType.get())
        for (const auto& i : c->Interfaces) add(i);
    // Interfaces that the interfaces extend, breadth first.
    for (std::size_t k = 0; k < all.size(); ++k) {
        // The list grows while the loop runs, so interfaces found here are visited in their turn.
        // As add refuses known ones, two interfaces that list each other do not loop forever.
        std::vector<TypeRef> more = all[k]->Interfaces;
        for (const auto& i : more) add(i);
    }
    return all;
}

// Tries the base chain, then the interfaces, then the descriptors. A constructed class takes over
// its definition's base but does not derive from the definition, so Pair`2 itself is not
// assignable from Pair<A,B>.
bool TypeDescription::IsAssignableFrom(const TypeDescription& other) const {
    for (const TypeDescription* c = &other; c != nullptr; c = c->BaseType.get())
        if (Same(*this, *c)) return true;
    if (IsInterface)
        for (const auto& i : other.GetInterfaces())
            if (Same(*this, *i)) return true;
    // Of fills in no interfaces, so for two registered classes the descriptors have the last word.
    if (Class && other.Class) return Class->IsAssignableFrom(*other.Class);
    return false;
}

bool TypeDescription::Same(const TypeDescription& a, const TypeDescription& b) noexcept {
    if (&a == &b) return true;
    // Once either side has a descriptor, only the same descriptor matches; a description built by
    // hand never equals a registered class, whatever its name.
    if (a.Class || b.Class) return a.Class == b.Class;
    // MakeGenericType returns a new object each time, so constructions are compared by definition
    // and arguments.
    if (a.GenericTypeDefinition && b.GenericTypeDefinition) {
        if (!Same(*a.GenericTypeDefinition, *b.GenericTypeDefinition)) return false;
        if (a.GenericArguments.size() != b.GenericArguments.size()) return false;
        for (std::size_t i = 0; i < a.GenericArguments.size(); ++i) {
            const auto& x = a.GenericArguments[i];
            const auto& y = b.GenericArguments[i];
            if (!x || !y) {
                if (x != y) return false;
            } else if (!Same(*x, *y)) {
                return false;
            }
        }
        return true;
    }
    if (a.IsArray() && b.IsArray()) return a.ArrayRank == b.ArrayRank && Same(*a.ElementType, *b.ElementType);
    // Other descriptions without a descriptor are equal only by identity: two generic parameters
    // both named "T" differ.
    return false;
}

TypeRef TypeDescription::Of(const RuntimeClass& cls) {
    // Recursive because the call for the base class below enters this function again on the same
    // thread.
    static std::recursive_mutex lock;
    static std::unordered_map<const RuntimeClass*, TypeRef> cache;
    std::lock_guard<std::recursive_mutex> g(lock);
    auto it = cache.find(&cls);
    if (it != cache.end()) return it->second;
    auto t = std::make_shared<TypeDescription>();
    t->Class = &cls;
    t->Name = cls.Name();
    const std::string& q = cls.QualifiedName();
    // The namespace is taken only if the qualified name ends in "." plus the simple name. For
    // "Tessil.Helpers.Item" and "Item", 19 characters less 4 and the dot leave the first 14,
    // "Tessil.Helpers".
    if (q.size() > cls.Name().size() + 1 &&
        q.compare(q.size() - cls.Name().size(), cls.Name().size(), cls.Name()) == 0 &&
        q[q.size() - cls.Name().size() - 1] == '.')
        t->Namespace = q.substr(0, q.size() - cls.Name().size() - 1);
    if (!cls.AssetKind().empty())
        t->Annotations.push_back(std::make_shared<AssetDefinitionTypeAttribute>(cls.AssetKind()));
    cache.emplace(&cls, t);
    // The entry is already in the cache, but the lock is held until the base chain is complete, so
    // other threads do not see a description without its base.
    if (cls.Base()) t->BaseType = Of(*cls.Base());
    return t;
}

TypeRef TypeDescription::MakeGenericType(const TypeRef& definition, std::vector<TypeRef> arguments) {
    if (!definition) throw ArgumentNullException("definition");
    if (!definition->IsGenericTypeDefinition)
        throw InvalidOperationException(definition->ToString() + " is not a generic type definition.");
    // The definition's own parameters set the arity. For a nested definition the list starts with
    // those of the enclosing class, which CodeName depends on.
    if (arguments.size() != definition->GenericArguments.size())
        throw ArgumentException(
            "The number of generic arguments provided doesn't equal the arity of the generic type definition.",
            "instantiation");
    for (const auto& a : arguments)
        if (!a) throw ArgumentNullException("instantiation");
    // IsGenericTypeDefinition stays false, so the result cannot be used as a definition again.
    // Members are not copied: look them up on the definition.
    auto t = std::make_shared<TypeDescription>(definition->Namespace, definition->Name);
    t->IsPublic = definition->IsPublic;
    t->IsInterface = definition->IsInterface;
    t->Declaring = definition->Declaring;
    // Base and interfaces are taken as they stand; the new arguments are not substituted into
    // them.
    t->BaseType = definition->BaseType;
    t->Interfaces = definition->Interfaces;
    // Asks GetModule instead of copying the field, because the new description has no descriptor
    // to find a module by later.
    t->Module = definition->GetModule();
    t->Annotations = definition->Annotations;
    t->GenericTypeDefinition = definition;
    t->GenericArguments = std::move(arguments);
    return t;
}

TypeRef TypeDescription::MakeArrayType(const TypeRef& element, int32_t rank) {
    if (!element) throw ArgumentNullException("element");
    if (rank < 1 || rank > 32) throw ArgumentOutOfRangeException("rank");
    // The simple name carries the brackets too: rank 2 over "A" gives "A[,]". FullName and
    // CodeName start from the element instead and add the brackets themselves.
    auto t = std::make_shared<TypeDescription>(element->Namespace, element->Name + "[" + Commas(rank - 1) + "]");
    t->IsPublic = element->IsPublic;
    t->ElementType = element;
    t->ArrayRank = rank;
    t->Module = element->GetModule();
    return t;
}

TypeRef TypeDescription::MakeGenericParameter(std::string name) {
    auto t = std::make_shared<TypeDescription>(std::string(), std::move(name));
    t->IsGenericParameter = true;
    return t;
}

// ---- ModuleDescription ----

std::vector<TypeRef> ModuleDescription::GetTypes() const {
    std::vector<TypeRef> types;
    for (const auto& t : Types)
        if (t && t->IsPublic) types.push_back(t);
    return types;
}

std::vector<std::shared_ptr<ModuleDescription>> ModuleDescription::Loaded() {
    std::vector<std::shared_ptr<ModuleDescription>> modules;
    for (const auto& family : ObjectType::Families())
        if (family) modules.push_back(ModuleOfFamily(family));
    // Locked only after the loop, since ModuleOfFamily takes the same mutex for each family.
    ModuleTable& t = Modules();
    std::lock_guard<std::mutex> g(t.lock);
    modules.insert(modules.end(), t.byHand.begin(), t.byHand.end());
    return modules;
}

void ModuleDescription::Load(std::shared_ptr<ModuleDescription> module) {
    if (!module) throw ArgumentNullException("module");
    ModuleTable& t = Modules();
    std::lock_guard<std::mutex> g(t.lock);
    // Loading the same object again changes nothing and keeps its place in the order.
    if (std::find(t.byHand.begin(), t.byHand.end(), module) == t.byHand.end()) t.byHand.push_back(std::move(module));
}

void ModuleDescription::Unload(const std::shared_ptr<ModuleDescription>& module) {
    ModuleTable& t = Modules();
    std::lock_guard<std::mutex> g(t.lock);
    // Removes by identity; an unknown or null module is ignored, and family modules are not
    // affected.
    t.byHand.erase(std::remove(t.byHand.begin(), t.byHand.end(), module), t.byHand.end());
}

// ---- TypeDescribeHelper ----

String TypeDescribeHelper::GetShortAssemblyName(const ModuleDescription& assembly) {
    return GetShortAssemblyName(String(assembly.FullName));
}

String TypeDescribeHelper::GetShortAssemblyName(const String& assemblyName) {
    if (assemblyName.IsNull()) return String();
    const std::string& s = assemblyName.str();
    // Without a comma, find returns npos and substr keeps the whole name.
    return String(s.substr(0, s.find(',')));
}

std::string TypeDescribeHelper::GetTypeKeyword(const TypeDescription& type) {
    std::string_view name = type.Name;
    std::string part;
    while (!name.empty()) {
        auto tick = name.find('`');
        std::string_view p = name.substr(0, tick);
        // Empty pieces are skipped, so "Pair`2" gives "Pair" but "`2" gives "2"; a name of
        // backquotes alone gives an empty text.
        if (!p.empty()) {
            part = std::string(p);
            break;
        }
        if (tick == std::string_view::npos) break;
        name.remove_prefix(tick + 1);
    }
    ReplacePlus(part);
    return part;
}

namespace {

std::string CodeName(const TypeDescription& t, bool shortName) {
    if (t.IsGenericParameter) return t.Name;
    // Arrays go first, because their own name already ends in brackets.
    if (t.IsArray()) return CodeName(*t.ElementType, shortName) + "[" + Commas(t.ArrayRank - 1) + "]";

    // A copy, since the enclosing class takes its share off the front below.
    std::vector<TypeRef> args = t.GenericArguments;
    std::string out;
    String full = shortName ? String() : t.FullName();
    const std::string& source = shortName || full.IsNull() ? t.Name : full.str();
    if (t.Declaring) {
        TypeRef outer = t.Declaring;
        // The arguments of a nested class begin with those of its enclosing class. For
        // Outer`1+Inner`1 over A and B, Outer takes A and Inner keeps B, giving Outer<A>.Inner<B>.
        // If there are too few arguments, the outer class stays a definition and prints as
        // Outer<>.
        if (outer->IsGenericTypeDefinition) {
            std::size_t k = outer->GenericArguments.size();
            if (k <= args.size()) {
                outer = TypeDescription::MakeGenericType(outer, std::vector<TypeRef>(args.begin(), args.begin() + k));
                args.erase(args.begin(), args.begin() + k);
            }
        }
        // Cut the argument list first: an argument's own name may hold "+".
        std::string_view own = source;
        own = own.substr(0, own.find("[["));
        auto plus = own.rfind('+');
        if (plus != std::string_view::npos) own.remove_prefix(plus + 1);
        own = own.substr(0, own.find('`'));
        out = CodeName(*outer, shortName) + "." + std::string(own);
    } else {
        // Cutting at the first backquote drops the arity and the bracketed argument list behind
        // it.
        out = source.substr(0, source.find('`'));
        ReplacePlus(out);
    }
    if (!args.empty()) {
        out += '<';
        if (t.IsGenericTypeDefinition) {
            // An open definition shows only its arity: two parameters give "<,>".
            out += Commas(static_cast<int32_t>(args.size()) - 1);
        } else {
            for (std::size_t i = 0; i < args.size(); ++i) {
                if (i > 0) out += ',';
                out += args[i] ? CodeName(*args[i], shortName) : std::string();
            }
        }
        out += '>';
    }
    return out;
}

std::string DeclaringId(const MemberDescription& member) {
    TypeRef d = member.DeclaringType();
    // The member's link to its class is weak, so this also happens once the class has been
    // released.
    if (!d) throw ArgumentException("The member has no declaring class.", "member");
    return TypeDescribeHelper::GetTypeId(*d);
}

std::string ParameterList(const std::vector<TypeRef>& parameters, const char* separator) {
    std::string s = "(";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (!parameters[i]) throw ArgumentNullException("parameter");
        if (i > 0) s += separator;
        s += TypeDescribeHelper::GetTypeId(*parameters[i]);
    }
    s += ')';
    return s;
}

}  // namespace

std::string TypeDescribeHelper::GetTypeCodeName(const TypeDescription& type, bool shortName) {
    std::string s = CodeName(type, shortName);
    // CodeName returns a generic parameter's name unchanged, so a "+" in it is replaced only here.
    ReplacePlus(s);
    return s;
}

std::string TypeDescribeHelper::GetTypeId(const TypeDescription& type) {
    String full = type.FullName();
    if (full.IsNull()) return type.Name;
    const std::string& s = full.str();
    std::string id;
    id.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        // Only a comma followed by a space starts a module name; those between arguments or array
        // ranks have none and stay. "N.Pair`2[[N.A, M],[N.B]]" becomes "N.Pair`2[[N.A],[N.B]]".
        if (s[i] == ',' && i + 1 < s.size() && s[i + 1] == ' ') {
            // The module qualification of a generic argument, up to the next bracket.
            std::size_t end = s.find_first_of("[]", i);
            if (end == std::string::npos) break;
            i = end;
            continue;
        }
        id += s[i++];
    }
    return id;
}

std::string TypeDescribeHelper::GetMemberId(const MemberDescription& member) {
    switch (member.Kind) {
        case MemberKind::Type:
            // A plain member marked as Type is no TypeDescription and falls through to the
            // exception.
            if (auto* t = dynamic_cast<const TypeDescription*>(&member)) return "T:" + GetTypeId(*t);
            break;
        case MemberKind::Field:
            return "F:" + DeclaringId(member) + ":" + member.Name;
        case MemberKind::Event:
            return "E:" + DeclaringId(member) + ":" + member.Name;
        case MemberKind::Property: {
            std::string s = "P:" + DeclaringId(member) + ":" + member.Name;
            // Without parameters the parentheses are left out as well.
            if (!member.Parameters.empty()) s += ParameterList(member.Parameters, ",");
            return s;
        }
        case MemberKind::Method: {
            std::string s = "M:" + DeclaringId(member) + ":" + member.Name;
            const auto& args = member.GenericArguments;
            if (!args.empty()) {
                s += "``" + std::to_string(args.size());
                // A definition gets the arity alone, a constructed method its arguments too: Get
                // over N.B with an N.C parameter gives "M:N.A:Get``1[[N.B]](N.C)".
                if (!member.IsGenericMethodDefinition) {
                    s += '[';
                    for (std::size_t i = 0; i < args.size(); ++i) {
                        if (!args[i]) throw ArgumentNullException("genericArgument");
                        if (i > 0) s += ',';
                        s += "[" + GetTypeId(*args[i]) + "]";
                    }
                    s += ']';
                }
            }
            if (!member.Parameters.empty()) s += ParameterList(member.Parameters, ",");
            return s;
        }
        case MemberKind::Constructor: {
            // "s" or "i" replaces the name, telling a static constructor from an instance one. The
            // separator here is ", " and not ","; it is part of the id, so changing it changes the
            // ids.
            std::string s = "C:" + DeclaringId(member) + ":" + (member.IsStatic ? "s" : "i");
            if (!member.Parameters.empty()) s += ParameterList(member.Parameters, ", ");
            return s;
        }
        case MemberKind::Other:
            break;
    }
    throw NotSupportedException("Member Type '" + GetTypeCodeName(*TypeDescription::Of(member.GetClass()), true) +
                                " not supported");
}

}  // namespace Tessil::Helpers
