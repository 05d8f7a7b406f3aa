// The bundle file reader over arbitrary bytes: an archive it accepts must let
// every member be read, and written out again it must index the same members
// with the same bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/BundleFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::shared_ptr<const Platform::BundleFile> bundle;
    if (Varnik::Fuzz::Refused([&] { bundle = Platform::BundleFile::Parse(std::vector<uint8_t>(data, data + size), "fuzz.ab"); }))
        return 0;
    if (bundle->Members().size() > Platform::BundleFile::MaxMembers) std::abort();
    Platform::BundleWriter writer;
    std::vector<std::vector<uint8_t>> contents;
    for (const auto& m : bundle->Members()) {
        if (!Platform::BundleFile::IsSafeName(m.Name) || m.Offset + m.Size > size) std::abort();
        contents.push_back(bundle->Read(m.Name));
        if (contents.back().size() != m.Size) std::abort();
        // A name the reader accepts but the writer cannot split is not a finding.
        if (Varnik::Fuzz::Refused([&] { writer.Add(m.Name, contents.back()); })) return 0;
    }
    const auto again = Platform::BundleFile::Parse(writer.Finish(), "again.ab");
    if (again->Members().size() != bundle->Members().size()) std::abort();
    for (size_t i = 0; i < contents.size(); ++i) {
        const auto& m = again->Members()[i];
        if (m.Name != bundle->Members()[i].Name || again->Read(m.Name) != contents[i]) std::abort();
    }
    return 0;
}
