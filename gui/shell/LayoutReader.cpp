/*
 * Turns the bytes of one layout into a LayoutDocument, throwing through FailLayout at the first
 * thing refused. QuickJson parses the text into a flat document kept in the caller's context; what
 * it refuses goes to the general parser, which either says why or gives values that are flattened
 * into the same form. Reader then walks that document once, building nodes and checking fields
 * against the schema, and sets references aside until the tree is whole. A reference that reaches
 * a template object goes out in DeferredRefs, for a later CheckLayoutRef. Paths are walked by
 * LayoutChildIndex, which keeps addresses of nodes, so the tree must not move meanwhile.
 */
#include "gui/shell/LayoutReader.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "framework/core/base/Exceptions.h"
#include "framework/core/helpers/JsonDepth.h"
#include "framework/core/helpers/QuickJson.h"

namespace VarnikScripts::GuiComponent {

namespace {

using Json = nlohmann::json;

// Every object adds two levels (the object and its children's list), and a
// node's deepest values (a component's list field) three more: a file of
// MaxLayoutDepth objects stays below this, anything deeper is refused before
// it is parsed.
constexpr int32_t MaxJsonDepth = 2 * MaxLayoutDepth + 8;
// Counted in bytes, so a name in a script of several bytes a character reaches the limit with
// fewer characters.
constexpr size_t MaxNameLength = 256;

// Whether `key` is `word`: its length first, then its bytes, a compare the
// compiler makes of a few loads for a word it knows.
template <size_t N>
bool Is(std::string_view key, const char (&word)[N]) {
    // N counts the literal's closing zero: "root" has N 5 and matches keys of 4 bytes. The length
    // test must come first, as memcmp would read past the end of a shorter key.
    return key.size() == N - 1 && std::memcmp(key.data(), word, N - 1) == 0;
}

// JSON pointer escaping: without it a "/" inside a key would read as a further step. The key a/b~c
// comes out as a~1b~0c.
void AppendEscaped(std::string& out, std::string_view key) {
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
}

// The reserve counts the key unescaped; each escaped character takes one byte more, and the string
// grows if it must. "/root" and the key a/b give "/root/a~1b".
std::string Child(const std::string& pointer, std::string_view key) {
    std::string out;
    out.reserve(pointer.size() + 1 + key.size());
    out += pointer;
    out += '/';
    AppendEscaped(out, key);
    return out;
}
// Digits need no escaping: "/root/children" and 2 give "/root/children/2".
std::string Child(const std::string& pointer, size_t index) {
    const std::string number = std::to_string(index);
    std::string out;
    out.reserve(pointer.size() + 1 + number.size());
    out += pointer;
    out += '/';
    out += number;
    return out;
}
// The pointer of a list's element: `pointer`/`list`/`index`.
std::string Element(const std::string& pointer, std::string_view list, size_t index) {
    // `list` goes in as it is, without AppendEscaped, so it must hold neither "~" nor "/"; the
    // callers pass "components" and "children".
    const std::string number = std::to_string(index);
    std::string out;
    out.reserve(pointer.size() + list.size() + 2 + number.size());
    out += pointer;
    out += '/';
    out += list;
    out += '/';
    out += number;
    return out;
}

// A JSON pointer made only when a refusal names it: most values are fine,
// and their pointers would be text nobody reads.
class Where {
public:
    // Only the address is kept, so `text` must be a string that outlives this link and those made
    // under it, not a temporary.
    explicit Where(const std::string& text) : _text(&text) {}
    // A link points to the one above and views its key, so both must outlive it. The reader keeps
    // to this by making links as locals, or as temporaries that last until the call they are
    // passed to returns.
    Where(const Where& up, std::string_view key) : _up(&up), _key(key), _isKey(true) {}
    Where(const Where& up, size_t index) : _up(&up), _index(index) {}
    Where(const Where&) = delete;
    Where& operator=(const Where&) = delete;

    std::string Text() const {
        std::string out;
        Append(out);
        return out;
    }

private:
    // Goes up to the root before writing anything, so the steps come out from the root down. A
    // root of "/root" with the links "rect", "pivot" and 1 under it gives "/root/rect/pivot/1".
    void Append(std::string& out) const {
        if (!_up) {
            out += *_text;
            return;
        }
        _up->Append(out);
        out += '/';
        if (_isKey) AppendEscaped(out, _key);
        else out += std::to_string(_index);
    }

