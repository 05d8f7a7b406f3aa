// A server's messages as a peer sends them: the body of a received packet of
// one message family, every class of that family registered. FUZZ_MESSAGE_FAMILY
// picks it: 0 the game server's catalogue, 1 the login server's, 2 the state
// monitor's; FUZZ_PACKET_FORMAT and FUZZ_PACKET_LZ4 the body's form, as that
// connection uses. What decodes is encoded again and cloned.
#include <cstdint>
#include <limits>
#include <memory>

#include "framework/core/codecs/BinaryDataWriter.h"
#include "framework/core/codecs/PacketFormatter.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/MessageFamilies.h"

using namespace Tessil;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const std::shared_ptr<PacketFormatter> formatter = [] {
        Varnik::Fuzz::RegisterAsClient();
        Varnik::Fuzz::RegisterMessageFamily();
        return PacketFormatter::CreatePacketFormatter(static_cast<PacketFormats>(FUZZ_PACKET_FORMAT),
                                                      FUZZ_PACKET_LZ4 != 0);
    }();
    if (size > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) return 0;
    std::span<const uint8_t> body(data, size);
    String typeName;
    Value obj;
    bool read = false;
    if (Varnik::Fuzz::Refused(
            [&] { read = formatter->Decode(body, 0, static_cast<int32_t>(size), typeName, obj); }))
        return 0;
    if (!read) return 0;
    Varnik::Fuzz::ReEncode(obj);
    return 0;
}
