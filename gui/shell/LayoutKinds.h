#pragma once
// The kinds table: every component kind a layout may name, how it is added to
// an object, and its fields with the JSON type each takes and how each is
// applied. One process-wide table, holding the shell's kinds from the start
// (RegisterShellLayoutKinds: the engine's widgets and the framework's
// components); each GUI library exports a registration function of its own,
// which the program calls on it before reading layouts (app/GuiTables.h).
// Nothing registers itself: a program that calls no library's function has
// the shell's kinds only.
//
// Fields are applied in the order the kind declares them, not the file's
// (a slider's bounds before its value). A reference field names another
// object of the same layout by its path from the root; references are set
// once the whole tree is made, and again on every copy (LayoutLinks), so a
// copy's references point into the copy.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "gui/shell/LayoutReader.h"
#include "platform/engine/Engine.h"

namespace Platform {
class AudioClip;
}

namespace VarnikScripts::GuiComponent {

class LayoutLinks;
class LayoutBuilder;
class LayoutObjectPaths;
struct LayoutKindDef;

// A component of a kind the engine cannot copy, kept as data in a template:
// the object's path from the layout's root, its kind and its fields.
struct LayoutPendingKind {
    std::string Path;
    const LayoutKindDef* Kind = nullptr;
    LayoutComponent Data;
};

// What applying a layout's fields needs besides the value.
class LayoutBuild {
public:
    using ClipMaker = std::function<std::shared_ptr<Platform::AudioClip>(std::string_view)>;
    LayoutBuild(Platform::Engine& engine, std::function<std::shared_ptr<Platform::Sprite>(std::string_view)> sprites,
                ClipMaker clips = {})
        : _engine(engine), _sprites(std::move(sprites)), _clips(std::move(clips)) {}
    Platform::Engine& GetEngine() const noexcept { return _engine; }
    // The sprite of a checked key (null only when the art cannot make it).
    std::shared_ptr<Platform::Sprite> Sprite(std::string_view key) const { return _sprites ? _sprites(key) : nullptr; }
    const std::function<std::shared_ptr<Platform::Sprite>(std::string_view)>& Sprites() const noexcept {
        return _sprites;
    }
    // The clip of a checked sound key (null when there is no sound catalogue).
    std::shared_ptr<Platform::AudioClip> Clip(std::string_view key) const { return _clips ? _clips(key) : nullptr; }
    const ClipMaker& Clips() const noexcept { return _clips; }

    // Where a reference is set: `set` runs with the holder and the target once
    // the tree is made, and on each copy with their copies. With `atWake` it
    // runs when the holder's copy wakes in a scene instead (a toggle joining
    // its group, which a template must not hold).
    // The target is the first component of `targetKinds` the object holds
    // ("RectTransform" its rectangle), or the object itself when none is named.
    using RefSetter =
        std::function<void(Platform::Component& holder, const std::shared_ptr<Platform::EngineObject>& target)>;
    void AddRef(const std::shared_ptr<Platform::Component>& holder, std::string path,
                std::vector<std::string> targetKinds, RefSetter set, bool atWake = false);

private:
    friend class LayoutKinds;
    friend class LayoutBuilder;
    struct Ref {
        std::shared_ptr<Platform::Component> Holder;
        std::string Path;
        std::vector<std::string> TargetKinds;
        RefSetter Set;
        bool AtWake;
    };
    Platform::Engine& _engine;
    std::function<std::shared_ptr<Platform::Sprite>(std::string_view)> _sprites;
    ClipMaker _clips;
    std::vector<Ref> _refs;
};

// A reference of a made tree: the setter runs with the holder and the target
// (see LayoutBuild::AddRef).
struct LayoutLink {
    Platform::Handle<Platform::Component> Holder;
    Platform::Handle<Platform::EngineObject> Target;
    LayoutBuild::RefSetter Set;
    bool AtWake = false;
};

// A template's reference to a component the template keeps as data only (a
// button): resolved on each copy once that copy holds the component.
struct LayoutLateRef {
    Platform::Handle<Platform::Component> Holder;
    std::string Path;
    std::vector<std::string> TargetKinds;
    LayoutBuild::RefSetter Set;
    bool AtWake = false;
};

struct LayoutFieldDef {
    LayoutFieldSchema Schema;
    std::function<void(Platform::Component&, const nlohmann::json&, LayoutBuild&)> Apply;
    // For a field tied to a member (the makers of LayoutFields.h): after the
    // engine copied the component, re-points a reference at the copy of its
    // target; none for a value.
    std::function<void(Platform::Component&, const Platform::CopyMap&)> Remap;
    // Whether `copy` holds what `original` holds: an equal value, or a
    // reference to the copy of the original's target (through `map`). None
    // for a field applied by code of its own (LayoutField).
    std::function<bool(const Platform::Component& copy, const Platform::Component& original, const Platform::CopyMap& map)>
        Same;
};

struct LayoutKindDef {
    std::string Name;
    // Adds the kind's component to `obj`.
    std::function<std::shared_ptr<Platform::Component>(Platform::SceneObject& obj)> Add;
    // Finds it on an object (for references to objects by their component).
    std::function<std::shared_ptr<Platform::Component>(const Platform::SceneObject& obj)> Get;
    std::vector<LayoutFieldDef> Fields;
    // Whether the engine can copy the component (see above).
    bool Copyable = true;

