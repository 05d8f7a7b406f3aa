#pragma once
// Loaders of data files and of compressed data. The compressed form is a
// 32-bit little-endian count of uncompressed bytes followed by one LZ4 block;
// the text inside is UTF-8 JSON. The forms without a layer use the storage's
// current layer.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "framework/core/base/String.h"
#include "framework/core/data/DataCollection.h"
#include "framework/core/data/DataConflictMode.h"
#include "framework/core/data/DataLayer.h"

namespace Tessil {

class DataExtensions {
public:
    DataExtensions() = delete;

    static void LoadCompressed(DataLayer& layer, std::span<const uint8_t> data, DataConflictMode mode);
    static void LoadCompressed(std::span<const uint8_t> data, DataConflictMode mode);
    static std::shared_ptr<DataCollection> LoadCollectionCompressed(DataLayer& layer, std::span<const uint8_t> data,
                                                                    DataConflictMode mode);
    static std::shared_ptr<DataCollection> LoadCollectionCompressed(std::span<const uint8_t> data,
                                                                    DataConflictMode mode);

    static void LoadFromFile(DataLayer& layer, const String& fileName, bool compressed, DataConflictMode mode);
    static void LoadFromFile(const String& fileName, bool compressed, DataConflictMode mode);
    static std::shared_ptr<DataCollection> LoadCollectionFromFile(DataLayer& layer, const String& fileName,
                                                                  bool compressed, DataConflictMode mode);
    static std::shared_ptr<DataCollection> LoadCollectionFromFile(const String& fileName, bool compressed,
                                                                  DataConflictMode mode);
    // One collection from a file; no layer is involved.
    static std::shared_ptr<DataCollection> LoadJsonFile(const String& fileName, bool compressed);

    // The text inside the compressed form. Fails with DataException when the
    // header is missing, its count is negative or above MaxUncompressedLength
    // (checked before anything is allocated; the message names the count and
    // the limit), or the block does not decompress to exactly that many bytes
    // from exactly its input.
    static std::string DecompressText(std::span<const uint8_t> data);
    // The whole text of a file, unwrapped first when `compressed`. A plain file
    // longer than MaxUncompressedLength is refused before it is read.
    static std::string ReadFileText(const String& fileName, bool compressed);

    // Real bundles unpack to a few megabytes; the bound keeps a small hostile
    // file (LZ4 packs up to 255 to 1) from sizing a huge allocation.
    static constexpr int32_t DefaultMaxUncompressedLength = 32 * 1024 * 1024;
    // The largest text a data file may unpack to; DefaultMaxUncompressedLength unless changed.
    static int32_t MaxUncompressedLength() noexcept;
    // ArgumentOutOfRangeException for a negative length.
    static void SetMaxUncompressedLength(int32_t length);
};

}  // namespace Tessil
