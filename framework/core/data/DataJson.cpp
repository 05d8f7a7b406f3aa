// The JSON entry points of collections and layers: data files are JSON text.
//
// A data file is read in pieces (see DataJsonPieces.h): the loader walks the
// file's outer shape itself, and has the rows parsed in runs of a bounded
// length, each run one document, read straight into the records (a row
// longer than a run is walked too, its components parsed one at a time).
// Nothing is taken into the layer before the whole text has been seen to be
// well formed; rows that fail are logged then, in order, as they always were.
// A large file's collections are read on a few threads at once, when the
// processor offers them, in batches of whole collections (cut where the lines
// show one ends, or by a scan where they do not): each collection is still
// built on one thread, and they are taken in, logged and failed in their
// order in the text, so that the outcome is the one of a single reader. A
// batch that does not read whole (a cut in the wrong place, a failure) is
// read again from its start by the loading thread, as a single reader would.
//
// A text may begin with a UTF-8 byte order mark, which both ways pass over as
// the JSON library does (there, and nowhere else).
//
// Text the pieces cannot take as it stands (malformed, nested too deeply,
// numbers beyond 64 bits, a root that is no object) is
// read the checked way: the JSON library checks it whole, which raises the
// library's error with its position, and the text is then walked by position
// with one component's tree at a time. Both ways give the same collections.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/NestingGuard.h"
#include "framework/core/base/Processors.h"
#include "framework/core/codecs/JsonDataReader.h"
#include "framework/core/data/DataCollection.h"
#include "framework/core/data/DataJsonPieces.h"
#include "framework/core/data/DataJsonText.h"
#include "framework/core/data/DataLayer.h"
#include "framework/core/environment/Logs.h"

namespace Tessil {

namespace Detail {

namespace {

// Accepts exactly the text the tree builder of the JSON reader accepts, with
// the same errors, and keeps nothing.
class CheckingHandler {
public:
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(JsonValue::number_integer_t) { return true; }
    bool number_unsigned(JsonValue::number_unsigned_t) { return true; }
    bool number_float(JsonValue::number_float_t, const JsonValue::string_t&) { return true; }
    bool string(JsonValue::string_t&) { return true; }
    bool binary(JsonValue::binary_t&) { return true; }
    bool start_object(std::size_t) { return Open(); }
    bool end_object() { return --_depth, true; }
    bool start_array(std::size_t) { return Open(); }
    bool end_array() { return --_depth, true; }
    bool key(JsonValue::string_t&) { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        throw FormatException(ex.what());
    }

private:
    bool Open() {
        if (_depth > JsonDataReader::MaxDepth) throw FormatException("JSON text is nested too deeply.");
        ++_depth;
        return true;
    }
    int _depth = 0;
};

struct Span {
    std::size_t Begin = 0;
    std::size_t End = 0;
    bool Found() const noexcept { return End > Begin; }
};

// Positions in JSON text already checked to be well formed. Every walk is
// also bounded by the text's end.
class JsonSpans {
public:
    explicit JsonSpans(std::string_view text) : _t(text) {}

    std::string_view Text(Span s) const { return _t.substr(s.Begin, s.End - s.Begin); }
    char At(std::size_t p) const noexcept { return p < _t.size() ? _t[p] : '\0'; }
    // The first value of the text, past the byte order mark it may begin with.
    Span Root() const {
        std::size_t p = SkipSpace(PastByteOrderMark(_t));
        return {p, EndOfValue(p)};
    }

