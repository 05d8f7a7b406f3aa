// BSON with LZ4, as the server connections send bodies: a record of about
// sixty fields with nested lists, through the packet formatter, against the
// same document written and read with direct libbson and liblz4 calls (the
// direct reader validates the document too, as a reader of outside data must).
#include <benchmark/benchmark.h>
#include <bson/bson.h>
#include <lz4.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "bench/BenchModel.h"
#include "framework/core/codecs/LZ4PacketFormatter.h"
#include "framework/core/codecs/PacketFormatter.h"

using namespace Tessil;
using namespace BenchModel;

namespace {

// Used both to register the record and as the "@type" value that Direct::Write puts in by hand.
// The two must agree, or the byte comparison in BM_DirectEncodeBson fails.
constexpr const char* kPlayerKey = "BsonBench.ktype|Player";

void Register() {
    // Several benchmarks call this, in whatever order they are picked, so the flag keeps the
    // family from being registered twice.
    static bool done = false;
    if (done) return;
    done = true;
    auto f = std::make_shared<TypeFamily>(String("BsonBench.ktype"));
    f->RegisterEnum<Rarity>(String("%BsonBench.ktype|Rarity"));
    f->RegisterRecord<Item>(String("BsonBench.ktype|Item"));
    f->RegisterRecord<Player>(String(kPlayerKey));
    ObjectType::RegisterFamily(f);
}


// ---------------------------------------------------------------------------
// The same document by hand: one overload per field kind, the field list
// expanded once, no virtual calls and no registry.
namespace Direct {

// A name's position is its enum number: Put writes number 2 as "Epic", and Get finds "Epic" at
// index 2 and returns 2. Reordering the enum means reordering this table.
constexpr const char* kRarity[] = {"Normal", "Rare", "Epic", "Legend"};

void Put(bson_t* d, const char* k, int kl, int32_t v) { bson_append_int32(d, k, kl, v); }
void Put(bson_t* d, const char* k, int kl, int64_t v) { bson_append_int64(d, k, kl, v); }
// BSON has no 32-bit float, so the value is widened to a double. Get narrows it again without
// loss.
void Put(bson_t* d, const char* k, int kl, float v) { bson_append_double(d, k, kl, v); }
void Put(bson_t* d, const char* k, int kl, bool v) { bson_append_bool(d, k, kl, v); }
// The length is passed, so libbson does not stop at a zero byte inside the text.
void Put(bson_t* d, const char* k, int kl, const String& v) {
    bson_append_utf8(d, k, kl, v.str().data(), static_cast<int>(v.size()));
}
// BSON dates count whole milliseconds since the Unix epoch, so finer parts of a time are not kept.
void Put(bson_t* d, const char* k, int kl, const DateTime& v) {
    bson_append_date_time(d, k, kl, v.ToUnixTimeMilliseconds());
}
// The value indexes the table directly and must lie in 0 to 3. The -1 lets libbson measure the
// name.
void Put(bson_t* d, const char* k, int kl, Rarity v) { bson_append_utf8(d, k, kl, kRarity[static_cast<int>(v)], -1); }
// An empty pointer is written as a null member and not left out, so a list keeps its length and
// positions. Get turns that null back into an empty pointer.
void Put(bson_t* d, const char* k, int kl, const std::shared_ptr<Item>& v) {
    if (!v) {
        bson_append_null(d, k, kl);
        return;
    }
    bson_t child;
    // The child writes into the parent's buffer. Nothing may be appended to d until the matching
    // end call, which closes the child and brings the parent's length up to date.
    bson_append_document_begin(d, k, kl, &child);
    Put(&child, "Key", 3, v->Key);
    Put(&child, "Level", 5, v->Level);
    Put(&child, "Count", 5, v->Count);
    Put(&child, "IsNew", 5, v->IsNew);
    bson_append_document_end(d, &child);
}
// Stands after the other overloads because the call for each element must find them: for built-in
// types such as int32_t, only those declared before the template are considered.
template <class T>
void Put(bson_t* d, const char* k, int kl, const std::vector<T>& v) {
    bson_t arr;
    bson_append_array_begin(d, k, kl, &arr);
    // Enough for the ten digits of the largest uint32_t and the terminator.
    char buf[16];
    for (uint32_t i = 0; i < v.size(); ++i) {
        const char* key;
        // BSON arrays are documents keyed "0", "1", "2" and so on. The key may point to a constant
        // inside libbson and not to buf, so only key is used afterwards.
        int n = static_cast<int>(bson_uint32_to_string(i, &key, buf, sizeof buf));
        Put(&arr, key, n, v[i]);
    }
    bson_append_array_end(d, &arr);
}

// The field's name becomes its key, with the length known at compile time: a field Level gives
// "Level" and 5. The trailing arguments, such as defaults, are ignored.
#define DIRECT_PUT(T, N, ...) Put(doc, #N, static_cast<int>(sizeof(#N) - 1), p.N);
// The type member comes first and the fields follow in list order. Read depends on this order for
// speed, and the comparison with the framework's document depends on it for equality.
void Write(bson_t* doc, const Player& p) {
    bson_append_utf8(doc, "@type", 5, kPlayerKey, -1);
    BM_FIELDS_Player(DIRECT_PUT)
}

// Moves `it` to the member `key`: the next one when the document is in write
// order, otherwise a scan from `start`.
bool Seek(bson_iter_t& it, const bson_iter_t& start, const char* key, uint32_t kl) {
    // Probing on a copy leaves the caller's position alone on a miss. If Level is absent after
    // Key, the search for it fails and the position stays on Key, so the next request, for Count,
    // still succeeds on the first probe.
    bson_iter_t probe = it;
    if (bson_iter_next(&probe) && bson_iter_key_len(&probe) == kl && std::memcmp(bson_iter_key(&probe), key, kl) == 0) {
        it = probe;
        return true;
    }
    // The scan begins at the front, so it also finds members that lie before the current position.
    // With duplicate keys it takes the first.
    probe = start;
    while (bson_iter_next(&probe)) {
        if (bson_iter_key_len(&probe) == kl && std::memcmp(bson_iter_key(&probe), key, kl) == 0) {
            it = probe;
            return true;
        }
    }
    return false;
}

// The as_int64 call converts from the numeric types and from bool, and gives 0 for others, so a
// number stored with another width is still read.
void Get(const bson_iter_t& it, int32_t& v) { v = static_cast<int32_t>(bson_iter_as_int64(&it)); }
void Get(const bson_iter_t& it, int64_t& v) { v = bson_iter_as_int64(&it); }
void Get(const bson_iter_t& it, float& v) { v = static_cast<float>(bson_iter_as_double(&it)); }
// The type is tested first because bson_iter_bool expects a bool member; any other type reads as
// false.
void Get(const bson_iter_t& it, bool& v) { v = BSON_ITER_HOLDS_BOOL(&it) && bson_iter_bool(&it); }
// Copies by length, so zero bytes inside the text survive. A member that is not text gives a
// default String.
void Get(const bson_iter_t& it, String& v) {
    uint32_t len = 0;
    const char* s = BSON_ITER_HOLDS_UTF8(&it) ? bson_iter_utf8(&it, &len) : nullptr;
    v = s ? String(std::string(s, len)) : String();
}
void Get(const bson_iter_t& it, DateTime& v) {
    v = BSON_ITER_HOLDS_DATE_TIME(&it) ? DateTime::FromUnixTimeMilliseconds(bson_iter_date_time(&it)) : DateTime();
}
// Starts from Normal, so an unknown name or a member that is not text ends there and does not
// fail.
void Get(const bson_iter_t& it, Rarity& v) {
    uint32_t len = 0;
    const char* s = BSON_ITER_HOLDS_UTF8(&it) ? bson_iter_utf8(&it, &len) : "";
    v = Rarity::Normal;
    for (int i = 0; i < 4; ++i)
        if (std::strcmp(s, kRarity[i]) == 0) v = static_cast<Rarity>(i);
}
void Get(const bson_iter_t& it, std::shared_ptr<Item>& v) {
    if (!BSON_ITER_HOLDS_DOCUMENT(&it)) {
        v = nullptr;
        return;
    }
    v = std::make_shared<Item>();
    bson_iter_t start, cur;
    // start stays before the first member for Seek's scans, while cur moves along with the members
    // found.
    bson_iter_recurse(&it, &start);
    cur = start;
    if (Seek(cur, start, "Key", 3)) Get(cur, v->Key);
    if (Seek(cur, start, "Level", 5)) Get(cur, v->Level);
    if (Seek(cur, start, "Count", 5)) Get(cur, v->Count);
    if (Seek(cur, start, "IsNew", 5)) Get(cur, v->IsNew);
}
// Each element is added as a default and filled in place by the overload for its type. The index
// keys are not looked at: the stored order is the list's order.
template <class T>
void Get(const bson_iter_t& it, std::vector<T>& v) {
    // Cleared before the type test, so a member that is not an array leaves an empty list.
    v.clear();
    if (!BSON_ITER_HOLDS_ARRAY(&it)) return;
    bson_iter_t e;
    bson_iter_recurse(&it, &e);
    while (bson_iter_next(&e)) {
        v.emplace_back();
        Get(e, v.back());
    }
}

// A member that is not found leaves the field at the default its record was made with.
#define DIRECT_GET(T, N, ...) \
    if (Seek(cur, start, #N, sizeof(#N) - 1)) Get(cur, p->N);
std::shared_ptr<Player> Read(const bson_t* doc) {
    auto p = std::make_shared<Player>();
    bson_iter_t start, cur;
    bson_iter_init(&start, doc);
    cur = start;
    // Steps onto the type member so that the first field is the very next one. Without this the
    // first lookup would miss its probe and scan from the front. The type's value is not checked.
    Seek(cur, start, "@type", 5);
    BM_FIELDS_Player(DIRECT_GET)
    return p;
}

}  // namespace Direct

// Text must be valid UTF-8, but zero bytes inside it are accepted, since Put can write them.
const bson_validate_flags_t kValidate = static_cast<bson_validate_flags_t>(BSON_VALIDATE_UTF8 | BSON_VALIDATE_UTF8_ALLOW_NULL);

}  // namespace


// Through the packet formatter; the argument says whether the LZ4 wrapper is on.
static void BM_FormatterEncode(benchmark::State& state) {
    Register();
    auto p = MakePlayer();
    auto f = PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, state.range(0) != 0);
    BinaryDataWriter w;
    for (auto _ : state) {
        // The same writer serves all iterations, so each body must start from an empty one.
        w.Reset();
        f->Encode(w, Value(p));
        benchmark::DoNotOptimize(w.Data());
    }
    state.counters["body"] = w.Offset();
}
BENCHMARK(BM_FormatterEncode)->ArgName("lz4")->Arg(1)->Arg(0);

static void BM_FormatterDecode(benchmark::State& state) {
    Register();
    auto p = MakePlayer();
    auto f = PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, state.range(0) != 0);
    BinaryDataWriter w;
    // The body is encoded once before the loop, so only decoding is timed.
    f->Encode(w, Value(p));
    auto body = w.ToBytes();
    for (auto _ : state) {
        String typeName;
        Value obj;
        bool ok = f->Decode(body, 0, static_cast<int32_t>(body.size()), typeName, obj);
        if (!ok) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(obj);
    }
}
BENCHMARK(BM_FormatterDecode)->ArgName("lz4")->Arg(1)->Arg(0);

