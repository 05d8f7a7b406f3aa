// The LZ4 body alone: the packet wrapper over an inner formatter that only
// keeps the bytes it is handed, and the data-file form of the same layout.
// What unpacks is packed again, and must unpack to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "framework/core/codecs/BinaryDataWriter.h"
#include "framework/core/codecs/LZ4PacketFormatter.h"
#include "framework/core/data/DataExtensions.h"
#include "fuzz/FuzzSupport.h"

using namespace Tessil;

namespace {

// Copies the inner body, so that the sanitizer sees every byte of it read.
class BodyCapture final : public PacketFormatter {
public:
    using PacketFormatter::Decode;
    ObjectReadResult Decode(std::span<const uint8_t> data, int32_t offset, int32_t length) override {
        auto body = Body(data, offset, length);
        Bytes.assign(body.begin(), body.end());
        ObjectReadResult result;
        result.Succeeded = true;
        return result;
    }
    void Encode(BinaryDataWriter& writer, const Value&) override { writer.WriteRawBytes(Bytes); }

    std::vector<uint8_t> Bytes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const auto capture = std::make_shared<BodyCapture>();
    static LZ4PacketFormatter formatter(capture);
    if (size > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) return 0;
    std::span<const uint8_t> body(data, size);

    String typeName;
    Value obj;
    if (!Varnik::Fuzz::Refused([&] { formatter.Decode(body, 0, static_cast<int32_t>(size), typeName, obj); })) {
        const std::vector<uint8_t> unpacked = capture->Bytes;
        BinaryDataWriter writer;
        formatter.Encode(writer, Value());
        auto packed = writer.Written();
        capture->Bytes.clear();
        formatter.Decode(packed, 0, static_cast<int32_t>(packed.size()), typeName, obj);
        if (capture->Bytes != unpacked) std::abort();
    }

    std::string text;
    if (!Varnik::Fuzz::Refused([&] { text = DataExtensions::DecompressText(body); })) {
        // Both forms share the layout: what one unpacks the other unpacks alike.
        capture->Bytes.clear();
        bool same = !Varnik::Fuzz::Refused(
            [&] { formatter.Decode(body, 0, static_cast<int32_t>(size), typeName, obj); });
        if (same && std::string(capture->Bytes.begin(), capture->Bytes.end()) != text) std::abort();
    }
    return 0;
}