    // f(name, value) for each member of the object at `object`, in text order.
    template <class F>
    void Members(Span object, F&& f) const {
        std::size_t p = SkipSpace(object.Begin + 1);
        while (p < object.End && _t[p] == '"') {
            const std::size_t keyEnd = EndOfString(p);
            const std::string name = Key({p, keyEnd});
            p = SkipSpace(SkipSpace(keyEnd) + 1);  // past ':'
            const Span value{p, EndOfValue(p)};
            f(name, value);
            p = SkipSpace(value.End);
            if (At(p) != ',') break;
            p = SkipSpace(p + 1);
        }
    }
    // The last value of the member `name` (the one a lookup finds), or none.
    Span Member(Span object, std::string_view name) const {
        Span found;
        Members(object, [&](const std::string& n, Span v) {
            if (n == name) found = v;
        });
        return found;
    }
    // f(value) for each element of the array at `array`.
    template <class F>
    void Elements(Span array, F&& f) const {
        std::size_t p = SkipSpace(array.Begin + 1);
        while (p < array.End && _t[p] != ']') {
            const Span value{p, EndOfValue(p)};
            f(value);
            p = SkipSpace(value.End);
            if (At(p) != ',') break;
            p = SkipSpace(p + 1);
        }
    }

private:
    std::size_t SkipSpace(std::size_t p) const noexcept {
        while (p < _t.size() && (_t[p] == ' ' || _t[p] == '\t' || _t[p] == '\n' || _t[p] == '\r')) ++p;
        return p;
    }
    // Texts are most of a data file: the closing quote is found with memchr,
    // and is the closing one when an even number of backslashes precede it.
    std::size_t EndOfString(std::size_t p) const noexcept {
        const char* const begin = _t.data();
        const char* const end = begin + _t.size();
        const char* q = begin + p + 1;
        while (q < end) {
            const auto* quote = static_cast<const char*>(std::memchr(q, '"', static_cast<std::size_t>(end - q)));
            if (!quote) break;
            std::size_t slashes = 0;
            for (const char* b = quote; b > begin + p + 1 && b[-1] == '\\'; --b) ++slashes;
            if (slashes % 2 == 0) return static_cast<std::size_t>(quote - begin) + 1;
            q = quote + 1;
        }
        return _t.size();
    }
    std::size_t EndOfValue(std::size_t p) const noexcept {
        const char c = At(p);
        if (c == '"') return EndOfString(p);
        if (c == '{' || c == '[') {
            int depth = 0;
            while (p < _t.size()) {
                const char d = _t[p];
                switch (d) {
                    case '"':
                        p = EndOfString(p);
                        continue;
                    case '{':
                    case '[':
                        ++depth;
                        break;
                    case '}':
                    case ']':
                        if (--depth == 0) return p + 1;
                        break;
                    default:
                        break;
                }
                ++p;
            }
            return _t.size();
        }
        while (p < _t.size() && _t[p] != ',' && _t[p] != '}' && _t[p] != ']' && _t[p] != ' ' && _t[p] != '\t' &&
               _t[p] != '\n' && _t[p] != '\r')
            ++p;
        return p;
    }
    // A member name as the parser reads it: escapes resolved.
    std::string Key(Span s) const {
        std::string_view token = Text(s);
        if (token.find('\\') == std::string_view::npos) return std::string(token.substr(1, token.size() - 2));
        return JsonValue::parse(token).get<std::string>();
    }

    std::string_view _t;
};

}  // namespace

struct DataJsonLoader {
    // f(collection) for each collection of the document member "DataCollection".
    template <class F>
    static void Collections(std::string_view json, bool padded, F&& f) {
        std::vector<Loaded> loaded;
        if (!Pieces(json, padded).ReadCollections(loaded)) {
            CheckedLoads().fetch_add(1, std::memory_order_relaxed);
            return CheckedCollections(json, f);
        }
        for (Loaded& l : loaded) {
            l.LogErrors();
            f(l.Collection);
        }
    }

    // The collection that is the whole text.
    static std::shared_ptr<DataCollection> Collection(std::string_view json, bool padded) {
        Loaded loaded;
        if (!Pieces(json, padded).ReadCollection(loaded)) {
            CheckedLoads().fetch_add(1, std::memory_order_relaxed);
            return CheckedCollection(json);
        }
        loaded.LogErrors();
        return loaded.Collection;
    }

    static std::atomic<uint64_t>& CheckedLoads() noexcept {
        static std::atomic<uint64_t> count{0};
        return count;
    }
    // Loads whose collections were read on more than one thread.
    static std::atomic<uint64_t>& ConcurrentLoads() noexcept {
        static std::atomic<uint64_t> loads{0};
        return loads;
    }

    // Collection lists shorter than this are read on the loading thread
    // alone: starting threads costs more than it saves below about a
    // megabyte of text.
    static constexpr std::size_t DefaultConcurrentReadBytes = 1024 * 1024;
    static std::atomic<std::size_t>& ConcurrentReadBytes() noexcept {
        static std::atomic<std::size_t> bytes{DefaultConcurrentReadBytes};
        return bytes;
    }
    // How many threads read such a list; 0: as many as the processor offers.
    static std::atomic<unsigned>& ConcurrentReaders() noexcept {
        static std::atomic<unsigned> readers{0};
        return readers;
    }

private:
    // A collection read, with the errors of its rows not yet logged.
    struct Loaded {
        std::shared_ptr<DataCollection> Collection;
        std::vector<std::exception_ptr> Errors;

        void LogErrors() {
            for (const auto& e : Errors) Logs::LogError(LogMessage(e));
        }
        // Taking it in would leave nothing behind: no key to find it by, no
        // rows, nothing to log.
        bool Traceless() const {
            return Collection->AssetMainKey().IsNullOrEmpty() && Collection->TableId().IsNullOrEmpty() &&
                   Collection->Count() == 0 && !Collection->_rawDataList && Errors.empty();
        }
    };

    struct PieceSpan {
        std::size_t Begin;
        std::size_t End;
    };

    // One walk over a text. Every value is either walked (the outer shape) or
    // parsed as a piece, so reaching the end means the text is well formed.
    class Pieces {
    public:
        Pieces(std::string_view text, bool padded)
            : _source(text), _padded(padded), _text(text, padded), _runBytes(RunBytesFor(text.size())) {}