static void BM_DirectEncodeBsonLZ4(benchmark::State& state) {
    auto p = MakePlayer();
    bson_t doc;
    bson_init(&doc);
    std::vector<char> out;
    int size = 0;
    for (auto _ : state) {
        // Empties the document but keeps its buffer, so later iterations need not grow it again.
        bson_reinit(&doc);
        Direct::Write(&doc, *p);
        int n = static_cast<int>(doc.len);
        // Room for the worst case plus the length prefix: for a 1,000-byte document
        // LZ4_compressBound gives 1,019, so out becomes 1,023 bytes. Compression therefore cannot
        // run out of space.
        out.resize(static_cast<std::size_t>(LZ4_compressBound(n)) + 4);
        // The unpacked length goes in front, because an LZ4 block does not record it and the
        // decoder needs it to size its buffer.
        std::memcpy(out.data(), &n, 4);
        size = LZ4_compress_default(reinterpret_cast<const char*>(bson_get_data(&doc)), out.data() + 4, n,
                                    static_cast<int>(out.size() - 4)) +
               4;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["body"] = size;
    bson_destroy(&doc);
}
BENCHMARK(BM_DirectEncodeBsonLZ4);


static void BM_DirectDecodeBsonLZ4(benchmark::State& state) {
    Register();
    auto p = MakePlayer();
    auto f = PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, true);
    BinaryDataWriter w;
    // The body comes from the formatter, so the direct reader works on the framework's own layout:
    // four bytes of length, then the LZ4 block.
    f->Encode(w, Value(p));
    auto body = w.ToBytes();
    std::vector<char> raw;
    for (auto _ : state) {
        int32_t n;
        std::memcpy(&n, body.data(), 4);
        raw.resize(static_cast<std::size_t>(n));
        int got = LZ4_decompress_safe(reinterpret_cast<const char*>(body.data() + 4), raw.data(),
                                      static_cast<int>(body.size() - 4), n);
        bson_t doc;
        // A damaged block gives a negative or different count, which ends the run. The document
        // only borrows raw, so it needs no destroy call, and raw must stay unchanged until Read
        // has copied the values out.
        if (got != n || !bson_init_static(&doc, reinterpret_cast<const uint8_t*>(raw.data()), raw.size()) ||
            !bson_validate(&doc, kValidate, nullptr)) {
            state.SkipWithError("decode failed");
            break;
        }
        auto back = Direct::Read(&doc);
        benchmark::DoNotOptimize(back.get());
    }
}
BENCHMARK(BM_DirectDecodeBsonLZ4);

