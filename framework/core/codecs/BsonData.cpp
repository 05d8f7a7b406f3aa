/*
 * Writes values out as BSON and reads them back, on top of libbson. On the writing side a root
 * writer owns one context that its child writers share: which containers are open, which writer
 * may still write at each depth, and the one value that has begun but is not stored yet. Members
 * go straight into their parent's buffer, so writing is depth first, and a call on a shallower
 * writer ends whatever was open below it. On the reading side the bytes are validated in full
 * first; readers over single elements then come from a shared arena, and their memory counts
 * against a cap. Readers point into the caller's bytes, which must outlive them.
 */
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/NestingGuard.h"
#include "framework/core/base/Numeric.h"
#include "framework/core/base/NumberText.h"
#include "framework/core/codecs/BsonDataReader.h"

#include <unordered_map>
#include "framework/core/codecs/BsonDataWriter.h"

namespace Tessil {

namespace BsonDetail {

// One open container: level k is the document of the writer at depth k, or the
// array of the array writer at depth k; level 0 is the root document.
struct Frame {
    // The two handles that libbson's matching end call needs. At level 0 the parent stays null,
    // because the root document is never ended that way.
    bson_t* parent = nullptr;
    bson_t* child = nullptr;
    BsonDataWriter* owner = nullptr;  // null for an array
    bool isArray = false;
};

// Levels 0 to open - 1 of `frames` are the open containers, each nested in the one before. The
// frames hold pointers to this object's own `docs` and `rootDoc`, so it can be neither copied nor
// moved.
struct WriteContext {
    explicit WriteContext(BsonDataWriter* rootWriter) : root(rootWriter) {
        bson_init(&rootDoc);
        bson_init(&scalar);
        frames[0].child = &rootDoc;
        // CheckDepth lets depths up to MaxDepth through, so MaxDepth + 2 entries cover each index
        // in use with one to spare.
        for (int i = 1; i < BsonDataWriter::MaxDepth + 2; ++i) frames[i].child = &docs[i];
        live.assign(BsonDataWriter::MaxDepth + 2, nullptr);
        live[0] = root;
    }
    ~WriteContext() {
        // Children must be ended before their parent's buffer goes.
        CloseAbove(0);
        bson_destroy(&rootDoc);
        bson_destroy(&scalar);
    }
    WriteContext(const WriteContext&) = delete;
    WriteContext& operator=(const WriteContext&) = delete;

    // Makes the stream ready for a call by the writer at `depth`: a pending
    // document deeper down is written out and closed, and so is every container
    // deeper than that writer's own.
    void Settle(int depth, const BsonDataWriter* self) {
        // This must come before CloseAbove: Materialise needs the pending value's parent to be
        // open still. With a value pending at depth 3 and a call from depth 1, the value is
        // written into level 2 first, and only then is level 2 closed.
        if (pending && pending != self && pending->_depth > depth) pending->Materialise(false);
        CloseAbove(depth);
        active = depth;
    }

    // Ends containers from the deepest up, since libbson wants a child ended before its parent is
    // appended to again. The container at `depth` itself stays open: with open = 4 and depth = 1,
    // levels 3 and 2 are ended and open becomes 2.
    void CloseAbove(int depth) noexcept {
        while (open - 1 > depth) {
            Frame& f = frames[open - 1];
            if (f.isArray)
                bson_append_array_end(f.parent, f.child);
            else
                bson_append_document_end(f.parent, f.child);
            // A closed owner refuses later members. Arrays have no owner here; the `live` check
            // covers their writers instead.
            if (f.owner) f.owner->_state = BsonDataWriter::State::Closed;
            --open;
        }
    }

    // An array takes a level of its own, and so does each item in it: an item of an array directly
    // in the root document is at depth 2.
    static void CheckDepth(int depth) {
        if (depth > BsonDataWriter::MaxDepth) ThrowNestingTooDeep();
    }

    // Nothing is appended here, so a child that is never written to leaves no member behind.
    // Taking over the `live` slot makes an earlier writer at the same depth fail as out of step
    // from now on.
    BsonDataWriter& Child(int depth, BsonDataArrayWriter* array, std::string_view key) {
        CheckDepth(depth);
        BsonDataWriter& w = writers.Emplace(this, depth);
        w._array = array;
        w._key.assign(key.data(), key.size());
        live[static_cast<std::size_t>(depth)] = &w;
        active = depth;
        return w;
    }

    BsonDataArrayWriter& Array(int depth, std::string_view name) {
        CheckDepth(depth);
        return arrays.Emplace(this, depth, name);
    }

    // Returns to the state before the first write. CloseAbove has to run before the arenas are
    // cleared, because it still sets the state of the writers that own open frames. References to
    // child and array writers taken earlier must not be used after this.
    void Reset() noexcept {
        // Dropped, not written: the document is about to be emptied anyway.
        pending = nullptr;
        CloseAbove(0);
        open = 0;
        active = 0;
        std::fill(live.begin() + 1, live.end(), nullptr);
        writers.Clear();
        arrays.Clear();
        bson_reinit(&rootDoc);
        root->_state = BsonDataWriter::State::None;
        root->_hasTypeName = false;
    }

    // Writes out what is pending and closes every container but the root document.
    void Finish() {
        // A pending root is begun as an empty document and left open, which is the state Bytes
        // looks for; a pending value further down is written and ended at once.
        if (pending) pending->Materialise(pending->_depth == 0);
        CloseAbove(0);
        active = 0;
    }