        // False: the text is for the checked way.
        bool ReadCollections(std::vector<Loaded>& out) {
            try {
                std::size_t p = _text.SkipSpace(PastByteOrderMark(_source));
                if (_text.At(p) != '{') return false;
                p = WalkObject(p, [&](std::string_view name, std::size_t v) {
                    if (name != "DataCollection") return Skip(v, 1);
                    // The last member of the name is the one a lookup finds.
                    out.clear();
                    if (_text.At(v) != '[') return Skip(v, 1);
                    if (const std::size_t end = ReadCollectionsTogether(v, out); end != PieceText::None) return end;
                    return WalkArray(v, [&](std::size_t e) { return ReadListElement(e, out); });
                });
                return AtEnd(p);
            } catch (const PieceRefused&) {
                return false;
            }
        }

        bool ReadCollection(Loaded& out) {
            try {
                std::size_t p = _text.SkipSpace(PastByteOrderMark(_source));
                if (_text.At(p) != '{') return false;
                return AtEnd(ReadCollection(p, 0, out));
            } catch (const PieceRefused&) {
                return false;
            }
        }

    private:
        static constexpr int MaxNesting = JsonDataReader::MaxDepth + 1;  // containers the checked way lets open
        // Pieces larger than this are checked by the library's event parser,
        // which keeps nothing: the piece parser's memory is some fourteen
        // times its piece.
        static constexpr std::size_t LargePiece = 16 * 1024;
        // A row's component spans are kept up to this many; the ends of more
        // are found again when they are read.
        static constexpr std::size_t MaxKeptComponents = 256;
        // Rows are parsed in runs of at most this much text: the parser's
        // memory is some fourteen times its run. In a large text a list's
        // first run may be up to a sixty-fourth of it (the parser a fifth of
        // the text, or less), so that most row lists are one run, parsed
        // where they stand; the rest of a longer list goes in runs that keep
        // the parser's work within the processor's nearer caches.
        static constexpr std::size_t MinRunBytes = 32 * 1024;
        static constexpr std::size_t MaxRunBytes = 128 * 1024;
        static std::size_t RunBytesFor(std::size_t textSize) noexcept {
            return std::clamp(textSize / 64, MinRunBytes, MaxRunBytes);
        }

        // Collection lists at least ConcurrentReadBytes long are read on up
        // to MaxReaders threads, as many as the processor offers this one,
        // each given batches of about a quarter of its share, so that a long
        // collection evens out. A batch is at least MinBatchBytes long, or a
        // sixteenth of the shortest list read so when that is less (a guard
        // may lower it for tests).
        static constexpr unsigned MaxReaders = 6;
        static constexpr std::size_t MinBatchBytes = 64 * 1024;

        // Whole collections of the list, from Begin to End (past the last
        // one's closing brace, or the list's closing bracket when Closed),
        // what reading them gave, and whether they read whole up to End.
        struct Batch {
            std::size_t Begin = 0;
            std::size_t End = 0;
            bool Closed = false;
            std::vector<Loaded> Read;
            bool Whole = false;
        };

        // The collection list at `list` read by several threads at once; its
        // end. None, with nothing read, when the list is not for that: short,
        // of one batch, cut where no collection ends, on a processor that
        // offers one thread, or read inside a record (whose nesting the other
        // threads would not count).
        std::size_t ReadCollectionsTogether(std::size_t list, std::vector<Loaded>& out) {
            const std::size_t first = _text.SkipSpace(list + 1);
            const std::size_t from = ConcurrentReadBytes().load(std::memory_order_relaxed);
            if (_text.At(first) != '{' || _text.Size() - first < from || NestingGuard::Current() != 0)
                return PieceText::None;
            const unsigned readers = Readers();
            if (readers < 2) return PieceText::None;
            const std::size_t budget =
                std::max({std::size_t{1}, std::min(MinBatchBytes, from / 16), (_text.Size() - first) / (readers * 4)});
            std::vector<Batch> batches = Cut(list, first, budget);
            if (batches.size() < 2) return PieceText::None;

            // Batches go out in text order; once one does not read whole,
            // those after it are left: they are read again anyway.
            std::atomic<std::size_t> next{0};
            std::atomic<std::size_t> stop{batches.size()};
            const auto work = [&](Pieces& pieces) {
                for (std::size_t i;
                     (i = next.fetch_add(1, std::memory_order_relaxed)) < stop.load(std::memory_order_relaxed);) {
                    if (pieces.ReadBatch(batches[i])) continue;
                    for (std::size_t s = stop.load(std::memory_order_relaxed);
                         i < s && !stop.compare_exchange_weak(s, i, std::memory_order_relaxed);) {
                    }
                }
            };
            std::vector<std::unique_ptr<Pieces>> helpers;
            std::vector<std::thread> threads;
            try {
                for (unsigned k = 1; k < readers && k < batches.size(); ++k) {
                    helpers.push_back(std::make_unique<Pieces>(_source, _padded));
                    threads.emplace_back([&work, helper = helpers.back().get()] { work(*helper); });
                }
            } catch (...) {
                // Fewer threads, or none: this one reads what is left.
            }
            work(*this);
            for (std::thread& t : threads) t.join();
            if (!threads.empty()) ConcurrentLoads().fetch_add(1, std::memory_order_relaxed);
            // In text order, as one reader meets them: the batches read whole
            // are taken. From the first that did not (cut where no collection
            // ends, text the pieces refuse, a failure), this thread reads on
            // alone, as one reader does, and meets what stopped it itself.
            std::size_t i = 0;
            for (; i < batches.size() && batches[i].Whole; ++i)
                for (Loaded& l : batches[i].Read) out.push_back(std::move(l));
            if (i == batches.size()) return batches.back().End + 1;
            return WalkElementsFrom(batches[i].Begin, [&](std::size_t e) { return ReadListElement(e, out); });
        }

