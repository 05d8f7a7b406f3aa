#pragma once
// The developer authorities an account can hold, and the list in which the
// player's record keeps them.
//
// Authorities are granted by the game server alone. The list is filled when
// the server's record is read (or cloned from one); the property exchange,
// through which the reactive tree and scripts reach the record's fields by
// name, may read it but never change it: an exchange that hands back other
// authorities fails with a security error and leaves the list as it was.
#include <algorithm>
#include <vector>

#include "framework/core/types/Record.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

TESSIL_ENUM(DevAuthority, None, InfinityVitality, OpenAllLevels, OpenAllPets, ManyCardsAndMoney, PreEntry,
            ModifyCurrency, TestA)

// Travels, clones and compares like a list of DevAuthority (by member name).
class DevAuthorityList : public std::vector<DevAuthority> {
public:
    using std::vector<DevAuthority>::vector;

    bool Contains(DevAuthority authority) const { return std::find(begin(), end(), authority) != end(); }
};

}  // namespace Varnik::Model

namespace Tessil {

template <>
struct IsVector<Varnik::Model::DevAuthorityList> : std::true_type {};

// What the exchange hands back must be the list as it is.
template <>
inline void FieldFromValue<Varnik::Model::DevAuthorityList>(const Value& v, Varnik::Model::DevAuthorityList& field) {
    Varnik::Model::DevAuthorityList items;
    if (!v.IsNone()) {
        const auto& l = v.AsList();
        items.reserve(l->Items.size());
        for (const auto& i : l->Items) items.push_back(FieldCodec<Varnik::Model::DevAuthority>::FromValue(i));
    }
    if (items != field) throw SecurityException("Authorities are granted by the game server only.");
}

}  // namespace Tessil
