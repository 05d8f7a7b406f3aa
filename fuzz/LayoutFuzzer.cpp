// The GUI layout reader over arbitrary bytes, against a schema with a field
// of every type the kinds table uses and a few known sprite keys. Whatever it
// accepts must keep its bounds: depth, object count, and every reference
// naming an object of the layout, or else meeting a template object and left
// among the deferred ones for the library, which knows the template's tree.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "fuzz/FuzzSupport.h"
#include "gui/shell/LayoutReader.h"

using namespace VarnikScripts::GuiComponent;

namespace {

const LayoutSchema& Schema() {
    static const LayoutSchema schema = [] {
        LayoutSchema s;
        using T = LayoutFieldType;
        s.AddKind({"Image", {{"color", T::Color, {}, {}}, {"sprite", T::SpriteKey, {}, {}},
                             {"type", T::Enum, {"Simple", "Sliced", "Tiled", "Filled"}, {}}, {"fillAmount", T::Float, {}, {}}}});
        s.AddKind({"Text", {{"text", T::String, {}, {}}, {"textKey", T::TextKey, {}, {}}, {"fontSize", T::Int, {}, {}},
                            {"richText", T::Bool, {}, {}}}});
        s.AddKind({"Button", {{"interactable", T::Bool, {}, {}}}});
        s.AddKind({"Canvas", {{"referenceResolution", T::Vector2, {}, {}}, {"worldCamera", T::Ref, {}, {"Camera"}}}});
        s.AddKind({"Camera", {{"viewportRect", T::Vector4, {}, {}}}});
        s.AddKind({"InputField", {{"asteriskChar", T::Char, {}, {}}, {"textComponent", T::Ref, {}, {"Text"}},
                                  {"placeholder", T::Ref, {}, {"Text", "Image"}}}});
        s.AddKind({"ScrollRect", {{"content", T::Ref, {}, {"RectTransform"}}}});
        s.AddKind({"DezComponent", {{"id", T::String, {}, {}}, {"binds", T::Strings, {}, {}}}});
        s.AddKind({"IndexedImage", {{"sprites", T::SpriteKeys, {}, {}}}});
        s.AddKind({"PopUpWindowComponent", {{"windowPopup", T::Vector2, {}, {}}}});
        s.AddKind({"Mover", {{"offset", T::Vector3, {}, {}}, {"target", T::Ref, {}, {}}, {"trails", T::Refs, {}, {}}}});
        s.AddKind({"AudioSource", {{"clip", T::ClipKey, {}, {}}}});
        s.SetSpriteCheck([](std::string_view key) { return key == "UI/White" || key == "Currency/Gold"; });
        s.SetClipCheck([](std::string_view key) { return key == "fx_hit"; });
        return s;
    }();
    return schema;
}

// What the reader deferred, by the reference's pointer.
using Deferred = std::unordered_map<std::string, std::string>;

// A reference the reader took: found in the tree, or deferred, then with its
// path reaching a template object.
void CheckRef(const LayoutDocument& doc, const Deferred& deferred, LayoutChildIndex& children,
              const std::string& pointer, const std::string& path) {
    auto it = deferred.find(pointer);
    if (it == deferred.end()) {
        const LayoutNode* target = children.Walk(doc.Root, path);
        if (!target || !target->Template.empty()) std::abort();  // one on a template object waits
        return;
    }
    const LayoutNode* at = children.Walk(doc.Root, path, true);
    if (it->second != path || !at || at->Template.empty()) std::abort();
}

int32_t Check(const LayoutDocument& doc, const Deferred& deferred, LayoutChildIndex& children, const LayoutNode& node,
              int32_t depth) {
    if (depth > MaxLayoutDepth || node.Name.empty() || (node.Rect && node.Transform)) std::abort();
    if (!node.Template.empty() && (!node.Components.empty() || !node.Children.empty())) std::abort();
    for (const auto& c : node.Components) {
        const LayoutKindSchema* kind = Schema().FindKind(c.Kind);
        if (!kind) std::abort();
        for (const auto& f : c.Fields) {
            const LayoutFieldSchema* field = kind->FindField(f.Name);
            if (!field) std::abort();
            // Field names hold no "~" or "/": the pointer needs no escapes.
            const std::string pointer = c.Pointer + "/" + f.Name;
            if (field->Type == LayoutFieldType::Ref) CheckRef(doc, deferred, children, pointer, f.Value.get<std::string>());
            if (field->Type == LayoutFieldType::Refs)
                for (size_t i = 0; i < f.Value.size(); ++i)
                    CheckRef(doc, deferred, children, pointer + "/" + std::to_string(i), f.Value[i].get<std::string>());
        }
    }
    int32_t count = 1;
    for (const auto& child : node.Children) count += Check(doc, deferred, children, child, depth + 1);
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text = Varnik::Fuzz::AsText(data, size);
    LayoutDocument doc;
    if (Varnik::Fuzz::Refused([&] { doc = ReadLayout(text, "gui/fuzz.json", Schema()); })) return 0;
    if (doc.Path.empty() || doc.ObjectCount > MaxLayoutObjects) std::abort();
    Deferred deferred;
    for (const auto& ref : doc.DeferredRefs)
        if (!deferred.emplace(ref.Pointer, ref.Path).second) std::abort();
    LayoutChildIndex children;
    if (Check(doc, deferred, children, doc.Root, 1) != doc.ObjectCount) std::abort();
    return 0;
}