        // As many readers as the processor offers this thread (or as a guard
        // sets), up to MaxReaders.
        static unsigned Readers() noexcept {
            const unsigned set = ConcurrentReaders().load(std::memory_order_relaxed);
            return std::min(MaxReaders, set != 0 ? set : ProcessorsOffered());
        }

        // The list from `first` (the list at `list`) cut into batches of
        // whole collections, each at most `budget` bytes long or a single
        // longer collection; none when the text shows no cut. The lines show
        // where collections end when the list is laid out one a line, else a
        // scan finds it. The lines are followed only while they agree with
        // the scan: at the first batch both look, and once the lines show no
        // end where the scan finds one, the scan goes on alone, so that no
        // stretch of text is searched twice for nothing. Cuts are a guess
        // either way (text may be malformed): a batch that does not read
        // whole is read again.
        std::vector<Batch> Cut(std::size_t list, std::size_t first, std::size_t budget) const {
            PieceText::Layout layout = _text.LayoutOf(list, first);
            std::vector<Batch> batches;
            for (std::size_t p = first;;) {
                PieceText::Run run = layout.Known ? _text.LaidOutElementsWithin(p, budget, layout) : PieceText::Run{};
                const bool shown = run.End != PieceText::None && run.End != p;
                if (!shown || batches.empty()) {
                    const PieceText::Run scanned = _text.ElementsWithin(p, budget);
                    const bool found = scanned.End != PieceText::None && scanned.End != p;
                    if (shown ? scanned.End != run.End || scanned.Closed != run.Closed : found) layout.Known = false;
                    run = scanned;
                }
                // A collection longer than a batch is a batch of its own.
                if (run.End == PieceText::None || run.End == p) run = OneElement(p);
                if (run.End == PieceText::None || run.End == p) return {};
                Batch& b = batches.emplace_back();
                b.Begin = p;
                b.End = run.End;
                b.Closed = run.Closed;
                if (run.Closed) return batches;
                const std::size_t q = _text.SkipSpace(run.End);
                if (_text.At(q) != ',') return {};
                p = _text.SkipSpace(q + 1);
            }
        }

        // The element at p of the collection list, kept in `out` when it
        // leaves a trace; its end.
        std::size_t ReadListElement(std::size_t p, std::vector<Loaded>& out) {
            if (_text.At(p) != '{') return Skip(p, 2);
            Loaded l;
            const std::size_t end = ReadCollection(p, 2, l);
            if (!l.Traceless()) out.push_back(std::move(l));
            return end;
        }

        // The element at p alone, as a run: it ends the list when its
        // closing bracket follows.
        PieceText::Run OneElement(std::size_t p) const noexcept {
            int depth = 0;
            const std::size_t end = _text.EndOfValue(p, depth);
            if (end >= _text.Size()) return {};
            const std::size_t q = _text.SkipSpace(end);
            if (_text.At(q) == ']') return {q, true};
            return {end, false};
        }

        // The collections of one batch; whether they read whole up to its
        // end. Nothing escapes (this runs on the batch's thread): what
        // stopped a batch is met again when it is read again.
        bool ReadBatch(Batch& b) noexcept {
            try {
                for (std::size_t p = b.Begin;;) {
                    const std::size_t end = ReadListElement(p, b.Read);
                    const std::size_t q = _text.SkipSpace(end);
                    if (b.Closed ? q == b.End : end == b.End) return b.Whole = true;
                    if (q >= b.End || _text.At(q) != ',') return false;
                    p = _text.SkipSpace(q + 1);
                }
            } catch (...) {
                return false;
            }
        }

        [[noreturn]] static void Refuse() { throw PieceRefused{}; }
        static void CheckNesting(int containers) {
            if (containers > MaxNesting) Refuse();
        }
        bool AtEnd(std::size_t p) const { return _text.SkipSpace(p) == _text.Size(); }

        // f(name, value position) for each member of the object at p, which
        // returns the end of that value; the end of the object.
        template <class F>
        std::size_t WalkObject(std::size_t p, F&& f) {
            p = _text.SkipSpace(p + 1);
            if (_text.At(p) == '}') return p + 1;
            for (;;) {
                std::string_view name;
                p = _text.SkipSpace(Name(p, name));
                if (_text.At(p) != ':') Refuse();
                p = _text.SkipSpace(f(name, _text.SkipSpace(p + 1)));
                if (_text.At(p) == ',') {
                    p = _text.SkipSpace(p + 1);
                    continue;
                }
                if (_text.At(p) == '}') return p + 1;
                Refuse();
            }
        }
        // f(element position) for each element of the array at p.
        template <class F>
        std::size_t WalkArray(std::size_t p, F&& f) {
            p = _text.SkipSpace(p + 1);
            if (_text.At(p) == ']') return p + 1;
            return WalkElementsFrom(p, f);
        }
        // f(element position) for each element of an array from its element
        // at p on; past the array's end.
        template <class F>
        std::size_t WalkElementsFrom(std::size_t p, F&& f) {
            for (;;) {
                p = _text.SkipSpace(f(p));
                if (_text.At(p) == ',') {
                    p = _text.SkipSpace(p + 1);
                    continue;
                }
                if (_text.At(p) == ']') return p + 1;
                Refuse();
            }
        }

