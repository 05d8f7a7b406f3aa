/*
 * Turns field-by-field write calls into an ordered JSON tree, and reads such a tree, or JSON text,
 * back field by field. On the writing side the root owns a context with the tree, the writers
 * handed out below it and a record, per depth, of which writer may still write; a write is checked
 * against that record before it is stored. On the reading side an event-driven builder makes the
 * tree from text, and readers point into it. Objects and arrays are vectors underneath, so adding
 * to one can move its entries: a member must be finished before its next sibling starts, and a
 * tree must stay unchanged while it is read.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

#include "framework/core/base/Base64.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/base/NestingGuard.h"
#include "framework/core/base/NumberText.h"
#include "framework/core/base/Numeric.h"
#include "framework/core/codecs/JsonDataReader.h"
#include "framework/core/codecs/JsonDataWriter.h"
#include "framework/core/codecs/JsonScalar.h"

namespace Tessil {

namespace JsonDetail {
// The plain text of a value: strings as they are, numbers and booleans in
// invariant text, anything else as compact JSON.
String ScalarText(const JsonValue& v);

// State shared by a root writer and the writers taken from it. A writer may write while its depth
// is at most `active` and `live` at that depth names it. After root.Node("a") and then
// root.Node("b"), live[1] names the second writer, so the first one fails from then on.
struct WriteContext {
    explicit WriteContext(JsonDataWriter* rootWriter) : root(rootWriter) {
        // Sized once for the whole life of the context: CheckDepth keeps later indexes at MaxDepth
        // or below.
        live.assign(JsonDataWriter::MaxDepth + 2, nullptr);
        live[0] = root;
    }

    static void CheckDepth(int depth) {
        if (depth > JsonDataWriter::MaxDepth) ThrowNestingTooDeep();
    }

    // The depth is checked before anything is registered. The tree is not touched here: the new
    // writer only remembers its parent and key, and its first write makes the entry. A member that
    // is opened but never written therefore leaves no trace.
    JsonDataWriter& Child(int depth, JsonValue* parent, std::string_view key) {
        CheckDepth(depth);
        JsonDataWriter& w = writers.Emplace(this, depth);
        w._parent = parent;
        // Copied, because the key is needed at the first write, which comes after the caller's
        // view may have ended.
        w._key.assign(key.data(), key.size());
        live[static_cast<std::size_t>(depth)] = &w;
        active = depth;
        return w;
    }

    JsonDataArrayWriter& Array(int depth, JsonValue* array) {
        CheckDepth(depth);
        JsonDataArrayWriter& a = arrays.Emplace(this, depth);
        a._array = array;
        live[static_cast<std::size_t>(depth)] = &a;
        active = depth;
        return a;
    }

    JsonDataWriter* root;
    JsonValue rootValue;
    CodecDetail::CursorArena<JsonDataWriter> writers;
    CodecDetail::CursorArena<JsonDataArrayWriter> arrays;
    std::vector<const void*> live;  // per depth, the one writer that may still write there
    // Rises by one level at a time, and the `live` slot of the new level is overwritten first, so
    // lowering it retires the deeper writers for good.
    int active = 0;
};

// Text that is not valid UTF-8 is written with replacement characters instead of making the dump
// throw.
constexpr auto kReplace = JsonValue::error_handler_t::replace;

std::string Dump(const JsonValue& v, int indent) { return v.dump(indent, ' ', false, kReplace); }

[[noreturn]] void OutOfStep() {
    throw InvalidOperationException("JSON writer out of step: its member is already finished.");
}
[[noreturn]] void NotAnObject() {
    throw InvalidOperationException("JSON writer: the value is no object and takes no members.");
}

}  // namespace JsonDetail

// ---------------------------------------------------------------------------
// Writer

JsonDataWriter::JsonDataWriter() : _owned(std::make_unique<JsonDetail::WriteContext>(this)), _ctx(_owned.get()), _depth(0) {}

JsonDataWriter::JsonDataWriter(JsonDetail::WriteContext* context, int depth) : _ctx(context), _depth(depth) {}

// Defined here, where WriteContext is complete, as the unique_ptr member needs to destroy it.
JsonDataWriter::~JsonDataWriter() = default;

// Both tests are needed. Lowering `active` leaves old pointers in the deeper slots, and a sibling
// at the same depth leaves `active` high enough but replaces the slot.
bool JsonDataWriter::Live() const noexcept {
    return _depth <= _ctx->active && _ctx->live[static_cast<std::size_t>(_depth)] == this;
}

void JsonDataWriter::CheckLive() const {
    if (!Live()) JsonDetail::OutOfStep();
}

const JsonValue& JsonDataWriter::Value() const noexcept { return _ctx->rootValue; }

// Goes by the state and not by the tree, since a written null and an untouched root both hold JSON
// null.
bool JsonDataWriter::HasValue() const noexcept { return _ctx->root->_state != State::None; }

// Destroys the writers handed out so far, so references to them end here. The `live` slots from 1
// on are emptied while slot 0 keeps the root, and the root's state goes back to None so that its
// next write takes the first-write path in Store.
void JsonDataWriter::Reset() {
    auto& c = *_ctx;
    c.rootValue = nullptr;
    c.active = 0;
    std::fill(c.live.begin() + 1, c.live.end(), nullptr);
    c.writers.Clear();
    c.arrays.Clear();
    c.root->_state = State::None;
    c.root->_node = nullptr;
}

String JsonDataWriter::ToString(bool niceFormat) const {
    const JsonDataWriter& root = *_ctx->root;
    if (root._state == State::None) return String();
    const JsonValue& v = _ctx->rootValue;
    switch (v.type()) {
        case JsonValue::value_t::object:
        case JsonValue::value_t::array:
            return String(JsonDetail::Dump(v, niceFormat ? 2 : -1));
        case JsonValue::value_t::null:
            // A root marked absent by WriteEmpty(true) gives "null", while a root that wrote a
            // null string holds the same JSON null but gives empty text.
            return String(root._state == State::NullMarker ? "null" : "");
        default:
            return JsonDetail::ScalarText(v);
    }
}

// The first write decides where the value lives and keeps its address in `_node`; later writes go
// through that address. An array element written twice thus stays one element instead of being
// appended again.
JsonValue& JsonDataWriter::Store(JsonValue&& v, State state) {
    auto& c = *_ctx;
    if (_state == State::None) {
        if (_depth == 0) {
            c.rootValue = std::move(v);
            _node = &c.rootValue;
        } else if (_parent->is_array()) {
            // Appending may move the earlier elements. Their writers hold stale addresses from
            // then on, but they were already retired when this element's writer was made.
            auto& arr = _parent->get_ref<JsonValue::array_t&>();
            arr.push_back(std::move(v));
            _node = &arr.back();
        } else {
            // Finds the member by name or appends it, so a name opened a second time through a new
            // writer overwrites the earlier value in its old place.
            JsonValue& slot = (*_parent)[_key];
            slot = std::move(v);
            _node = &slot;
        }
    } else {
        // Replaced in place: the parent keeps one entry for this writer.
        *_node = std::move(v);
    }
    _state = state;
    return *_node;
}

void JsonDataWriter::Set(JsonValue&& v) {
    CheckLive();
    // Retires the writers below before the value is replaced, because their parent pointers lead
    // into the value that is about to go.
    _ctx->active = _depth;
    Store(std::move(v));
}

IDataWriter& JsonDataWriter::Node(std::string_view name) {
    CheckLive();
    _ctx->active = _depth;
    // The first member is what makes an unwritten value an object. A value already written as a
    // number, text or null is not converted: the check below throws.
    if (_state == State::None) Store(JsonValue::object());
    if (!_node->is_object()) JsonDetail::NotAnObject();
    return _ctx->Child(_depth + 1, _node, name);
}

IDataArrayWriter& JsonDataWriter::Nodes(std::string_view name, int32_t) {
    CheckLive();
    _ctx->active = _depth;
    if (_state == State::None) Store(JsonValue::object());
    if (!_node->is_object()) JsonDetail::NotAnObject();
    // Unlike a member opened by Node, the array is put in the tree at once, so an array without
    // items is written as []. A name used before loses its earlier value. The array takes a depth
    // of its own, so its items sit two levels below this writer.
    JsonValue& arr = (*_node)[std::string(name)];
    arr = JsonValue::array();
    return _ctx->Array(_depth + 1, &arr);
}

// Opens one element with an empty key, which Store does not use for arrays. The element is
// appended at its first write, so an item that is never written adds nothing: two Item() calls
// with only the second one written give an array of one.
IDataWriter& JsonDataArrayWriter::Item() {
    auto& c = *_ctx;
    if (_depth > c.active || c.live[static_cast<std::size_t>(_depth)] != this) JsonDetail::OutOfStep();
    c.active = _depth;
    return c.Child(_depth + 1, _array, {});
}

void JsonDataWriter::WriteEmpty(bool empty) {
    CheckLive();
    if (_state != State::None) {
        // Saying again that a value is present changes nothing; saying it is
        // absent replaces it, as any later write does.
        if (empty) Store(JsonValue(nullptr), State::NullMarker);
        return;
    }
    _ctx->active = _depth;
    if (empty)
        Store(JsonValue(nullptr), State::NullMarker);
    else
        // A present value: its object is written even when no member follows,
        // so that a present record without fields stays present.
        Store(JsonValue::object());
}

void JsonDataWriter::WriteTypeName(std::string_view typeName) {
    CheckLive();
    _ctx->active = _depth;
    // Members already written are kept and the type name joins them. A primitive or an absent
    // marker is replaced by a new object, where Node would throw instead.
    if (_state != State::Value || !_node->is_object()) Store(JsonValue::object());
    (*_node)["@type"] = std::string(typeName);
}

// A null string is stored as JSON null but counts as a written value, not as the absent marker,
// which ToString tells apart at the root.
void JsonDataWriter::WriteString(const String& value) {
    if (value.IsNull())
        Set(JsonValue(nullptr));
    else
        Set(JsonValue(value.str()));
}

void JsonDataWriter::WriteDateTime(const DateTime& value) { Set(JsonValue(value.ToString())); }

void JsonDataWriter::WriteBytes(std::span<const uint8_t> bytes) { Set(JsonValue(ToBase64(bytes))); }

// One base64 for the whole framework; the JSON form only adds the error type.
std::string JsonDataWriter::ToBase64(std::span<const uint8_t> bytes) { return Base64::Encode(bytes.data(), bytes.size()); }

std::vector<uint8_t> JsonDataWriter::FromBase64(std::string_view text) {
    auto bytes = Base64::Decode(text);
    if (!bytes) throw FormatException("The input is not a valid Base-64 string.");
    return std::move(*bytes);
}

// ---------------------------------------------------------------------------
// Reader

namespace JsonDetail {

// Owned by the root reader. `document` is filled only when the root was made from text; a reader
// over a caller's value leaves it null and points at that value instead.
struct ReadContext {
    ReadContext() = default;
    explicit ReadContext(JsonValue&& doc) : document(std::move(doc)) {}

    JsonValue document;
    // Every reader taken from the root; serial n is readers.At(n - 1).
    CodecDetail::CursorArena<JsonDataReader> readers;
};

// Builds the tree from the parser's events. The parser itself keeps no
// recursion; this builder bounds the depth, and appends object members without
// the library's duplicate check (a linear search per member, quadratic on a
// hostile object).
class TreeBuilder {
public:
    explicit TreeBuilder(JsonValue& root) : _root(root) {}

    bool null() { return Add(JsonValue(nullptr)), true; }
    bool boolean(bool v) { return Add(JsonValue(v)), true; }
    bool number_integer(JsonValue::number_integer_t v) { return Add(JsonValue(v)), true; }
    bool number_unsigned(JsonValue::number_unsigned_t v) { return Add(JsonValue(v)), true; }
    bool number_float(JsonValue::number_float_t v, const JsonValue::string_t&) { return Add(JsonValue(v)), true; }
    bool string(JsonValue::string_t& v) { return Add(JsonValue(std::move(v))), true; }
    bool binary(JsonValue::binary_t& v) { return Add(JsonValue::binary(std::move(v))), true; }
    bool start_object(std::size_t) { return Push(Add(JsonValue::object())), true; }
    // Runs once the object's members are complete. Merging may replace the member storage, which
    // is possible now because no open container or pending slot below this object is still in use.
    bool end_object() {
        MergeRepeatedNames(_stack.back()->get_ref<JsonValue::object_t&>());
        _stack.pop_back();
        return true;
    }
    bool start_array(std::size_t) { return Push(Add(JsonValue::array())), true; }
    bool end_array() { return _stack.pop_back(), true; }
    bool key(JsonValue::string_t& k) {
        // Seen as its underlying vector, the object takes the member without the lookup that its
        // own insertion makes. The value starts as null, and the event that follows fills it
        // through `_slot`.
        auto& members = static_cast<JsonValue::object_t::Container&>(_stack.back()->get_ref<JsonValue::object_t&>());
        members.emplace_back(std::move(k), nullptr);
        _slot = &members.back().second;
        return true;
    }
    // Throws instead of returning false, so Parse needs no check of the parser's result.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        throw FormatException(ex.what());
    }

private:
    // A name given twice keeps its first place and its last value, so that
    // every lookup finds the same member.
    static void MergeRepeatedNames(JsonValue::object_t& object) {
        auto& members = static_cast<JsonValue::object_t::Container&>(object);
        const std::size_t n = members.size();
        if (n < 2) return;
        std::vector<std::size_t> order(n);
        for (std::size_t i = 0; i < n; ++i) order[i] = i;
        // Stable, so equal names stay in text order and the last of a run is the last one written.
        // For {"a":1,"b":2,"a":3} the order becomes 0, 2, 1; the run 0, 2 moves the value 3 into
        // member 0 and drops member 2, leaving a=3, b=2.
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return members[a].first < members[b].first; });
        std::vector<bool> dropped;
        for (std::size_t i = 0; i + 1 < n;) {
            std::size_t j = i + 1;
            while (j < n && members[order[j]].first == members[order[i]].first) ++j;
            if (j - i > 1) {
                // Allocated at the first repeat only; an empty vector afterwards means the object
                // can stay as it is.
                if (dropped.empty()) dropped.assign(n, false);
                members[order[i]].second = std::move(members[order[j - 1]].second);
                for (std::size_t k = i + 1; k < j; ++k) dropped[order[k]] = true;
            }
            i = j;
        }
        if (dropped.empty()) return;
        // The names are const inside the member pairs, so entries cannot be shifted over one
        // another; the survivors go to a new vector that is swapped in.
        JsonValue::object_t::Container kept;
        kept.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            if (!dropped[i]) kept.emplace_back(members[i].first, std::move(members[i].second));
        members.swap(kept);
    }

    // Puts a value where the parse stands and returns its address, which Push keeps for
    // containers. The address holds while the container is open, since its parent gets no further
    // entries until it closes.
    JsonValue* Add(JsonValue&& v) {
        if (_stack.empty()) {
            _root = std::move(v);
            return &_root;
        }
        JsonValue* top = _stack.back();
        if (top->is_array()) {
            auto& arr = top->get_ref<JsonValue::array_t&>();
            arr.push_back(std::move(v));
            return &arr.back();
        }
        *_slot = std::move(v);
        return _slot;
    }
    void Push(JsonValue* container) {
        // Tested before the push, with the outermost container at depth 0: one opened while 128
        // are open is accepted, one opened while 129 are open fails. This matches the writer,
        // whose deepest writer at depth 128 may itself hold an object.
        if (_stack.size() > static_cast<std::size_t>(JsonDataReader::MaxDepth))
            throw FormatException("JSON text is nested too deeply.");
        _stack.push_back(container);
    }

    JsonValue& _root;
    // The open containers, outermost first.
    std::vector<JsonValue*> _stack;
    JsonValue* _slot = nullptr;
};

// Text that does not parse and a number that does not fit fail differently: "abc" read as an Int32
// gives this FormatException, while 300 read as a Byte gives the InvalidCastException below.
[[noreturn]] void BadText() { throw FormatException("Input string was not in a correct format."); }
[[noreturn]] void Overflow() { throw InvalidCastException("Value was either too large or too small for the kind read."); }
[[noreturn]] void NotConvertible(const JsonScalar& v) {
    throw InvalidCastException(std::string("Cannot convert a JSON ") + v.TypeName + " to the kind read.");
}
[[noreturn]] void NotABoolean() { throw FormatException("String was not recognized as a valid Boolean."); }

bool ToBoolean(const JsonScalar& v) {
    using K = JsonScalar::Kind;
    switch (v.Type) {
        case K::Null:
            return false;
        case K::Boolean:
            return v.Boolean;
        case K::Integer:
            return v.Integer != 0;
        case K::Unsigned:
            return v.Unsigned != 0;
        case K::Float:
            return v.Float != 0;
        case K::Text: {
            bool b;
            if (!TryParseBoolean(v.Text, b, true)) NotABoolean();
            return b;
        }
        default:
            NotConvertible(v);
    }
}

double ToDouble(const JsonScalar& v) {
    using K = JsonScalar::Kind;
    switch (v.Type) {
        case K::Null:
            return 0;
        case K::Boolean:
            return v.Boolean ? 1 : 0;
        case K::Integer:
            return static_cast<double>(v.Integer);
        case K::Unsigned:
            return static_cast<double>(v.Unsigned);
        case K::Float:
            return v.Float;
        case K::Text: {
            double d;
            if (!TryParseDouble(v.Text, d, true)) BadText();
            return d;
        }
        default:
            NotConvertible(v);
    }
}

float ToSingle(const JsonScalar& v) {
    using K = JsonScalar::Kind;
    // Text is parsed straight to a float, since going through a double could round twice.
    if (v.Type == K::Text) {
        float f;
        if (!TryParseSingle(v.Text, f, true)) BadText();
        return f;
    }
    // Integers convert in one rounding, not through a double.
    if (v.Type == K::Unsigned) return static_cast<float>(v.Unsigned);
    if (v.Type == K::Integer) return static_cast<float>(v.Integer);
    return NarrowToSingle(ToDouble(v));
}

String ToText(const JsonScalar& v) {
    using K = JsonScalar::Kind;
    switch (v.Type) {
        case K::Text:
            return String(v.Text);
        case K::Boolean:
            return String(ToInvariantString(v.Boolean));
        case K::Integer:
            return String(ToInvariantString(v.Integer));
        case K::Unsigned:
            return String(ToInvariantString(v.Unsigned));
        case K::Float:
            return String(ToInvariantString(v.Float));
        default:
            return String();
    }
}

namespace {

JsonScalar Describe(const JsonValue* value) {
    JsonScalar s;
    // A missing member keeps the default kind Null, exactly as a JSON null does, so both read as 0
    // or false.
    if (!value) return s;
    const JsonValue& v = *value;
    switch (v.type()) {
        case JsonValue::value_t::boolean:
            s.Type = JsonScalar::Kind::Boolean;
            s.Boolean = v.get<bool>();
            break;
        case JsonValue::value_t::number_integer:
            s.Type = JsonScalar::Kind::Integer;
            s.Integer = v.get<int64_t>();
            break;
        case JsonValue::value_t::number_unsigned:
            s.Type = JsonScalar::Kind::Unsigned;
            s.Unsigned = v.get<uint64_t>();
            break;
        case JsonValue::value_t::number_float:
            s.Type = JsonScalar::Kind::Float;
            s.Float = v.get<double>();
            break;
        case JsonValue::value_t::string:
            s.Type = JsonScalar::Kind::Text;
            // A view into the tree's own string, so the scalar must not outlive the value it
            // describes.
            s.Text = v.get_ref<const std::string&>();
            break;
        case JsonValue::value_t::null:
            break;
        default:
            s.Type = JsonScalar::Kind::Object;
            s.TypeName = v.type_name();
            break;
    }
    return s;
}

}  // namespace

// Null, objects and arrays take the dump path. A string comes out without quotes or escapes here,
// though it would have them inside a dumped object.
String ScalarText(const JsonValue& v) {
    if (v.is_string() || v.is_boolean() || v.is_number()) return ToText(Describe(&v));
    return String(Dump(v, -1));
}

}  // namespace JsonDetail

JsonValue JsonDataReader::Parse(std::string_view json) {
    JsonValue root;
    JsonDetail::TreeBuilder builder(root);
    // The parser accepts one value only; further text after it is an error and throws through
    // parse_error.
    JsonValue::sax_parse(json.data(), json.data() + json.size(), &builder);
    return root;
}

std::shared_ptr<IDataReader> JsonDataReader::Create(std::string_view json) {
    JsonValue doc = Parse(json);
    // The shared empty reader is not owned by the caller, hence the deleter that does nothing.
    if (!doc.is_object()) return std::shared_ptr<IDataReader>(&EmptyDataReader::Empty(), [](IDataReader*) {});
    // The constructor is private, which rules out make_shared.
    return std::shared_ptr<IDataReader>(new JsonDataReader(Owning{}, std::move(doc)));
}

JsonDataReader::JsonDataReader(const JsonValue& value)
    : _owned(std::make_unique<JsonDetail::ReadContext>()), _ctx(_owned.get()), _depth(0), _value(&value) {}

// The document is moved into the heap-allocated context first and `_value` then points at it
// there; this relies on `_owned` being declared before `_value`.
JsonDataReader::JsonDataReader(Owning, JsonValue&& document)
    : _owned(std::make_unique<JsonDetail::ReadContext>(std::move(document))),
      _ctx(_owned.get()),
      _depth(0),
      _value(&_owned->document) {}

JsonDataReader::JsonDataReader(JsonDetail::ReadContext* context, int depth, const JsonValue* value,
                               std::size_t serial, std::size_t parentSerial)
    : _ctx(context), _depth(depth), _value(value), _serial(serial), _parentSerial(parentSerial) {}

JsonDataReader& JsonDataReader::Child(const JsonValue* value) {
    // Allows one level more than MaxDepth, because the members of a container at depth 128 need
    // readers at depth 129.
    if (_depth + 1 > MaxDepth + 1) ThrowNestingTooDeep();
    auto& arena = _ctx->readers;
    // The serial is the position in the arena plus one, which leaves 0 for the root. Nodes relies
    // on this numbering to tell where a reader came from.
    return arena.Emplace(_ctx, _depth + 1, value, arena.Size() + 1, _serial);
}

JsonDataReader::~JsonDataReader() = default;

// The value must be an object; callers check that first. With members a, b, c, asking for a and
// then c misses at b, scans, and leaves the cursor past c; asking for b then scans again. A name
// that is not found costs a full scan but leaves the cursor alone, so an absent member does not
// disturb reading in order.
const JsonValue* JsonDataReader::Find(std::string_view name) {
    const auto& members = _value->get_ref<const JsonValue::object_t&>();
    const std::size_t n = members.size();
    // Members are mostly asked for in the order they were written.
    if (_cursor < n) {
        const auto& m = *(members.begin() + static_cast<std::ptrdiff_t>(_cursor));
        if (m.first == name) {
            ++_cursor;
            return &m.second;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const auto& m = *(members.begin() + static_cast<std::ptrdiff_t>(i));
        if (m.first == name) {
            _cursor = i + 1;
            return &m.second;
        }
    }
    return nullptr;
}

IDataReader& JsonDataReader::Node(std::string_view name) {
    if (!_value || !_value->is_object()) return EmptyDataReader::Empty();
    // A missing member still gets a reader of its own, holding null, so the caller can read
    // defaults from it without a check.
    return Child(Find(name));
}

void JsonDataReader::Nodes(std::string_view name, NodeVisitor visit) {
    if (!_value || !_value->is_object()) return;
    const JsonValue* member = Find(name);
    if (!member || !member->is_array()) return;
    auto& arena = _ctx->readers;
    for (const JsonValue& e : member->get_ref<const JsonValue::array_t&>()) {
        // With mark 3 the element's reader gets serial 4. One taken from it has parent 4, above
        // the mark, and can be freed; one taken from the root during the visit has parent 0, so
        // nothing is truncated, as the arena is cut only from its end.
        const std::size_t mark = arena.Size();
        visit(Child(&e));
        // The element and what was read from it are done with once the visitor
        // returns; they are freed unless a reader taken meanwhile came from
        // elsewhere (then everything stays).
        bool onlyFromElement = true;
        for (std::size_t i = mark + 1; i < arena.Size() && onlyFromElement; ++i)
            onlyFromElement = arena.At(i)._parentSerial > mark;
        if (onlyFromElement) arena.Truncate(mark);
    }
}

bool JsonDataReader::ReadIsEmpty() { return !_value || _value->is_null(); }

// Uses the same cursor as Node and Nodes, so when "@type" was written first, the members after it
// are still found in order.
String JsonDataReader::ReadTypeName() {
    if (!_value || !_value->is_object()) return String();
    const JsonValue* t = Find("@type");
    if (!t || !t->is_string()) return String();
    return String(t->get_ref<const std::string&>());
}

template <class T>
T JsonDataReader::ReadInteger() {
    // The parser gives 300 as Unsigned and -1 as Integer; the range check against T then makes
    // both fail for a Byte rather than wrap.
    return JsonDetail::ToInteger<T>(JsonDetail::Describe(_value));
}

uint8_t JsonDataReader::ReadByte() { return ReadInteger<uint8_t>(); }
int8_t JsonDataReader::ReadSByte() { return ReadInteger<int8_t>(); }
int16_t JsonDataReader::ReadInt16() { return ReadInteger<int16_t>(); }
uint16_t JsonDataReader::ReadUInt16() { return ReadInteger<uint16_t>(); }
int32_t JsonDataReader::ReadInt32() { return ReadInteger<int32_t>(); }
uint32_t JsonDataReader::ReadUInt32() { return ReadInteger<uint32_t>(); }
int64_t JsonDataReader::ReadInt64() { return ReadInteger<int64_t>(); }
uint64_t JsonDataReader::ReadUInt64() { return ReadInteger<uint64_t>(); }

bool JsonDataReader::ReadBoolean() { return JsonDetail::ToBoolean(JsonDetail::Describe(_value)); }

double JsonDataReader::ReadDouble() { return JsonDetail::ToDouble(JsonDetail::Describe(_value)); }

float JsonDataReader::ReadSingle() { return JsonDetail::ToSingle(JsonDetail::Describe(_value)); }

// Null and missing values read as an absent string; an object or array reads as its compact JSON
// text.
String JsonDataReader::ReadString() {
    if (!_value) return String();
    const JsonValue& v = *_value;
    switch (v.type()) {
        case JsonValue::value_t::null:
            return String();
        default:
            return JsonDetail::ScalarText(v);
    }
}

DateTime JsonDataReader::ReadDateTime() {
    String s = ReadString();
    DateTime d;
    // Text that is no date reads as the default DateTime, the same as a missing or null value, and
    // does not throw.
    if (s.IsNull() || !DateTime::TryParse(s.view(), d)) return DateTime();
    return d;
}

std::vector<uint8_t> JsonDataReader::ReadBytes() {
    String s = ReadString();
    // Bytes have no default: a missing or null value throws here, unlike in the other reads.
    if (s.IsNull()) throw ArgumentNullException("s");
    return JsonDataWriter::FromBase64(s.view());
}

}  // namespace Tessil
