/*
 * Lists the classes derived from a base, either across the loaded modules or within one given
 * module. The search across modules keeps its results in a process-wide list guarded by a mutex,
 * while the single-module search scans afresh on each call. The generic variants build the closed
 * type first and then take the same two paths.
 */
#include "framework/core/helpers/DerivedTypeHelper.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace Tessil::Helpers {

namespace {

// _derivedTypeDict: base class to its derived classes. Classes built by hand
// compare by construction, so the entries are searched with Same.
struct DerivedTypeDict {
    std::mutex lock;
    std::vector<std::pair<TypeRef, std::vector<TypeRef>>> entries;
};

DerivedTypeDict& Dict() {
    static DerivedTypeDict dict;
    return dict;
}

// The base itself is excluded explicitly, since a class is assignable to itself.
bool IsDerived(const TypeDescription& baseType, const TypeRef& t) {
    return t && !TypeDescription::Same(*t, baseType) && baseType.IsAssignableFrom(*t);
}

}  // namespace

std::vector<TypeRef> DerivedTypeHelper::GetDerivedTypes(const TypeRef& baseType) {
    if (!baseType) throw ArgumentNullException("baseType");
    DerivedTypeDict& d = Dict();
    // Held during the whole scan, so concurrent callers do not scan for the same base twice; the
    // mutex is not recursive.
    std::lock_guard<std::mutex> g(d.lock);
    for (const auto& [key, list] : d.entries)
        if (TypeDescription::Same(*key, *baseType)) return list;
    std::vector<TypeRef> found;
    for (const auto& module : ModuleDescription::Loaded()) {
        std::vector<TypeRef> types;
        try {
            types = module->GetTypes();
        } catch (...) {
            // A module whose classes cannot be listed is left out.
            continue;
        }
        std::vector<TypeRef> derived;
        for (const auto& t : types)
            if (IsDerived(*baseType, t)) derived.push_back(t);
        // Sorted per module, not overall: modules listing {C, A} and then {B} give A, C, B.
        std::stable_sort(derived.begin(), derived.end(),
                         [](const TypeRef& a, const TypeRef& b) { return a->Name < b->Name; });
        found.insert(found.end(), derived.begin(), derived.end());
    }
    // An empty result is stored too. Modules loaded later do not show up for this base until
    // ResetCache.
    d.entries.emplace_back(baseType, found);
    return found;
}

// Keeps the module's own order, and an exception from GetTypes reaches the caller.
std::vector<TypeRef> DerivedTypeHelper::GetDerivedTypes(const TypeRef& baseType, const ModuleDescription& assembly) {
    if (!baseType) throw ArgumentNullException("baseType");
    std::vector<TypeRef> derived;
    for (const auto& t : assembly.GetTypes())
        if (IsDerived(*baseType, t)) derived.push_back(t);
    return derived;
}

std::vector<TypeRef> DerivedTypeHelper::GetGenericDerivedType(const TypeRef& genericDefinition,
                                                              const TypeRef& genericArgument) {
    return GetDerivedTypes(TypeDescription::MakeGenericType(genericDefinition, {genericArgument}));
}

std::vector<TypeRef> DerivedTypeHelper::GetGenericDerivedType(const TypeRef& genericDefinition,
                                                              const TypeRef& genericArgument,
                                                              const ModuleDescription& assembly) {
    return GetDerivedTypes(TypeDescription::MakeGenericType(genericDefinition, {genericArgument}), assembly);
}

// Lists handed out earlier are copies and stay valid.
void DerivedTypeHelper::ResetCache() {
    DerivedTypeDict& d = Dict();
    std::lock_guard<std::mutex> g(d.lock);
    d.entries.clear();
}

}  // namespace Tessil::Helpers
