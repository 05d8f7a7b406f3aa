/*
 * Turns a content folder into the files a client downloads. Pack picks the definition store, wraps
 * it and the two XML texts in one bundle each, and then has WriteVersionLists describe the
 * results. The lists must come last, because their digests are taken from the bundles as read back
 * from disk. NumMap and MD5Map give the same entries as lookups, without touching files.
 */
#include "app/testing/ContentPack.h"

#include <lz4.h>
#include <pugixml.hpp>

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/DataStage.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/base/IOException.h"
#include "helpers/MD5Helper.h"
#include "platform/engine/BundleFile.h"

namespace Varnik::App {

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes unchanged on platforms that translate line ends; the digests depend
// on that.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Tessil::IOException("Cannot read \"" + path.string() + "\".");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Making the parent folder also creates "Version" for the lists. The stream is checked after
// close, because a failed flush of buffered data shows only then; a failed open is caught by the
// same check.
void WriteFile(const fs::path& path, std::span<const uint8_t> bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw Tessil::IOException("Cannot write \"" + path.string() + "\".");
}

void WriteFile(const fs::path& path, std::string_view text) {
    WriteFile(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Only a view: the text must outlive the span.
std::span<const uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The store's text with the folder's scripts added as raw data, each under
// its key unless the store already has that asset key.
std::string WithScripts(const std::string& json, const fs::path& content) {
    const auto scripts = DataStage::ReadScripts(content);
    // Without scripts the text is packed exactly as written; otherwise parsing and dumping may
    // change its spacing and key order.
    if (scripts.empty()) return json;
    auto doc = nlohmann::json::parse(json);
    auto& collections = doc["DataCollection"];
    // A missing DataCollection, which operator[] has just added as null, becomes an empty array
    // here; so does a value of another type.
    if (!collections.is_array()) collections = nlohmann::json::array();
    std::set<std::string> held;
    for (const auto& c : collections)
        if (c.is_object() && c.contains("AssetKey") && c["AssetKey"].is_string()) held.insert(c["AssetKey"].get<std::string>());
    for (const auto& s : scripts) {
        if (held.count(s.Key)) continue;
        collections.push_back(
            {{"AssetKey", s.Key}, {"Data", nlohmann::json::array({{{"Key", "Script"}, {"RawData", s.Text}}})}});
    }
    return doc.dump();
}

std::string ListXml(const char* root, const char* attribute, const std::vector<PackedFile>& files, bool num) {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    auto list = doc.append_child(root);
    for (const auto& f : files) {
        // InMD5List matters only for the MD5 list; the number list names the file either way.
        if (!num && !f.InMD5List) continue;
        auto entry = list.append_child("File");
        entry.append_attribute("FileName") = f.FileName.c_str();
        // The temporary from to_string lives until the end of this statement, and pugixml copies
        // the value, so the pointer is valid long enough.
        entry.append_attribute(attribute) = num ? std::to_string(f.Num).c_str() : f.MD5.c_str();
    }
    std::ostringstream o;
    doc.save(o, "  ", pugi::format_default, pugi::encoding_utf8);
    return o.str();
}

}  // namespace

// LZ4's largest input fits in an int, so after this check the casts lose nothing. The buffer is
// sized for the worst case plus the 4-byte length and cut to the real size at the end.
std::vector<uint8_t> ContentPack::Compress(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(LZ4_MAX_INPUT_SIZE))
        throw Tessil::ArgumentException("The text is too long for one block.", "text");
    const int length = static_cast<int>(text.size());
    std::vector<uint8_t> packed(4 + static_cast<std::size_t>(LZ4_compressBound(length)));
    const int n = LZ4_compress_default(text.data(), reinterpret_cast<char*>(packed.data() + 4), length,
                                       static_cast<int>(packed.size() - 4));
    if (n <= 0) throw Tessil::InvalidOperationException("The text could not be compressed.");
    // Lowest byte first: a text of 300 bytes gets the header 44, 1, 0, 0, since 300 = 1 * 256 +
    // 44.
    for (int i = 0; i < 4; ++i) packed[static_cast<std::size_t>(i)] = static_cast<uint8_t>(text.size() >> (8 * i));
    packed.resize(4 + static_cast<std::size_t>(n));
    return packed;
}

std::vector<uint8_t> ContentPack::Bundle(std::string_view member, std::span<const uint8_t> bytes) {
    return Platform::BundleWriter().Add(member, bytes).Finish();
}

std::string ContentPack::VersionNumXml(const std::vector<PackedFile>& files) {
    return ListXml("VersionNum", "Num", files, true);
}

std::string ContentPack::VersionMD5Xml(const std::vector<PackedFile>& files) {
    return ListXml("VersionMD5", "MD5", files, false);
}

void ContentPack::WriteVersionLists(const fs::path& out, std::vector<PackedFile>& files) {
    for (auto& f : files) {
        // An entry that already has a digest keeps it. After changing a listed file, clear its MD5
        // before calling this again, or the list will still carry the old digest; a test can also
        // use this to list a digest that does not match.
        if (!f.MD5.empty()) continue;
        const std::string bytes = ReadFile(out / f.FileName);
        f.MD5 = Helpers::MD5Helper::Digest(bytes.data(), bytes.size());
    }
    WriteFile(out / NumList, VersionNumXml(files));
    WriteFile(out / MD5List, VersionMD5Xml(files));
}

std::map<std::string, int32_t> ContentPack::NumMap(const std::vector<PackedFile>& files) {
    std::map<std::string, int32_t> map;
    // emplace keeps the first entry when a file name occurs twice.
    for (const auto& f : files) map.emplace(f.FileName, f.Num);
    return map;
}

std::map<std::string, std::string> ContentPack::MD5Map(const std::vector<PackedFile>& files) {
    std::map<std::string, std::string> map;
    for (const auto& f : files) map.emplace(f.FileName, f.MD5);
    return map;
}

// The store comes from the first source present: the options' JSON, then the folder's data.lz4,
// then its data.json. data.lz4 is taken as already compressed, so no scripts are merged into it.
// The error_code form of is_regular_file makes a missing file simply select the next source.
std::vector<PackedFile> ContentPack::Pack(const fs::path& content, const fs::path& out,
                                          const ContentPackOptions& options) {
    std::vector<uint8_t> store;
    if (options.DataJson) {
        store = Compress(WithScripts(*options.DataJson, content));
    } else if (std::error_code ec; fs::is_regular_file(content / DataStage::CompressedDataAsset, ec)) {
        const std::string packed = ReadFile(content / DataStage::CompressedDataAsset);
        store.assign(packed.begin(), packed.end());
    } else {
        store = Compress(WithScripts(ReadFile(content / DataStage::DataAsset), content));
    }
    // Both texts are read before the first write, so a missing asset throws while the output
    // folder is still unchanged.
    const std::string config = ReadFile(content / DataStage::ConfigAsset);
    const std::string text = ReadFile(content / DataStage::TextAsset);

    WriteFile(out / DataBundle, Bundle("data.bytes", store));
    WriteFile(out / ConfigBundle, Bundle("Sarnivo.xml", BytesOf(config)));
    WriteFile(out / TextBundle, Bundle("Text.xml", BytesOf(text)));

    std::vector<PackedFile> files;
    for (const char* name : {DataBundle, ConfigBundle, TextBundle}) {
        // With Num = 1 and Nums naming only "Text.ab" as 3, the numbers are 1, 1 and 3. The MD5 is
        // left empty so that WriteVersionLists computes it.
        const auto it = options.Nums.find(name);
        files.push_back({name, it == options.Nums.end() ? options.Num : it->second, {}});
    }
    WriteVersionLists(out, files);
    return files;
}

}  // namespace Varnik::App
