#include "gui/shell/LayoutLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/core/base/Exceptions.h"
#include "gui/windows/PopUpWindows.h"
#include "platform/render/Catalogues.h"

namespace VarnikScripts::GuiComponent {

namespace fs = std::filesystem;

namespace {

// More layout files than this is a folder nobody wrote by hand.
constexpr size_t MaxLayoutFiles = 4096;

std::string ReadCapped(const fs::path& path, const std::string& name) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) FailLayout(name, "", "cannot be read");
    // One byte past the bound is enough to refuse it as too large.
    const size_t take = std::min<uintmax_t>(size, MaxLayoutBytes + 1);
    std::ifstream in(path, std::ios::binary);
    if (!in) FailLayout(name, "", "cannot be read");
    std::string bytes(take, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(take));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

int32_t CountObjects(const LayoutNode& node) {
    int32_t n = 1;
    for (const auto& child : node.Children) n += CountObjects(child);
    return n;
}

// Puts the trees of the templates that objects name in their place, templates
// within templates first. References inside a template's tree name objects
// from its root: they gain the path of the object it now stands for.
class TemplateExpander {
public:
    TemplateExpander(std::vector<LayoutDocument>& documents, const std::map<std::string, size_t, std::less<>>& templates,
                     const LayoutSchema& schema)
        : _documents(documents), _templates(templates), _schema(schema), _state(documents.size(), State::Open) {}

    void ExpandAll() {
        for (size_t i = 0; i < _documents.size(); ++i) Expand(i);
    }

private:
    enum class State : uint8_t { Open, Running, Done };

    void Expand(size_t index) {
        if (_state[index] == State::Done) return;
        LayoutDocument& doc = _documents[index];
        _state[index] = State::Running;
        ExpandNode(doc, doc.Root, "");
        doc.ObjectCount = CountObjects(doc.Root);
        if (doc.ObjectCount > MaxLayoutObjects)
            FailLayout(doc.File, "", "more than " + std::to_string(MaxLayoutObjects) + " objects with its templates");
        for (const auto& ref : doc.DeferredRefs) CheckLayoutRef(doc.Root, ref, doc.File);
        _state[index] = State::Done;
    }

    void ExpandNode(LayoutDocument& doc, LayoutNode& node, const std::string& path) {
        if (!node.Template.empty()) {
            const std::string pointer = node.Pointer + "/template";
            auto it = _templates.find(node.Template);
            if (it == _templates.end()) FailLayout(doc.File, pointer, "no template \"" + node.Template + "\"");
            if (_state[it->second] == State::Running)
                FailLayout(doc.File, pointer, "template \"" + node.Template + "\" includes itself");
            Expand(it->second);
            const LayoutDocument& source = _documents[it->second];
            if (source.ObjectCount > MaxLayoutObjects - CountObjects(doc.Root))
                FailLayout(doc.File, pointer, "more than " + std::to_string(MaxLayoutObjects) + " objects with its templates");
            LayoutNode copy = source.Root;
            copy.Name = node.Name;
            copy.Pointer = node.Pointer;
            if (node.ActiveGiven) copy.Active = node.Active;
            if (node.Rect || node.Transform) {
                copy.Rect = node.Rect;
                copy.Transform = node.Transform;
            }
            if (!path.empty()) Reroot(copy, path);
            node = std::move(copy);
            return;
        }
        for (auto& child : node.Children) ExpandNode(doc, child, path.empty() ? child.Name : path + "/" + child.Name);
    }

    void Reroot(LayoutNode& node, const std::string& prefix) const {
        for (auto& component : node.Components) {
            const LayoutKindSchema* kind = _schema.FindKind(component.Kind);
            if (!kind) continue;
            for (auto& field : component.Fields) {
                const LayoutFieldSchema* schema = kind->FindField(field.Name);
                if (!schema) continue;
                if (schema->Type == LayoutFieldType::Ref) field.Value = Joined(prefix, field.Value.get<std::string>());
                else if (schema->Type == LayoutFieldType::Refs)
                    for (auto& v : field.Value) v = Joined(prefix, v.get<std::string>());
            }
        }
        for (auto& child : node.Children) Reroot(child, prefix);
    }

    static std::string Joined(const std::string& prefix, const std::string& path) {
        return path.empty() ? prefix : prefix + "/" + path;
    }

    std::vector<LayoutDocument>& _documents;
    const std::map<std::string, size_t, std::less<>>& _templates;
    const LayoutSchema& _schema;
    std::vector<State> _state;
};

}  // namespace

LayoutLibrary::~LayoutLibrary() = default;

