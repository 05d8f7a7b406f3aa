/*
 * Builds and caches the annotation list of each requested member. GetAnnotationList takes the
 * cache lock and hands over to ListOf, which joins the member's declared annotations with those of
 * matching interface members, found by calling itself on them. Those interface members get cache
 * entries of their own on the way.
 */
#include "framework/core/helpers/AttributeHelper.h"

#include <mutex>
#include <unordered_map>

namespace Tessil::Helpers {

namespace {

// customMemberAttribCache. Entries keep their member alive, so that an
// address is never reused for another member while the cache holds it.
struct AttributeCache {
    std::recursive_mutex lock;
    struct Entry {
        std::shared_ptr<MemberDescription> member;
        std::vector<AttributeRef> list;
    };
    std::unordered_map<const MemberDescription*, Entry> entries;
};

AttributeCache& Cache() {
    static AttributeCache cache;
    return cache;
}

// Two annotations are the same when they are one object or when Equals says so; the first one met
// keeps its place.
void AddDistinct(std::vector<AttributeRef>& list, const AttributeRef& a) {
    for (const auto& known : list)
        if (known == a || known->Equals(*a)) return;
    list.push_back(a);
}

// Call with the cache lock held. The returned reference stays valid while further entries are
// added, since unordered_map never moves its elements on a rehash.
const std::vector<AttributeRef>& ListOf(const std::shared_ptr<MemberDescription>& member) {
    AttributeCache& c = Cache();
    auto it = c.entries.find(member.get());
    if (it != c.entries.end()) return it->second.list;

    std::vector<AttributeRef> own = AttributeHelper::GetDeclaredAnnotations(*member);
    std::vector<std::vector<AttributeRef>> fromInterfaces;
    bool anyFromInterfaces = false;
    TypeRef declaring = member->DeclaringType();
    if (declaring && !declaring->IsInterface) {
        for (const auto& i : declaring->GetInterfaces()) {
            for (const auto& m : i->FindMembers(member->Name, member->Kind, AttributeHelper::BindInstanceAll)) {
                fromInterfaces.push_back(ListOf(m));
                if (!fromInterfaces.back().empty()) anyFromInterfaces = true;
            }
        }
    }
    std::vector<AttributeRef> list;
    // Duplicates are dropped only when an interface contributes: own A, A with B from an interface
    // gives A, B, but without B it stays A, A.
    if (anyFromInterfaces) {
        for (const auto& a : own) AddDistinct(list, a);
        for (const auto& l : fromInterfaces)
            for (const auto& a : l) AddDistinct(list, a);
    } else {
        list = std::move(own);
    }
    // The entry is added after the recursive calls, so a lookup never finds a half-built list.
    auto& entry = c.entries[member.get()];
    entry.member = member;
    entry.list = std::move(list);
    return entry.list;
}

}  // namespace

std::vector<AttributeRef> AttributeHelper::GetDeclaredAnnotations(const MemberDescription& member) {
    std::vector<AttributeRef> list;
    for (const auto& a : member.Annotations)
        if (a) list.push_back(a);
    if (auto* t = dynamic_cast<const TypeDescription*>(&member)) {
        // Base classes are walked nearest first, and only annotations marked as inherited are
        // taken from them.
        for (const TypeDescription* b = t->BaseType.get(); b != nullptr; b = b->BaseType.get())
            for (const auto& a : b->Annotations)
                if (a && a->Inherited()) list.push_back(a);
    }
    return list;
}

std::vector<AttributeRef> AttributeHelper::GetAnnotationList(const std::shared_ptr<MemberDescription>& member) {
    if (!member) throw ArgumentNullException("member");
    AttributeCache& c = Cache();
    std::lock_guard<std::recursive_mutex> g(c.lock);
    return ListOf(member);
}

}  // namespace Tessil::Helpers