    // Not owned: the root writer owns this context.
    BsonDataWriter* root;
    bson_t rootDoc;
    bson_t scalar;  // a root value that is no document, under the key ""
    CodecDetail::CursorArena<BsonDataWriter> writers;
    CodecDetail::CursorArena<BsonDataArrayWriter> arrays;
    std::vector<const void*> live;  // per depth, the one writer that may still write there
    Frame frames[BsonDataWriter::MaxDepth + 2];
    // The one container open at each level (level 0 is rootDoc).
    bson_t docs[BsonDataWriter::MaxDepth + 2];
    // The number of open levels, so the deepest one is open - 1. It is 0 until the root document
    // has begun.
    int open = 0;
    // The depth of the deepest writer that may still be used. It rises only together with filling
    // the `live` slot of the new depth, so stale entries further down never count again.
    int active = 0;
    // The writer that was told its value is a present document, or was given a type name, but has
    // not begun the document. Its bytes are put off until a member arrives or another writer moves
    // on.
    BsonDataWriter* pending = nullptr;
};

[[noreturn]] void AppendFailed() { throw InvalidOperationException("The BSON document cannot take this value."); }

[[noreturn]] void OutOfStep() {
    throw InvalidOperationException("BSON writer out of step: its member is already finished.");
}
[[noreturn]] void NotADocument() {
    throw InvalidOperationException("BSON writer: the value is no document and takes no members.");
}
[[noreturn]] void AlreadyWritten() { throw InvalidOperationException("BSON writer: the value is already written."); }

// libbson takes lengths as int, and a stored text needs one more byte for its terminator. The
// largest length let through is therefore 2147483646. Used for names and for texts alike.
int KeyLength(std::size_t n) {
    if (n > static_cast<std::size_t>(std::numeric_limits<int>::max() - 1)) AppendFailed();
    return static_cast<int>(n);
}

}  // namespace BsonDetail

using BsonDetail::AppendFailed;
using BsonDetail::KeyLength;
using BsonDetail::NotADocument;
using BsonDetail::OutOfStep;

// Guards the writing calls against a writer whose turn is over, for instance one kept after its
// parent has moved on to the next member.
void BsonDataWriter::CheckLive() const {
    if (!Live()) OutOfStep();
}

// Names the value for error messages, by its own name and not its full path. An item takes the
// index it is about to get: after two stored items of `Rows` the next is `Rows[2]`. This is right
// only before the value is put, since that advances the count.
std::string BsonDataWriter::FieldName() const {
    if (_depth == 0) return std::string();
    if (_array) return _array->_name + "[" + std::to_string(_array->_count) + "]";
    return _key;
}

// ---------------------------------------------------------------------------
// Writer

BsonDataWriter::BsonDataWriter() : _owned(std::make_unique<BsonDetail::WriteContext>(this)), _ctx(_owned.get()), _depth(0) {}

BsonDataWriter::BsonDataWriter(BsonDetail::WriteContext* context, int depth) : _ctx(context), _depth(depth) {}

// Defined here, where WriteContext is a complete type, as deleting it through the unique_ptr
// requires.
BsonDataWriter::~BsonDataWriter() = default;

// The depth test comes first: slots below `active` may still name writers whose turn is over.
bool BsonDataWriter::Live() const noexcept {
    return _depth <= _ctx->active && _ctx->live[static_cast<std::size_t>(_depth)] == this;
}

void BsonDataWriter::Reset() { _ctx->Reset(); }

bool BsonDataWriter::HasValue() const noexcept { return _ctx->root->_state != State::None; }

// Pending counts as a document too, as it becomes one once finished.
bool BsonDataWriter::IsDocument() const noexcept {
    State s = _ctx->root->_state;
    return s == State::Open || s == State::Pending;
}

// Finishes what is pending and ends the nested containers, then gives a view of the root
// document's own buffer. A later write or Reset may move or change those bytes; ToBytes gives a
// copy. The root stays open, so more members can be added afterwards, but child writers taken
// earlier are no longer live.
std::span<const uint8_t> BsonDataWriter::Bytes() {
    _ctx->Finish();
    // A root that holds nothing, a null or a plain value has no document bytes, so the result is
    // empty.
    if (_ctx->root->_state != State::Open) return {};
    return {bson_get_data(&_ctx->rootDoc), _ctx->rootDoc.len};
}

std::vector<uint8_t> BsonDataWriter::ToBytes() {
    auto b = Bytes();
    return std::vector<uint8_t>(b.begin(), b.end());
}

// Gives relaxed extended JSON, for reading by people. Like Bytes it finishes the nested writers
// first, so calling it in the middle of a nested value ends that value.
String BsonDataWriter::ToString() {
    _ctx->Finish();
    auto render = [](const bson_t* doc) {
        std::size_t len = 0;
        char* s = bson_as_relaxed_extended_json(doc, &len);
        if (!s) return std::string();
        std::string text(s, len);
        bson_free(s);
        return text;
    };
    switch (_ctx->root->_state) {
        case State::None:
            return String();
        case State::Null:
            return String("null");
        case State::Scalar: {
            // Rendered as { "" : value }: keep the value part.
            std::string text = render(&_ctx->scalar);
            // The key is empty, so the first colon is the one after it, and the last brace is the
            // wrapper's own. For the text a:b} the wrapper is { "" : "a:b}" }, and the cut still
            // gives "a:b}" with its quotes.
            auto colon = text.find(':');
            auto close = text.rfind('}');
            if (colon == std::string::npos || close == std::string::npos || close <= colon) return String(text);
            std::string v = text.substr(colon + 1, close - colon - 1);
            while (!v.empty() && v.front() == ' ') v.erase(v.begin());
            while (!v.empty() && v.back() == ' ') v.pop_back();
            return String(v);
        }
        default:
            return String(render(&_ctx->rootDoc));
    }
}

// Turns a value that has only been announced into a real document inside its parent, with the type
// name as its first member. With keepOpen it becomes the open container of its level, ready for
// members; otherwise it is ended empty but for that name. The root is left open in either case.
void BsonDataWriter::Materialise(bool keepOpen) {
    auto& c = *_ctx;
    if (c.pending == this) c.pending = nullptr;
    if (_depth == 0) {
        // Starts from an empty document, so nothing from before remains in the buffer.
        bson_reinit(&c.rootDoc);
        c.frames[0] = {nullptr, &c.rootDoc, this, false};
        c.open = 1;
        _state = State::Open;
        if (_hasTypeName && !bson_append_utf8(&c.rootDoc, "@type", 5, _typeName.data(), KeyLength(_typeName.size())))
            AppendFailed();
        return;
    }
    // Exactly the levels above this writer must be open, which the Settle call before this sees
    // to. Appending with any other count would put the value into the wrong container.
    if (c.open != _depth) throw InvalidOperationException("BSON writer out of step.");
    bson_t* parent = c.frames[_depth - 1].child;
    char buffer[16];
    const char* key = _key.data();
    int keyLength = KeyLength(_key.size());
    // BSON names array items by their decimal index. With a count of 2 the item gets the name "2"
    // and the count goes to 3. The key may end up pointing into `buffer`, which must live until
    // the append below.
    if (_array) keyLength = static_cast<int>(bson_uint32_to_string(_array->_count++, &key, buffer, sizeof buffer));
    // One slot per level is enough, because siblings follow each other and the earlier one is
    // ended before the next begins.
    bson_t* doc = &c.docs[_depth];
    if (!bson_append_document_begin(parent, key, keyLength, doc)) AppendFailed();
    bool ok = !_hasTypeName || bson_append_utf8(doc, "@type", 5, _typeName.data(), KeyLength(_typeName.size()));
    if (keepOpen && ok) {
        c.frames[_depth] = {parent, doc, this, false};
        c.open = _depth + 1;
        _state = State::Open;
        return;
    }
    // Also reached when the type name could not be added: the child is ended before the throw, so
    // that the parent is not left with a child still open.
    bson_append_document_end(parent, doc);
    _state = State::Closed;
    if (!ok) AppendFailed();
}

template <class Append>
void BsonDataWriter::Put(Append&& append, State result) {
    // The common path of the plain values: checks the writer's turn, closes what lies deeper,
    // works out the target and the key, and leaves the actual append to the callback. `result` is
    // the state the writer takes on once the append succeeded.
    CheckLive();
    // A value is produced once; a document already begun cannot be taken back.
    if (_state != State::None && _state != State::Pending) BsonDetail::AlreadyWritten();
    auto& c = *_ctx;
    c.Settle(_depth, this);
    if (c.pending == this) c.pending = nullptr;
    // A plain value takes the place of an announced document, so a type name given earlier is
    // dropped along with the pending mark.
    _hasTypeName = false;
    bson_t* target;
    const char* key = _key.data();
    int keyLength = KeyLength(_key.size());
    char buffer[16];
    if (_depth == 0) {
        // A BSON document cannot be a bare value at the top, so a root value goes to the separate
        // `scalar` document, from which ToString takes it. Bytes does not return it.
        target = &c.scalar;
        bson_reinit(target);
        key = "";
        keyLength = 0;
    } else {
        if (c.open != _depth) throw InvalidOperationException("BSON writer out of step.");
        target = c.frames[_depth - 1].child;
        if (_array) keyLength = static_cast<int>(bson_uint32_to_string(_array->_count++, &key, buffer, sizeof buffer));
    }
    if (!append(target, key, keyLength)) AppendFailed();
    _state = result;
}

// Opens this writer's own document on first use and hands out a writer for the member. The member
// is not written until something is put into the returned writer.
IDataWriter& BsonDataWriter::Node(std::string_view name) {
    CheckLive();
    // Ends the member written before, which may still be open, so that this writer's document can
    // be appended to again.
    _ctx->Settle(_depth, this);
    if (_state == State::None || _state == State::Pending) Materialise(true);
    if (_state != State::Open) NotADocument();
    return _ctx->Child(_depth + 1, nullptr, name);
}

// Unlike Node, this begins the array at once, so an array without items is still written, as an
// empty one. The count argument is not used.
IDataArrayWriter& BsonDataWriter::Nodes(std::string_view name, int32_t) {
    CheckLive();
    auto& c = *_ctx;
    c.Settle(_depth, this);
    if (_state == State::None || _state == State::Pending) Materialise(true);
    if (_state != State::Open) NotADocument();
    // The depth is checked in here, before the array is begun; a level too many throws without
    // leaving an open array behind.
    BsonDataArrayWriter& a = c.Array(_depth + 1, name);
    bson_t* parent = c.frames[_depth].child;
    bson_t* arr = &c.docs[_depth + 1];
    if (!bson_append_array_begin(parent, name.data(), KeyLength(name.size()), arr)) AppendFailed();
    c.frames[_depth + 1] = {parent, arr, nullptr, true};
    c.open = _depth + 2;
    c.live[static_cast<std::size_t>(_depth) + 1] = &a;
    c.active = _depth + 1;
    return a;
}

// Ends the item before and gives a writer for the next. The index is taken only when the value is
// written, so an item that receives nothing leaves no gap in the numbering.
IDataWriter& BsonDataArrayWriter::Item() {
    auto& c = *_ctx;
    if (_depth > c.active || c.live[static_cast<std::size_t>(_depth)] != this) OutOfStep();
    // An array writer is never the pending one, so there is no writer to spare here.
    c.Settle(_depth, nullptr);
    return c.Child(_depth + 1, this, {});
}

void BsonDataWriter::WriteEmpty(bool empty) {
    CheckLive();
    // Saying again that a value begun is present changes nothing.
    if (!empty && (_state == State::Pending || _state == State::Open)) return;
    // Reached by null on a value already begun as a document, and by either call on one already
    // written as null or as a plain value.
    if (_state != State::None) BsonDetail::AlreadyWritten();
    if (empty) {
        Put([](bson_t* t, const char* k, int kl) { return bson_append_null(t, k, kl); }, State::Null);
        return;
    }
    // A present value: its document is written even when no member follows,
    // so that a present record without fields stays present.
    _ctx->Settle(_depth, this);
    _state = State::Pending;
    _ctx->pending = this;
}

// The name is kept until the document begins, so that Materialise can put it first; PeekTypeName
// looks at the first element only. It may follow WriteEmpty(false), but not another type name or a
// member.
void BsonDataWriter::WriteTypeName(std::string_view typeName) {
    CheckLive();
    if (!(_state == State::None || (_state == State::Pending && !_hasTypeName))) BsonDetail::AlreadyWritten();
    _ctx->Settle(_depth, this);
    _typeName.assign(typeName.data(), typeName.size());
    _hasTypeName = true;
    _state = State::Pending;
    _ctx->pending = this;
}

void BsonDataWriter::WriteBoolean(bool value) {
    Put([value](bson_t* t, const char* k, int kl) { return bson_append_bool(t, k, kl, value); });
}

void BsonDataWriter::WriteInt32Element(int32_t value) {
    Put([value](bson_t* t, const char* k, int kl) { return bson_append_int32(t, k, kl, value); });
}

void BsonDataWriter::WriteInt64Element(int64_t value) {
    Put([value](bson_t* t, const char* k, int kl) { return bson_append_int64(t, k, kl, value); });
}

void BsonDataWriter::WriteUInt64(uint64_t value) {
    // Stored as its decimal digits: BSON has no unsigned 64-bit integer.
    char digits[24];
    // The largest value, 18446744073709551615, takes 20 digits, so the buffer is big enough and
    // the result needs no check.
    auto r = std::to_chars(digits, digits + sizeof digits, value);
    int n = static_cast<int>(r.ptr - digits);
    Put([&](bson_t* t, const char* k, int kl) { return bson_append_utf8(t, k, kl, digits, n); });
}

void BsonDataWriter::WriteDouble(double value) {
    Put([value](bson_t* t, const char* k, int kl) { return bson_append_double(t, k, kl, value); });
}

void BsonDataWriter::WriteString(const String& value) {
    // Absent text is stored as empty text.
    const std::string& s = value.str();
    int n = KeyLength(s.size());
    // Every reader of the document checks its texts and would refuse all of it.
    if (!bson_utf8_validate(s.data(), s.size(), true)) {
        // Checked before the name is worked out: a writer whose turn is over should report that,
        // and its item index would be wrong by now.
        CheckLive();
        std::string field = FieldName();
        throw ArgumentException("The text of member '" + field + "' is not valid UTF-8.", field);
    }
    Put([&](bson_t* t, const char* k, int kl) { return bson_append_utf8(t, k, kl, s.data(), n); });
}

void BsonDataWriter::WriteDateTime(const DateTime& value) {
    int64_t ms = value.ToUnixTimeMilliseconds();
    Put([ms](bson_t* t, const char* k, int kl) { return bson_append_date_time(t, k, kl, ms); });
}

void BsonDataWriter::WriteBytes(std::span<const uint8_t> bytes) {
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) AppendFailed();
    uint32_t n = static_cast<uint32_t>(bytes.size());
    static const uint8_t none = 0;
    // An empty span may hold a null pointer; libbson is given a real address with length 0
    // instead.
    const uint8_t* data = bytes.empty() ? &none : bytes.data();
    Put([&](bson_t* t, const char* k, int kl) { return bson_append_binary(t, k, kl, BSON_SUBTYPE_BINARY, data, n); });
}

