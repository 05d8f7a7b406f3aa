#pragma once
// Data file text the loader may read in place: a buffer that holds the text
// and at least JsonTextPadding readable bytes after it (their content does
// not matter). Decompressed bodies are decoded into one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/core/data/DataConflictMode.h"

namespace Tessil {

class DataCollection;
class DataLayer;

namespace Detail {

inline constexpr std::size_t JsonTextPadding = 64;

// DataLayer::Load and DataCollection::LoadJson over padded text.
void LoadPaddedJson(DataLayer& layer, std::string_view text, DataConflictMode mode);
std::shared_ptr<DataCollection> LoadPaddedCollection(std::string_view text);

// How many loads so far were read the checked way (text the pieces refused):
// tests see from it that good files take the fast way and odd ones do not.
uint64_t CheckedJsonLoads() noexcept;

// How many loads read their collections on more than one thread.
uint64_t ConcurrentJsonLoads() noexcept;

// For tests and benches: while one lives, collection lists of at least
// `bytes` of text are read on several threads at once (when the processor has
// them); the size before it comes back with its end.
class ReadCollectionsTogetherFrom {
public:
    explicit ReadCollectionsTogetherFrom(std::size_t bytes) noexcept;
    ~ReadCollectionsTogetherFrom();
    ReadCollectionsTogetherFrom(const ReadCollectionsTogetherFrom&) = delete;
    ReadCollectionsTogetherFrom& operator=(const ReadCollectionsTogetherFrom&) = delete;

private:
    std::size_t _before;
};

}  // namespace Detail
}  // namespace Tessil
