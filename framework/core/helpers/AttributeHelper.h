#pragma once
// Reads the annotations that classes and members declare, with a cache: a
// member's list (its own annotations, those it inherits, and those of the
// matching members of the interfaces its class implements) is built on the
// first request and kept for the process.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "framework/core/helpers/TypeDescribeHelper.h"

namespace Tessil::Helpers {

class AttributeHelper {
public:
    // Instance members, public and non-public.
    static constexpr int32_t BindInstanceAll = BindingFlags::Instance | BindingFlags::Public | BindingFlags::NonPublic;

    // The member's annotations of kind T (all of them for the root kind).
    template <class T = Attribute>
    static std::vector<std::shared_ptr<const T>> GetAttributesCached(const std::shared_ptr<MemberDescription>& member) {
        std::vector<AttributeRef> list = GetAnnotationList(member);
        if constexpr (std::is_same_v<T, Attribute>) {
            return list;
        } else {
            std::vector<std::shared_ptr<const T>> kept;
            for (const auto& a : list)
                if (auto t = std::dynamic_pointer_cast<const T>(a)) kept.push_back(std::move(t));
            return kept;
        }
    }
    // The first of them, or null.
    template <class T = Attribute>
    static std::shared_ptr<const T> GetAttributeCached(const std::shared_ptr<MemberDescription>& member) {
        for (const auto& a : GetAnnotationList(member))
            if (auto t = std::dynamic_pointer_cast<const T>(a)) return t;
        return nullptr;
    }
    template <class T = Attribute>
    static bool HasAttributeCached(const std::shared_ptr<MemberDescription>& member) {
        return GetAttributeCached<T>(member) != nullptr;
    }

    // The member's cached annotation list, built on the first request.
    static std::vector<AttributeRef> GetAnnotationList(const std::shared_ptr<MemberDescription>& member);
    // The annotations a member declares, inherited ones included (no cache).
    static std::vector<AttributeRef> GetDeclaredAnnotations(const MemberDescription& member);
};

}  // namespace Tessil::Helpers
