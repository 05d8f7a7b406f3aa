#pragma once
// The GUI's layouts of a content folder: every *.json under <content>/gui/
// (recursively, in sorted order) read and checked as a whole, then each
// template registered in the engine's template library under its resource
// path and each scene with the engine's scenes under its name.
//
// Loading is all or nothing: one bad file (see LayoutReader.h), two files
// naming the same template path or the same scene, or a file taking a path or
// scene that the program registers itself (the game scene, its piece and
// effect templates, the window mask) refuses the whole folder with a
// Tessil::DataException naming the file and the JSON path. Sprite keys must be
// entries of <content>/art/sprites.json, sound clip keys entries of
// <content>/art/sounds.json.
//
// An object standing for a template shares that template's document: what a
// template or scene builds, with the templates' trees in, is made when the
// engine builds it. The bounds of one file hold for what it builds too: at
// most MaxLayoutObjects objects, nested at most MaxLayoutDepth deep.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/shell/LayoutKinds.h"
#include "gui/shell/LayoutReader.h"
#include "platform/engine/Engine.h"

namespace Platform::Render {
class SpriteCatalogue;
class SoundCatalogue;
}

namespace VarnikScripts::GuiComponent {

class LayoutLibrary : public std::enable_shared_from_this<LayoutLibrary> {
public:
    // The layouts folder of a content folder.
    static constexpr const char* Folder = "gui";

    // Reads and checks every layout of `contentRoot` against `kinds`, which
    // must outlive the library and every engine it is registered with. A
    // content folder without gui/ has no layouts.
    static std::shared_ptr<LayoutLibrary> Load(const std::string& contentRoot,
                                               const LayoutKinds& kinds = LayoutKinds::Global());
    // The same over catalogues already read from the content's manifests
    // (a window's own), which must outlive the library: the art is read once.
    static std::shared_ptr<LayoutLibrary> Load(const std::string& contentRoot, const LayoutKinds& kinds,
                                               Platform::Render::SpriteCatalogue& sprites,
                                               Platform::Render::SoundCatalogue& sounds);

    // In file order.
    const std::vector<LayoutDocument>& Documents() const noexcept { return _documents; }
    const LayoutDocument* FindTemplate(std::string_view path) const;
    const LayoutDocument* FindScene(std::string_view name) const;

    // Registers every template and scene with `engine`. A path or scene the
    // engine already has is refused (InvalidOperationException naming the
    // file), and then nothing is registered. Templates are built on first use;
    // a scene is built once and copied into each load of it. A scene readied
    // ahead (SceneManager::Prepare, or the earlier frames of its load) is
    // built and copied then, in pieces of a step each, and its load places
    // the copy (or finishes what was under way, and places that). The
    // window system's mask template comes with them, as every window needs it.
    void Register(Platform::Engine& engine) const;
    // What one step of a readying's copy makes (TreeCopy::Step); the whole
    // tree unless set. The main UI's copy takes about 0.6 ms on the desktop:
    // made in pieces among the frames' own allocations, its thousands of
    // small ones left the heap holding about a megabyte more at the main UI.
    void SetCopyPiece(size_t units) noexcept { _copyPiece = units; }

    // The sprite keys of what a document shows when it opens: those of the
    // objects active all the way up, templates' trees followed; each key once,
    // in the order met.
    std::vector<std::string> OpeningSprites(const LayoutDocument& document) const;

    // A template's object tree, detached, made now (what its builder makes).
    std::shared_ptr<Platform::SceneObject> Build(const LayoutDocument& document, Platform::Engine& engine) const;
    // The same tree made in pieces (Build runs one to its end): a document's
    // tree with the templates' trees put in as they are met, as Expanded
    // puts them. It keeps the library.
    std::unique_ptr<LayoutBuilder> Builder(const LayoutDocument& document, Platform::Engine& engine) const;

    // A document's tree with the trees of the templates its objects name in
    // their place, references inside each copy leading from the document's
    // root: the tree Build makes objects of (putting the templates in as it
    // meets them, without this copy).
    LayoutNode Expanded(const LayoutDocument& document) const;

    ~LayoutLibrary();

    // How many threads read a folder's files, the loading one among them:
    // 0 (the default) as many as the processor offers the loading thread, up
    // to MaxReaders and one for every ReaderFiles files; 1 the loading thread
    // alone; more, that many (up to MaxReaders and the files). However many,
    // a load gives the same library or the same refusal: each file read on
    // another thread is taken in file order, and one that failed there is
    // read again on the loading thread, as a single reader meets it.
    static constexpr unsigned MaxReaders = 4;
    static constexpr size_t ReaderFiles = 16;
    static void SetReaders(unsigned readers) noexcept;
    static unsigned Readers() noexcept;
    // Loads whose files were read on more than one thread.
    static uint64_t LoadsReadTogether() noexcept;

private:
    LayoutLibrary() = default;
    std::shared_ptr<Platform::Sprite> MakeSprite(Platform::Engine& engine, std::string_view key) const;
    void ExpandInto(LayoutNode& node, const std::string& path) const;
    void Reroot(LayoutNode& node, const std::string& prefix) const;
    void CollectSprites(const LayoutNode& node, std::vector<std::string>& keys) const;

    const LayoutKinds* _kinds = nullptr;
    size_t _copyPiece = Platform::TreeCopy::Whole;
    // `readArt` (when given) reads the catalogues, perhaps on a thread of
    // its own while the folder is listed; its refusal is the load's first.
    static std::shared_ptr<LayoutLibrary> Read(std::shared_ptr<LayoutLibrary> lib, const std::string& contentRoot,
                                               const std::function<void()>& readArt);

    std::unique_ptr<Platform::Render::SpriteCatalogue> _ownSprites;
    std::unique_ptr<Platform::Render::SoundCatalogue> _ownSounds;
    Platform::Render::SpriteCatalogue* _sprites = nullptr;
    Platform::Render::SoundCatalogue* _sounds = nullptr;
    std::vector<LayoutDocument> _documents;
    std::map<std::string, size_t, std::less<>> _templates, _scenes;
};

}  // namespace VarnikScripts::GuiComponent