std::shared_ptr<LayoutLibrary> LayoutLibrary::Load(const std::string& contentRoot, const LayoutKinds& kinds) {
    std::shared_ptr<LayoutLibrary> lib(new LayoutLibrary());
    lib->_kinds = &kinds;
    lib->_sprites = std::make_unique<Platform::Render::SpriteCatalogue>();
    std::error_code ec;
    const fs::path root(contentRoot);
    const fs::path manifest = root / "art" / "sprites.json";
    if (fs::is_regular_file(manifest, ec)) lib->_sprites->LoadManifestFile(manifest.string(), contentRoot);
    lib->_sounds = std::make_unique<Platform::Render::SoundCatalogue>();
    const fs::path sounds = root / "art" / "sounds.json";
    if (fs::is_regular_file(sounds, ec)) lib->_sounds->LoadManifestFile(sounds.string(), contentRoot);

    const fs::path folder = root / Folder;
    if (!fs::is_directory(folder, ec)) return lib;
    std::vector<std::pair<std::string, fs::path>> files;
    for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::none, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        if (files.size() >= MaxLayoutFiles)
            FailLayout(std::string(Folder), "", "more than " + std::to_string(MaxLayoutFiles) + " layout files");
        files.emplace_back(fs::relative(it->path(), root, ec).generic_string(), it->path());
    }
    if (ec) FailLayout(std::string(Folder), "", "cannot be listed: " + ec.message());
    std::sort(files.begin(), files.end());

    // The sprite check sees the library's own catalogue: what the layouts
    // name must be drawable by the window, which reads the same manifest.
    LayoutSchema schema = kinds.Schema();
    Platform::Render::SpriteCatalogue* sprites = lib->_sprites.get();
    schema.SetSpriteCheck([sprites](std::string_view key) { return sprites->MakeSprite(key) != nullptr; });
    Platform::Render::SoundCatalogue* clips = lib->_sounds.get();
    schema.SetClipCheck([clips](std::string_view key) { return clips->Find(key) != nullptr; });

    std::vector<LayoutDocument> documents;
    std::map<std::string, size_t, std::less<>> templates, scenes;
    for (const auto& [name, path] : files) {
        LayoutDocument doc = ReadLayout(ReadCapped(path, name), name, schema);
        auto& index = doc.Kind == LayoutDocumentKind::Template ? templates : scenes;
        const char* field = doc.Kind == LayoutDocumentKind::Template ? "/path" : "/scene";
        if (auto other = index.find(doc.Path); other != index.end())
            FailLayout(name, field,
                       std::string(doc.Kind == LayoutDocumentKind::Template ? "template path" : "scene") + " \"" +
                           doc.Path + "\" is also given by " + documents[other->second].File);
        index.emplace(doc.Path, documents.size());
        documents.push_back(std::move(doc));
    }
    TemplateExpander(documents, templates, schema).ExpandAll();
    lib->_documents = std::move(documents);
    lib->_templates = std::move(templates);
    lib->_scenes = std::move(scenes);
    return lib;
}

const LayoutDocument* LayoutLibrary::FindTemplate(std::string_view path) const {
    auto it = _templates.find(path);
    return it == _templates.end() ? nullptr : &_documents[it->second];
}

const LayoutDocument* LayoutLibrary::FindScene(std::string_view name) const {
    auto it = _scenes.find(name);
    return it == _scenes.end() ? nullptr : &_documents[it->second];
}

std::shared_ptr<Platform::Sprite> LayoutLibrary::MakeSprite(Platform::Engine& engine, std::string_view key) const {
    // The engine's sprites first (the window's catalogue when it is installed).
    if (auto found = std::dynamic_pointer_cast<Platform::Sprite>(engine.SpriteAssets().Find(key))) return found;
    return _sprites->MakeSprite(key);
}

std::shared_ptr<Platform::SceneObject> LayoutLibrary::Build(const LayoutDocument& document, Platform::Engine& engine) const {
    // Copies of the template ask for sprites later: they keep the library.
    auto self = shared_from_this();
    LayoutBuild build(
        engine, [self, &engine](std::string_view key) { return self->MakeSprite(engine, key); },
        [self](std::string_view key) { return self->_sounds->MakeClip(key); });
    return _kinds->Build(document.Root, build, nullptr, true);
}

void LayoutLibrary::Register(Platform::Engine& engine) const {
    for (const auto& doc : _documents) {
        const bool taken = doc.Kind == LayoutDocumentKind::Template ? engine.Templates().Contains(doc.Path)
                                                                     : engine.Scenes().IsRegistered(doc.Path);
        if (taken)
            throw Tessil::InvalidOperationException(doc.File + ": \"" + doc.Path + "\" is already registered with the engine.");
    }
    auto self = shared_from_this();
    for (size_t i = 0; i < _documents.size(); ++i) {
        const LayoutDocument& doc = _documents[i];
        if (doc.Kind == LayoutDocumentKind::Template) {
            engine.Templates().Register(doc.Path, [self, i](Platform::Engine& e) { return self->Build(self->_documents[i], e); });
        } else {
            auto made = std::make_shared<std::shared_ptr<Platform::SceneObject>>();
            engine.Scenes().Register(doc.Path, [self, i, made](Platform::Engine& e) {
                // Built detached once, so that every field is set before
                // anything wakes; each load gets a copy.
                if (!*made) *made = self->Build(self->_documents[i], e);
                e.Instantiate(**made);
            });
        }
    }
    // Every window puts the window system's mask behind it when it starts, in
    // whichever scene its layout is loaded.
    if (!_documents.empty()) Varnik::Views::RegisterWindowTemplates(engine);
}

}  // namespace VarnikScripts::GuiComponent
