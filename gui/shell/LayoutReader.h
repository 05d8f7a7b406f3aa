#pragma once
// The layout reader: one GUI layout file (JSON) to a checked tree of nodes,
// against a schema of component kinds and their fields. It knows nothing of
// the engine, so that what outside bytes can reach is small and fuzzed; the
// kinds table (LayoutKinds.h) turns a checked tree into scene objects.
//
// Bounds: a file above MaxLayoutBytes, objects nested deeper than
// MaxLayoutDepth or more than MaxLayoutObjects objects in a file are refused,
// and so is a key given twice in one JSON object. Every refusal is a
// Tessil::DataException whose text names the file and the JSON pointer of
// the offending value:
//   gui/dialogs/OkDialog.json: /root/children/1/components/0/kind: unknown kind "Buton"
// (a fault of the whole file, such as malformed JSON, names the file alone).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/core/helpers/QuickJson.h"

namespace VarnikScripts::GuiComponent {

inline constexpr size_t MaxLayoutBytes = 1u << 20;
inline constexpr int32_t MaxLayoutDepth = 32;
inline constexpr int32_t MaxLayoutObjects = 4096;

// What JSON value a field takes.
enum class LayoutFieldType : uint8_t {
    Bool,
    Int,        // an integer within 32 bits
    Float,      // any finite number
    String,
    Char,       // a string of one ASCII character
    TextKey,    // a key of the text tables, looked up when the copy wakes
    SpriteKey,  // a key of the art's sprite manifest
    SpriteKeys, // a list of sprite keys
    Strings,    // a list of strings
    Vector2,    // [x, y]
    Vector3,    // [x, y, z]
    Vector4,    // [a, b, c, d]
    Color,      // "#RRGGBB" or "#RRGGBBAA"
    Enum,       // one of the field's choices, by name
    Ref,        // a "/" path of child names from the layout's root ("" is the root)
    Refs,       // a list of such paths
    ClipKey,    // a key of the art's sound manifest
};

const char* LayoutFieldTypeName(LayoutFieldType type) noexcept;

struct LayoutFieldSchema {
    std::string Name;
    LayoutFieldType Type = LayoutFieldType::String;
    std::vector<std::string> Choices;   // Enum: the names it takes
    // Ref, Refs: the target must hold a component of one of these kinds (or, for
    // "RectTransform", have a rect); empty takes any object.
    std::vector<std::string> RefKinds;
};

struct LayoutKindSchema {
    std::string Name;
    std::vector<LayoutFieldSchema> Fields;
    const LayoutFieldSchema* FindField(std::string_view name) const;
};

// The kinds a layout may name, and the sprite keys its sprite fields may take.
class LayoutSchema {
public:
    // A second kind of the same name is refused (InvalidOperationException).
    void AddKind(LayoutKindSchema kind);
    const LayoutKindSchema* FindKind(std::string_view name) const;
    // Without a sprite check every sprite key is refused.
    void SetSpriteCheck(std::function<bool(std::string_view)> known) { _spriteKnown = std::move(known); }
    bool SpriteKnown(std::string_view key) const { return _spriteKnown && _spriteKnown(key); }
    // Likewise for sound clip keys.
    void SetClipCheck(std::function<bool(std::string_view)> known) { _clipKnown = std::move(known); }
    bool ClipKnown(std::string_view key) const { return _clipKnown && _clipKnown(key); }

private:
    std::map<std::string, LayoutKindSchema, std::less<>> _kinds;
    std::function<bool(std::string_view)> _spriteKnown;
    std::function<bool(std::string_view)> _clipKnown;
};

// A field's JSON pointer is its component's and its name: made when a
// refusal names it, not kept.
struct LayoutField {
    std::string Name;
    nlohmann::json Value;  // checked against its schema
};

struct LayoutComponent {
    std::string Kind;
    std::vector<LayoutField> Fields;  // in file order
    std::string Pointer;
    const LayoutField* Find(std::string_view name) const;
};

// A rectangle in its parent's: anchors, pivot, anchored position, size delta.
struct LayoutRect {
    std::array<float, 2> AnchorMin{0.5f, 0.5f}, AnchorMax{0.5f, 0.5f}, Pivot{0.5f, 0.5f};
    std::array<float, 2> AnchoredPosition{0, 0}, SizeDelta{100, 100};
};

// The placement of a non-UI object; rotation in Euler degrees.
struct LayoutTransform {
    std::array<float, 3> Position{0, 0, 0}, Scale{1, 1, 1}, Rotation{0, 0, 0};
};

struct LayoutNode {
    std::string Name;
    // The resource path of a template this object is a copy of: what the
    // library builds holds that template's tree here, named as this object and
    // placed by its rect or transform when it has one. Such an object has no
    // components or children of its own.
    std::string Template;
    bool Active = true;
    bool ActiveGiven = false;
    int32_t Layer = 0;
    std::string Tag;  // empty: the engine's default
    std::optional<LayoutRect> Rect;
    std::optional<LayoutTransform> Transform;
    std::vector<LayoutComponent> Components;
    std::vector<LayoutNode> Children;
    std::string Pointer;
    const LayoutComponent* FindComponent(std::string_view kind) const;
};

enum class LayoutDocumentKind : uint8_t { Template, Scene };

// A reference that reaches into a template object: checked once the library
// has put the template's tree in.
struct LayoutDeferredRef {
    std::string Pointer;
    std::string Path;
    std::vector<std::string> RefKinds;
};

struct LayoutDocument {
    std::string File;  // relative to the content folder, "/" separated
    LayoutDocumentKind Kind = LayoutDocumentKind::Template;
    std::string Path;  // the template's resource path or the scene's name
    // As the file gives it: a template object stays one object here.
    LayoutNode Root;
    // The file's objects; once the library has counted the templates' trees
    // in, the objects of what it builds.
    int32_t ObjectCount = 0;
    std::vector<LayoutDeferredRef> DeferredRefs;
};

// Children by name, each object's indexed on first use: resolving many paths
// through objects of many children costs about the length of the paths, not
// their number times the children. A name given to two children finds the
// first. The index holds the nodes' addresses: they must stay where they are.
class LayoutChildIndex {
public:
    const LayoutNode* Child(const LayoutNode& parent, std::string_view name);
    // The node a ref path names from `root`, or null. With `stopAtTemplate`
    // the walk ends on the first template object it meets (whose children
    // are not in the tree), and returns it.
    const LayoutNode* Walk(const LayoutNode& root, std::string_view path, bool stopAtTemplate = false);

private:
    std::unordered_map<const LayoutNode*, std::unordered_map<std::string_view, const LayoutNode*>> _byParent;
};

// Takes the first step off a ref path ("A/B" gives "A", leaving "B"); false
// when the step is empty (a path holding "//", or beginning or ending in "/").
bool NextLayoutPathStep(std::string_view& path, std::string_view& step) noexcept;

// Checks what a reference's path ends on: `target` (null when the path names
// no object) holds the components, `hasRect` tells whether it has a rect. A
// refusal names `file` and the reference's pointer.
void CheckLayoutRef(const LayoutNode* target, bool hasRect, const LayoutDeferredRef& ref, const std::string& file);

// Reads and checks one layout file; `file` names it in errors.
LayoutDocument ReadLayout(std::string_view bytes, const std::string& file, const LayoutSchema& schema);

// What reading many files with one schema keeps from one file to the next:
// checks of sprite and clip keys in place of the schema's own (when set),
// and the parse's lists, whose room the next file's parse takes again.
struct LayoutReadContext {
    std::function<bool(std::string_view)> SpriteKnown;
    std::function<bool(std::string_view)> ClipKnown;
    Tessil::QuickJson::Document Parsed;
};
LayoutDocument ReadLayout(std::string_view bytes, const std::string& file, const LayoutSchema& schema,
                          LayoutReadContext& context);

// A refusal in the reader's form.
[[noreturn]] void FailLayout(const std::string& file, std::string_view pointer, const std::string& message);

}  // namespace VarnikScripts::GuiComponent
