// The GUI layout reader over arbitrary bytes, against a schema with a field
// of every type the kinds table uses and a few known sprite keys. Whatever it
// accepts must keep its bounds: depth, object count, and every reference
// naming an object of the layout.
#include <cstdint>
#include <cstdlib>
#include <string>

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

int32_t Check(const LayoutNode& root, const LayoutNode& node, int32_t depth) {
    if (depth > MaxLayoutDepth || node.Name.empty() || (node.Rect && node.Transform)) std::abort();
    for (const auto& c : node.Components) {
        const LayoutKindSchema* kind = Schema().FindKind(c.Kind);
        if (!kind) std::abort();
        for (const auto& f : c.Fields) {
            const LayoutFieldSchema* field = kind->FindField(f.Name);
            if (!field) std::abort();
            if (field->Type == LayoutFieldType::Ref && !FindLayoutNode(root, f.Value.get<std::string>())) std::abort();
            if (field->Type == LayoutFieldType::Refs)
                for (const auto& path : f.Value)
                    if (!FindLayoutNode(root, path.get<std::string>())) std::abort();
        }
    }
    int32_t count = 1;
    for (const auto& child : node.Children) count += Check(root, child, depth + 1);
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text = Varnik::Fuzz::AsText(data, size);
    LayoutDocument doc;
    if (Varnik::Fuzz::Refused([&] { doc = ReadLayout(text, "gui/fuzz.json", Schema()); })) return 0;
    if (doc.Path.empty() || doc.ObjectCount > MaxLayoutObjects) std::abort();
    if (Check(doc.Root, doc.Root, 1) != doc.ObjectCount) std::abort();
    return 0;
}