    const Where* _up = nullptr;
    const std::string* _text = nullptr;
    std::string_view _key;
    size_t _index = 0;
    bool _isKey = false;
};

using JsonDocument = Tessil::QuickJson::Document;
using JsonView = Tessil::QuickJson::View;

// Builds the document value by value as the parser reads it, as the parser's
// own builder would, but refuses a key given twice in one object, which that
// builder lets the later one win in silence. The pointer of the second key
// is made only then: the frames hold their keys as views into the document.
class DocumentBuilder final : public nlohmann::json_sax<Json> {
public:
    explicit DocumentBuilder(Json& root) : _root(root) {}

    // Repeated and Byte are set just before a callback returns false, which ends the parse; both
    // may stay empty when the general parser fails for another reason.
    std::optional<std::string> Repeated;  // the JSON pointer of a key given twice
    std::optional<size_t> Byte;           // where the text stopped being JSON

    // The comma form adds the value and then yields true, which tells the parser to go on.
    bool null() override { return Add(Json(nullptr)), true; }
    bool boolean(bool v) override { return Add(Json(v)), true; }
    bool number_integer(number_integer_t v) override { return Add(Json(v)), true; }
    bool number_unsigned(number_unsigned_t v) override { return Add(Json(v)), true; }
    bool number_float(number_float_t v, const string_t&) override { return Add(Json(v)), true; }
    bool string(string_t& v) override { return Add(Json(std::move(v))), true; }
    bool binary(binary_t& v) override { return Add(Json::binary(std::move(v))), true; }
    // The frame keeps the address of the container where it now sits in the tree. That address
    // holds while the frame is open, because its parent takes no further value until the frame is
    // popped.
    bool start_object(std::size_t) override { return _frames.push_back({Add(Json::object()), {}}), true; }
    bool start_array(std::size_t) override { return _frames.push_back({Add(Json::array()), {}}), true; }
    bool end_object() override { return _frames.pop_back(), true; }
    bool end_array() override { return _frames.pop_back(), true; }
    bool key(string_t& k) override {
        Frame& top = _frames.back();
        // The member goes in with a null value, which Add then overwrites through _slot. For a key
        // already there emplace changes nothing, but `k` may have been moved from, so the name is
        // taken from the entry itself.
        auto [it, fresh] = top.Value->get_ref<Json::object_t&>().emplace(std::move(k), nullptr);
        if (!fresh) {
            Repeated = PointerOf(it->first);
            return false;
        }
        // The view and the slot both lead into the map's entry, which stays where it is when
        // further members are added.
        top.Key = it->first;
        _slot = &it->second;
        return true;
    }
    // The parser also reports errors of other types here, such as a number too large to hold;
    // those carry no byte, so Byte stays empty and the refusal gives no position.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        if (const auto* parse = dynamic_cast<const Json::parse_error*>(&e)) Byte = parse->byte;
        return false;
    }

private:
    struct Frame {
        // The container being filled, inside the tree under _root.
        Json* Value;
        std::string_view Key;  // an object's current member
    };

    // Puts a value where the parse now stands and returns its address there: the root when no
    // container is open, the end of an open array, or the slot of the key read last.
    Json* Add(Json&& v) {
        if (_frames.empty()) {
            _root = std::move(v);
            return &_root;
        }
        Json& top = *_frames.back().Value;
        if (top.is_array()) {
            auto& list = top.get_ref<Json::array_t&>();
            // This may move the array's earlier elements, which does no harm: their frames are
            // popped, so nobody holds their addresses.
            list.push_back(std::move(v));
            return &list.back();
        }
        *_slot = std::move(v);
        // Members of a nested object change _slot too, but key() sets it anew before the outer
        // object's next value.
        return _slot;
    }

    // Each frame below the top one gives a step: an array its last element, the one still being
    // filled, and an object its current key. The top frame is left out, since its Key still names
    // the member before. A second "name" in the second child of the root gives
    // "/root/children/1/name".
    std::string PointerOf(std::string_view key) const {
        std::string pointer;
        for (size_t i = 0; i + 1 < _frames.size(); ++i) {
            const Json& v = *_frames[i].Value;
            pointer = v.is_array() ? Child(pointer, v.size() - 1) : Child(pointer, _frames[i].Key);
        }
        return Child(pointer, key);
    }

