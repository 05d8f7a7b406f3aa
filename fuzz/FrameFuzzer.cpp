// The TCP frame decoder as a connection feeds it: a byte stream cut into
// chunks of varied sizes (the socket hands over whatever arrived). The first
// bytes of the input choose the chunk sizes; the rest is the stream. Bodies
// decode against the game server's catalogue. The same stream in one piece
// must give the same packages, or fail at the same frame.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/core/codecs/PacketFormatter.h"
#include "framework/net/TessilPackageFilter.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/MessageFamilies.h"

using namespace Tessil;
using namespace Tessil::Networking;

namespace {

struct Outcome {
    std::vector<std::string> Keys;
    uint64_t Frames = 0;
    bool Failed = false;
};

Outcome Feed(const TessilPackageFilter& filter, std::span<const uint8_t> stream, std::span<const uint8_t> cuts) {
    Outcome out;
    FrameReader reader(filter);
    std::size_t at = 0, cut = 0;
    try {
        while (at < stream.size()) {
            std::size_t n = cuts.empty() ? stream.size() : std::size_t(cuts[cut++ % cuts.size()]) + 1;
            if (n > stream.size() - at) n = stream.size() - at;
            reader.Process(stream.subspan(at, n), [&](ObjectPackageInfo&& package) {
                out.Keys.push_back(package.Key().IsNull() ? std::string("(none)") : package.Key().str());
            });
            at += n;
        }
    } catch (const Exception&) {
        out.Failed = true;
    }
    out.Frames = reader.FrameCount();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const TessilPackageFilter& filter = [] () -> const TessilPackageFilter& {
        Varnik::Fuzz::RegisterAsClient();
        Varnik::Fuzz::RegisterMessageFamily();
        static TessilPackageFilter f;
        f.Formatter(PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, true));
        f.MaxBodySize(1 << 20);
        return f;
    }();
    if (size < 1) return 0;
    const std::size_t cutCount = data[0] % 8;
    if (size < 1 + cutCount) return 0;
    std::span<const uint8_t> cuts(data + 1, cutCount);
    std::span<const uint8_t> stream(data + 1 + cutCount, size - 1 - cutCount);
    const Outcome chunked = Feed(filter, stream, cuts);
    const Outcome whole = Feed(filter, stream, {});
    if (chunked.Keys != whole.Keys || chunked.Failed != whole.Failed || chunked.Frames != whole.Frames) std::abort();
    return 0;
}
