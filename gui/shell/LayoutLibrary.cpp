#include "gui/shell/LayoutLibrary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/Processors.h"
#include "game/views/pets/BattleViewsScene.h"
#include "game/views/scene/GameSceneBuilder.h"
#include "gui/windows/PopUpWindows.h"
#include "helpers/ResPathHelper.h"
#include "platform/render/Catalogues.h"

namespace VarnikScripts::GuiComponent {

namespace fs = std::filesystem;

namespace {

// More layout files than this is a folder nobody wrote by hand.
constexpr size_t MaxLayoutFiles = 4096;

// What one step of a scene's readying builds (objects and components,
// references and links; see LayoutBuilder): on the desktop, 0.3-0.4 ms each
// of the main UI's, a few a frame within the preparation's budget.
constexpr size_t ScenePiece = 400;

std::string Joined(const std::string& prefix, const std::string& path) {
    return path.empty() ? prefix : prefix + "/" + path;
}

// Into `bytes`, whose room the next file takes again.
void ReadCapped(const fs::path& path, const std::string& name, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        if (fd >= 0) ::close(fd);
        FailLayout(name, "", "cannot be read");
    }
    // One byte past the bound is enough to refuse it as too large.
    const size_t take = std::min<uintmax_t>(static_cast<uintmax_t>(info.st_size), MaxLayoutBytes + 1);
    bytes.resize(take);
    size_t got = 0;
    while (got < take) {
        const ssize_t n = ::read(fd, bytes.data() + got, take - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // what was read is what the file holds
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
}

std::atomic<unsigned>& ReadersSet() noexcept {
    static std::atomic<unsigned> readers{0};
    return readers;
}
std::atomic<uint64_t>& ReadTogether() noexcept {
    static std::atomic<uint64_t> loads{0};
    return loads;
}

using LayoutFiles = std::vector<std::pair<std::string, fs::path>>;

// The catalogues' reading, on a thread of its own when the load reads on
// several, so that the folder is listed and its files read meanwhile. Its
// refusal is the load's first all the same: Finish raises it before any
// other.
class ArtReading {
public:
    ArtReading(const std::function<void()>& read, bool together) {
        if (!read) {
            _done.store(true, std::memory_order_release);
            return;
        }
        if (together) {
            try {
                _thread = std::thread([this, &read] { Run(read); });
                return;
            } catch (...) {
                // No thread to be had: read here.
            }
        }
        Run(read);
    }
    ~ArtReading() {
        if (_thread.joinable()) _thread.join();
    }
    ArtReading(const ArtReading&) = delete;
    ArtReading& operator=(const ArtReading&) = delete;

    // Whether they are read (or refused) by now.
    bool Done() const { return _done.load(std::memory_order_acquire); }
    // Waits until the catalogues are read; false when they were refused.
    bool Wait() const {
        if (!_done.load(std::memory_order_acquire)) {
            std::unique_lock<std::mutex> lock(_mutex);
            _doneChanged.wait(lock, [this] { return _done.load(std::memory_order_acquire); });
        }
        return !_error;
    }
    // Waits, then raises the refusal.
    void Finish() {
        if (_thread.joinable()) _thread.join();
        if (_error) std::rethrow_exception(_error);
    }

private:
    void Run(const std::function<void()>& read) {
        try {
            read();
        } catch (...) {
            _error = std::current_exception();
        }
        {
            const std::lock_guard<std::mutex> lock(_mutex);
            _done.store(true, std::memory_order_release);
        }
        _doneChanged.notify_all();
    }

    std::atomic<bool> _done{false};
    mutable std::mutex _mutex;
    mutable std::condition_variable _doneChanged;
    std::exception_ptr _error;
    std::thread _thread;
};

// The files read and checked ahead on `readers` threads, the calling one
// among them; a file that failed (and any after a failure, which the load
// does not reach) is left empty, for the loading thread to read as a single
// reader would. The key checks ask the catalogues without a change to them
// (a missing key's warning is the single reader's to give). While the
// catalogues are being read, a file's keys are kept and checked once they
// are there: a file is taken only when all of them are known, and then it
// is what a check of each key as it came would have made.
std::vector<std::optional<LayoutDocument>> ReadAhead(const LayoutFiles& files, const LayoutSchema& schema,
                                                     const Platform::Render::SpriteCatalogue& sprites,
                                                     const Platform::Render::SoundCatalogue& clips,
                                                     const ArtReading& art, unsigned readers) {
    std::vector<std::optional<LayoutDocument>> read(files.size());
    std::atomic<size_t> next{0};
    std::atomic<size_t> stop{files.size()};
    const auto failed = [&stop](size_t i) {
        for (size_t s = stop.load(std::memory_order_relaxed); i < s && !stop.compare_exchange_weak(s, i, std::memory_order_relaxed);) {
        }
    };
    const auto spriteKnown = [&sprites](std::string_view key) {
        return sprites.IndexOf(key).value_or(Platform::Render::SpriteCatalogue::MissingTexture) !=
               Platform::Render::SpriteCatalogue::MissingTexture;
    };
    const auto clipKnown = [&clips](std::string_view key) { return clips.Find(key) != nullptr; };
    const auto work = [&] {
        // A file read before the catalogues were, with the keys it names.
        struct Waiting {
            size_t File;
            std::vector<std::string> Sprites, Clips;
        };
        std::vector<Waiting> waiting;
        LayoutReadContext context;
        context.SpriteKnown = [&](std::string_view key) {
            if (waiting.empty() || waiting.back().File != files.size()) return art.Wait() && spriteKnown(key);
            waiting.back().Sprites.emplace_back(key);
            return true;
        };
        context.ClipKnown = [&](std::string_view key) {
            if (waiting.empty() || waiting.back().File != files.size()) return art.Wait() && clipKnown(key);
            waiting.back().Clips.emplace_back(key);
            return true;
        };
        const auto checkWaiting = [&] {
            const bool known = art.Wait();
            for (const Waiting& w : waiting) {
                bool ok = known;
                for (const auto& key : w.Sprites) ok = ok && spriteKnown(key);
                for (const auto& key : w.Clips) ok = ok && clipKnown(key);
                if (!ok) {
                    read[w.File].reset();
                    failed(w.File);
                }
            }
            waiting.clear();
        };
        std::string bytes;
        for (size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < stop.load(std::memory_order_relaxed);) {
            // The file being read stands last, marked by an index past the files.
            const bool early = !art.Done();
            if (!early && !waiting.empty()) checkWaiting();
            try {
                if (early) waiting.push_back(Waiting{files.size(), {}, {}});
                ReadCapped(files[i].second, files[i].first, bytes);
                read[i] = ReadLayout(bytes, files[i].first, schema, context);
                if (early) waiting.back().File = i;
            } catch (...) {
                if (!waiting.empty() && waiting.back().File == files.size()) waiting.pop_back();
                failed(i);
            }
        }
        checkWaiting();
    };
    std::vector<std::thread> threads;
    try {
        for (unsigned k = 1; k < readers; ++k) threads.emplace_back(work);
    } catch (...) {
        // Fewer threads, or none: this one reads what is left.
    }
    work();
    for (std::thread& t : threads) t.join();
    if (!threads.empty()) ReadTogether().fetch_add(1, std::memory_order_relaxed);
    return read;
}

// The layout files below `folder` (the content folder `root`'s), in sorted
// order, each with its name.
LayoutFiles List(const fs::path& root, const fs::path& folder) {
    std::error_code ec;
    // A file's name is its path from the content folder, links resolved. The
    // folders the walk enters are no links (it follows none), so below the
    // layouts folder, resolved once, a file that is no link keeps its path.
    std::error_code folderEc;
    const fs::path relativeFolder = fs::relative(folder, root, folderEc);
    const bool within = !folderEc && !relativeFolder.empty() && relativeFolder != "." && *relativeFolder.begin() != "..";
    // The walk's paths are the folder's with "/" and the names below it.
    const std::string& folderText = folder.native();
    const std::string relativeText = relativeFolder.generic_string();
    LayoutFiles files;
    for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::none, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // A name with the extension ".json" (".json" alone has none).
        const std::string& text = it->path().native();
        const size_t leaf = text.rfind('/') + 1;
        if (!it->is_regular_file(ec) || text.size() - leaf <= 5 || !text.ends_with(".json")) continue;
        if (files.size() >= MaxLayoutFiles)
            FailLayout(std::string(LayoutLibrary::Folder), "", "more than " + std::to_string(MaxLayoutFiles) + " layout files");
        if (within && !it->is_symlink(ec)) {
            if (text.size() > folderText.size() && text.starts_with(folderText) && text[folderText.size()] == '/')
                files.emplace_back(relativeText + text.substr(folderText.size()), it->path());
            else
                files.emplace_back((relativeFolder / it->path().lexically_relative(folder)).generic_string(), it->path());
        } else {
            files.emplace_back(fs::relative(it->path(), root, ec).generic_string(), it->path());
        }
    }
    if (ec) FailLayout(std::string(LayoutLibrary::Folder), "", "cannot be listed: " + ec.message());
    std::sort(files.begin(), files.end());
    return files;
}

// A layout taking a name that the program registers in code would hide it,
// or be hidden by it, in silence: the game scene, the templates its builder
// and the battle views register (a piece type's shape under "Pieces/" for
// every piece of the data), and the window system's mask.
void RefuseCodeNames(const LayoutDocument& doc) {
    if (doc.Kind == LayoutDocumentKind::Scene) {
        if (doc.Path == Varnik::Views::GameSceneBuilder::SceneName)
            FailLayout(doc.File, "/scene", "scene \"" + doc.Path + "\" is the program's own");
        return;
    }
    const std::string& pieces = Varnik::Helpers::ResPathHelper::Path_Pieces;
    if (doc.Path.starts_with(pieces))
        FailLayout(doc.File, "/path",
                   "template path \"" + doc.Path + "\" is in \"" + pieces + "\", the program's own");
    bool own = doc.Path == Varnik::Views::WindowMaskPath || doc.Path == Varnik::Views::BattleViewsScene::EnergyPictureTemplate;
    for (std::string_view effect : Varnik::Views::GameSceneBuilder::EffectTypeTemplates) own = own || doc.Path == effect;
    if (own) FailLayout(doc.File, "/path", "template path \"" + doc.Path + "\" is the program's own");
}

// Counts what each document builds with the templates' trees in, against
// the bounds of one file, and checks the references that lead into template
// objects. Nothing is copied: a template's document serves every object
// standing for it, and the walks follow template objects into it.
class TemplateCounter {
public:
    TemplateCounter(std::vector<LayoutDocument>& documents, const std::map<std::string, size_t, std::less<>>& templates)
        : _documents(documents), _templates(templates), _made(documents.size()) {}

