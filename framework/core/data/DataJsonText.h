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

// For tests, benches and fuzzing: while one lives, collection lists of at
// least `bytes` of text are read on several threads at once, and their
// batches are cut in proportion (a few collections each in a short list);
// on `readers` threads when that is not 0, else on as many as the processor
// offers, when it offers more than one. The settings before it come back
// with its end.
class ReadCollectionsTogetherFrom {
public:
    explicit ReadCollectionsTogetherFrom(std::size_t bytes, unsigned readers = 0) noexcept;
    ~ReadCollectionsTogetherFrom();
    ReadCollectionsTogetherFrom(const ReadCollectionsTogetherFrom&) = delete;
    ReadCollectionsTogetherFrom& operator=(const ReadCollectionsTogetherFrom&) = delete;

private:
    std::size_t _before;
    unsigned _readersBefore;
};

}  // namespace Detail
}  // namespace Tessil