    Json& _root;
    std::vector<Frame> _frames;
    Json* _slot = nullptr;
};

// Whether a reference's target is an object holding one of `kinds`.
bool RefTargetFits(const LayoutNode* target, bool hasRect, const std::vector<std::string>& kinds) {
    if (!target) return false;
    // A field that names no kinds takes any object.
    if (kinds.empty()) return true;
    for (const auto& kind : kinds) {
        // A rect is kept as the node's Rect and not among its components, so that kind is answered
        // by `hasRect`. One fitting kind is enough.
        if (kind == "RectTransform" ? hasRect : target->FindComponent(kind) != nullptr) return true;
    }
    return false;
}

// Returns when the target fits and otherwise throws, with one message for a missing object and
// another for an object without the kinds asked for.
void CheckRefTarget(const LayoutNode* target, bool hasRect, const std::string& pointer, std::string_view path,
                    const std::vector<std::string>& kinds, const std::string& file) {
    if (!target) FailLayout(file, pointer, "no object \"" + std::string(path) + "\" in this layout");
    if (RefTargetFits(target, hasRect, kinds)) return;
    // Joins the kinds for the message: A and B read "has no A or B".
    std::string list;
    for (const auto& kind : kinds) list += (list.empty() ? "" : " or ") + kind;
    FailLayout(file, pointer, "object \"" + std::string(path) + "\" has no " + list);
}

// The JSON pointer of the document's value at `index`, found from the root:
// made only for what a refusal names or the library keeps.
std::string PointerOf(const JsonDocument& doc, uint32_t index) {
    // Goes down one level a turn, into the member or element that holds the index, and writes that
    // step. Index 0 is the root and gives an empty pointer.
    std::string out;
    JsonView at(doc, 0);
    while (at.Index() != index) {
        bool found = false;
        if (at.IsObject()) {
            for (size_t i = 0; i < at.Size() && !found; ++i) {
                const JsonView member = at.Member(i);
                // A value and all within it take the indices from its own up to that of the value
                // after it. If a member starts at 5 and the next value at 9, index 7 lies inside
                // that member.
                if (member.Index() <= index && index < member.After().Index()) {
                    out += '/';
                    AppendEscaped(out, at.Key(i));
                    // From here `at` is the member itself, so `found` has to end the loop: another
                    // turn would ask the wrong value for its members.
                    at = member;
                    found = true;
                }
            }
        } else if (at.IsArray()) {
            JsonView e = at.First();
            for (size_t i = 0; i < at.Size() && !found; ++i, e = e.After()) {
                if (e.Index() <= index && index < e.After().Index()) {
                    out += '/';
                    out += std::to_string(i);
                    at = e;
                    found = true;
                }
            }
        }
        if (!found) break;  // not a value of this document
    }
    return out;
}

// A reference met while the tree is still being read. It waits because its path may lead to an
// object further on in the file.
struct PendingRef {
    uint32_t Value;         // the path's string in the parsed document
    std::string_view Path;  // into the parsed text, which outlives the checks
    // Points into the schema, which must outlive the reader.
    const LayoutFieldSchema* Field;
};

// Reads one file and is then done with: _objects and _refs gather over a Read and are not reset,
// so ReadLayout makes a new reader each time.
class Reader {
public:
    Reader(const std::string& file, const LayoutSchema& schema, LayoutReadContext& context)
        : _file(file), _schema(schema), _context(context) {}