    void CountAll() {
        for (size_t i = 0; i < _documents.size(); ++i) Count(i);
    }

private:
    enum class State : uint8_t { Open, Running, Done };
    struct Made {
        State Is = State::Open;
        int32_t Objects = 0;
        int32_t Depth = 0;
        // The document whose root stands at the root of what this one builds
        // (its own, unless its root is a template object), and whether that
        // root has a rect there.
        size_t Root = 0;
        bool RootHasRect = false;
    };
    // What a reference meets on an object: the components and children of
    // the tree it stands for, and whether it has a rect.
    struct Target {
        const LayoutNode* Node = nullptr;
        bool HasRect = false;
    };
    struct TemplateObject {
        const LayoutNode* Node;
        int32_t Depth;
    };

    void Count(size_t index) {
        if (_made[index].Is == State::Done) return;
        LayoutDocument& doc = _documents[index];
        _made[index].Is = State::Running;
        int32_t objects = doc.ObjectCount;
        int32_t depth = 0;
        for (const auto& [node, at] : TemplateObjects(doc.Root, depth)) {
            // Made when a refusal names it.
            const auto pointer = [node = node] { return node->Pointer + "/template"; };
            auto it = _templates.find(node->Template);
            if (it == _templates.end()) FailLayout(doc.File, pointer(), "no template \"" + node->Template + "\"");
            if (_made[it->second].Is == State::Running)
                FailLayout(doc.File, pointer(), "template \"" + node->Template + "\" includes itself");
            Count(it->second);
            const Made& source = _made[it->second];
            // The template's root takes the object's place.
            objects += source.Objects - 1;
            if (objects > MaxLayoutObjects)
                FailLayout(doc.File, pointer(), "more than " + std::to_string(MaxLayoutObjects) + " objects with its templates");
            depth = std::max(depth, at - 1 + source.Depth);
            if (depth > MaxLayoutDepth)
                FailLayout(doc.File, pointer(),
                           "objects nested deeper than " + std::to_string(MaxLayoutDepth) + " with its templates");
        }
        Made& made = _made[index];
        made.Objects = objects;
        made.Depth = depth;
        made.Root = index;
        made.RootHasRect = doc.Root.Rect.has_value();
        if (!doc.Root.Template.empty()) {
            const Made& source = _made[_templates.find(doc.Root.Template)->second];
            made.Root = source.Root;
            made.RootHasRect = doc.Root.Rect || doc.Root.Transform ? doc.Root.Rect.has_value() : source.RootHasRect;
        }
        made.Is = State::Done;
        doc.ObjectCount = objects;
        for (const auto& ref : doc.DeferredRefs) {
            const Target target = Find(doc.Root, ref.Path);
            CheckLayoutRef(target.Node, target.HasRect, ref, doc.File);
        }
    }