    // Re-points every reference field of `c`, a copy, at its target's copy:
    // what a component's OnCopied does for the fields its kind lists.
    void RemapFields(Platform::Component& c, const Platform::CopyMap& map) const {
        for (const auto& f : Fields)
            if (f.Remap) f.Remap(c, map);
    }
};

// The kind a component class declares next to itself (`static LayoutKindDef
// LayoutKind()`, one field list for its layouts, its copies and its tests),
// made once.
template <class C>
const LayoutKindDef& LayoutKindOfClass() {
    static const LayoutKindDef kind = C::LayoutKind();
    return kind;
}

// For a component's OnCopied: its kind's reference fields re-pointed.
template <class C>
void RemapLayoutFields(C& c, const Platform::CopyMap& map) {
    LayoutKindOfClass<C>().RemapFields(c, map);
}

class LayoutKinds {
public:
    // The process-wide table, holding the shell's kinds from the start.
    static LayoutKinds& Global();

    // A second kind of the same name is refused (InvalidOperationException).
    void Add(LayoutKindDef kind);
    bool Contains(std::string_view name) const { return _schema.FindKind(name) != nullptr; }
    const LayoutKindDef* Find(std::string_view name) const;
    // In registration order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& k : _kinds) names.push_back(k.Name);
        return names;
    }
    // The kinds and fields, for the reader.
    const LayoutSchema& Schema() const noexcept { return _schema; }

    // Adds and fills the kinds a template kept as data, on a copy whose
    // layout root is `root`; their references join `links`.
    void AddPending(Platform::SceneObject& root, const std::vector<LayoutPendingKind>& pending, LayoutBuild& build,
                    std::vector<LayoutLink>& links) const;
    // The template's late references, resolved on the copy under `root`
    // (their holders mapped through `map`); they join `links`.
    void ResolveLate(Platform::SceneObject& root, const std::vector<LayoutLateRef>& late, const Platform::CopyMap& map,
                     std::vector<LayoutLink>& links) const;

    // Makes a checked node's object tree: under `parent`, or detached (a
    // template's) when `detached`, else a root of the active scene. A
    // detached tree holds the kinds the engine cannot copy as data only: its
    // copies hold them all. LayoutBuilder run to its end in one go.
    std::shared_ptr<Platform::SceneObject> Build(const LayoutNode& root, LayoutBuild& build,
                                                 Platform::SceneObject* parent, bool detached) const;

private:
    friend class LayoutBuilder;
    // The references `build` collected, resolved in the tree under `root`;
    // with `late`, one whose object lacks the component yet waits there.
    void ResolveRefs(Platform::SceneObject& root, LayoutBuild& build, std::vector<LayoutLink>& links,
                     std::vector<LayoutLateRef>* late = nullptr) const;
    // Those of them from `from` up to `to`, found through `paths`.
    void ResolveRefs(LayoutObjectPaths& paths, const LayoutBuild& build, size_t from, size_t to,
                     std::vector<LayoutLink>& links, std::vector<LayoutLateRef>* late) const;
    std::shared_ptr<Platform::EngineObject> TargetOf(Platform::SceneObject& target,
                                                     const std::vector<std::string>& kinds) const;
    void Apply(const LayoutKindDef& kind, const LayoutComponent& data, Platform::SceneObject& obj, LayoutBuild& build) const;
    LayoutSchema _schema;
    std::vector<LayoutKindDef> _kinds;
};

