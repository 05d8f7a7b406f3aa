// One packet decoder as a peer reaches it: the body of a received packet in
// the form FUZZ_PACKET_FORMAT (a PacketFormats value), behind LZ4 when
// FUZZ_PACKET_LZ4 is 1. What decodes is encoded again by the same formatter
// and by the others.
#include <cstdint>
#include <limits>
#include <memory>

#include "framework/core/codecs/BinaryDataWriter.h"
#include "framework/core/codecs/PacketFormatter.h"
#include "fuzz/FuzzSupport.h"

using namespace Tessil;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const std::shared_ptr<PacketFormatter> formatter = [] {
        Varnik::Fuzz::RegisterAsClient();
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
    BinaryDataWriter writer;
    if (!Varnik::Fuzz::Refused([&] { formatter->Encode(writer, obj); })) {
        auto again = writer.Written();
        String typeAgain;
        Value objAgain;
        Varnik::Fuzz::Refused(
            [&] { formatter->Decode(again, 0, static_cast<int32_t>(again.size()), typeAgain, objAgain); });
    }
    Varnik::Fuzz::ReEncode(obj);
    return 0;
}