    // The template objects of a tree in file order, with their depths; the
    // deepest object's depth goes to `depth`. Without recursion, so that
    // templates within templates cost the stack one frame each.
    static std::vector<TemplateObject> TemplateObjects(const LayoutNode& root, int32_t& depth) {
        std::vector<TemplateObject> found;
        std::vector<TemplateObject> open{{&root, 1}};
        while (!open.empty()) {
            const TemplateObject at = open.back();
            open.pop_back();
            depth = std::max(depth, at.Depth);
            if (!at.Node->Template.empty()) found.push_back(at);
            for (auto child = at.Node->Children.rbegin(); child != at.Node->Children.rend(); ++child)
                open.push_back({&*child, at.Depth + 1});
        }
        return found;
    }

    Target Of(const LayoutNode& node) const {
        if (node.Template.empty()) return {&node, node.Rect.has_value()};
        const Made& source = _made[_templates.find(node.Template)->second];
        return {&_documents[source.Root].Root, node.Rect || node.Transform ? node.Rect.has_value() : source.RootHasRect};
    }

    Target Find(const LayoutNode& root, std::string_view path) {
        Target at = Of(root);
        std::string_view step;
        while (!path.empty()) {
            if (!NextLayoutPathStep(path, step)) return {};
            const LayoutNode* child = _children.Child(*at.Node, step);
            if (!child) return {};
            at = Of(*child);
        }
        return at;
    }