// A checked node's object tree made in pieces, keeping its place between
// them, so that a large tree readied ahead spreads over frames: each Step
// makes the next objects with their components, then resolves the next
// references, then sets the links; run to its end it has made what
// LayoutKinds::Build makes (the same objects, names, order, components,
// fields, links and kinds kept as data, made in the same order).
//
// With `templates`, an object naming a template is that template's tree, put
// in its place as it is met, as LayoutLibrary::Expanded puts it (named and
// placed by the outermost object that says so, references inside it leading
// from the document's root); without, every node is made as written.
//
// Only a detached tree is made in pieces: nothing else holds it until Take
// hands it over, so no scene sees it half made, and letting the builder go
// unfinished leaves nothing behind. A tree made into a scene is made in one
// go (a bounded Step on it is an invalid operation). The nodes (and the
// templates' roots) must outlive the builder.
class LayoutBuilder {
public:
    // A template's root by its resource path; null when there is none.
    using Templates = std::function<const LayoutNode*(std::string_view path)>;
    // No bound: the rest in one piece.
    static constexpr size_t Whole = static_cast<size_t>(-1);

    LayoutBuilder(const LayoutKinds& kinds, const LayoutNode& root, LayoutBuild build, Platform::SceneObject* parent,
                  bool detached, Templates templates = {});
    ~LayoutBuilder();
    LayoutBuilder(const LayoutBuilder&) = delete;
    LayoutBuilder& operator=(const LayoutBuilder&) = delete;

    // Does work worth up to `upTo` (an object, a component, a reference
    // resolved or a link set each count one), at least one of them; whether
    // any is left. What a layout's field refuses is thrown as in Build, and
    // the builder is of no further use then.
    bool Step(size_t upTo);
    bool Done() const noexcept;
    // The finished tree (Done), once; before, an invalid operation.
    std::shared_ptr<Platform::SceneObject> Take();

private:
    struct State;
    std::unique_ptr<State> _state;
};

// The engine's widgets, the framework's components and the window system's.
void RegisterShellLayoutKinds(LayoutKinds& kinds);

// ---- helpers for kind tables

// A kind whose component is T (added with AddComponent, found with GetComponent).
template <class T>
LayoutKindDef LayoutKindOf(std::string name, std::vector<LayoutFieldDef> fields) {
    LayoutKindDef k;
    k.Name = std::move(name);
    k.Add = [](Platform::SceneObject& obj) -> std::shared_ptr<Platform::Component> { return obj.AddComponent<T>(); };
    k.Get = [](const Platform::SceneObject& obj) -> std::shared_ptr<Platform::Component> { return obj.GetComponent<T>(); };
    k.Fields = std::move(fields);
    k.Copyable = std::is_copy_constructible_v<T>;
    return k;
}

// A field applied by `apply` to the component as T.
template <class T, class F>
LayoutFieldDef LayoutField(std::string name, LayoutFieldType type, F apply, std::vector<std::string> choices = {},
                           std::vector<std::string> refKinds = {}) {
    LayoutFieldDef f;
    f.Schema = LayoutFieldSchema{std::move(name), type, std::move(choices), std::move(refKinds)};
    f.Apply = [apply](Platform::Component& c, const nlohmann::json& v, LayoutBuild& b) {
        apply(static_cast<T&>(c), v, b);
    };
    return f;
}

Platform::Color LayoutColor(const nlohmann::json& v);
Platform::Vector2 LayoutVector2(const nlohmann::json& v);
Platform::Vector3 LayoutVector3(const nlohmann::json& v);

}  // namespace VarnikScripts::GuiComponent