// ---------------------------------------------------------------------------
// Reader

namespace BsonDetail {

// The members of one document, for look-ups out of order: each name once (its
// first occurrence, as a scan from the start finds), in an open-addressed table.
struct MemberIndex {
    struct Entry {
        // Points into the document's bytes, not to a copy.
        const char* key;
        uint32_t keyLength;
        // Where the element starts in its document, from which Find in the reader sets an iterator
        // straight on it.
        uint32_t offset;
    };
    std::vector<Entry> entries;
    std::vector<uint32_t> table;  // entry number + 1; 0 is free
    std::size_t mask = 0;

    // Seeded once per process, so that names cannot be chosen from outside to
    // collide in every run.
    static std::size_t Seed() noexcept {
        static const std::size_t seed = [] {
            std::size_t x = static_cast<std::size_t>(std::chrono::steady_clock::now().time_since_epoch().count());
            x ^= reinterpret_cast<std::uintptr_t>(&x);
            return x * 0x9E3779B97F4A7C15ull;
        }();
        return seed;
    }

    static std::size_t Hash(const char* p, std::size_t n) noexcept {
        std::size_t h = 14695981039346656037ull ^ Seed();
        for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 1099511628211ull;
        return h;
    }

    // The bytes an index of `count` members takes.
    static std::size_t Footprint(std::size_t count) noexcept {
        return sizeof(MemberIndex) + count * sizeof(Entry) + TableSize(count) * sizeof(uint32_t);
    }
    // A power of two, so that a mask can replace the remainder, and at least twice the count, so
    // that free slots remain and every probe ends. For 9 members it goes 8, 16, 32.
    static std::size_t TableSize(std::size_t count) noexcept {
        std::size_t size = 8;
        while (size < count * 2) size *= 2;
        return size;
    }
    // A walk of its own ahead of Build, so that the cost is known before anything is allocated.
    static std::size_t Count(const uint8_t* data, uint32_t length) noexcept {
        bson_iter_t it;
        std::size_t n = 0;
        if (!bson_iter_init_from_data(&it, data, length)) return 0;
        while (bson_iter_next(&it)) ++n;
        return n;
    }