    std::vector<LayoutDocument>& _documents;
    const std::map<std::string, size_t, std::less<>>& _templates;
    std::vector<Made> _made;
    LayoutChildIndex _children;
};

}  // namespace

LayoutLibrary::~LayoutLibrary() = default;

void LayoutLibrary::SetReaders(unsigned readers) noexcept { ReadersSet().store(readers, std::memory_order_relaxed); }
unsigned LayoutLibrary::Readers() noexcept { return ReadersSet().load(std::memory_order_relaxed); }
uint64_t LayoutLibrary::LoadsReadTogether() noexcept { return ReadTogether().load(std::memory_order_relaxed); }

std::shared_ptr<LayoutLibrary> LayoutLibrary::Load(const std::string& contentRoot, const LayoutKinds& kinds) {
    std::shared_ptr<LayoutLibrary> lib(new LayoutLibrary());
    lib->_kinds = &kinds;
    lib->_ownSprites = std::make_unique<Platform::Render::SpriteCatalogue>();
    lib->_sprites = lib->_ownSprites.get();
    lib->_ownSounds = std::make_unique<Platform::Render::SoundCatalogue>();
    lib->_sounds = lib->_ownSounds.get();
    Platform::Render::SpriteCatalogue& sprites = *lib->_sprites;
    Platform::Render::SoundCatalogue& sounds = *lib->_sounds;
    return Read(std::move(lib), contentRoot, [&contentRoot, &sprites, &sounds] {
        std::error_code ec;
        const fs::path root(contentRoot);
        const fs::path manifest = root / "art" / "sprites.json";
        if (fs::is_regular_file(manifest, ec)) sprites.LoadManifestFile(manifest.string(), contentRoot);
        const fs::path clips = root / "art" / "sounds.json";
        if (fs::is_regular_file(clips, ec)) sounds.LoadManifestFile(clips.string(), contentRoot);
    });
}

std::shared_ptr<LayoutLibrary> LayoutLibrary::Load(const std::string& contentRoot, const LayoutKinds& kinds,
                                                   Platform::Render::SpriteCatalogue& sprites,
                                                   Platform::Render::SoundCatalogue& sounds) {
    std::shared_ptr<LayoutLibrary> lib(new LayoutLibrary());
    lib->_kinds = &kinds;
    lib->_sprites = &sprites;
    lib->_sounds = &sounds;
    return Read(std::move(lib), contentRoot, {});
}

std::shared_ptr<LayoutLibrary> LayoutLibrary::Read(std::shared_ptr<LayoutLibrary> lib, const std::string& contentRoot,
                                                   const std::function<void()>& readArt) {
    const LayoutKinds& kinds = *lib->_kinds;
    const unsigned readersSet = ReadersSet().load(std::memory_order_relaxed);
    ArtReading art(readArt, readersSet != 1 && Tessil::ProcessorsOffered() > 1);
    std::error_code ec;
    const fs::path root(contentRoot);
    const fs::path folder = root / Folder;
    if (!fs::is_directory(folder, ec)) {
        art.Finish();
        return lib;
    }
    LayoutFiles files;
    try {
        files = List(root, folder);
    } catch (...) {
        // The catalogues' refusal comes first, as when they are read first.
        art.Finish();
        throw;
    }

    const LayoutSchema& schema = kinds.Schema();
    unsigned readers = readersSet;
    if (readers == 0)
        readers = static_cast<unsigned>(std::min<size_t>(Tessil::ProcessorsOffered(), (files.size() + ReaderFiles - 1) / ReaderFiles));
    readers = static_cast<unsigned>(std::min<size_t>({readers, MaxReaders, files.size()}));
    std::vector<std::optional<LayoutDocument>> ahead;
    if (readers > 1) ahead = ReadAhead(files, schema, *lib->_sprites, *lib->_sounds, art, readers);
    art.Finish();

    // The sprite check sees the library's own catalogue: what the layouts
    // name must be drawable by the window, which reads the same manifest.
    LayoutReadContext context;
    Platform::Render::SpriteCatalogue* sprites = lib->_sprites;
    // A key's texture is what MakeSprite would make a sprite of, found
    // without making one.
    context.SpriteKnown = [sprites](std::string_view key) {
        return sprites->TextureOf(key) != Platform::Render::SpriteCatalogue::MissingTexture;
    };
    Platform::Render::SoundCatalogue* clips = lib->_sounds;
    context.ClipKnown = [clips](std::string_view key) { return clips->Find(key) != nullptr; };

    std::vector<LayoutDocument> documents;
    documents.reserve(files.size());
    std::map<std::string, size_t, std::less<>> templates, scenes;
    std::string bytes;
    for (size_t i = 0; i < files.size(); ++i) {
        const auto& [name, path] = files[i];
        LayoutDocument doc;
        if (i < ahead.size() && ahead[i]) {
            doc = std::move(*ahead[i]);
        } else {
            ReadCapped(path, name, bytes);
            doc = ReadLayout(bytes, name, schema, context);
        }
        auto& index = doc.Kind == LayoutDocumentKind::Template ? templates : scenes;
        const char* field = doc.Kind == LayoutDocumentKind::Template ? "/path" : "/scene";
        if (auto other = index.find(doc.Path); other != index.end())
            FailLayout(name, field,
                       std::string(doc.Kind == LayoutDocumentKind::Template ? "template path" : "scene") + " \"" +
                           doc.Path + "\" is also given by " + documents[other->second].File);
        RefuseCodeNames(doc);
        index.emplace(doc.Path, documents.size());
        documents.push_back(std::move(doc));
    }
    TemplateCounter(documents, templates).CountAll();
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
    auto builder = Builder(document, engine);
    builder->Step(LayoutBuilder::Whole);
    return builder->Take();
}

std::unique_ptr<LayoutBuilder> LayoutLibrary::Builder(const LayoutDocument& document, Platform::Engine& engine) const {
    // Copies of the template ask for sprites later: they keep the library.
    auto self = shared_from_this();
    LayoutBuild build(
        engine, [self, &engine](std::string_view key) { return self->MakeSprite(engine, key); },
        [self](std::string_view key) { return self->_sounds->MakeClip(key); });
    return std::make_unique<LayoutBuilder>(
        *_kinds, document.Root, std::move(build), nullptr, true, [self](std::string_view path) -> const LayoutNode* {
            const LayoutDocument* doc = self->FindTemplate(path);
            return doc ? &doc->Root : nullptr;
        });
}

LayoutNode LayoutLibrary::Expanded(const LayoutDocument& document) const {
    LayoutNode root = document.Root;
    ExpandInto(root, "");
    return root;
}

// Puts the trees of the templates that objects name in their place, templates
// within templates first. References inside a template's tree name objects
// from its root: they gain the path of the object it now stands for.
void LayoutLibrary::ExpandInto(LayoutNode& node, const std::string& path) const {
    if (node.Template.empty()) {
        for (auto& child : node.Children) ExpandInto(child, path.empty() ? child.Name : path + "/" + child.Name);
        return;
    }
    // A template whose root stands for a template in turn: the innermost
    // root's tree, named and placed by the outermost object that says so.
    const LayoutNode* source = &node;
    const LayoutNode* placed = node.Rect || node.Transform ? &node : nullptr;
    const LayoutNode* activated = node.ActiveGiven ? &node : nullptr;
    while (!source->Template.empty()) {
        const LayoutDocument* doc = FindTemplate(source->Template);
        if (!doc) return;  // the load refused it
        source = &doc->Root;
        if (!placed && (source->Rect || source->Transform)) placed = source;
        if (!activated && source->ActiveGiven) activated = source;
    }
    LayoutNode copy = *source;
    copy.Name = node.Name;
    copy.Pointer = node.Pointer;
    if (activated) copy.Active = activated->Active;
    if (placed) {
        copy.Rect = placed->Rect;
        copy.Transform = placed->Transform;
    }
    for (auto& child : copy.Children) ExpandInto(child, child.Name);
    if (!path.empty()) Reroot(copy, path);
    node = std::move(copy);
}

void LayoutLibrary::Reroot(LayoutNode& node, const std::string& prefix) const {
    const LayoutSchema& schema = _kinds->Schema();
    for (auto& component : node.Components) {
        const LayoutKindSchema* kind = schema.FindKind(component.Kind);
        if (!kind) continue;
        for (auto& field : component.Fields) {
            const LayoutFieldSchema* fieldSchema = kind->FindField(field.Name);
            if (!fieldSchema) continue;
            if (fieldSchema->Type == LayoutFieldType::Ref) field.Value = Joined(prefix, field.Value.get<std::string>());
            else if (fieldSchema->Type == LayoutFieldType::Refs)
                for (auto& v : field.Value) v = Joined(prefix, v.get<std::string>());
        }
    }
    for (auto& child : node.Children) Reroot(child, prefix);
}

std::vector<std::string> LayoutLibrary::OpeningSprites(const LayoutDocument& document) const {
    std::vector<std::string> keys;
    CollectSprites(document.Root, keys);
    std::vector<std::string> once;
    std::set<std::string_view> seen;
    for (const auto& k : keys)
        if (seen.insert(k).second) once.push_back(k);
    return once;
}

// Walks the tree as Expanded would make it, without copying it: an object
// standing for a template is that template's tree, shown when the outermost
// object that says so says it is active.
void LayoutLibrary::CollectSprites(const LayoutNode& node, std::vector<std::string>& keys) const {
    const LayoutNode* source = &node;
    const LayoutNode* activated = node.ActiveGiven ? &node : nullptr;
    while (!source->Template.empty()) {
        const LayoutDocument* doc = FindTemplate(source->Template);
        if (!doc) return;
        source = &doc->Root;
        if (!activated && source->ActiveGiven) activated = source;
    }
    if (!(activated ? activated->Active : source->Active)) return;
    const LayoutSchema& schema = _kinds->Schema();
    for (const auto& component : source->Components) {
        const LayoutKindSchema* kind = schema.FindKind(component.Kind);
        if (!kind) continue;
        for (const auto& field : component.Fields) {
            const LayoutFieldSchema* fieldSchema = kind->FindField(field.Name);
            if (!fieldSchema) continue;
            // A list of sprites is a component's choice among them, made later.
            if (fieldSchema->Type == LayoutFieldType::SpriteKey && field.Value.is_string())
                keys.push_back(field.Value.get<std::string>());
        }
    }
    for (const auto& child : source->Children) CollectSprites(child, keys);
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
            // Built detached once, so that every field is set before anything
            // wakes; each load gets a copy, made ahead when the scene is readied.
            // Readied ahead, the tree is built and then copied in pieces, a
            // piece a step, so that no frame pays for a whole large scene.
            // The tree is held here alone and nothing changes it once built
            // (no hook reaches a detached tree), so a copy spread over frames
            // copies what one copy in one go would.
            struct Made {
                std::shared_ptr<Platform::SceneObject> Scene;
                std::unique_ptr<LayoutBuilder> Building;  // while Scene is not built yet
                Platform::TreeCopy Copying;               // while Ahead is not made yet
                Platform::DetachedCopy Ahead;
            };
            auto made = std::make_shared<Made>();
            engine.Scenes().Register(doc.Path, [self, i, made](Platform::Engine& e) {
                if (made->Ahead) {
                    e.Place(std::move(made->Ahead));
                    return;
                }
                // Loaded before its readying was done: what is left is done
                // now, and the scene is what it would have been without it.
                if (!made->Scene) {
                    auto building = std::move(made->Building);
                    if (!building) building = self->Builder(self->_documents[i], e);
                    building->Step(LayoutBuilder::Whole);
                    made->Scene = building->Take();
                }
                if (made->Copying) {
                    Platform::TreeCopy copying = std::move(made->Copying);
                    copying.Step(Platform::TreeCopy::Whole);
                    e.Place(copying.Take());
                    return;
                }
                e.Instantiate(*made->Scene);
            });
            Platform::ScenePreparation ready;
            ready.Step = [self, i, made](Platform::Engine& e) {
                if (!made->Scene) {
                    if (!made->Building) made->Building = self->Builder(self->_documents[i], e);
                    bool more = false;
                    try {
                        more = made->Building->Step(ScenePiece);
                    } catch (...) {
                        made->Building.reset();  // of no further use: the load builds afresh
                        throw;
                    }
                    if (!more) {
                        made->Scene = made->Building->Take();
                        made->Building.reset();
                    }
                    return true;
                }
                if (made->Ahead) return false;
                if (!made->Copying) made->Copying = e.CopyInPieces(*made->Scene);
                bool more = false;
                try {
                    more = made->Copying.Step(self->_copyPiece);
                } catch (...) {
                    made->Copying = Platform::TreeCopy();
                    throw;
                }
                if (more) return true;
                made->Ahead = made->Copying.Take();
                return false;
            };
            // The scene's tree stays once built: it is made once whatever
            // happens. What was under way goes, having reached no scene.
            ready.Drop = [made] {
                made->Building.reset();
                made->Copying = Platform::TreeCopy();
                made->Ahead = Platform::DetachedCopy();
            };
            ready.Sprites = [self, i] { return self->OpeningSprites(self->_documents[i]); };
            engine.Scenes().SetPreparation(doc.Path, std::move(ready));
        }
    }
    // Every window puts the window system's mask behind it when it starts, in
    // whichever scene its layout is loaded.
    if (!_documents.empty()) Varnik::Views::RegisterWindowTemplates(engine);
}

}  // namespace VarnikScripts::GuiComponent
