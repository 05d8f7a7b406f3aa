#pragma once
// Shared by every message header: the namespace's dotted name (the class
// descriptors take their qualified names from it), the roles of the catalogue
// and the definition look-up of the messages' key fields. The messages'
// descriptor functions are defined once, in ProtocolCatalog1.cpp to 3: whatever
// builds or reads a message links the protocol library.
#include <cstdint>
#include <memory>

#include "framework/core/base/DateTime.h"
#include "framework/core/base/String.h"
#include "framework/core/types/Record.h"
#include "framework/core/types/Results.h"
#include "model/registry/ModelData.h"

namespace Varnik::Protocol {

inline constexpr const char* TessilNamespace = "Varnik.Protocol";

// The framework's reply of a request that has no reply record of its own.
using Tessil::EmptyResult;

// What a message is in the exchange with the game server.
enum class MessageRole : uint8_t {
    Request,  // sent by the client, answered by its reply class
    Reply,    // the answer to a request
    Push,     // sent by the server on its own
    Item,     // a record carried inside another message
};

// The reply column of a catalogue row that is no request.
struct NoReply {};

// The definition of class D stored under `key`; null for a null or empty key,
// a key that names nothing, or a record of another class. Searched anew on
// every call, so a changed key or a newly loaded layer counts at once.
template <class D>
std::shared_ptr<D> LookUp(const Tessil::String& key) {
    return Model::ModelData::Get<D>(key);
}

// The namespace's static class, registered by its qualified name after the family.
class Protocol final : public Tessil::Object {
    TESSIL_CLASS(Protocol, Tessil::Object)

private:
    Protocol() = default;
};

}  // namespace Varnik::Protocol