    // Two passes: collect the elements in document order, then enter them in the table. Going in
    // that order is what makes the first of several equal names win.
    void Build(const uint8_t* data, uint32_t length, std::size_t count) {
        bson_iter_t it;
        if (!bson_iter_init_from_data(&it, data, length)) return;
        entries.reserve(count);
        while (bson_iter_next(&it))
            entries.push_back({bson_iter_key(&it), bson_iter_key_len(&it), bson_iter_offset(&it)});
        const std::size_t size = TableSize(entries.size());
        table.assign(size, 0);
        mask = size - 1;
        for (uint32_t i = 0; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            std::size_t slot = Hash(e.key, e.keyLength) & mask;
            // Linear probing: a slot taken by another name moves on to the next, wrapping round at
            // the end of the table.
            for (;; slot = (slot + 1) & mask) {
                uint32_t t = table[slot];
                if (t == 0) {
                    table[slot] = i + 1;
                    break;
                }
                const Entry& o = entries[t - 1];
                if (o.keyLength == e.keyLength && std::memcmp(o.key, e.key, e.keyLength) == 0) break;  // keep the first
            }
        }
    }

    // Follows the same probe order as Build; a free slot proves that the name is absent. The table
    // is empty only if Build could not start on the document.
    const Entry* Find(std::string_view name) const noexcept {
        if (table.empty()) return nullptr;
        for (std::size_t slot = Hash(name.data(), name.size()) & mask;; slot = (slot + 1) & mask) {
            uint32_t t = table[slot];
            if (t == 0) return nullptr;
            const Entry& e = entries[t - 1];
            if (e.keyLength == name.size() && std::memcmp(e.key, name.data(), name.size()) == 0) return &e;
        }
    }
};

struct ReadContext {
    ReadContext() = default;
    ReadContext(const ReadContext&) = delete;
    ReadContext& operator=(const ReadContext&) = delete;

