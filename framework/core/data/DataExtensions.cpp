/*
 * Turns data files and LZ4-packed buffers into JSON text and hands that text to a layer or a
 * collection. File input passes through ReadAllBytes and then, when packed, through Decompress;
 * input already in memory starts at Decompress. One process-wide limit bounds both steps. Packed
 * buffers are decoded with padding and parsed in place, while file text goes unpadded through the
 * String-based loaders. Overloads without a layer fetch the storage's current one and forward to
 * their counterpart.
 */
#include "framework/core/data/DataExtensions.h"

#include <lz4.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/core/data/DataJsonText.h"
#include "framework/core/data/DataStorage.h"

namespace Tessil {

namespace {

// A function-local static is initialized on first use, so callers running during static
// initialization still see the default. Relaxed access is enough because no other data is
// published through this number.
std::atomic<int32_t>& MaxLength() {
    static std::atomic<int32_t> max{DataExtensions::DefaultMaxUncompressedLength};
    return max;
}

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
// fclose.
struct FileCloser {
    void operator()(std::FILE* f) const noexcept { std::fclose(f); }
};

[[noreturn]] void TooLong(const char* what, uint64_t length, int64_t limit) {
    throw DataException(std::string(what) + " " + std::to_string(length) + " bytes, over the limit of " +
                        std::to_string(limit) + " bytes.");
}

// All bytes of a file; more than `limit` bytes is refused before they are kept.
std::vector<uint8_t> ReadAllBytes(const String& fileName, int64_t limit) {
    if (fileName.IsNull()) throw ArgumentNullException("fileName");
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(fileName.c_str(), "rb"));
    if (!file) throw Exception("Could not open file '" + fileName.str() + "'.");
    std::error_code ec;
    const auto size = std::filesystem::file_size(fileName.str(), ec);
    // An early refusal only: when the size cannot be queried, ec is set and the check inside the
    // read loop enforces the limit alone.
    if (!ec && size > static_cast<uint64_t>(limit)) TooLong("The data file holds", size, limit);
    std::vector<uint8_t> bytes;
    uint8_t buffer[64 * 1024];
    for (;;) {
        std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        // A file that grows while it is read.
        if (static_cast<int64_t>(bytes.size() + n) > limit)
            throw DataException("The data file exceeds the limit of " + std::to_string(limit) + " bytes.");
        bytes.insert(bytes.end(), buffer, buffer + n);
        // A short count means end of file or a read error, told apart after the loop. A file of
        // exactly 64 KiB needs a second read, which returns 0 and ends it.
        if (n < sizeof buffer) break;
    }
    if (std::ferror(file.get())) throw Exception("Could not read file '" + fileName.str() + "'.");
    return bytes;
}

// The text of an LZ4 body, decoded into a buffer `padding` bytes longer than
// the text (the bytes after it are zero).
std::string Decompress(std::span<const uint8_t> data, std::size_t padding) {
    if (data.size() < 4) throw DataException("Compressed data is shorter than its header.");
    // Assembled byte by byte, so the result depends on neither the host's byte order nor
    // alignment: E8 03 00 00 gives 232 + 3 * 256 = 1000. Counts from 2^31 up turn negative in the
    // cast below.
    uint32_t raw = static_cast<uint32_t>(data[0]) | (static_cast<uint32_t>(data[1]) << 8) |
                   (static_cast<uint32_t>(data[2]) << 16) | (static_cast<uint32_t>(data[3]) << 24);
    int32_t length = static_cast<int32_t>(raw);
    // The header comes from outside: refuse it before it sizes an allocation.
    if (length < 0) throw DataException("Compressed data announces a negative length: " + std::to_string(length));
    const int32_t limit = DataExtensions::MaxUncompressedLength();
    if (length > limit) TooLong("Compressed data expands to", static_cast<uint64_t>(length), limit);
    std::span<const uint8_t> block = data.subspan(4);
    // LZ4 takes its sizes as int, so a larger block could not be passed without truncation.
    if (block.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw DataException("Compressed data is too large.");
    std::string text(static_cast<std::size_t>(length) + padding, '\0');
    // The capacity given is length, not text.size(), which keeps the padding out of LZ4's reach
    // and still zero. A corrupt block returns a negative number and a short one a smaller count,
    // so the one comparison below catches both.
    int written = LZ4_decompress_safe(reinterpret_cast<const char*>(block.data()), text.data(),
                                      static_cast<int>(block.size()), length);
    if (written != length) throw DataException("Compressed data is corrupted.");
    return text;
}

// The view borrows from the string, which must outlive it and must end in exactly JsonTextPadding
// extra bytes; a shorter string would make the subtraction wrap.
std::string_view Unpadded(const std::string& padded) {
    return std::string_view(padded).substr(0, padded.size() - Detail::JsonTextPadding);
}

}  // namespace

int32_t DataExtensions::MaxUncompressedLength() noexcept { return MaxLength().load(std::memory_order_relaxed); }

// Zero is accepted and leaves room for empty text only.
void DataExtensions::SetMaxUncompressedLength(int32_t length) {
    if (length < 0) throw ArgumentOutOfRangeException("length");
    MaxLength().store(length, std::memory_order_relaxed);
}

std::string DataExtensions::DecompressText(std::span<const uint8_t> data) { return Decompress(data, 0); }

std::string DataExtensions::ReadFileText(const String& fileName, bool compressed) {
    if (compressed) {
        // What the file may hold is bounded by what it unpacks to: an LZ4 block
        // is at most 1/255 longer than its text, plus a few bytes.
        const int64_t limit = MaxUncompressedLength();
        // The leading 4 is the length header. With the default limit this allows 4 + 33554432 +
        // 131586 + 16 = 33686038 bytes; the int64_t sum cannot overflow even at the largest
        // int32_t limit.
        return DecompressText(ReadAllBytes(fileName, 4 + limit + limit / 255 + 16));
    }
    const int32_t limit = MaxUncompressedLength();
    std::vector<uint8_t> bytes = ReadAllBytes(fileName, limit);
    return std::string(bytes.begin(), bytes.end());
}

void DataExtensions::LoadCompressed(DataLayer& layer, std::span<const uint8_t> data, DataConflictMode mode) {
    // Decoded once, into the buffer the loader reads in place.
    const std::string text = Decompress(data, Detail::JsonTextPadding);
    // Decoding is finished before the batch is opened, so corrupt data throws without LoadBatch
    // being called.
    layer.LoadBatch([&] { Detail::LoadPaddedJson(layer, Unpadded(text), mode); });
}

void DataExtensions::LoadCompressed(std::span<const uint8_t> data, DataConflictMode mode) {
    LoadCompressed(*DataStorage::CurrentLayer(), data, mode);
}

std::shared_ptr<DataCollection> DataExtensions::LoadCollectionCompressed(DataLayer& layer,
                                                                         std::span<const uint8_t> data,
                                                                         DataConflictMode mode) {
    const std::string text = Decompress(data, Detail::JsonTextPadding);
    auto collection = Detail::LoadPaddedCollection(Unpadded(text));
    // Reached only once the whole text has been read into a collection, so text that fails to
    // parse never gets to the layer. If adding throws, the caller receives no collection.
    layer.AddCollection(collection, mode);
    return collection;
}

std::shared_ptr<DataCollection> DataExtensions::LoadCollectionCompressed(std::span<const uint8_t> data,
                                                                         DataConflictMode mode) {
    return LoadCollectionCompressed(*DataStorage::CurrentLayer(), data, mode);
}

void DataExtensions::LoadFromFile(DataLayer& layer, const String& fileName, bool compressed, DataConflictMode mode) {
    // No LoadBatch here, unlike the compressed path: Load opens the batch itself.
    layer.Load(String(ReadFileText(fileName, compressed)), mode);
}

void DataExtensions::LoadFromFile(const String& fileName, bool compressed, DataConflictMode mode) {
    LoadFromFile(*DataStorage::CurrentLayer(), fileName, compressed, mode);
}

std::shared_ptr<DataCollection> DataExtensions::LoadCollectionFromFile(DataLayer& layer, const String& fileName,
                                                                       bool compressed, DataConflictMode mode) {
    auto collection = LoadJsonFile(fileName, compressed);
    layer.AddCollection(collection, mode);
    return collection;
}

std::shared_ptr<DataCollection> DataExtensions::LoadCollectionFromFile(const String& fileName, bool compressed,
                                                                       DataConflictMode mode) {
    return LoadCollectionFromFile(*DataStorage::CurrentLayer(), fileName, compressed, mode);
}

std::shared_ptr<DataCollection> DataExtensions::LoadJsonFile(const String& fileName, bool compressed) {
    return DataCollection::LoadJson(String(ReadFileText(fileName, compressed)));
}

}  // namespace Tessil