        // The member name at p, escapes resolved; past its closing quote.
        std::size_t Name(std::size_t p, std::string_view& name) {
            if (_text.At(p) != '"') Refuse();
            const std::size_t end = _text.EndOfString(p);
            if (end == PieceText::None) Refuse();
            const std::string_view body = _text.Text(p + 1, end - 1);
            if (PieceText::IsPlain(body)) {
                name = body;
                return end;
            }
            simdjson::dom::element e;
            if (!_parser.Parse(_text, p, end, e) || e.type() != simdjson::dom::element_type::STRING) Refuse();
            _name.assign(e.get_string().value_unsafe());
            name = _name;
            return end;
        }

        // The value at p, inside `containers` open ones, checked and passed
        // over; its end.
        std::size_t Skip(std::size_t p, int containers) {
            int depth = 0;
            const std::size_t end = _text.EndOfValue(p, depth);
            CheckNesting(containers + depth);
            Check({p, end});
            return end;
        }
        void Check(PieceSpan s) {
            if (s.End - s.Begin <= LargePiece) {
                if (!_parser.Check(_text, s.Begin, s.End)) Refuse();
                return;
            }
            try {
                CheckingHandler handler;
                JsonValue::sax_parse(_text.Data() + s.Begin, _text.Data() + s.End, &handler);
            } catch (...) {
                Refuse();
            }
        }

        // The value at p read as text, as a reader reads it; its end. Plain
        // texts and null, nearly every key, need no parser.
        std::size_t Text(std::size_t p, int containers, String& out) {
            if (_text.At(p) == '"') {
                const std::size_t end = _text.EndOfString(p);
                if (end == PieceText::None) Refuse();
                const std::string_view body = _text.Text(p + 1, end - 1);
                if (PieceText::IsPlain(body)) {
                    out = String(body);
                    return end;
                }
            } else if (_text.Text(p, p + 4) == "null") {
                out = String();
                return p + 4;  // anything but a separator after it is refused by the caller's walk
            }
            int depth = 0;
            const std::size_t end = _text.EndOfValue(p, depth);
            CheckNesting(containers + depth);
            simdjson::dom::element e;
            if (!_parser.Parse(_text, p, end, e)) Refuse();
            PieceReader reader(_context, e);
            out = reader.ReadString();
            return end;
        }

        // The collection object at p, inside `containers` open ones.
        std::size_t ReadCollection(std::size_t p, int containers, Loaded& l) {
            const int inside = containers + 1;
            String assetKey, tableId;
            // The rows are filed under the header they were read with; one
            // given after them means reading them again.
            String rowsAssetKey, rowsTableId;
            std::size_t rows = PieceText::None;
            l.Collection = std::make_shared<DataCollection>();
            p = WalkObject(p, [&](std::string_view name, std::size_t v) {
                if (name == "AssetKey") return Text(v, inside, assetKey);
                if (name == "TableId") return Text(v, inside, tableId);
                if (name != "Data") return Skip(v, inside);
                l.Collection = std::make_shared<DataCollection>();
                l.Errors.clear();
                rows = PieceText::None;
                if (_text.At(v) != '[') return Skip(v, inside);
                rows = v;
                rowsAssetKey = assetKey;
                rowsTableId = tableId;
                return ReadRows(v, inside, l, assetKey, tableId);
            });
            if (rows != PieceText::None && (!(rowsAssetKey == assetKey) || !(rowsTableId == tableId))) {
                l.Collection = std::make_shared<DataCollection>();
                l.Errors.clear();
                ReadRows(rows, inside, l, assetKey, tableId);
            }
            l.Collection->_assetMainKey = assetKey;
            l.Collection->_tableId = tableId;
            return p;
        }