    // A view over the caller's bytes, set in Open; nothing is copied.
    bson_t doc;
    // What the decoding holds beside the bytes (readers and member indexes),
    // against a cap that grows with the document, so that a body costs a
    // bounded multiple of its size whatever is asked of it.
    std::size_t memoryCap = 0;
    std::size_t memoryUsed = 0;
    std::size_t memoryPeak = 0;
    // One member index per document, shared by every reader of it, so that
    // reading a document again never indexes it again.
    std::unordered_map<const uint8_t*, std::unique_ptr<MemberIndex>> indexes;
    // Every reader taken from the root; serial n is readers.At(n - 1).
    CodecDetail::CursorArena<BsonDataReader> readers;

    // Used memory never exceeds the cap, so the subtraction cannot wrap. On failure nothing is
    // added, and the caller has nothing to take back.
    void Charge(std::size_t bytes) {
        if (bytes > memoryCap - memoryUsed)
            throw FormatException("Malformed BSON document: decoding it takes more than " + std::to_string(memoryCap) +
                                  " bytes.");
        memoryUsed += bytes;
        if (memoryUsed > memoryPeak) memoryPeak = memoryUsed;
    }
    void Release(std::size_t bytes) noexcept { memoryUsed -= bytes < memoryUsed ? bytes : memoryUsed; }
};

[[noreturn]] void Malformed(const char* what) { throw FormatException(std::string("Malformed BSON document: ") + what); }

// Walks every element once with an explicit stack: lengths (which libbson's
// iterator checks as it advances), UTF-8 of names and texts, and depth.
void Validate(const bson_t& doc) {
    // libbson's iterator type asks for 128-byte alignment through an attribute
    // that template arguments lose; the wrapper keeps it in the vector.
    struct alignas(alignof(bson_iter_t)) Level {
        bson_iter_t it;
        std::size_t members = 0;
    };
    // The levels of a usual document fit here; deeper ones move to the heap
    // (an over-aligned allocation, which a packet's check should not need).
    constexpr std::size_t LocalLevels = 8;
    Level local[LocalLevels];
    std::vector<Level> deep;
    Level* stack = local;
    std::size_t depth = 1;
    if (!bson_iter_init(&stack[0].it, &doc)) Malformed("bad length");
    while (depth > 0) {
        bson_iter_t& it = stack[depth - 1].it;
        if (!bson_iter_next(&it)) {
            // The iterator stops both at the end and at a broken element; only the error offset
            // tells them apart.
            if (it.err_off != 0) Malformed("corrupt element");
            --depth;
            continue;
        }
        if (++stack[depth - 1].members > BsonDataReader::MaxMembers)
            throw FormatException("Malformed BSON document: a document holds more than " +
                                  std::to_string(BsonDataReader::MaxMembers) + " members");
        if (!bson_utf8_validate(bson_iter_key(&it), bson_iter_key_len(&it), false)) Malformed("invalid name");
        switch (bson_iter_type(&it)) {
            case BSON_TYPE_UTF8: {
                uint32_t len = 0;
                const char* s = bson_iter_utf8(&it, &len);
                // NUL is let through inside a text, since BSON stores its length.
                if (!s || !bson_utf8_validate(s, len, true)) Malformed("invalid text");
                break;
            }
            case BSON_TYPE_DOCUMENT:
            case BSON_TYPE_ARRAY: {
                // The root is depth 1 here, so MaxDepth levels of containers below it pass and one
                // more is refused. Using an explicit stack keeps deep input from using up the call
                // stack.
                if (static_cast<int>(depth) > BsonDataReader::MaxDepth) Malformed("nested too deep");
                Level child;
                if (!bson_iter_recurse(&it, &child.it)) Malformed("corrupt embedded document");
                if (depth == LocalLevels && stack == local) {
                    // Copies the iterators as they stand, so that the walk goes on from the same
                    // places. After this the heap stack is used to the end, even when the walk
                    // comes back up.
                    deep.assign(local, local + LocalLevels);
                    deep.reserve(static_cast<std::size_t>(BsonDataReader::MaxDepth) + 1);
                    stack = deep.data();
                }
                // `it` is not used after this.
                if (stack == local) {
                    local[depth] = child;
                } else {
                    // Drops levels left over from a branch already finished. After going down to
                    // depth 10 and back to 9, the old tenth level is cut before the new child
                    // takes its place.
                    deep.resize(depth);
                    deep.push_back(child);
                    stack = deep.data();
                }
                ++depth;
                break;
            }
            default:
                break;
        }
    }
}

bool KeyIs(const bson_iter_t& it, std::string_view name) {
    uint32_t n = bson_iter_key_len(&it);
    return n == name.size() && std::memcmp(bson_iter_key(&it), name.data(), n) == 0;
}

}  // namespace BsonDetail