// The document forms alone, without compression.

static void BM_DirectEncodeBson(benchmark::State& state) {
    Register();
    auto p = MakePlayer();
    bson_t doc;
    bson_init(&doc);
    // Both sides must make the very same document.
    Direct::Write(&doc, *p);
    // The framework writes the same player once before timing, and any difference in length or
    // bytes stops the benchmark, since the times would then compare different work.
    BsonDataWriter check;
    ObjectType::WriteObject(check, Value(p));
    auto mine = check.Bytes();
    if (mine.size() != doc.len || std::memcmp(mine.data(), bson_get_data(&doc), doc.len) != 0)
        state.SkipWithError("the direct document differs");
    for (auto _ : state) {
        bson_reinit(&doc);
        Direct::Write(&doc, *p);
        benchmark::DoNotOptimize(bson_get_data(&doc));
    }
    bson_destroy(&doc);
}
BENCHMARK(BM_DirectEncodeBson);


static void BM_DirectDecodeBson(benchmark::State& state) {
    Register();
    auto p = MakePlayer();
    auto f = PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, false);
    BinaryDataWriter w;
    f->Encode(w, Value(p));
    auto body = w.ToBytes();
    for (auto _ : state) {
        bson_t doc;
        // A view over body without a copy; it owns nothing and is not destroyed.
        bson_init_static(&doc, body.data(), body.size());
        bson_validate(&doc, kValidate, nullptr);
        auto back = Direct::Read(&doc);
        benchmark::DoNotOptimize(back.get());
    }
}
BENCHMARK(BM_DirectDecodeBson);