    LayoutDocument Read(std::string_view bytes) {
        // Tested before any parsing. The message spells the limit out, so it has to change
        // together with MaxLayoutBytes.
        if (bytes.size() > MaxLayoutBytes) Fail("", "larger than 1 MiB");
        JsonDocument& parsed = _context.Parsed;
        // The context may still hold the values of the file read before.
        parsed.Clear();
        Json general;
        if (!Tessil::QuickJson::Parse(bytes, MaxJsonDepth, parsed)) {
            // The general parser refuses it in its words, or reads what the
            // quick one does not.
            parsed.Clear();
            // The depth is tested before the general parser runs, so a deeply nested text is
            // refused without building its tree.
            if (Tessil::JsonNestsDeeper(bytes, MaxJsonDepth)) Fail("", "nested too deeply");
            DocumentBuilder builder(general);
            if (!Json::sax_parse(bytes.begin(), bytes.end(), &builder)) {
                // A repeated key is asked about first: the text may be sound JSON up to there, and
                // the pointer says more than a byte would.
                if (builder.Repeated) Fail(*builder.Repeated, "a key given twice in one object");
                Fail("", builder.Byte ? "not valid JSON (at byte " + std::to_string(*builder.Byte) + ")" : "not valid JSON");
            }
            // From here on it makes no difference which parser read the text.
            Tessil::QuickJson::Flatten(general, parsed);
        }
        const JsonView doc(parsed, 0);
        if (!doc.IsObject()) Fail("", "a layout is a JSON object");

        LayoutDocument out;
        out.File = _file;
        bool named = false;
        std::optional<JsonView> root;
        // An empty base text makes the top keys come out as "/path" or "/root". It is a named
        // string because `base` keeps its address.
        const std::string top;
        const Where base(top);
        for (size_t i = 0; i < doc.Size(); ++i) {
            const std::string_view key = doc.Key(i);
            const Where at(base, key);
            if (Is(key, "path") || Is(key, "scene")) {
                // One flag serves both keys, so with "path" and "scene" both given the refusal
                // points to the later one.
                if (named) Fail(at, "a layout is one template (\"path\") or one scene (\"scene\")");
                named = true;
                out.Kind = Is(key, "path") ? LayoutDocumentKind::Template : LayoutDocumentKind::Scene;
                out.Path = Name(doc.Member(i), at);
            } else if (Is(key, "root")) {
                // Only noted here and read after the loop: the keys may come in any order, and a
                // file without a path or scene is refused before its tree is walked.
                root = doc.Member(i);
            } else {
                Fail(at, "unknown field \"" + std::string(key) + "\"");
            }
        }
        if (!named) Fail("", "neither \"path\" nor \"scene\" is given");
        if (!root) Fail("", "\"root\" is missing");
        // The root is level 1, so a tree may be exactly MaxLayoutDepth objects deep.
        out.Root = Node(*root, "/root", 1);
        // A template object counts as one here, whatever its template holds.
        out.ObjectCount = _objects;
        // One walk a reference: one that meets a template object waits for
        // the library, which knows the template's tree.
        LayoutChildIndex children;
        // The tree is complete by now and no longer changes, as the index needs: it is keyed by
        // the nodes' addresses.
        for (const auto& ref : _refs) {
            // The walk ends at the first template object on the way, even when the path names that
            // very object, because the kinds asked for may come from the template's tree. A path
            // that leads nowhere gives null and is refused below.
            const LayoutNode* target = children.Walk(out.Root, ref.Path, true);
            if (target && !target->Template.empty())
                out.DeferredRefs.push_back(
                    LayoutDeferredRef{PointerOf(parsed, ref.Value), std::string(ref.Path), ref.Field->RefKinds});
            else if (!RefTargetFits(target, target && target->Rect, ref.Field->RefKinds))
                CheckRefTarget(target, target && target->Rect, PointerOf(parsed, ref.Value), ref.Path,
                               ref.Field->RefKinds, _file);
        }
        return out;
    }

private:
    [[noreturn]] void Fail(std::string_view pointer, const std::string& message) const {
        FailLayout(_file, pointer, message);
    }
    [[noreturn]] void Fail(const Where& at, const std::string& message) const { FailLayout(_file, at.Text(), message); }

    template <class P>
    std::string Name(const JsonView& value, const P& at) const {
        // `at` is either a pointer's text or a Where; Fail takes both.
        if (!value.IsString()) Fail(at, "wrong type: takes a string");
        const std::string_view s = value.Str();
        if (s.empty()) Fail(at, "must not be empty");
        if (s.size() > MaxNameLength) Fail(at, "longer than " + std::to_string(MaxNameLength) + " bytes");
        return std::string(s);
    }

    template <class P>
    float Number(const JsonView& value, const P& at) const {
        if (!value.IsNumber()) Fail(at, "wrong type: takes a number");
        const double d = value.Double();
        // Tested as a double, before the cast, since converting a value beyond float's range is
        // undefined. 1e39 is refused, while 1e-50 passes and becomes 0.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) Fail(at, "out of range for a number");
        return static_cast<float>(d);
    }

    template <class P>
    int32_t Integer(const JsonView& value, const P& at, int64_t low, int64_t high) const {
        if (!value.IsInteger()) Fail(at, "wrong type: takes an integer");
        int64_t v = 0;
        // Large unsigned values are compared before the cast: 18446744073709551615 would turn into
        // -1 and pass as an int32. `high` must not be negative, or the cast in this test would
        // make it huge.
        if (value.IsUnsigned()) {
            const uint64_t u = value.Uint();
            if (u > static_cast<uint64_t>(high)) Fail(at, "out of range");
            v = static_cast<int64_t>(u);
        } else {
            v = value.Int();
        }
        // Catches values below `low` from both branches, and signed ones above `high`. The
        // callers' bounds lie within int32, so the cast below loses nothing.
        if (v < low || v > high) Fail(at, "out of range");
        return static_cast<int32_t>(v);
    }

    template <size_t N>
    std::array<float, N> Numbers(const JsonView& value, const Where& at) const {
        // With the size known to be N, the loop below steps over exactly the elements there are.
        if (!value.IsArray() || value.Size() != N)
            Fail(at, "wrong type: takes a list of " + std::to_string(N) + " numbers");
        std::array<float, N> out{};
        JsonView e = value.First();
        for (size_t i = 0; i < N; ++i, e = e.After()) out[i] = Number(e, Where(at, i));
        return out;
    }

