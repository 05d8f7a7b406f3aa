/*
 * Keeps one entry for each model type name: offering a name again throws and leaves the first
 * entry in place, while looking up an unknown name gives null.
 */
#include "model/registry/ModelTypeCatalog.h"

namespace Varnik::Model {

const ModelTypeCatalog::Entry* ModelTypeCatalog::Find(std::string_view name) const {
    auto it = _entries.find(std::string(name));
    return it == _entries.end() ? nullptr : &it->second;
}

void ModelTypeCatalog::Add(std::string_view name, bool isEnum, Registration registration) {
    if (!_entries.emplace(std::string(name), Entry{isEnum, std::move(registration)}).second)
        throw Tessil::InvalidOperationException("Model type offered twice : " + std::string(name) + ".");
}

}  // namespace Varnik::Model
