#pragma once
#include <string>
#include <string_view>

namespace Tessil::Helpers {

enum class TextEncoding {
    UTF8,              // with a byte-order mark when written
    UTF8NoBOM,
    Unicode,           // UTF-16 little-endian, with a byte-order mark
    BigEndianUnicode,  // UTF-16 big-endian, with a byte-order mark
};

class FileUtils {
public:
    // The whole file as UTF-8 text; a byte-order mark at the start selects its
    // own encoding. A missing file throws IOException "File not found:<name>".
    static std::string Read(const std::string& fileName, TextEncoding encoding = TextEncoding::UTF8);

    // Replaces the file with code in the encoding (with its byte-order mark),
    // creating a missing directory. The text goes to a temporary file in the
    // same folder that is then renamed over the old one, so a failed write
    // (full disk, I/O error) leaves the old file as it was. Throws IOException.
    static void Write(const std::string& fileName, std::string_view code, TextEncoding encoding = TextEncoding::UTF8);

    // fileName.extension when free, else the first free fileName<n>.extension, n = 1, 2, ...
    static std::string GetAutoNewFileName(const std::string& fileName, const std::string& extension);

    // Bytes to UTF-8 text: a byte-order mark selects UTF-8 or UTF-16; without one
    // the fallback encoding applies.
    static std::string DecodeText(std::string_view bytes, TextEncoding fallback = TextEncoding::UTF8);
    static std::string EncodeText(std::string_view utf8, TextEncoding encoding);
};

}  // namespace Tessil::Helpers