    template <class P>
    const JsonView& Object(const JsonView& value, const P& at) const {
        if (!value.IsObject()) Fail(at, "wrong type: takes an object");
        return value;
    }

    // Fields not given keep the defaults of LayoutRect. An empty object is therefore a valid rect,
    // and the node still counts as having one.
    LayoutRect Rect(const JsonView& value, const Where& at) const {
        LayoutRect r;
        Object(value, at);
        for (size_t i = 0; i < value.Size(); ++i) {
            const std::string_view key = value.Key(i);
            const JsonView v = value.Member(i);
            const Where p(at, key);
            if (Is(key, "anchorMin")) r.AnchorMin = Numbers<2>(v, p);
            else if (Is(key, "anchorMax")) r.AnchorMax = Numbers<2>(v, p);
            else if (Is(key, "pivot")) r.Pivot = Numbers<2>(v, p);
            else if (Is(key, "anchoredPosition")) r.AnchoredPosition = Numbers<2>(v, p);
            else if (Is(key, "sizeDelta")) r.SizeDelta = Numbers<2>(v, p);
            else Fail(p, "unknown field \"" + std::string(key) + "\"");
        }
        return r;
    }

    // Works as Rect does: what is not given keeps its default, and an unknown key is refused
    // rather than passed over.
    LayoutTransform Transform(const JsonView& value, const Where& at) const {
        LayoutTransform t;
        Object(value, at);
        for (size_t i = 0; i < value.Size(); ++i) {
            const std::string_view key = value.Key(i);
            const JsonView v = value.Member(i);
            const Where p(at, key);
            if (Is(key, "position")) t.Position = Numbers<3>(v, p);
            else if (Is(key, "scale")) t.Scale = Numbers<3>(v, p);
            else if (Is(key, "rotation")) t.Rotation = Numbers<3>(v, p);
            else Fail(p, "unknown field \"" + std::string(key) + "\"");
        }
        return t;
    }