        // The row list at p, into l's collection under that header. Rows are
        // parsed in runs, the first of up to _runBytes of text, the others of
        // up to MinRunBytes, each run one document; a row longer than its run
        // alone is read in pieces.
        std::size_t ReadRows(std::size_t p, int containers, Loaded& l, const String& assetKey, const String& tableId) {
            DataCollection& c = *l.Collection;
            c._assetMainKey = assetKey;
            c._tableId = tableId;
            std::size_t e = _text.SkipSpace(p + 1);
            if (_text.At(e) == ']') return e + 1;
            // A pretty-printed list shows where its runs end; the parser
            // confirms it, else the scan finds them.
            const PieceText::Layout layout = _followLayout ? _text.LayoutOf(p, e) : PieceText::Layout{};
            for (std::size_t budget = _runBytes;; budget = MinRunBytes) {
                std::size_t end = PieceText::None;
                if (layout.Known && _followLayout) {
                    const PieceText::Run run = _text.LaidOutElementsWithin(e, budget, layout);
                    if (run.End != PieceText::None && run.End != e) {
                        if (ReadRun(p, e, run, containers, c, l.Errors))
                            end = run.End;
                        else
                            _followLayout = false;  // a layout that misleads once is not followed again
                    }
                }
                if (end == PieceText::None) {
                    const PieceText::Run run = _text.ElementsWithin(e, budget);
                    // unclosed, or a comma before ']'
                    if (run.End == PieceText::None || (run.Closed && run.End == e)) Refuse();
                    end = run.End;
                    // Lines that show no end where the scan finds one are
                    // not looked at again: each miss searched a run for nothing.
                    if (end != e && layout.Known) _followLayout = false;
                    if (end == e) {
                        // no key: skipped, as the reader skips it
                        end = _text.At(e) != '{' ? Skip(e, containers + 1) : ReadRow(e, containers + 1, c, l.Errors);
                    } else if (!ReadRun(p, e, run, containers, c, l.Errors)) {
                        Refuse();
                    }
                }
                const std::size_t q = _text.SkipSpace(end);
                if (_text.At(q) == ']') return q + 1;
                if (_text.At(q) != ',') Refuse();
                e = _text.SkipSpace(q + 1);
            }
        }

        // The rows of text[begin, run.End), parsed as one list: the whole row
        // list at `list` in place when the run is all of it, else a copy.
        // False, with nothing read, when the run is no list of values.
        bool ReadRun(std::size_t list, std::size_t begin, PieceText::Run run, int containers, DataCollection& c,
                     std::vector<std::exception_ptr>& errors) {
            if (!_runParserReady) {
                // The list stands where the row list stands, so that the
                // parser refuses what nests deeper than the checked way allows.
                const auto depth = static_cast<std::size_t>(std::max(1, MaxNesting - containers));
                if (_runParser.allocate(_runBytes + 64, depth) != simdjson::SUCCESS) Refuse();
                _runParserReady = true;
                _runDepth = containers;
            }
            if (_runDepth != containers) Refuse();  // never: a text's row lists all stand at one depth
            simdjson::dom::element doc;
            const bool inPlace = run.Closed && run.End + 1 - list <= _runBytes + 64 && _text.SkipSpace(list + 1) == begin &&
                                 _text.PaddedAfter(run.End + 1);
            if (inPlace) {
                if (_runParser.parse(_text.Data() + list, run.End + 1 - list, false).get(doc)) return false;
            } else {
                const std::size_t length = run.End - begin;
                _run.resize(length + 2 + simdjson::SIMDJSON_PADDING);
                _run[0] = '[';
                std::memcpy(_run.data() + 1, _text.Data() + begin, length);
                _run[length + 1] = ']';
                if (_runParser.parse(_run.data(), length + 2, false).get(doc)) return false;
            }
            simdjson::dom::array rows;
            if (doc.get_array().get(rows)) return false;
            c.ExpectRows(rows.size(), run.End - begin);
            for (const simdjson::dom::element row : rows) {
                simdjson::dom::object members;
                if (row.get_object().get(members)) continue;  // no key: skipped, as the reader skips it
                ReadParsedRow(members, c, errors);
            }
            return true;
        }

        // A row already parsed, read as ReadRow reads it from the text.
        void ReadParsedRow(simdjson::dom::object members, DataCollection& c, std::vector<std::exception_ptr>& errors) {
            bool hasKey = false;
            String key, raw;
            simdjson::dom::array list;
            bool hasList = false;  // the last component member, when it is a list
            for (const auto member : members) {
                const std::string_view name = member.key;
                if (name == "Key") {
                    hasKey = true;
                    key = TextOf(member.value);
                } else if (name == "RawData") {
                    raw = TextOf(member.value);
                } else if (name == "Component") {
                    hasList = !member.value.get_array().get(list);
                }
            }
            if (!hasKey || key.IsNullOrEmpty()) return;
            try {
                c.ReadRow(std::move(key), std::move(raw), [&](NodeVisitor visit) {
                    if (!hasList) return;
                    for (const simdjson::dom::element component : list) {
                        PieceReader reader(_context, component);
                        visit(reader);
                    }
                });
            } catch (...) {
                errors.push_back(std::current_exception());
            }
        }

        // A value read as text, as Text reads it.
        String TextOf(simdjson::dom::element value) {
            switch (value.type()) {
                case simdjson::dom::element_type::STRING:
                    return String(value.get_string().value_unsafe());
                case simdjson::dom::element_type::NULL_VALUE:
                    return String();
                default: {
                    PieceReader reader(_context, value);
                    return reader.ReadString();
                }
            }
        }

