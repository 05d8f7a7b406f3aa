#pragma once
// Finds the public classes derived from a class, over the loaded modules
// (the registered type families and the modules loaded by hand).
#include <vector>

#include "framework/core/helpers/TypeDescribeHelper.h"

namespace Tessil::Helpers {

class DerivedTypeHelper {
public:
    // Every public class that baseType is assignable from, baseType itself
    // excluded: grouped by module in load order, sorted by simple name within
    // each. Cached per base class until ResetCache.
    static std::vector<TypeRef> GetDerivedTypes(const TypeRef& baseType);
    static std::vector<TypeRef> GetDerivedTypes(const RuntimeClass& baseType) {
        return GetDerivedTypes(TypeDescription::Of(baseType));
    }
    // The same over one module, in the module's order; not cached, errors pass through.
    static std::vector<TypeRef> GetDerivedTypes(const TypeRef& baseType, const ModuleDescription& assembly);
    // GetDerivedTypes of the definition constructed with the one argument.
    static std::vector<TypeRef> GetGenericDerivedType(const TypeRef& genericDefinition, const TypeRef& genericArgument);
    static std::vector<TypeRef> GetGenericDerivedType(const TypeRef& genericDefinition, const TypeRef& genericArgument,
                                                      const ModuleDescription& assembly);
    static void ResetCache();
};

}  // namespace Tessil::Helpers
