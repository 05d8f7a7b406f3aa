// The JSON entry points of collections and layers: data files are JSON text.
//
// A data file is read without building its whole tree: the text is first
// checked (well formed, nesting bounded) by the parser alone, then walked by
// position, and only one component's value is ever a tree at a time. Loading
// memory stays near the size of the text and of the records it holds; a tree
// of the whole file took some thirty times its text.
#include <nlohmann/json.hpp>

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
    std::size_t EndOfString(std::size_t p) const noexcept {
        for (++p; p < _t.size(); ++p) {
            if (_t[p] == '\\')
                ++p;
            else if (_t[p] == '"')
                return p + 1;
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
                if (d == '"') {
                    p = EndOfString(p);
                    continue;
                }
                if (d == '{' || d == '[') {
                    ++depth;
                } else if (d == '}' || d == ']') {
                    if (--depth == 0) return p + 1;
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

    // The scalar members `names` of an object as a small tree of their own, so
    // that they read exactly as they would from the whole document.
    template <std::size_t N>
    static JsonValue Scalars(const JsonSpans& spans, Span object, const std::string_view (&names)[N]) {
        JsonValue part = JsonValue::object();
        spans.Members(object, [&](const std::string& name, Span value) {
            for (std::string_view wanted : names)
                if (name == wanted) part[name] = JsonDataReader::Parse(spans.Text(value));
        });
        return part;
    }

    static std::shared_ptr<DataCollection> Read(const JsonSpans& spans, Span object) {
        auto collection = std::make_shared<DataCollection>();
        // Anything other than an object is a collection without keys or rows.
        if (spans.At(object.Begin) != '{') return collection;
        static constexpr std::string_view keys[] = {"AssetKey", "TableId"};
        JsonValue header = Scalars(spans, object, keys);
        JsonDataReader headerReader(header);
        collection->_assetMainKey = headerReader.Node("AssetKey").ReadString();
        collection->_tableId = headerReader.Node("TableId").ReadString();

        const Span rows = spans.Member(object, "Data");
        if (!rows.Found() || spans.At(rows.Begin) != '[') return collection;
        spans.Elements(rows, [&](Span row) { collection->ReadRowLogged([&] { ReadRow(spans, row, *collection); }); });
        return collection;
    }

    static void ReadRow(const JsonSpans& spans, Span row, DataCollection& collection) {
        if (spans.At(row.Begin) != '{') return;  // no key: skipped, as the reader skips it
        static constexpr std::string_view names[] = {"Key", "RawData"};
        JsonValue parts = Scalars(spans, row, names);
        JsonDataReader partsReader(parts);
        String key = partsReader.Node("Key").ReadString();
        if (key.IsNullOrEmpty()) return;
        String raw = partsReader.Node("RawData").ReadString();
        const Span components = spans.Member(row, "Component");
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
