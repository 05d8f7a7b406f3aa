#include "gui/shell/LayoutReader.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

#include "framework/core/base/Exceptions.h"
#include "framework/core/helpers/JsonDepth.h"

namespace VarnikScripts::GuiComponent {

namespace {

using Json = nlohmann::json;

// Every object adds two levels (the object and its children's list), and a
// node's deepest values (a component's list field) three more: a file of
// MaxLayoutDepth objects stays below this, anything deeper is refused before
// it is parsed.
constexpr int32_t MaxJsonDepth = 2 * MaxLayoutDepth + 8;
constexpr size_t MaxNameLength = 256;

std::string Escaped(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

std::string Child(const std::string& pointer, std::string_view key) { return pointer + "/" + Escaped(key); }
std::string Child(const std::string& pointer, size_t index) { return pointer + "/" + std::to_string(index); }

struct PendingRef {
    std::string Pointer;
    std::string Path;
    const LayoutFieldSchema* Field;
};

// Builds the document value by value as the parser reads it, as the parser's
// own builder would, but refuses a key given twice in one object, which that
// builder lets the later one win in silence. The pointer of the second key
// is made only then: the frames hold their keys as views into the document.
class DocumentBuilder final : public nlohmann::json_sax<Json> {
public:
    explicit DocumentBuilder(Json& root) : _root(root) {}

    std::optional<std::string> Repeated;  // the JSON pointer of a key given twice
    std::optional<size_t> Byte;           // where the text stopped being JSON

    bool null() override { return Add(Json(nullptr)), true; }
    bool boolean(bool v) override { return Add(Json(v)), true; }
    bool number_integer(number_integer_t v) override { return Add(Json(v)), true; }
    bool number_unsigned(number_unsigned_t v) override { return Add(Json(v)), true; }
    bool number_float(number_float_t v, const string_t&) override { return Add(Json(v)), true; }
    bool string(string_t& v) override { return Add(Json(std::move(v))), true; }
    bool binary(binary_t& v) override { return Add(Json::binary(std::move(v))), true; }
    bool start_object(std::size_t) override { return _frames.push_back({Add(Json::object()), {}}), true; }
    bool start_array(std::size_t) override { return _frames.push_back({Add(Json::array()), {}}), true; }
    bool end_object() override { return _frames.pop_back(), true; }
    bool end_array() override { return _frames.pop_back(), true; }
    bool key(string_t& k) override {
        Frame& top = _frames.back();
        auto [it, fresh] = top.Value->get_ref<Json::object_t&>().emplace(std::move(k), nullptr);
        if (!fresh) {
            Repeated = PointerOf(it->first);
            return false;
        }
        top.Key = it->first;
        _slot = &it->second;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        if (const auto* parse = dynamic_cast<const Json::parse_error*>(&e)) Byte = parse->byte;
        return false;
    }

private:
    struct Frame {
        Json* Value;
        std::string_view Key;  // an object's current member
    };

    Json* Add(Json&& v) {
        if (_frames.empty()) {
            _root = std::move(v);
            return &_root;
        }
        Json& top = *_frames.back().Value;
        if (top.is_array()) {
            auto& list = top.get_ref<Json::array_t&>();
            list.push_back(std::move(v));
            return &list.back();
        }
        *_slot = std::move(v);
        return _slot;
    }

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

class Reader {
public:
    Reader(const std::string& file, const LayoutSchema& schema) : _file(file), _schema(schema) {}

    LayoutDocument Read(std::string_view bytes) {
        if (bytes.size() > MaxLayoutBytes) Fail("", "larger than 1 MiB");
        if (Tessil::JsonNestsDeeper(bytes, MaxJsonDepth)) Fail("", "nested too deeply");
        Json doc;
        DocumentBuilder builder(doc);
        if (!Json::sax_parse(bytes.begin(), bytes.end(), &builder)) {
            if (builder.Repeated) Fail(*builder.Repeated, "a key given twice in one object");
            Fail("", builder.Byte ? "not valid JSON (at byte " + std::to_string(*builder.Byte) + ")" : "not valid JSON");
        }
        if (!doc.is_object()) Fail("", "a layout is a JSON object");

        LayoutDocument out;
        out.File = _file;
        bool named = false;
        const Json* root = nullptr;
        for (const auto& [key, value] : doc.items()) {
            const std::string pointer = Child("", key);
            if (key == "path" || key == "scene") {
                if (named) Fail(pointer, "a layout is one template (\"path\") or one scene (\"scene\")");
                named = true;
                out.Kind = key == "path" ? LayoutDocumentKind::Template : LayoutDocumentKind::Scene;
                out.Path = Name(value, pointer);
            } else if (key == "root") {
                root = &value;
            } else {
                Fail(pointer, "unknown field \"" + key + "\"");
            }
        }
        if (!named) Fail("", "neither \"path\" nor \"scene\" is given");
        if (!root) Fail("", "\"root\" is missing");
        out.Root = Node(*root, "/root", 1);
        out.ObjectCount = _objects;
        // One walk a reference: one that meets a template object waits for
        // the library, which knows the template's tree.
        LayoutChildIndex children;
        for (const auto& ref : _refs) {
            LayoutDeferredRef r{ref.Pointer, ref.Path, ref.Field->RefKinds};
            const LayoutNode* target = children.Walk(out.Root, ref.Path, true);
            if (target && !target->Template.empty()) out.DeferredRefs.push_back(std::move(r));
            else CheckLayoutRef(target, target && target->Rect, r, _file);
        }
        return out;
    }

private:
    [[noreturn]] void Fail(std::string_view pointer, const std::string& message) const {
        FailLayout(_file, pointer, message);
    }

    std::string Name(const Json& value, const std::string& pointer) const {
        if (!value.is_string()) Fail(pointer, "wrong type: takes a string");
        const auto& s = value.get_ref<const std::string&>();
        if (s.empty()) Fail(pointer, "must not be empty");
        if (s.size() > MaxNameLength) Fail(pointer, "longer than " + std::to_string(MaxNameLength) + " bytes");
        return s;
    }

    float Number(const Json& value, const std::string& pointer) const {
        if (!value.is_number()) Fail(pointer, "wrong type: takes a number");
        const double d = value.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            Fail(pointer, "out of range for a number");
        return static_cast<float>(d);
    }

    int32_t Integer(const Json& value, const std::string& pointer, int64_t low, int64_t high) const {
        if (!value.is_number_integer()) Fail(pointer, "wrong type: takes an integer");
        int64_t v = 0;
        if (value.is_number_unsigned()) {
            const uint64_t u = value.get<uint64_t>();
            if (u > static_cast<uint64_t>(high)) Fail(pointer, "out of range");
            v = static_cast<int64_t>(u);
        } else {
            v = value.get<int64_t>();
        }
        if (v < low || v > high) Fail(pointer, "out of range");
        return static_cast<int32_t>(v);
    }

    template <size_t N>
    std::array<float, N> Numbers(const Json& value, const std::string& pointer) const {
        if (!value.is_array() || value.size() != N)
            Fail(pointer, "wrong type: takes a list of " + std::to_string(N) + " numbers");
        std::array<float, N> out{};
        for (size_t i = 0; i < N; ++i) out[i] = Number(value[i], Child(pointer, i));
        return out;
    }

    const Json& Object(const Json& value, const std::string& pointer) const {
        if (!value.is_object()) Fail(pointer, "wrong type: takes an object");
        return value;
    }

    LayoutRect Rect(const Json& value, const std::string& pointer) const {
        LayoutRect r;
        for (const auto& [key, v] : Object(value, pointer).items()) {
            const std::string p = Child(pointer, key);
            if (key == "anchorMin") r.AnchorMin = Numbers<2>(v, p);
            else if (key == "anchorMax") r.AnchorMax = Numbers<2>(v, p);
            else if (key == "pivot") r.Pivot = Numbers<2>(v, p);
            else if (key == "anchoredPosition") r.AnchoredPosition = Numbers<2>(v, p);
            else if (key == "sizeDelta") r.SizeDelta = Numbers<2>(v, p);
            else Fail(p, "unknown field \"" + key + "\"");
        }
        return r;
    }

    LayoutTransform Transform(const Json& value, const std::string& pointer) const {
        LayoutTransform t;
        for (const auto& [key, v] : Object(value, pointer).items()) {
            const std::string p = Child(pointer, key);
            if (key == "position") t.Position = Numbers<3>(v, p);
            else if (key == "scale") t.Scale = Numbers<3>(v, p);
            else if (key == "rotation") t.Rotation = Numbers<3>(v, p);
            else Fail(p, "unknown field \"" + key + "\"");
        }
        return t;
    }

    LayoutNode Node(const Json& value, const std::string& pointer, int32_t depth) {
        if (depth > MaxLayoutDepth) Fail(pointer, "objects nested deeper than " + std::to_string(MaxLayoutDepth));
        if (++_objects > MaxLayoutObjects) Fail(pointer, "more than " + std::to_string(MaxLayoutObjects) + " objects");
        LayoutNode node;
        node.Pointer = pointer;
        bool named = false;
        const Json* children = nullptr;
        for (const auto& [key, v] : Object(value, pointer).items()) {
            const std::string p = Child(pointer, key);
            if (key == "template") {
                node.Template = Name(v, p);
            } else if (key == "name") {
                node.Name = Name(v, p);
                if (node.Name.find('/') != std::string::npos) Fail(p, "a name holds no \"/\"");
                named = true;
            } else if (key == "active") {
                if (!v.is_boolean()) Fail(p, "wrong type: takes true or false");
                node.Active = v.get<bool>();
                node.ActiveGiven = true;
            } else if (key == "layer") {
                node.Layer = Integer(v, p, 0, 31);
            } else if (key == "tag") {
                node.Tag = Name(v, p);
            } else if (key == "rect") {
                node.Rect = Rect(v, p);
            } else if (key == "transform") {
                node.Transform = Transform(v, p);
            } else if (key == "components") {
                if (!v.is_array()) Fail(p, "wrong type: takes a list");
                for (size_t i = 0; i < v.size(); ++i) node.Components.push_back(Component(v[i], Child(p, i)));
            } else if (key == "children") {
                if (!v.is_array()) Fail(p, "wrong type: takes a list");
                children = &v;
            } else {
                Fail(p, "unknown field \"" + key + "\"");
            }
        }
        if (!named) Fail(pointer, "\"name\" is missing");
        if (!node.Template.empty() && (!node.Components.empty() || children))
            Fail(pointer, "a template object takes no components or children");
        if (node.Rect && node.Transform) Fail(pointer, "\"rect\" and \"transform\": one or the other");
        if (children) {
            const std::string p = Child(pointer, "children");
            for (size_t i = 0; i < children->size(); ++i)
                node.Children.push_back(Node((*children)[i], Child(p, i), depth + 1));
        }
        // One component of a kind per object: behaviours find them by kind.
        for (size_t i = 0; i < node.Components.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (node.Components[i].Kind == node.Components[j].Kind)
                    Fail(Child(node.Components[i].Pointer, "kind"),
                         "a second \"" + node.Components[i].Kind + "\" on one object");
        return node;
    }

    LayoutComponent Component(const Json& value, const std::string& pointer) {
        LayoutComponent c;
        c.Pointer = pointer;
        const Json& obj = Object(value, pointer);
        auto kindIt = obj.find("kind");
        if (kindIt == obj.end()) Fail(pointer, "\"kind\" is missing");
        const std::string kindPointer = Child(pointer, "kind");
        if (!kindIt->is_string()) Fail(kindPointer, "wrong type: takes a string");
        c.Kind = kindIt->get<std::string>();
        const LayoutKindSchema* kind = _schema.FindKind(c.Kind);
        if (!kind) Fail(kindPointer, "unknown kind \"" + c.Kind + "\"");
        for (const auto& [key, v] : obj.items()) {
            if (key == "kind") continue;
            const std::string p = Child(pointer, key);
            const LayoutFieldSchema* field = kind->FindField(key);
            if (!field) Fail(p, "unknown field \"" + key + "\" of kind \"" + c.Kind + "\"");
            CheckValue(*field, v, p);
            c.Fields.push_back(LayoutField{key, v, p});
        }
        return c;
    }

    void CheckString(const Json& v, const std::string& p) const {
        if (!v.is_string()) Fail(p, "wrong type: takes a string");
    }

    void CheckSprite(const Json& v, const std::string& p) const {
        CheckString(v, p);
        const auto& key = v.get_ref<const std::string&>();
        if (!_schema.SpriteKnown(key)) Fail(p, "unknown sprite key \"" + key + "\"");
    }

    void CheckValue(const LayoutFieldSchema& field, const Json& v, const std::string& p) {
        switch (field.Type) {
        case LayoutFieldType::Bool:
            if (!v.is_boolean()) Fail(p, "wrong type: takes true or false");
            break;
        case LayoutFieldType::Int:
            Integer(v, p, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
            break;
        case LayoutFieldType::Float: Number(v, p); break;
        case LayoutFieldType::String: CheckString(v, p); break;
        case LayoutFieldType::Char: {
            CheckString(v, p);
            const auto& s = v.get_ref<const std::string&>();
            if (s.size() != 1 || s[0] < 0x20 || s[0] > 0x7E) Fail(p, "takes one ASCII character");
            break;
        }
        case LayoutFieldType::TextKey: Name(v, p); break;
        case LayoutFieldType::SpriteKey: CheckSprite(v, p); break;
        case LayoutFieldType::SpriteKeys:
        case LayoutFieldType::Strings:
            if (!v.is_array()) Fail(p, "wrong type: takes a list of strings");
            for (size_t i = 0; i < v.size(); ++i) {
                if (field.Type == LayoutFieldType::SpriteKeys) CheckSprite(v[i], Child(p, i));
                else CheckString(v[i], Child(p, i));
            }
            break;
        case LayoutFieldType::Vector2: Numbers<2>(v, p); break;
        case LayoutFieldType::Vector3: Numbers<3>(v, p); break;
        case LayoutFieldType::Vector4: Numbers<4>(v, p); break;
        case LayoutFieldType::Color: {
            CheckString(v, p);
            const auto& s = v.get_ref<const std::string&>();
            bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
            for (size_t i = 1; ok && i < s.size(); ++i) ok = std::isxdigit(static_cast<unsigned char>(s[i])) != 0;
            if (!ok) Fail(p, "takes a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            break;
        }
        case LayoutFieldType::Enum: {
            CheckString(v, p);
            const auto& s = v.get_ref<const std::string&>();
            bool ok = false;
            for (const auto& choice : field.Choices) ok = ok || choice == s;
            if (!ok) {
                std::string list;
                for (const auto& choice : field.Choices) list += (list.empty() ? "" : ", ") + choice;
                Fail(p, "unknown value \"" + s + "\" (takes " + list + ")");
            }
            break;
        }
        case LayoutFieldType::Ref:
            CheckString(v, p);
            _refs.push_back(PendingRef{p, v.get<std::string>(), &field});
            break;
        case LayoutFieldType::Refs:
            if (!v.is_array()) Fail(p, "wrong type: takes a list of object paths");
            for (size_t i = 0; i < v.size(); ++i) {
                CheckString(v[i], Child(p, i));
                _refs.push_back(PendingRef{Child(p, i), v[i].get<std::string>(), &field});
            }
            break;
        case LayoutFieldType::ClipKey: {
            CheckString(v, p);
            const auto& key = v.get_ref<const std::string&>();
            if (!_schema.ClipKnown(key)) Fail(p, "unknown sound clip key \"" + key + "\"");
            break;
        }
        }
    }

    const std::string& _file;
    const LayoutSchema& _schema;
    int32_t _objects = 0;
    std::vector<PendingRef> _refs;
};

}  // namespace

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

const LayoutFieldSchema* LayoutKindSchema::FindField(std::string_view name) const {
    for (const auto& f : Fields)
        if (f.Name == name) return &f;
    return nullptr;
}

void LayoutSchema::AddKind(LayoutKindSchema kind) {
    if (kind.Name.empty()) throw Tessil::InvalidOperationException("A layout kind needs a name.");
    if (_kinds.count(kind.Name)) throw Tessil::InvalidOperationException("Layout kind \"" + kind.Name + "\" is already registered.");
    std::string name = kind.Name;
    _kinds.emplace(std::move(name), std::move(kind));
}

const LayoutKindSchema* LayoutSchema::FindKind(std::string_view name) const {
    auto it = _kinds.find(name);
    return it == _kinds.end() ? nullptr : &it->second;
}

const LayoutField* LayoutComponent::Find(std::string_view name) const {
    for (const auto& f : Fields)
        if (f.Name == name) return &f;
    return nullptr;
}

const LayoutComponent* LayoutNode::FindComponent(std::string_view kind) const {
    for (const auto& c : Components)
        if (c.Kind == kind) return &c;
    return nullptr;
}

const LayoutNode* LayoutChildIndex::Child(const LayoutNode& parent, std::string_view name) {
    // A few children are quicker to look through than to index.
    constexpr size_t Indexed = 8;
    if (parent.Children.size() <= Indexed) {
        for (const auto& child : parent.Children)
            if (child.Name == name) return &child;
        return nullptr;
    }
    auto [it, fresh] = _byParent.try_emplace(&parent);
    if (fresh) {
        it->second.reserve(parent.Children.size());
        for (const auto& child : parent.Children) it->second.emplace(child.Name, &child);  // the first of a name stays
    }
    auto found = it->second.find(name);
    return found == it->second.end() ? nullptr : found->second;
}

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

const LayoutNode* LayoutChildIndex::Walk(const LayoutNode& root, std::string_view path, bool stopAtTemplate) {
    const LayoutNode* node = &root;
    std::string_view step;
    while (!path.empty() && !(stopAtTemplate && !node->Template.empty())) {
        if (!NextLayoutPathStep(path, step)) return nullptr;
        node = Child(*node, step);
        if (!node) return nullptr;
    }
    return node;
}

void CheckLayoutRef(const LayoutNode* target, bool hasRect, const LayoutDeferredRef& ref, const std::string& file) {
    if (!target) FailLayout(file, ref.Pointer, "no object \"" + ref.Path + "\" in this layout");
    if (ref.RefKinds.empty()) return;
    for (const auto& kind : ref.RefKinds) {
        if (kind == "RectTransform" ? hasRect : target->FindComponent(kind) != nullptr) return;
    }
    std::string list;
    for (const auto& kind : ref.RefKinds) list += (list.empty() ? "" : " or ") + kind;
    FailLayout(file, ref.Pointer, "object \"" + ref.Path + "\" has no " + list);
}

LayoutDocument ReadLayout(std::string_view bytes, const std::string& file, const LayoutSchema& schema) {
    return Reader(file, schema).Read(bytes);
}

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
