#pragma once
// The resource server's two version lists for tests, one entry per file in
// the given order, written by the content packer's list writer.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/testing/ContentPack.h"
#include "helpers/MD5Helper.h"

namespace Varnik::App::Testing {

struct ListedFile {
    std::string Name;
    int32_t Num = 1;
    // None leaves the file out of the MD5 list.
    std::optional<std::string> MD5;
};

inline std::string Md5Of(const std::string& bytes) { return Helpers::MD5Helper::Digest(bytes.data(), bytes.size()); }

inline std::vector<PackedFile> Packed(const std::vector<ListedFile>& files) {
    std::vector<PackedFile> packed;
    packed.reserve(files.size());
    for (const ListedFile& f : files) packed.push_back({f.Name, f.Num, f.MD5.value_or(""), f.MD5.has_value()});
    return packed;
}

inline std::string NumListXml(const std::vector<ListedFile>& files) { return ContentPack::VersionNumXml(Packed(files)); }

inline std::string Md5ListXml(const std::vector<ListedFile>& files) { return ContentPack::VersionMD5Xml(Packed(files)); }

}  // namespace Varnik::App::Testing