        std::size_t ReadRow(std::size_t p, int containers, DataCollection& c, std::vector<std::exception_ptr>& errors) {
            const int inside = containers + 1;
            bool hasKey = false;
            String key, raw;
            std::size_t list = PieceText::None;  // the last component list
            p = WalkObject(p, [&](std::string_view name, std::size_t v) {
                if (name == "Key") {
                    hasKey = true;
                    return Text(v, inside, key);
                }
                if (name == "RawData") return Text(v, inside, raw);
                if (name != "Component") return Skip(v, inside);
                // A list given earlier is not read, but it is checked.
                if (list != PieceText::None) {
                    StartComponents(list);
                    for (PieceSpan s; NextComponent(s);) Check(s);
                }
                list = PieceText::None;
                if (_text.At(v) != '[') return Skip(v, inside);
                list = v;
                _components.clear();
                _overflow = false;
                return WalkArray(v, [&](std::size_t e) {
                    int depth = 0;
                    const std::size_t end = _text.EndOfValue(e, depth);
                    CheckNesting(inside + 1 + depth);
                    if (_components.size() < MaxKeptComponents)
                        _components.push_back({e, end});
                    else
                        _overflow = true;
                    return end;
                });
            });
            if (list != PieceText::None) StartComponents(list);
            if (hasKey && !key.IsNullOrEmpty()) {
                bool refused = false;
                try {
                    c.ReadRow(std::move(key), std::move(raw), [&](NodeVisitor visit) {
                        if (list == PieceText::None) return;
                        for (PieceSpan s; NextComponent(s);) {
                            simdjson::dom::element e;
                            // Refused outside the row, whose errors are the row's own.
                            if (!_parser.Parse(_text, s.Begin, s.End, e)) {
                                refused = true;
                                return;
                            }
                            PieceReader reader(_context, e);
                            visit(reader);
                        }
                    });
                } catch (...) {
                    errors.push_back(std::current_exception());
                }
                if (refused) Refuse();
            }
            // What the row did not read is still checked.
            if (list != PieceText::None)
                for (PieceSpan s; NextComponent(s);) Check(s);
            return p;
        }

        // The components of the list at p (already walked), one at a time:
        // from the spans kept, or found again in a list too long to keep.
        void StartComponents(std::size_t list) {
            _nextComponent = 0;
            const std::size_t first = _text.SkipSpace(list + 1);
            _nextPosition = _text.At(first) == ']' ? PieceText::None : first;
        }
        bool NextComponent(PieceSpan& s) noexcept {
            if (!_overflow) {
                if (_nextComponent >= _components.size()) return false;
                s = _components[_nextComponent++];
                return true;
            }
            if (_nextPosition == PieceText::None) return false;
            int depth = 0;
            s = {_nextPosition, _text.EndOfValue(_nextPosition, depth)};
            const std::size_t after = _text.SkipSpace(s.End);
            _nextPosition = _text.At(after) == ',' ? _text.SkipSpace(after + 1) : PieceText::None;
            return true;
        }

        const std::string_view _source;
        const bool _padded;
        PieceText _text;
        const std::size_t _runBytes;
        PieceParser _parser;
        // Runs of rows: their parser (allocated at the first run) and the copy
        // a run is parsed from when it is not a whole row list.
        simdjson::dom::parser _runParser;
        bool _runParserReady = false;
        int _runDepth = 0;
        std::vector<char> _run;
        bool _followLayout = true;
        PieceContext _context;
        std::string _name;
        std::vector<PieceSpan> _components;
        bool _overflow = false;
        std::size_t _nextComponent = 0;
        std::size_t _nextPosition = PieceText::None;
    };


    // The checked way: the text is checked whole by the JSON library first,
    // then walked by position, one component's tree at a time.
    // f(collection) for each collection of the document member "DataCollection".
    template <class F>
    static void CheckedCollections(std::string_view json, F&& f) {
        Check(json);
        const JsonSpans spans(json);
        const Span root = spans.Root();
        if (spans.At(root.Begin) != '{') return;
        const Span list = spans.Member(root, "DataCollection");
        if (!list.Found() || spans.At(list.Begin) != '[') return;
        spans.Elements(list, [&](Span element) { f(Read(spans, element)); });
    }

    // The collection that is the whole text.
    static std::shared_ptr<DataCollection> CheckedCollection(std::string_view json) {
        Check(json);
        const JsonSpans spans(json);
        return Read(spans, spans.Root());
    }

    static void Check(std::string_view json) {
        CheckingHandler handler;
        JsonValue::sax_parse(json.data(), json.data() + json.size(), &handler);
    }

    // One walk over an object's members: the value of each name in `names`
    // (the last one given) goes to the same place in `found`.
    template <std::size_t N>
    static void Find(const JsonSpans& spans, Span object, const std::string_view (&names)[N], Span (&found)[N]) {
        spans.Members(object, [&](const std::string& name, Span value) {
            for (std::size_t i = 0; i < N; ++i)
                if (name == names[i]) found[i] = value;
        });
    }

