#pragma once
// MD5 digests of downloaded files in the resource server's text form.
#include <string>

namespace Varnik::Helpers {

class MD5Helper {
public:
    // The digest of the whole file as 16 upper-case hex pairs joined by "-"
    // (47 characters). The file is read in chunks. On any failure the cause
    // goes to the error log and the result is the empty text.
    static std::string Generate(const std::string& filePath) noexcept;
    // The same text form of a digest of bytes already in memory.
    static std::string Digest(const void* data, std::size_t size);
};

}  // namespace Varnik::Helpers