// ---------------------------------------------------------------------------
// Member order: the reader finds members asked for in written order without a
// scan; any other order is served by an index built once per document level.
// The same record decoded with its members as written (order:0), with every
// document's members reversed (order:1), and as written behind 30,000 members
// of no interest with empty names (order:2, a body of about 64 KB).
namespace Order {

// A copy of the document with each embedded document's members reversed;
// array elements keep their order (it is the list's order).
void Copy(const bson_t* in, bson_t* out, bool reverse, bool isArray) {
    bson_iter_t it;
    bson_iter_init(&it, in);
    // BSON iterators only move forward, so the element offsets are collected first and can then be
    // visited in either direction.
    std::vector<uint32_t> offsets;
    while (bson_iter_next(&it)) offsets.push_back(bson_iter_offset(&it));
    if (reverse && !isArray) std::reverse(offsets.begin(), offsets.end());
    const uint8_t* data = bson_get_data(in);
    for (uint32_t off : offsets) {
        bson_iter_t e;
        // An element is a type byte, its key with a terminator, then its value. For "Level" at
        // offset 4 the key starts at 5, which is why strlen looks at off + 1, and the value starts
        // at 11.
        bson_iter_init_from_data_at_offset(&e, data, in->len, off, static_cast<uint32_t>(std::strlen(
                                                                         reinterpret_cast<const char*>(data + off + 1))));
        const char* key = bson_iter_key(&e);
        if (BSON_ITER_HOLDS_DOCUMENT(&e) || BSON_ITER_HOLDS_ARRAY(&e)) {
            bool array = BSON_ITER_HOLDS_ARRAY(&e);
            uint32_t len = 0;
            const uint8_t* sub = nullptr;
            if (array)
                bson_iter_array(&e, &len, &sub);
            else
                bson_iter_document(&e, &len, &sub);
            // child is a read-only view of the source, while copy writes inside out and must be
            // closed before the next member is appended.
            bson_t child, copy;
            bson_init_static(&child, sub, len);
            if (array)
                bson_append_array_begin(out, key, -1, &copy);
            else
                bson_append_document_begin(out, key, -1, &copy);
            // The flag describes the child itself, so an array keeps its order while documents
            // inside it are still reversed.
            Copy(&child, &copy, reverse, array);
            if (array)
                bson_append_array_end(out, &copy);
            else
                bson_append_document_end(out, &copy);
        } else {
            // Scalars are copied with their type and value unchanged.
            bson_append_iter(out, key, -1, &e);
        }
    }
}

std::vector<uint8_t> Body(int order) {
    Register();
    auto f = PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, false);
    BinaryDataWriter w;
    f->Encode(w, Value(MakePlayer()));
    auto written = w.ToBytes();
    if (order == 0) return written;
    bson_t in;
    bson_init_static(&in, written.data(), written.size());
    bson_t out;
    bson_init(&out);
    // A null member with an empty name takes two bytes, the type and the key's terminator, so the
    // filler adds 60,000 bytes. It goes in before the copy, so that a reader meets it first.
    if (order == 2)
        for (int i = 0; i < 30000; ++i) bson_append_null(&out, "", 0);
    // Order 1 reverses, which also puts "@type" last; order 2 copies as written.
    Copy(&in, &out, order == 1, false);
    // The bytes are copied out before the document that owns them is destroyed.
    std::vector<uint8_t> bytes(bson_get_data(&out), bson_get_data(&out) + out.len);
    bson_destroy(&out);
    return bytes;
}

}  // namespace Order

static void BM_DecodeMemberOrder(benchmark::State& state) {
    // Built before the loop, so reordering and filling are not part of the time.
    auto body = Order::Body(static_cast<int>(state.range(0)));
    auto f = PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, false);
    for (auto _ : state) {
        auto r = f->Decode(body, 0, static_cast<int32_t>(body.size()));
        if (!r) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(r.Object);
    }
    state.counters["body"] = static_cast<double>(body.size());
}
BENCHMARK(BM_DecodeMemberOrder)->ArgName("order")->Arg(0)->Arg(1)->Arg(2);
