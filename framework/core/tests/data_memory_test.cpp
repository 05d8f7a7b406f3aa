// Memory of data-file loads, counted by a global allocator that tracks the
// bytes in use. It replaces operator new for the whole program, so this file
// is a test program of its own (tessil_data_memory_tests).
#include <gtest/gtest.h>
#include <lz4.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "framework/core/data/DataExtensions.h"
#include "framework/core/tests/data_test_support.h"

namespace {

// Both counters are constant-initialized, so allocations made by other static initializers already
// find them ready.
std::atomic<int64_t> inUse{0};
std::atomic<int64_t> peak{0};

// Counts the block's usable size, not the size asked for, because Release gets just the pointer
// and must subtract the same number. fetch_add returns the old total, so the size is added again:
// with 100 in use and a 24-byte block, now is 124.
void Count(void* p) {
    const int64_t now = inUse.fetch_add(static_cast<int64_t>(malloc_usable_size(p))) +
                        static_cast<int64_t>(malloc_usable_size(p));
    int64_t high = peak.load();
    // A failed exchange reloads high, so the loop ends once this thread has stored its value or
    // another has stored one at least as large.
    while (now > high && !peak.compare_exchange_weak(high, now)) {
    }
}

void* Allocate(std::size_t n) {
    // operator new must return a non-null pointer even for zero bytes, while malloc(0) may return
    // null.
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    Count(p);
    return p;
}

void Release(void* p) noexcept {
    if (!p) return;
    // The size has to be read before the block is freed.
    inUse.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)));
    std::free(p);
}

}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
// The function is noexcept, so a bad_alloc leaving it would end the program; it becomes a null
// result instead.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }

using namespace Tessil;
using namespace TessilTest;

namespace {

// The most bytes in use above the start, while it lives.
class PeakScope {
public:
    // Lowers the shared peak to what is in use now, so scopes must follow one another: one opened
    // inside another would spoil the outer one's figure.
    PeakScope() : _base(inUse.load()) { peak.store(_base); }
    int64_t Bytes() const { return peak.load() - _base; }

private:
    int64_t _base;
};

// Builds a compressed file: four bytes of text length, lowest byte first, then one LZ4 block. A
// length of 1048577 (0x00100001) is written as 01 00 10 00.
std::vector<uint8_t> Wrap(std::string_view text) {
    // LZ4_compressBound is the worst case for this length, so the compression cannot run out of
    // room; the unused end is cut off below.
    std::vector<uint8_t> out(4 + static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(text.size()))));
    int n = LZ4_compress_default(text.data(), reinterpret_cast<char*>(out.data() + 4), static_cast<int>(text.size()),
                                 static_cast<int>(out.size() - 4));
    uint32_t len = static_cast<uint32_t>(text.size());
    for (int i = 0; i < 4; ++i) out[static_cast<std::size_t>(i)] = static_cast<uint8_t>(len >> (8 * i));
    out.resize(4 + static_cast<std::size_t>(n));
    return out;
}

// {"DataCollection":[{},{},...]} of exactly `length` bytes (padded with spaces).
std::string EmptyCollections(std::size_t length) {
    // The shortest result is 23 bytes, so length must be at least that, or the padding count below
    // would wrap around.
    std::string text = R"({"DataCollection":[{})";
    const std::string tail = "]}";
    while (text.size() + 3 + tail.size() <= length) text += ",{}";
    text += tail;
    // The loop leaves zero to two bytes to fill, placed between the last bracket and the closing
    // brace. For 1048576 bytes, 349517 more pairs give 1048574, and two spaces complete it.
    text.insert(text.size() - 1, length - text.size(), ' ');
    return text;
}

class DataMemoryTest : public DataTest {
protected:
    static constexpr int32_t Limit = 1024 * 1024;
    void SetUp() override {
        DataTest::SetUp();
        DataExtensions::SetMaxUncompressedLength(Limit);
    }
    void TearDown() override {
        // The limit is a static setting that outlives the fixture, so it is put back for the tests
        // that follow.
        DataExtensions::SetMaxUncompressedLength(DataExtensions::DefaultMaxUncompressedLength);
        DataTest::TearDown();
    }
};