using BsonDetail::KeyIs;

// Checks the range, the header and then the whole content, and returns a view of just the
// document. With 20 bytes given and a header of 12, the result is the first 12. The later reading
// methods count on these checks having passed.
std::span<const uint8_t> BsonDataReader::LoadBsonDocument(std::span<const uint8_t> buffer, int32_t offset,
                                                          int32_t length) {
    // Compares with what is left after the offset rather than adding the two, so a large sum
    // cannot overflow. In a buffer of 10 bytes, offset 8 and length 3 fail because only 2 remain.
    if (offset < 0 || length < 0 || static_cast<std::size_t>(offset) > buffer.size() ||
        static_cast<std::size_t>(length) > buffer.size() - static_cast<std::size_t>(offset))
        throw ArgumentOutOfRangeException("length");
    const uint8_t* p = buffer.data() + offset;
    // The smallest document is the 4-byte length and one terminator byte.
    if (length < 5) throw InvalidOperationException("A BSON document takes at least 5 bytes.");
    int32_t declared;
    // Copied instead of read through a cast pointer, as the offset may leave it unaligned.
    std::memcpy(&declared, p, 4);
    // The length header bounds the document; bytes after it are not part of it.
    if (declared < 5 || declared > length)
        throw InvalidOperationException("The BSON length header (" + std::to_string(declared) + ") does not fit the " +
                                        std::to_string(length) + " bytes given.");
    bson_t doc;
    if (!bson_init_static(&doc, p, static_cast<std::size_t>(declared)))
        throw InvalidOperationException("The bytes hold no BSON document (bad terminator).");
    BsonDetail::Validate(doc);
    return {p, static_cast<std::size_t>(declared)};
}

// Works on the start of a document, without a reader and without the rest of the bytes, and does
// not validate what follows. Whatever does not match gives String() instead of an exception.
String BsonDataReader::PeekTypeName(std::span<const uint8_t> head) {
    // Length header, then the first element: type 0x02, the name "@type",
    // the text's length (with its terminator) and the text.
    constexpr std::string_view name("@type", 6);
    // Comes to 4 + 1 + 6 + 4 = 15, the name's terminator included.
    constexpr std::size_t textAt = 4 + 1 + name.size() + 4;
    if (head.size() < textAt || head[4] != BSON_TYPE_UTF8 ||
        std::memcmp(head.data() + 5, name.data(), name.size()) != 0)
        return String();
    int32_t length;
    std::memcpy(&length, head.data() + textAt - 4, 4);
    // The stored length counts the terminator. For "Foo" it is 4, so the text takes bytes 15 to 18
    // and byte 18 must be 0; at least 19 bytes are needed.
    if (length < 1 || static_cast<std::size_t>(length) > head.size() - textAt || head[textAt + length - 1] != 0)
        return String();
    const char* text = reinterpret_cast<const char*>(head.data() + textAt);
    if (!bson_utf8_validate(text, static_cast<std::size_t>(length) - 1, false)) return String();
    return String(std::string_view(text, static_cast<std::size_t>(length) - 1));
}

