// A folder's layouts read on several threads: the same library as one
// reader makes, and, when files are refused, the refusal a single reader
// meets first, with the catalogues' warnings it leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GuiTables.h"
#include "framework/core/base/Exceptions.h"
#include "gui/shell/LayoutLibrary.h"
#include "gui/shell/tests/LayoutTestSupport.h"
#include "platform/render/Catalogues.h"

namespace {

using namespace VarnikScripts::GuiComponent;
using VarnikShellTest::ErrorOf;
using VarnikShellTest::LayoutFolder;

// The readers a load uses, while one lives.
class ReadersSet {
public:
    explicit ReadersSet(unsigned readers) : _before(LayoutLibrary::Readers()) { LayoutLibrary::SetReaders(readers); }
    ~ReadersSet() { LayoutLibrary::SetReaders(_before); }
    ReadersSet(const ReadersSet&) = delete;
    ReadersSet& operator=(const ReadersSet&) = delete;

private:
    unsigned _before;
};

void Dump(const LayoutNode& n, std::string& out) {
    out += "{" + n.Name + "|" + n.Template + "|" + n.Pointer + "|" + std::to_string(n.Active) + std::to_string(n.ActiveGiven) +
           "|" + std::to_string(n.Layer) + "|" + n.Tag;
    if (n.Rect)
        for (const auto* a : {&n.Rect->AnchorMin, &n.Rect->AnchorMax, &n.Rect->Pivot, &n.Rect->AnchoredPosition, &n.Rect->SizeDelta})
            out += "|" + std::to_string((*a)[0]) + "," + std::to_string((*a)[1]);
    if (n.Transform)
        for (const auto* a : {&n.Transform->Position, &n.Transform->Scale, &n.Transform->Rotation})
            out += "|" + std::to_string((*a)[0]) + "," + std::to_string((*a)[1]) + "," + std::to_string((*a)[2]);
    for (const auto& c : n.Components) {
        out += "[" + c.Kind + "|" + c.Pointer;
        for (const auto& f : c.Fields) out += "|" + f.Name + "=" + f.Value.dump();
        out += "]";
    }
    for (const auto& child : n.Children) Dump(child, out);
    out += "}";
}

// Everything a library holds of its documents, in order.
std::string Dump(const LayoutLibrary& lib) {
    std::string out;
    for (const auto& doc : lib.Documents()) {
        out += doc.File + "|" + std::to_string(static_cast<int>(doc.Kind)) + "|" + doc.Path + "|" + std::to_string(doc.ObjectCount);
        for (const auto& ref : doc.DeferredRefs) {
            out += "<" + ref.Pointer + "|" + ref.Path;
            for (const auto& kind : ref.RefKinds) out += "|" + kind;
            out += ">";
        }
        Dump(doc.Root, out);
        out += "\n";
    }
    return out;
}

TEST(LayoutReaders, TheSampleContentReadOnThreadsIsTheLibraryOfOneReader) {
    const std::string content = std::string(VARNIK_SOURCE_DIR) + "/content/sample";
    std::string alone;
    {
        const ReadersSet one(1);
        alone = Dump(*LayoutLibrary::Load(content, Varnik::App::ClientLayoutKinds()));
    }
    ASSERT_GT(alone.size(), 0u);
    for (unsigned readers : {2u, LayoutLibrary::MaxReaders, 0u}) {
        const ReadersSet set(readers);
        const uint64_t before = LayoutLibrary::LoadsReadTogether();
        auto lib = LayoutLibrary::Load(content, Varnik::App::ClientLayoutKinds());
        if (readers != 0) {
            EXPECT_EQ(LayoutLibrary::LoadsReadTogether(), before + 1) << readers << " readers";
        }
        EXPECT_EQ(Dump(*lib), alone) << readers << " readers";
        for (const auto& doc : lib->Documents())
            EXPECT_EQ(doc.Kind == LayoutDocumentKind::Template ? lib->FindTemplate(doc.Path) : lib->FindScene(doc.Path), &doc);
    }
}

std::string Template(const std::string& path, const std::string& root) {
    return R"({"path": ")" + path + R"(", "root": )" + root + "}";
}

// Files 00 to 59, good ones but for those a case puts in their place.
struct RefusedFolder {
    const char* Name;
    std::vector<std::pair<int, std::string>> Bad;
    std::string Error;
};

std::string FileName(int i) { return std::string("gui/f") + (i < 10 ? "0" : "") + std::to_string(i) + ".json"; }

class LayoutReadersRefused : public ::testing::TestWithParam<RefusedFolder> {};

// Every bad file past the first is one that a reader on another thread may
// meet first; its refusal, or its missing sprite, must not be the one told.
TEST_P(LayoutReadersRefused, TheFirstRefusalInFileOrderIsTold) {
    LayoutFolder folder;
    for (int i = 0; i < 60; ++i)
        folder.Write(FileName(i), Template("T" + std::to_string(i),
                                           R"({"name": "A", "components": [{"kind": "Image", "sprite": "UI/White"}]})"));
    for (const auto& [i, text] : GetParam().Bad) folder.Write(FileName(i), text);
    // Over the window's catalogues, read before the load.
    const auto load = [&](unsigned readers, std::vector<std::string>& missing) {
        const ReadersSet set(readers);
        Platform::Render::SpriteCatalogue sprites;
        sprites.LoadManifestFile(folder.Root() + "/art/sprites.json", folder.Root());
        Platform::Render::SoundCatalogue sounds;
        const std::string error = ErrorOf<Tessil::DataException>(
            [&] { LayoutLibrary::Load(folder.Root(), LayoutKinds::Global(), sprites, sounds); });
        missing = sprites.MissingKeys();
        return error;
    };
    std::vector<std::string> missingAlone;
    const std::string alone = load(1, missingAlone);
    EXPECT_EQ(alone, GetParam().Error);
    for (unsigned readers : {2u, LayoutLibrary::MaxReaders}) {
        std::vector<std::string> missing;
        const uint64_t before = LayoutLibrary::LoadsReadTogether();
        EXPECT_EQ(load(readers, missing), alone) << readers << " readers";
        EXPECT_EQ(LayoutLibrary::LoadsReadTogether(), before + 1) << readers << " readers";
        EXPECT_EQ(missing, missingAlone) << readers << " readers";
    }
    // Read by the load, beside the files: a manifest of many entries takes
    // long enough that the readers meet the keys before it is read.
    std::string manifest = R"({"sprites": {"UI/White": {"size": [8, 8], "color": "#FFFFFF"})";
    for (int i = 0; i < 8000; ++i) manifest += R"(, "Pad/)" + std::to_string(i) + R"(": {"size": [8, 8]})";
    folder.Write("art/sprites.json", manifest + "}}");
    for (unsigned readers : {1u, 2u, LayoutLibrary::MaxReaders}) {
        const ReadersSet set(readers);
        EXPECT_EQ(ErrorOf<Tessil::DataException>([&] { LayoutLibrary::Load(folder.Root()); }), alone)
            << readers << " readers, the load's own catalogues";
    }
}

std::vector<RefusedFolder> RefusedFolders() {
    const std::string sprite = R"({"name": "A", "components": [{"kind": "Image", "sprite": "UI/Nothing)";
    return {
        {"MalformedBeforeAnUnknownSprite",
         {{7, R"({"path": "X", "root": {"name": )"}, {31, Template("S", sprite + R"(31"}]})")}},
         "gui/f07.json: not valid JSON (at byte 32)"},
        {"UnknownSpriteBeforeMalformed",
         {{12, Template("S", sprite + R"(12"}]})")}, {13, R"({"path": )"}, {50, Template("S2", sprite + R"(50"}]})")}},
         R"(gui/f12.json: /root/components/0/sprite: unknown sprite key "UI/Nothing12")"},
        // Refused when it is taken in, after files read well on other threads.
        {"APathGivenTwiceBeforeAnUnknownSprite",
         {{40, Template("T3", R"({"name": "A"})")}, {55, Template("S", sprite + R"(55"}]})")}},
         R"(gui/f40.json: /path: template path "T3" is also given by gui/f03.json)"},
        {"ATemplateNamedNowhere",
         {{20, Template("U", R"({"name": "A", "children": [{"name": "C", "template": "Nowhere"}]})")},
          {59, R"([])"}},
         R"(gui/f59.json: a layout is a JSON object)"},
        {"TheLastFileAlone", {{59, Template("S", sprite + R"(59"}]})")}},
         R"(gui/f59.json: /root/components/0/sprite: unknown sprite key "UI/Nothing59")"},
    };
}

// A load that reads the art itself reads it beside the layouts: a manifest's
// refusal is still the one told, before any layout's.
TEST(LayoutReaders, TheArtsRefusalComesBeforeTheLayouts) {
    for (const char* manifest : {"art/sprites.json", "art/sounds.json"}) {
        LayoutFolder folder;
        for (int i = 0; i < 60; ++i) folder.Write(FileName(i), Template("T" + std::to_string(i), R"({"name": "A"})"));
        folder.Write(FileName(3), R"({"path": )");
        folder.Write(manifest, R"({"sprites": )");
        std::string alone;
        {
            const ReadersSet one(1);
            alone = ErrorOf<Tessil::DataException>([&] { LayoutLibrary::Load(folder.Root()); });
        }
        EXPECT_NE(alone.find(manifest), std::string::npos) << alone;
        for (unsigned readers : {0u, LayoutLibrary::MaxReaders}) {
            const ReadersSet set(readers);
            EXPECT_EQ(ErrorOf<Tessil::DataException>([&] { LayoutLibrary::Load(folder.Root()); }), alone)
                << manifest << ", " << readers << " readers";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, LayoutReadersRefused, ::testing::ValuesIn(RefusedFolders()),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
