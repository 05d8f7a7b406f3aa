/*
 * Holds the one-time registration and the round trip that targets run on a decoded value. Each
 * step of the round trip swallows the framework's own exceptions, so a refusal in one does not
 * stop the next, while any other exception reaches the caller.
 */
#include "fuzz/FuzzSupport.h"

#include <array>
#include <memory>

#include "app/DataStage.h"
#include "framework/core/codecs/BinaryDataWriter.h"
#include "framework/core/codecs/PacketFormatter.h"
#include "framework/core/types/ObjectType.h"

namespace Varnik::Fuzz {

using namespace Tessil;

void RegisterAsClient() {
    static const bool registered = [] {
        App::DataStage::RegisterFormatters();
        return true;
    }();
    (void)registered;
}

void ReEncode(const Value& value) {
    static const std::array<std::shared_ptr<PacketFormatter>, 3> formatters{
        PacketFormatter::CreatePacketFormatter(PacketFormats::Binary),
        PacketFormatter::CreatePacketFormatter(PacketFormats::Bson),
        PacketFormatter::CreatePacketFormatter(PacketFormats::Json),
    };
    for (const auto& formatter : formatters) {
        BinaryDataWriter writer;
        // Without an encoding there is nothing to decode, so the next formatter takes its turn.
        if (Refused([&] { formatter->Encode(writer, value); })) continue;
        auto body = writer.Written();
        String typeName;
        Value back;
        Refused([&] { formatter->Decode(body, 0, static_cast<int32_t>(body.size()), typeName, back); });
    }
    Refused([&] {
        // The comparison is run for its walk over both values; its answer is dropped.
        Value copy = ObjectType::CloneObject(value);
        (void)ObjectType::ObjectEquals(value, copy);
    });
}

}  // namespace Varnik::Fuzz