BsonDataReader::BsonDataReader(std::span<const uint8_t> document)
    : _owned(std::make_unique<BsonDetail::ReadContext>()), _ctx(_owned.get()), _depth(0) {
    // Checked before the cast below, which would otherwise change the value.
    if (document.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        throw ArgumentOutOfRangeException("document");
    Open(LoadBsonDocument(document, 0, static_cast<int32_t>(document.size())));
}

BsonDataReader::BsonDataReader(std::span<const uint8_t> buffer, int32_t offset, int32_t length)
    : _owned(std::make_unique<BsonDetail::ReadContext>()), _ctx(_owned.get()), _depth(0) {
    Open(LoadBsonDocument(buffer, offset, length));
}

// Only refers to the bytes of `document`, so that must stay alive and unchanged as long as the
// reader is used.
BsonDataReader::BsonDataReader(const bson_t& document)
    : _owned(std::make_unique<BsonDetail::ReadContext>()), _ctx(_owned.get()), _depth(0) {
    Open(LoadBsonDocument({bson_get_data(&document), document.len}, 0, static_cast<int32_t>(document.len)));
}

BsonDataReader::BsonDataReader(BsonDetail::ReadContext* context, int depth, const bson_iter_t& element,
                               std::size_t serial, std::size_t parentSerial)
    : _ctx(context), _depth(depth), _serial(serial), _parentSerial(parentSerial), _element(element) {
    // Throws when the cap is reached. The destructor does not run then, and Charge has added
    // nothing, so the account stays right.
    _ctx->Charge(sizeof(BsonDataReader));
}

BsonDataReader::~BsonDataReader() {
    // Only readers from the arena were charged. The root owns the context and was not.
    if (!_owned) _ctx->Release(sizeof(BsonDataReader));
}

std::size_t BsonDataReader::DecodeMemory() const noexcept { return _ctx->memoryUsed; }
std::size_t BsonDataReader::PeakDecodeMemory() const noexcept { return _ctx->memoryPeak; }
// Grows linearly with the document; the fixed base leaves room for readers even over a tiny one.
std::size_t BsonDataReader::DecodeMemoryCap(std::size_t documentSize) noexcept {
    return DecodeMemoryBase + DecodeMemoryFactor * documentSize;
}

// Expects bytes that LoadBsonDocument has passed. The root has its document at hand from the
// start, while other readers look theirs up on the first Find.
void BsonDataReader::Open(std::span<const uint8_t> document) {
    if (!bson_init_static(&_ctx->doc, document.data(), document.size())) throw InvalidOperationException();
    _isRoot = true;
    _docReady = true;
    _docData = document.data();
    _docLength = static_cast<uint32_t>(document.size());
    _ctx->memoryCap = DecodeMemoryCap(document.size());
}

bson_type_t BsonDataReader::ElementType() const noexcept {
    // The root stands for the whole document and has no element, so `_element` must not be looked
    // at for it. The Read methods test `_isRoot` for the same reason.
    return _isRoot ? BSON_TYPE_DOCUMENT : bson_iter_type(&_element);
}

bool BsonDataReader::IsDocument() const noexcept { return ElementType() == BSON_TYPE_DOCUMENT; }

BsonDataReader& BsonDataReader::Child(const bson_iter_t& element) {
    // The document was checked to nest no deeper than MaxDepth, and readers
    // go no deeper than the document.
    if (_depth + 1 > MaxDepth + 1) ThrowNestingTooDeep();
    auto& arena = _ctx->readers;
    // The serial is the new reader's place in the arena plus 1, and the parent's serial goes with
    // it. Nodes uses both to tell which readers stem from an array item.
    return arena.Emplace(_ctx, _depth + 1, element, arena.Size() + 1, _serial);
}

// Tries three ways, from cheap to costly: the member after the last one found, a scan of the first
// 8 members, then the index. Must be called on a document only; the callers here test IsDocument
// first. A name that is not found leaves the cursor where it was.
bool BsonDataReader::Find(std::string_view name, bson_iter_t& found) {
    if (!_docReady) {
        bson_iter_document(&_element, &_docLength, &_docData);
        if (!_docData) BsonDetail::Malformed("corrupt embedded document");
        _docReady = true;
    }
    // Members are mostly asked for in the order they were written: try the one
    // after the last found (the first, before any) before the index.
    bson_iter_t it;
    if (_hasCursor) {
        it = _cursor;
    } else if (!bson_iter_init_from_data(&it, _docData, _docLength)) {
        BsonDetail::Malformed("corrupt embedded document");
    }
    // Works on a copy of the cursor, so a failed try costs one step and changes nothing.
    if (bson_iter_next(&it) && KeyIs(it, name)) {
        _cursor = found = it;
        _hasCursor = true;
        return true;
    }
    if (!_index) {
        // A short scan from the start serves small documents; a document
        // longer than that is indexed once, so no look-up scans it again.
        constexpr int ScanBudget = 8;
        if (!bson_iter_init_from_data(&it, _docData, _docLength)) BsonDetail::Malformed("corrupt embedded document");
        int scanned = 0;
        while (scanned < ScanBudget && bson_iter_next(&it)) {
            ++scanned;
            if (KeyIs(it, name)) {
                _cursor = found = it;
                _hasCursor = true;
                return true;
            }
        }
        // The document ended within the budget, so the name is not there. With 5 members the scan
        // stops at 5 and no index is built; with 8 or more the search goes on below.
        if (scanned < ScanBudget) return false;
        // The address of the first byte identifies a document, so two readers taken for the same
        // member share one entry.
        auto& shared = _ctx->indexes[_docData];
        if (!shared) {
            const std::size_t count = BsonDetail::MemberIndex::Count(_docData, _docLength);
            const std::size_t cost = BsonDetail::MemberIndex::Footprint(count) + 64;  // + the map's node
            // Charged before the index is built, so that one over the cap is refused before its
            // memory is taken. If building fails, the charge is given back.
            _ctx->Charge(cost);
            try {
                auto index = std::make_unique<BsonDetail::MemberIndex>();
                index->Build(_docData, _docLength, count);
                shared = std::move(index);
            } catch (...) {
                _ctx->Release(cost);
                _ctx->indexes.erase(_docData);
                throw;
            }
        }
        // The plain pointer stays good when the map grows, because the index itself lives behind a
        // unique_ptr.
        _index = shared.get();
    }
    const auto* e = _index->Find(name);
    if (!e || !bson_iter_init_from_data_at_offset(&it, _docData, _docLength, e->offset, e->keyLength)) return false;
    _cursor = found = it;
    _hasCursor = true;
    return true;
}

bson_iter_t BsonDataReader::FindOrThrow(std::string_view name) {
    bson_iter_t it;
    if (!Find(name, it)) throw KeyNotFoundException("Element '" + std::string(name) + "' not found.");
    return it;
}

// A value that is no document, such as null, yields the shared empty reader, whereas a missing
// name in a real document throws.
IDataReader& BsonDataReader::Node(std::string_view name) {
    if (!IsDocument()) return EmptyDataReader::Empty();
    bson_iter_t it = FindOrThrow(name);
    return Child(it);
}

// Calls the visitor for each item in stored order. A missing member throws, but a member of
// another type, such as null, counts as no items.
void BsonDataReader::Nodes(std::string_view name, NodeVisitor visit) {
    if (!IsDocument()) return;
    bson_iter_t member = FindOrThrow(name);
    if (bson_iter_type(&member) != BSON_TYPE_ARRAY) return;
    bson_iter_t it;
    if (!bson_iter_recurse(&member, &it)) BsonDetail::Malformed("corrupt array");
    auto& arena = _ctx->readers;
    while (bson_iter_next(&it)) {
        // Everything the arena gains from here on belongs to this round. Cutting back to this size
        // keeps the memory in use to about one item at a time, however long the array is. The
        // visitor must therefore not keep its reader.
        const std::size_t mark = arena.Size();
        BsonDataReader& element = Child(it);
        visit(element);
        // The element and what was read from it are done with once the visitor
        // returns; they are freed unless a reader taken meanwhile came from
        // elsewhere (then everything stays).
        bool onlyFromElement = true;
        // With mark = 4 the item has serial 5. A reader taken from it has parent serial 5 and may
        // go; one taken from an older reader with serial 2 has parent serial 2, and since the
        // arena is cut only at the end, nothing is freed.
        for (std::size_t i = mark + 1; i < arena.Size() && onlyFromElement; ++i)
            onlyFromElement = arena.At(i)._parentSerial > mark;
        if (onlyFromElement) arena.Truncate(mark);
    }
}

// Only an explicit null is empty. A document without members is not, in line with
// WriteEmpty(false).
bool BsonDataReader::ReadIsEmpty() { return !_isRoot && bson_iter_type(&_element) == BSON_TYPE_NULL; }

// Finds "@type" wherever it stands and throws if it is missing or not text, whereas PeekTypeName
// looks only at the first element and does not throw.
String BsonDataReader::ReadTypeName() {
    if (!IsDocument()) return String();
    bson_iter_t it = FindOrThrow("@type");
    if (bson_iter_type(&it) != BSON_TYPE_UTF8) throw InvalidCastException("The \"@type\" member is not text.");
    uint32_t len = 0;
    const char* s = bson_iter_utf8(&it, &len);
    return String(std::string(s, len));
}

// Only a real boolean can be true; numbers and texts read as false.
bool BsonDataReader::ReadBoolean() { return !_isRoot && BSON_ITER_HOLDS_BOOL(&_element) && bson_iter_bool(&_element); }

// Anything that is not a number gives 0, and so does a number held as text.
int64_t BsonDataReader::IntegerValue() const noexcept {
    if (_isRoot) return 0;
    switch (bson_iter_type(&_element)) {
        case BSON_TYPE_INT32:
            return bson_iter_int32(&_element);
        case BSON_TYPE_INT64:
            return bson_iter_int64(&_element);
        case BSON_TYPE_DOUBLE:
            return SaturatingTruncate<int64_t>(bson_iter_double(&_element));
        default:
            return 0;
    }
}

uint64_t BsonDataReader::ReadUInt64() {
    // The element's text form, parsed as an unsigned decimal.
    String text = ReadString();
    // Going by way of the text reads back the digits that WriteUInt64 stores and also takes plain
    // integer elements. What cannot be parsed gives 0.
    uint64_t v = 0;
    if (text.IsNull() || !TryParseUInt64(text.view(), v, true)) return 0;
    return v;
}

// Null becomes NaN, while other types that are not numbers become 0. Large integers are rounded to
// what a float can hold: 16777217 reads as 16777216.
float BsonDataReader::ReadSingle() {
    if (_isRoot) return 0;
    switch (bson_iter_type(&_element)) {
        case BSON_TYPE_NULL:
            return std::numeric_limits<float>::quiet_NaN();
        case BSON_TYPE_INT32:
            return static_cast<float>(bson_iter_int32(&_element));
        case BSON_TYPE_INT64:
            return static_cast<float>(bson_iter_int64(&_element));
        case BSON_TYPE_DOUBLE:
            return NarrowToSingle(bson_iter_double(&_element));
        default:
            return 0;
    }
}

// Treats null and other types as ReadSingle does. Integers beyond 2^53 may be rounded:
// 9007199254740993 reads as 9007199254740992.
double BsonDataReader::ReadDouble() {
    if (_isRoot) return 0;
    switch (bson_iter_type(&_element)) {
        case BSON_TYPE_NULL:
            return std::numeric_limits<double>::quiet_NaN();
        case BSON_TYPE_INT32:
            return static_cast<double>(bson_iter_int32(&_element));
        case BSON_TYPE_INT64:
            return static_cast<double>(bson_iter_int64(&_element));
        case BSON_TYPE_DOUBLE:
            return bson_iter_double(&_element);
        default:
            return 0;
    }
}

// Numbers are turned into their invariant text and binary data is taken byte for byte, without a
// UTF-8 check. Null, booleans, dates and containers give String().
String BsonDataReader::ReadString() {
    if (_isRoot) return String();
    switch (bson_iter_type(&_element)) {
        case BSON_TYPE_UTF8: {
            uint32_t len = 0;
            const char* s = bson_iter_utf8(&_element, &len);
            // The text as sent, trailing NULs included.
            return String(std::string(s, len));
        }
        case BSON_TYPE_INT32:
            return String(ToInvariantString(bson_iter_int32(&_element)));
        case BSON_TYPE_INT64:
            return String(ToInvariantString(bson_iter_int64(&_element)));
        case BSON_TYPE_DOUBLE:
            return String(ToInvariantString(bson_iter_double(&_element)));
        case BSON_TYPE_BINARY: {
            bson_subtype_t subtype;
            uint32_t len = 0;
            const uint8_t* b = nullptr;
            bson_iter_binary(&_element, &subtype, &len, &b);
            // Empty binary data may come with a null pointer; the length is then forced to 0, so
            // the string constructor reads nothing.
            return String(std::string(reinterpret_cast<const char*>(b), b ? len : 0));
        }
        default:
            return String();
    }
}

DateTime BsonDataReader::ReadDateTime() {
    if (_isRoot || !BSON_ITER_HOLDS_DATE_TIME(&_element)) return DateTime();
    // Out of the years 1 to 9999 fails here, as in the other forms.
    return DateTime::FromUnixTimeMilliseconds(bson_iter_date_time(&_element));
}

// Returns a copy, which does not depend on the document's bytes. The subtype is ignored, and any
// other element type gives an empty result.
std::vector<uint8_t> BsonDataReader::ReadBytes() {
    if (_isRoot || !BSON_ITER_HOLDS_BINARY(&_element)) return {};
    bson_subtype_t subtype;
    uint32_t len = 0;
    const uint8_t* b = nullptr;
    bson_iter_binary(&_element, &subtype, &len, &b);
    if (!b) return {};
    return std::vector<uint8_t>(b, b + len);
}

}  // namespace Tessil
