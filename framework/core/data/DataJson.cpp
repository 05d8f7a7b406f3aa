// The JSON entry points of collections and layers: data files are JSON text.
//
// A data file is read without building its whole tree: the text is first
// checked (well formed, nesting bounded) by the parser alone, then walked by
// position, and only one component's value is ever a tree at a time. Loading
// memory stays near the size of the text and of the records it holds; a tree
// of the whole file took some thirty times its text.
#include <nlohmann/json.hpp>

#include <cstring>
#include <string>
#include <string_view>

#include "framework/core/base/Exceptions.h"
#include "framework/core/codecs/JsonDataReader.h"
#include "framework/core/data/DataCollection.h"
#include "framework/core/data/DataLayer.h"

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
    // The first value of the text.
    Span Root() const {
        std::size_t p = SkipSpace(0);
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
    static void Collections(std::string_view json, F&& f) {
        Check(json);
        const JsonSpans spans(json);
        const Span root = spans.Root();
        if (spans.At(root.Begin) != '{') return;
        const Span list = spans.Member(root, "DataCollection");
        if (!list.Found() || spans.At(list.Begin) != '[') return;
        spans.Elements(list, [&](Span element) { f(Read(spans, element)); });
    }

    // The collection that is the whole text.
    static std::shared_ptr<DataCollection> Collection(std::string_view json) {
        Check(json);
        const JsonSpans spans(json);
        return Read(spans, spans.Root());
    }

private:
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
        collection.ReadRow(key, std::move(raw), [&](NodeVisitor visit) {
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

std::shared_ptr<DataCollection> DataCollection::LoadJson(const String& json) {
    if (json.IsNull()) throw ArgumentNullException("json");
    return Detail::DataJsonLoader::Collection(json.view());
}

void DataLayer::Load(const String& json, DataConflictMode mode) {
    if (json.IsNull()) throw ArgumentNullException("json");
    Detail::DataJsonLoader::Collections(json.view(), [&](const std::shared_ptr<DataCollection>& collection) {
        AddCollection(collection, mode);
    });
}

}  // namespace Tessil