    // Reads an object and then, by recursion, its children. Depth and count are tested on entry,
    // before anything is read, which bounds the recursion.
    LayoutNode Node(const JsonView& value, std::string pointer, int32_t depth) {
        if (depth > MaxLayoutDepth) Fail(pointer, "objects nested deeper than " + std::to_string(MaxLayoutDepth));
        // One count for the whole file, raised before the test: object number MaxLayoutObjects
        // still passes and the next is refused.
        if (++_objects > MaxLayoutObjects) Fail(pointer, "more than " + std::to_string(MaxLayoutObjects) + " objects");
        LayoutNode node;
        node.Pointer = std::move(pointer);
        // Leads to the node's own copy of the pointer, as `pointer` has just been moved from.
        const Where here(node.Pointer);
        bool named = false;
        std::optional<JsonView> children;
        Object(value, here);
        for (size_t i = 0; i < value.Size(); ++i) {
            const std::string_view key = value.Key(i);
            const JsonView v = value.Member(i);
            const Where p(here, key);
            if (Is(key, "template")) {
                node.Template = Name(v, p);
            } else if (Is(key, "name")) {
                node.Name = Name(v, p);
                // "/" parts the steps of a reference's path, so an object with one in its name
                // could not be reached by any reference.
                if (node.Name.find('/') != std::string::npos) Fail(p, "a name holds no \"/\"");
                named = true;
            } else if (Is(key, "active")) {
                if (!v.IsBoolean()) Fail(p, "wrong type: takes true or false");
                node.Active = v.Bool();
                // Tells a value written in the file from the default, which Active alone cannot.
                node.ActiveGiven = true;
            } else if (Is(key, "layer")) {
                node.Layer = Integer(v, p, 0, 31);
            } else if (Is(key, "tag")) {
                node.Tag = Name(v, p);
            } else if (Is(key, "rect")) {
                node.Rect = Rect(v, p);
            } else if (Is(key, "transform")) {
                node.Transform = Transform(v, p);
            } else if (Is(key, "components")) {
                if (!v.IsArray()) Fail(p, "wrong type: takes a list");
                node.Components.reserve(v.Size());
                JsonView e = v.First();
                for (size_t k = 0; k < v.Size(); ++k, e = e.After())
                    node.Components.push_back(Component(e, Element(node.Pointer, "components", k)));
            } else if (Is(key, "children")) {
                if (!v.IsArray()) Fail(p, "wrong type: takes a list");
                // Kept as a view until the object's own fields are read, so that a fault in them
                // is refused before any child is looked at.
                children = v;
            } else {
                Fail(p, "unknown field \"" + std::string(key) + "\"");
            }
        }
        if (!named) Fail(here, "\"name\" is missing");
        // The two are tested differently: an empty "components" list passes, but "children" is
        // refused even when empty, since being given is enough.
        if (!node.Template.empty() && (!node.Components.empty() || children))
            Fail(here, "a template object takes no components or children");
        if (node.Rect && node.Transform) Fail(here, "\"rect\" and \"transform\": one or the other");
        if (children) {
            node.Children.reserve(children->Size());
            JsonView e = children->First();
            for (size_t i = 0; i < children->Size(); ++i, e = e.After())
                node.Children.push_back(Node(e, Element(node.Pointer, "children", i), depth + 1));
        }
        // One component of a kind per object: behaviours find them by kind.
        for (size_t i = 0; i < node.Components.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (node.Components[i].Kind == node.Components[j].Kind)
                    Fail(Child(node.Components[i].Pointer, "kind"),
                         "a second \"" + node.Components[i].Kind + "\" on one object");
        return node;
    }

    // Finds the kind before the fields, wherever it stands in the object, because the kind decides
    // which fields are known and what they take.
    LayoutComponent Component(const JsonView& value, std::string pointer) {
        LayoutComponent c;
        c.Pointer = std::move(pointer);
        const Where here(c.Pointer);
        Object(value, here);
        const auto kindValue = value.Find("kind");
        if (!kindValue) Fail(here, "\"kind\" is missing");
        const Where kindAt(here, "kind");
        if (!kindValue->IsString()) Fail(kindAt, "wrong type: takes a string");
        c.Kind = std::string(kindValue->Str());
        const LayoutKindSchema* kind = _schema.FindKind(c.Kind);
        if (!kind) Fail(kindAt, "unknown kind \"" + c.Kind + "\"");
        // "kind" has been found, so the size is at least 1 and the subtraction cannot wrap.
        c.Fields.reserve(value.Size() - 1);
        for (size_t i = 0; i < value.Size(); ++i) {
            const std::string_view key = value.Key(i);
            if (Is(key, "kind")) continue;
            const Where p(here, key);
            const LayoutFieldSchema* field = kind->FindField(key);
            if (!field) Fail(p, "unknown field \"" + std::string(key) + "\" of kind \"" + c.Kind + "\"");
            const JsonView v = value.Member(i);
            // Checks only: the field keeps its value as JSON, unconverted, so whoever uses it
            // converts it again.
            CheckValue(*field, v, p);
            c.Fields.push_back(LayoutField{std::string(key), v.ToJson()});
        }
        return c;
    }

    template <class P>
    void CheckString(const JsonView& v, const P& at) const {
        if (!v.IsString()) Fail(at, "wrong type: takes a string");
    }

    template <class P>
    void CheckSprite(const JsonView& v, const P& at) const {
        CheckString(v, at);
        // A lookup set in the context takes the place of the schema's own; the two are not
        // combined.
        if (!(_context.SpriteKnown ? _context.SpriteKnown(v.Str()) : _schema.SpriteKnown(v.Str()))) Fail(at, "unknown sprite key \"" + std::string(v.Str()) + "\"");
    }

    // Throws or returns without a result. Only Ref and Refs leave something behind, an entry in
    // _refs for each path.
    void CheckValue(const LayoutFieldSchema& field, const JsonView& v, const Where& p) {
        switch (field.Type) {
        case LayoutFieldType::Bool:
            if (!v.IsBoolean()) Fail(p, "wrong type: takes true or false");
            break;
        case LayoutFieldType::Int:
            Integer(v, p, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
            break;
        case LayoutFieldType::Float: Number(v, p); break;
        case LayoutFieldType::String: CheckString(v, p); break;
        case LayoutFieldType::Char: {
            CheckString(v, p);
            const std::string_view s = v.Str();
            // One byte from space to "~". A character of several UTF-8 bytes fails on its size,
            // and a lone byte from 0x80 up fails one of the two bounds whether char is signed or
            // not.
            if (s.size() != 1 || s[0] < 0x20 || s[0] > 0x7E) Fail(p, "takes one ASCII character");
            break;
        }
        // Only the form is checked here, not whether a text of that key exists.
        case LayoutFieldType::TextKey: Name(v, p); break;
        case LayoutFieldType::SpriteKey: CheckSprite(v, p); break;
        case LayoutFieldType::SpriteKeys:
        case LayoutFieldType::Strings: {
            if (!v.IsArray()) Fail(p, "wrong type: takes a list of strings");
            JsonView e = v.First();
            for (size_t i = 0; i < v.Size(); ++i, e = e.After()) {
                // The element's own link makes a refusal name the entry at fault, as in ".../2",
                // and not just the list.
                if (field.Type == LayoutFieldType::SpriteKeys) CheckSprite(e, Where(p, i));
                else CheckString(e, Where(p, i));
            }
            break;
        }
        case LayoutFieldType::Vector2: Numbers<2>(v, p); break;
        case LayoutFieldType::Vector3: Numbers<3>(v, p); break;
        case LayoutFieldType::Vector4: Numbers<4>(v, p); break;
        case LayoutFieldType::Color: {
            CheckString(v, p);
            const std::string_view s = v.Str();
            // The length is tested first, so s[0] is not read from an empty string. "#12AbfF"
            // passes, while the short form "#FFF" is refused.
            bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
            // isxdigit is undefined for negative values, which a plain char may hold; hence the
            // cast.
            for (size_t i = 1; ok && i < s.size(); ++i) ok = std::isxdigit(static_cast<unsigned char>(s[i])) != 0;
            if (!ok) Fail(p, "takes a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            break;
        }
        case LayoutFieldType::Enum: {
            CheckString(v, p);
            const std::string_view s = v.Str();
            bool ok = false;
            // The compare is exact, case included.
            for (const auto& choice : field.Choices) ok = ok || choice == s;
            if (!ok) {
                std::string list;
                for (const auto& choice : field.Choices) list += (list.empty() ? "" : ", ") + choice;
                Fail(p, "unknown value \"" + std::string(s) + "\" (takes " + list + ")");
            }
            break;
        }
        case LayoutFieldType::Ref:
            CheckString(v, p);
            // The path itself is not looked at yet; Read walks it once the whole tree is there.
            _refs.push_back(PendingRef{v.Index(), v.Str(), &field});
            break;
        case LayoutFieldType::Refs: {
            // Each path waits as a reference of its own with the same field, so every one must
            // lead to an object of the field's kinds. An empty list passes.
            if (!v.IsArray()) Fail(p, "wrong type: takes a list of object paths");
            JsonView e = v.First();
            for (size_t i = 0; i < v.Size(); ++i, e = e.After()) {
                const Where at(p, i);
                CheckString(e, at);
                _refs.push_back(PendingRef{e.Index(), e.Str(), &field});
            }
            break;
        }
        case LayoutFieldType::ClipKey: {
            CheckString(v, p);
            // As with sprites, the context's lookup goes before the schema's.
            if (!(_context.ClipKnown ? _context.ClipKnown(v.Str()) : _schema.ClipKnown(v.Str()))) Fail(p, "unknown sound clip key \"" + std::string(v.Str()) + "\"");
            break;
        }
        }
    }

    const std::string& _file;
    const LayoutSchema& _schema;
    LayoutReadContext& _context;
    int32_t _objects = 0;
    std::vector<PendingRef> _refs;
};

}  // namespace

// The words for a field type in text meant for people. There is no default case, so a compiler
// that warns about unhandled enumerators can point out a new type; a value outside the enum gives
// "?".
const char* LayoutFieldTypeName(LayoutFieldType type) noexcept {
    switch (type) {
    case LayoutFieldType::Bool: return "bool";
    case LayoutFieldType::Int: return "integer";
    case LayoutFieldType::Float: return "number";
    case LayoutFieldType::String: return "string";
    case LayoutFieldType::Char: return "character";
    case LayoutFieldType::TextKey: return "text key";
    case LayoutFieldType::SpriteKey: return "sprite key";
    case LayoutFieldType::SpriteKeys: return "sprite keys";
    case LayoutFieldType::Strings: return "strings";
    case LayoutFieldType::Vector2: return "[x, y]";
    case LayoutFieldType::Vector3: return "[x, y, z]";
    case LayoutFieldType::Vector4: return "[a, b, c, d]";
    case LayoutFieldType::Color: return "colour";
    case LayoutFieldType::Enum: return "name";
    case LayoutFieldType::Ref: return "object path";
    case LayoutFieldType::Refs: return "object paths";
    case LayoutFieldType::ClipKey: return "sound clip key";
    }
    return "?";
}

// Null when the kind has no such field, which Component turns into a refusal. The pointer leads
// into Fields and holds only while that list is unchanged.
const LayoutFieldSchema* LayoutKindSchema::FindField(std::string_view name) const {
    for (const auto& f : Fields)
        if (f.Name == name) return &f;
    return nullptr;
}

// Takes a kind under its name, once: an empty name or one already there throws, and the schema
// stays as it was.
void LayoutSchema::AddKind(LayoutKindSchema kind) {
    if (kind.Name.empty()) throw Tessil::InvalidOperationException("A layout kind needs a name.");
    if (_kinds.count(kind.Name)) throw Tessil::InvalidOperationException("Layout kind \"" + kind.Name + "\" is already registered.");
    // The key is copied out first, so that moving `kind` in the same call cannot leave it empty.
    std::string name = kind.Name;
    _kinds.emplace(std::move(name), std::move(kind));
}

const LayoutKindSchema* LayoutSchema::FindKind(std::string_view name) const {
    auto it = _kinds.find(name);
    return it == _kinds.end() ? nullptr : &it->second;
}

// Null when the file did not give the field: the reader fills in no defaults, so the caller must
// have its own.
const LayoutField* LayoutComponent::Find(std::string_view name) const {
    for (const auto& f : Fields)
        if (f.Name == name) return &f;
    return nullptr;
}

// In a node the reader has made, at most one component can match, as a second of the same kind is
// refused. A rect is not found here.
const LayoutComponent* LayoutNode::FindComponent(std::string_view kind) const {
    for (const auto& c : Components)
        if (c.Kind == kind) return &c;
    return nullptr;
}

// Finds a child by name, the first when several share it, in both ways of looking. The index is
// made at the first question about a parent and kept under the parent's address, so the tree must
// neither move nor change while this object is in use.
const LayoutNode* LayoutChildIndex::Child(const LayoutNode& parent, std::string_view name) {
    // A few children are quicker to look through than to index.
    constexpr size_t Indexed = 8;
    // Up to 8 children are looked through; from the ninth on the parent gets an index.
    if (parent.Children.size() <= Indexed) {
        for (const auto& child : parent.Children)
            if (child.Name == name) return &child;
        return nullptr;
    }
    // One lookup either finds the parent's index or adds an empty one, which is filled just below.
    auto [it, fresh] = _byParent.try_emplace(&parent);
    if (fresh) {
        it->second.reserve(parent.Children.size());
        for (const auto& child : parent.Children) it->second.emplace(child.Name, &child);  // the first of a name stays
    }
    auto found = it->second.find(name);
    return found == it->second.end() ? nullptr : found->second;
}

// Takes the first step off `path`: "a/b" gives the step "a" and leaves "b", and "a" gives "a" and
// leaves nothing. False means a malformed path: an empty step, as in "/a" or "a//b", or a trailing
// "/", which would otherwise leave an empty path that looks finished.
bool NextLayoutPathStep(std::string_view& path, std::string_view& step) noexcept {
    const size_t slash = path.find('/');
    step = path.substr(0, slash);
    if (slash == std::string_view::npos) {
        path = {};
    } else {
        path.remove_prefix(slash + 1);
        if (path.empty()) return false;  // a trailing "/"
    }
    return !step.empty();
}

// An empty path gives the root itself; a malformed path or a missing child gives null.
const LayoutNode* LayoutChildIndex::Walk(const LayoutNode& root, std::string_view path, bool stopAtTemplate) {
    const LayoutNode* node = &root;
    std::string_view step;
    // When stopped at a template object the rest of the path is left unwalked: "panel/label" gives
    // "panel" if that is a template, whether or not a "label" exists. The caller has to look at
    // Template to tell this from an arrival.
    while (!path.empty() && !(stopAtTemplate && !node->Template.empty())) {
        if (!NextLayoutPathStep(path, step)) return nullptr;
        node = Child(*node, step);
        if (!node) return nullptr;
    }
    return node;
}

// The check Read put off, made with the pointer and kinds noted then, so a late refusal reads the
// same as an early one. `hasRect` is the caller's to work out for the finished tree.
void CheckLayoutRef(const LayoutNode* target, bool hasRect, const LayoutDeferredRef& ref, const std::string& file) {
    CheckRefTarget(target, hasRect, ref.Pointer, ref.Path, ref.RefKinds, file);
}

// For a single file: the context lives only for this call.
LayoutDocument ReadLayout(std::string_view bytes, const std::string& file, const LayoutSchema& schema) {
    LayoutReadContext context;
    return Reader(file, schema, context).Read(bytes);
}

LayoutDocument ReadLayout(std::string_view bytes, const std::string& file, const LayoutSchema& schema,
                          LayoutReadContext& context) {
    // The parsed values stay in the caller's context until its next read clears them, so one
    // context serves one read at a time.
    return Reader(file, schema, context).Read(bytes);
}

// Does not return. The text is the file, the pointer and the message, as in "a.json: /root/name:
// must not be empty"; an empty pointer, which stands for the whole file, is left out together with
// its colon.
void FailLayout(const std::string& file, std::string_view pointer, const std::string& message) {
    std::string text = file;
    text += ": ";
    if (!pointer.empty()) {
        text.append(pointer);
        text += ": ";
    }
    text += message;
    throw Tessil::DataException(text);
}

}  // namespace VarnikScripts::GuiComponent
