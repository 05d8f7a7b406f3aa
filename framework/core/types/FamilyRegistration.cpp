#include "framework/core/types/FamilyRegistration.h"

#include <unordered_set>

namespace Tessil {

std::string FamilyEntry::TypeKey(std::string_view familyKey) const {
    std::string key = IsEnum ? "%" : "";
    key.append(familyKey).append("|").append(Name());
    return key;
}

void FamilyCatalog::Add(const FamilyEntry& entry) {
    if (!_entries.emplace(entry.Name(), entry).second)
        throw InvalidOperationException("Type offered twice for registration : " + entry.Name() + ".");
}

const FamilyEntry* FamilyCatalog::Find(std::string_view name) const {
    auto it = _entries.find(std::string(name));
    return it == _entries.end() ? nullptr : &it->second;
}

std::vector<std::string_view> FamilyEntryNames(std::span<const FamilyEntry> entries) {
    std::vector<std::string_view> names;
    names.reserve(entries.size());
    for (const auto& e : entries) names.push_back(e.Name());
    return names;
}

std::shared_ptr<TypeFamily> BuildFamily(std::string_view familyKey, std::span<const FamilyEntry> entries) {
    auto family = std::make_shared<TypeFamily>(String(std::string(familyKey)));
    std::unordered_set<std::string_view> seen;
    for (const FamilyEntry& e : entries) {
        if (!seen.insert(e.Name()).second)
            throw InvalidOperationException("Type listed twice in the registration table : " + e.TypeKey(familyKey) +
                                            ".");
        e.Register(*family, String(e.TypeKey(familyKey)));
    }
    return family;
}

std::shared_ptr<TypeFamily> BuildFamily(std::string_view familyKey, std::span<const std::string_view> order,
                                        const FamilyCatalog& catalog) {
    auto family = std::make_shared<TypeFamily>(String(std::string(familyKey)));
    std::unordered_set<std::string_view> named;
    for (std::string_view name : order) {
        if (!named.insert(name).second)
            throw InvalidOperationException("Type listed twice in the registration table : " + std::string(familyKey) +
                                            "|" + std::string(name) + ".");
        const FamilyEntry* e = catalog.Find(name);
        if (!e)
            throw InvalidOperationException("Type not offered for registration : " + std::string(familyKey) + "|" +
                                            std::string(name) + ".");
        e->Register(*family, String(e->TypeKey(familyKey)));
    }
    for (const auto& [name, entry] : catalog.Entries())
        if (!named.contains(name))
            throw InvalidOperationException("Type offered but not in the registration table : " +
                                            entry.TypeKey(familyKey) + ".");
    return family;
}

}  // namespace Tessil
