/*
 * Turns one vector of files into the text of both XML lists, so that a test can make them agree or
 * differ file by file. Every entry gets a row in the number list, while the MD5 list takes those
 * with a digest set.
 */
#pragma once
// Writes the resource server's two version lists for tests: one entry per
// file, in the given order.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "helpers/MD5Helper.h"

namespace Varnik::AssetsBundles::Testing {

struct ListedFile {
    std::string Name;
    int32_t Num = 1;
    // None leaves the file out of the MD5 list.
    std::optional<std::string> MD5;
};

inline std::string Md5Of(const std::string& bytes) { return Helpers::MD5Helper::Digest(bytes.data(), bytes.size()); }

// Goes through the input once, so an ampersand it has just written is not escaped again: R&D
// becomes R&amp;D. Apostrophes may stay, because the values are written between double quotes.
inline std::string EscapeAttribute(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

inline std::string NumListXml(const std::vector<ListedFile>& files) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VersionNum>\n";
    for (const ListedFile& f : files)
        xml += "  <File FileName=\"" + EscapeAttribute(f.Name) + "\" Num=\"" + std::to_string(f.Num) + "\" />\n";
    return xml + "</VersionNum>\n";
}

inline std::string Md5ListXml(const std::vector<ListedFile>& files) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VersionMD5>\n";
    // The digest is written as given, so a test can list a wrong or empty one.
    for (const ListedFile& f : files)
        if (f.MD5) xml += "  <File FileName=\"" + EscapeAttribute(f.Name) + "\" MD5=\"" + EscapeAttribute(*f.MD5) + "\" />\n";
    return xml + "</VersionMD5>\n";
}

}  // namespace Varnik::AssetsBundles::Testing