TEST_F(DataMemoryTest, DataInflatingPastTheLimitIsRefusedBeforeAnyLargeAllocation) {
    const std::string text = EmptyCollections(static_cast<std::size_t>(Limit) + 1);
    // Packed before the scope opens, so the text and the file belong to the base and the scope
    // sees the load's own memory.
    const std::vector<uint8_t> packed = Wrap(text);
    ASSERT_LT(packed.size(), 64u * 1024u);  // a small file...
    PeakScope scope;
    try {
        DataExtensions::LoadCompressed(packed, DataConflictMode::Override);
        FAIL() << "no error";
    } catch (const DataException& e) {
        // ...refused by its header, naming the size and the limit.
        EXPECT_EQ(std::string(e.what()), "Compressed data expands to " + std::to_string(Limit + 1) +
                                             " bytes, over the limit of " + std::to_string(Limit) + " bytes.");
    }
    // Far below the size of the text, so inflating first and checking afterwards would fail here.
    EXPECT_LT(scope.Bytes(), 64 * 1024);
}

TEST_F(DataMemoryTest, EmptyCollectionsJustUnderTheLimitLoadInMemoryProportionalToTheText) {
    // Exactly the limit: the largest size that must still load, one byte less than the refused
    // text of the test above.
    const std::string text = EmptyCollections(static_cast<std::size_t>(Limit));
    ASSERT_EQ(text.size(), static_cast<std::size_t>(Limit));
    const std::vector<uint8_t> packed = Wrap(text);
    // The text once, and the parser's token buffer, which holds a run of
    // punctuation such as this one whole: below three times the text.
    const auto size = static_cast<int64_t>(text.size());
    {
        PeakScope scope;
        DataExtensions::LoadCompressed(packed, DataConflictMode::Override);
        EXPECT_LT(scope.Bytes(), 3 * size) << "peak " << scope.Bytes() << " for " << size << " bytes of text";
    }
    {
        PeakScope scope;
        DataStorage::Load(String(text), DataConflictMode::Override);
        EXPECT_LT(scope.Bytes(), 3 * size) << "peak " << scope.Bytes() << " for " << size << " bytes of text";
    }
    {
        PeakScope scope;
        auto collection = DataCollection::LoadJson(String(text));
        // The whole file is read as if it were one collection. It has no Data member at its top
        // level, so there are no rows.
        EXPECT_EQ(collection->Count(), 0);
        EXPECT_LT(scope.Bytes(), 3 * size) << "peak " << scope.Bytes() << " for " << size << " bytes of text";
    }
}

TEST_F(DataMemoryTest, OneRowOfManyEmptyComponentsStaysProportionalToo) {
    std::string text = R"({"DataCollection":[{"AssetKey":"A","Data":[{"Key":"k","Component":[{})";
    while (text.size() + 16 < static_cast<std::size_t>(Limit)) text += ",{}";
    text += "]}]}]}";
    PeakScope scope;
    DataStorage::Load(String(text), DataConflictMode::Override);
    EXPECT_LT(scope.Bytes(), 3 * static_cast<int64_t>(text.size()));
}

// A loader's count that its text cannot hold plans no more room than the
// text allows; the rows that do come join as ever.
TEST_F(DataMemoryTest, RowsExpectedBeyondWhatTheTextHoldsTakeNoMoreRoom) {
    DataCollection collection{String("A"), String("T")};
    {
        PeakScope scope;
        // About a trillion rows from 6400 bytes of text: reserving by the count alone would go far
        // past the bound below.
        collection.ExpectRows(std::size_t{1} << 40, 6400);
        EXPECT_LT(scope.Bytes(), 64 * 1024);
    }
    for (int i = 0; i < 200; ++i) {
        auto row = std::make_shared<DataObject>(String("k" + std::to_string(i)));
        row->Add(MakeLeaf(i));
        collection.AddDataObject(row);
    }
    ASSERT_EQ(collection.Count(), 200);
    EXPECT_EQ(collection.GetObject<Leaf>(String("k150"))->Number, 150);
    EXPECT_EQ(collection.GetDataIdAt(199), String("T.k199"));
}

}  // namespace