    // A scalar member as a value of its own, so that it reads exactly as it
    // would from the whole document. A text without escapes, the common case,
    // needs no parser: the check already found it well formed.
    static JsonValue Scalar(const JsonSpans& spans, Span value) {
        const std::string_view token = spans.Text(value);
        if (token.size() >= 2 && token.front() == '"' && token.find('\\') == std::string_view::npos)
            return JsonValue(std::string(token.substr(1, token.size() - 2)));
        return JsonDataReader::Parse(token);
    }

    // A reader over the members found, as a small tree of their own.
    template <std::size_t N>
    static JsonValue Part(const JsonSpans& spans, const std::string_view (&names)[N], const Span (&found)[N]) {
        JsonValue part = JsonValue::object();
        for (std::size_t i = 0; i < N; ++i)
            if (found[i].Found()) part[std::string(names[i])] = Scalar(spans, found[i]);
        return part;
    }

    static std::shared_ptr<DataCollection> Read(const JsonSpans& spans, Span object) {
        auto collection = std::make_shared<DataCollection>();
        // Anything other than an object is a collection without keys or rows.
        if (spans.At(object.Begin) != '{') return collection;
        static constexpr std::string_view names[] = {"AssetKey", "TableId", "Data"};
        Span found[3];
        Find(spans, object, names, found);
        static constexpr std::string_view keys[] = {"AssetKey", "TableId"};
        const Span keySpans[] = {found[0], found[1]};
        if (found[0].Found() || found[1].Found()) {
            JsonValue header = Part(spans, keys, keySpans);
            JsonDataReader headerReader(header);
            collection->_assetMainKey = headerReader.Node("AssetKey").ReadString();
            collection->_tableId = headerReader.Node("TableId").ReadString();
        }

        const Span rows = found[2];
        if (!rows.Found() || spans.At(rows.Begin) != '[') return collection;
        spans.Elements(rows, [&](Span row) { collection->ReadRowLogged([&] { ReadRow(spans, row, *collection); }); });
        return collection;
    }

    static void ReadRow(const JsonSpans& spans, Span row, DataCollection& collection) {
        if (spans.At(row.Begin) != '{') return;  // no key: skipped, as the reader skips it
        static constexpr std::string_view names[] = {"Key", "RawData", "Component"};
        Span found[3];
        Find(spans, row, names, found);
        static constexpr std::string_view keys[] = {"Key", "RawData"};
        if (!found[0].Found()) return;  // no key
        const Span keySpans[] = {found[0], found[1]};
        JsonValue parts = Part(spans, keys, keySpans);
        JsonDataReader partsReader(parts);
        String key = partsReader.Node("Key").ReadString();
        if (key.IsNullOrEmpty()) return;
        String raw = partsReader.Node("RawData").ReadString();
        const Span components = found[2];
        collection.ReadRow(std::move(key), std::move(raw), [&](NodeVisitor visit) {
            if (!components.Found() || spans.At(components.Begin) != '[') return;
            spans.Elements(components, [&](Span component) {
                const JsonValue value = JsonDataReader::Parse(spans.Text(component));
                JsonDataReader reader(value);
                visit(reader);
            });
        });
    }
};

}  // namespace Detail

void Detail::LoadPaddedJson(DataLayer& layer, std::string_view text, DataConflictMode mode) {
    Detail::DataJsonLoader::Collections(text, true, [&](const std::shared_ptr<DataCollection>& collection) {
        layer.AddCollection(collection, mode);
    });
}

std::shared_ptr<DataCollection> Detail::LoadPaddedCollection(std::string_view text) {
    return Detail::DataJsonLoader::Collection(text, true);
}

Detail::ReadCollectionsTogetherFrom::ReadCollectionsTogetherFrom(std::size_t bytes, unsigned readers) noexcept
    : _before(Detail::DataJsonLoader::ConcurrentReadBytes().exchange(bytes, std::memory_order_relaxed)),
      _readersBefore(Detail::DataJsonLoader::ConcurrentReaders().exchange(readers, std::memory_order_relaxed)) {}

Detail::ReadCollectionsTogetherFrom::~ReadCollectionsTogetherFrom() {
    Detail::DataJsonLoader::ConcurrentReadBytes().store(_before, std::memory_order_relaxed);
    Detail::DataJsonLoader::ConcurrentReaders().store(_readersBefore, std::memory_order_relaxed);
}

uint64_t Detail::ConcurrentJsonLoads() noexcept {
    return Detail::DataJsonLoader::ConcurrentLoads().load(std::memory_order_relaxed);
}

uint64_t Detail::CheckedJsonLoads() noexcept {
    return Detail::DataJsonLoader::CheckedLoads().load(std::memory_order_relaxed);
}

std::shared_ptr<DataCollection> DataCollection::LoadJson(const String& json) {
    if (json.IsNull()) throw ArgumentNullException("json");
    return Detail::DataJsonLoader::Collection(json.view(), false);
}

void DataLayer::Load(const String& json, DataConflictMode mode) {
    if (json.IsNull()) throw ArgumentNullException("json");
    LoadBatch([&] {
        Detail::DataJsonLoader::Collections(json.view(), false, [&](const std::shared_ptr<DataCollection>& collection) {
            AddCollection(collection, mode);
        });
    });
}

}  // namespace Tessil
