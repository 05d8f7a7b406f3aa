#pragma once
// What every dialog record shares: the namespace of the family, its abstract
// base, its one enum and the marker class the registry finds it by.
//
// A dialog record is the parameter block of one window: a caller fills one
// and hands it to the global mapper, and the window that offered itself as
// the record type's handler receives that very object, callbacks included.
// Callbacks, vectors and scene objects (framework/ludra/LudraFieldKinds.h) are
// never serialised or copied: a record that holds them is handed over in
// memory only.
#include <cstdint>
#include <memory>

#include "framework/core/types/Record.h"
#include "framework/ludra/LudraFieldKinds.h"

namespace Varnik::ClientModel {

inline constexpr const char* TessilNamespace = "Varnik.ClientModel";

using Tessil::Extensions::Ludra::Action;
using Tessil::Extensions::Ludra::SceneObjectHandle;

// Base of most records; no fields, not registered.
class ViewObject : public Tessil::Object {
    TESSIL_CLASS(ViewObject, Tessil::Object)

protected:
    ViewObject() = default;
};

// How a pet card is presented in the card items and the card window.
TESSIL_ENUM(CardUseState, Equip, UnEquip, Unopen, Show, Game, GamePreview)

// A record without fields, shared by every sender: Empty() is made once, on first use.
#define VARNIK_EMPTY_VO(Name, Base)                                   \
    class Name : public Base {                                       \
        TESSIL_RECORD(Name, Base, VARNIK_FIELDS_NONE)                \
                                                                     \
        static const std::shared_ptr<Name>& Empty() {                \
            static const std::shared_ptr<Name> empty = std::make_shared<Name>(); \
            return empty;                                            \
        }                                                            \
    };
#define VARNIK_FIELDS_NONE(F)

// The family's marker, registered under its full name "Varnik.ClientModel.ClientModel".
class ClientModel final : public Tessil::Object {
    TESSIL_CLASS(ClientModel, Tessil::Object)

private:
    ClientModel() = default;
};

}  // namespace Varnik::ClientModel
