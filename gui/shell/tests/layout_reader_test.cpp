// Layouts that are refused, each naming its file and the JSON path of the
// fault, and the bounds at their edges; a refused folder registers nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "gui/shell/LayoutLibrary.h"
#include "gui/shell/tests/LayoutTestSupport.h"
#include "platform/engine/Engine.h"

namespace {

using namespace VarnikScripts::GuiComponent;
using VarnikShellTest::ErrorOf;
using VarnikShellTest::LayoutFolder;

// Both parts are pasted in as they are, without escaping. The path must therefore need no escapes,
// and the root must be a complete JSON object, or deliberately broken text when that is the case
// being made.
std::string Template(const std::string& path, const std::string& root) {
    return R"({"path": ")" + path + R"(", "root": )" + root + "}";
}

// A chain of `depth` objects, each the only child of the one before.
std::string Chain(int depth) {
    // Built from the inside out: the innermost object comes first and each turn wraps it in a
    // parent. The root counts, so Chain(1) is a single object and Chain(33) is wrapped 32 times.
    std::string json = R"({"name": "N"})";
    for (int i = 1; i < depth; ++i) json = R"({"name": "N", "children": [)" + json + "]}";
    return json;
}

// A root with `children` children.
std::string Flat(int children) {
    // The root is not part of the number, so Flat(4095) makes 4096 objects and Flat(4096) makes
    // 4097.
    std::string json = R"({"name": "Root", "children": [)";
    for (int i = 0; i < children; ++i) json += std::string(i ? "," : "") + R"({"name": "C"})";
    return json + "]}";
}

// `count` children of distinct names, as a list's elements.
std::string Siblings(int count) {
    // Returns the elements without brackets, so that a caller can put more children behind them in
    // the same list. Siblings(2) gives the objects S0 and S1 with a comma between and none at the
    // end.
    std::string json;
    for (int i = 0; i < count; ++i) json += std::string(i ? "," : "") + R"({"name": "S)" + std::to_string(i) + R"("})";
    return json;
}

// Gives the JSON pointer of the innermost object of a Chain of the same depth. Depth 1 is /root
// itself, and depth 33 has /children/0 added 32 times.
std::string PointerOfDepth(int depth) {
    std::string p = "/root";
    for (int i = 1; i < depth; ++i) p += "/children/0";
    return p;
}

// The misspelt kind sits in the second child, behind a correct one, so the expected pointer has to
// carry the index 1 and not simply the first position.
const char* const OkDialog = R"({"path": "OkDialog", "root": {"name": "OkDialog", "children": [
    {"name": "Title", "components": [{"kind": "Text", "text": "好"}]},
    {"name": "Ok", "components": [{"kind": "Buton"}]}]}})";

// One refused folder. The name becomes part of the test's name, the files are written next to a
// good layout, and the error is what loading must report.
struct BadCase {
    const char* Name;
    std::map<std::string, std::string> Files;  // relative to the content folder
    std::string Error;                         // the whole message, or its start when it ends in "…"
};

// Each entry is meant to hold one fault, since loading reports a single message and the test
// compares it whole. Where two files clash, the error names the later path: gui/sub/b.json is
// blamed for a template path that gui/a.json gave first. Entries may use the template Good without
// supplying it, because the test body writes it for each of them.
std::vector<BadCase> BadCases() {
    // Left open after the kind, so a case appends its field and then closes the component, the
    // list and the object with }]}.
    const std::string image = R"({"name": "A", "components": [{"kind": "Image", )";
    // Several values sit one step past a bound. -2147483649 is one below the smallest 32-bit
    // integer, and 1e39 is above the largest float, about 3.4e38. Flat(4096) fails at index 4095,
    // because the root and children 0 to 4094 already make 4096. A text of 1 << 20 letters fills 1
    // MiB by itself, so the JSON around it goes over. Flat(4095) copied under U gives 1 + 4096
    // objects. In pointers "/" is written ~1 and "~" is written ~0, so the key a/b~ shows as
    // a~1b~0.
    return {
        {"UnknownKind", {{"gui/dialogs/OkDialog.json", OkDialog}},
         R"(gui/dialogs/OkDialog.json: /root/children/1/components/0/kind: unknown kind "Buton")"},
        {"UnknownField", {{"gui/a.json", Template("A", image + R"("colour": "#FFFFFF"}]})")}},
         R"(gui/a.json: /root/components/0/colour: unknown field "colour" of kind "Image")"},
        {"UnknownNodeField", {{"gui/a.json", Template("A", R"({"name": "A", "visible": true})")}},
         R"(gui/a.json: /root/visible: unknown field "visible")"},
        {"WrongFieldType",
         {{"gui/a.json", Template("A", R"({"name": "A", "components": [{"kind": "Text", "fontSize": "big"}]})")}},
         "gui/a.json: /root/components/0/fontSize: wrong type: takes an integer"},
        // Read as a number of no integer type, as too long an integer is.
        {"IntegerBeyondEveryWord",
         {{"gui/a.json", Template("A", R"({"name": "A", "components": [{"kind": "Text", "fontSize": 99999999999999999999}]})")}},
         "gui/a.json: /root/components/0/fontSize: wrong type: takes an integer"},
        {"IntegerOutOfRange",
         {{"gui/a.json", Template("A", R"({"name": "A", "components": [{"kind": "Text", "fontSize": -2147483649}]})")}},
         "gui/a.json: /root/components/0/fontSize: out of range"},
        {"NumberBeyondAFloat", {{"gui/a.json", Template("A", R"({"name": "A", "rect": {"pivot": [0, 1e39]}})")}},
         "gui/a.json: /root/rect/pivot/1: out of range for a number"},
        {"LoneSurrogate",
         {{"gui/a.json", Template("A", R"({"name": "A", "components": [{"kind": "Text", "text": "\ud800"}]})")}},
         "gui/a.json: not valid JSON (at byte …"},
        {"WrongRectType", {{"gui/a.json", Template("A", R"({"name": "A", "rect": {"sizeDelta": [1, "2"]}})")}},
         "gui/a.json: /root/rect/sizeDelta/1: wrong type: takes a number"},
        {"UnknownEnumValue",
         {{"gui/a.json", Template("A", R"({"name": "A", "components": [{"kind": "InputField", "contentType": "Secret"}]})")}},
         R"(gui/a.json: /root/components/0/contentType: unknown value "Secret" (takes Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password, Pin))"},
        {"BadColour", {{"gui/a.json", Template("A", image + R"("color": "#FFF"}]})")}},
         R"(gui/a.json: /root/components/0/color: takes a colour "#RRGGBB" or "#RRGGBBAA")"},
        {"UnknownSprite", {{"gui/a.json", Template("A", image + R"("sprite": "UI/Nothing"}]})")}},
         R"(gui/a.json: /root/components/0/sprite: unknown sprite key "UI/Nothing")"},
        {"Depth33", {{"gui/deep.json", Template("Deep", Chain(33))}},
         "gui/deep.json: " + PointerOfDepth(33) + ": objects nested deeper than 32"},
        {"Objects4097", {{"gui/many.json", Template("Many", Flat(4096))}},
         "gui/many.json: /root/children/4095: more than 4096 objects"},
        {"AboveOneMiB",
         {{"gui/big.json", Template("Big", R"({"name": "A", "components": [{"kind": "Text", "text": ")" +
                                               std::string(1u << 20, 'x') + R"("}]})")}},
         "gui/big.json: larger than 1 MiB"},
        {"MalformedJson", {{"gui/bad.json", R"({"path": "Bad", "root": {"name": "A",})"}},
         "gui/bad.json: not valid JSON (at byte …"},
        {"DuplicateTemplate",
         {{"gui/a.json", Template("Same", R"({"name": "A"})")}, {"gui/sub/b.json", Template("Same", R"({"name": "B"})")}},
         R"(gui/sub/b.json: /path: template path "Same" is also given by gui/a.json)"},
        {"DuplicateScene",
         {{"gui/a.json", R"({"scene": "Begin", "root": {"name": "A"}})"},
          {"gui/b.json", R"({"scene": "Begin", "root": {"name": "B"}})"}},
         R"(gui/b.json: /scene: scene "Begin" is also given by gui/a.json)"},
        {"PathAndScene", {{"gui/a.json", R"({"path": "A", "scene": "A", "root": {"name": "A"}})"}},
         R"(gui/a.json: /scene: a layout is one template ("path") or one scene ("scene"))"},
        {"NameMissing", {{"gui/a.json", Template("A", R"({"name": "A", "children": [{"active": true}]})")}},
         R"(gui/a.json: /root/children/0: "name" is missing)"},
        {"RefToNothing",
         {{"gui/a.json", Template("A", R"({"name": "A", "components": [{"kind": "InputField", "textComponent": "Label"}]})")}},
         R"(gui/a.json: /root/components/0/textComponent: no object "Label" in this layout)"},
        {"RefToWrongKind",
         {{"gui/a.json",
           Template("A", R"({"name": "A", "components": [{"kind": "InputField", "textComponent": "Label"}],
                             "children": [{"name": "Label", "components": [{"kind": "Image"}]}]})")}},
         R"(gui/a.json: /root/components/0/textComponent: object "Label" has no Text)"},
        {"TrailToNothing",
         {{"gui/a.json",
           Template("A", R"({"name": "A", "components": [{"kind": "ProjectileEffectScript", "trailParticles": ["Body", "Gone"]}],
                             "children": [{"name": "Body"}]})")}},
         R"(gui/a.json: /root/components/0/trailParticles/1: no object "Gone" in this layout)"},
        // The same in a file the general parser reads (a character escaped
        // as two halves), below a child, after a file the quick reader took.
        {"TrailToNothingInGeneralText",
         {{"gui/a.json",
           Template("A", R"({"name": "A", "children": [{"name": "Body"}, {"name": "Shot", "components": [
                             {"kind": "Text", "text": "\ud83d\ude00"},
                             {"kind": "ProjectileEffectScript", "trailParticles": ["Body", "Gone"]}]}]})")}},
         R"(gui/a.json: /root/children/1/components/1/trailParticles/1: no object "Gone" in this layout)"},
        {"TrailsNotAList",
         {{"gui/a.json", Template("A", R"({"name": "A", "components": [{"kind": "ProjectileEffectScript", "trailParticles": "A"}]})")}},
         "gui/a.json: /root/components/0/trailParticles: wrong type: takes a list of object paths"},
        // Clip keys are the sound manifest's; a folder without one knows none.
        {"UnknownClip",
         {{"art/sounds.json", R"({"sounds": {"fx_hit": {"tone": {"hz": 440, "ms": 50}}}})"},
          {"gui/a.json", Template("A", R"({"name": "A", "components": [{"kind": "AudioSource", "clip": "fx_miss"}]})")}},
         R"(gui/a.json: /root/components/0/clip: unknown sound clip key "fx_miss")"},
        {"ClipWithoutManifest",
         {{"gui/a.json", Template("A", R"({"name": "A", "components": [{"kind": "AudioSource", "clip": "fx_hit"}]})")}},
         R"(gui/a.json: /root/components/0/clip: unknown sound clip key "fx_hit")"},
        // Objects standing for a template: the template must exist, include
        // no copy of itself, and the object adds nothing of its own; paths
        // into the copy are checked against the template's tree.
        {"UnknownTemplate",
         {{"gui/a.json", Template("A", R"({"name": "A", "children": [{"name": "Slot", "template": "Nowhere"}]})")}},
         R"(gui/a.json: /root/children/0/template: no template "Nowhere")"},
        {"TemplatesIncludingEachOther",
         {{"gui/a.json", Template("A", R"({"name": "A", "children": [{"name": "Slot", "template": "B"}]})")},
          {"gui/b.json", Template("B", R"({"name": "B", "children": [{"name": "Back", "template": "A"}]})")}},
         R"(gui/b.json: /root/children/0/template: template "A" includes itself)"},
        {"TemplateObjectWithChildren",
         {{"gui/a.json", Template("A", R"({"name": "A", "children": [{"name": "Slot", "template": "Good",
                                                                   "children": [{"name": "Extra"}]}]})")}},
         "gui/a.json: /root/children/0: a template object takes no components or children"},
        {"PathIntoATemplateToNothing",
         {{"gui/a.json", Template("A", R"({"name": "A", "components": [{"kind": "ProjectileEffectScript", "trailParticles": ["Slot/Gone"]}],
                                           "children": [{"name": "Slot", "template": "Good"}]})")}},
         R"(gui/a.json: /root/components/0/trailParticles/0: no object "Slot/Gone" in this layout)"},
        {"PathOntoATemplateWithoutTheKind",
         {{"gui/a.json", Template("A", R"({"name": "A", "components": [{"kind": "InputField", "textComponent": "Slot"}],
                                           "children": [{"name": "Slot", "template": "Good"}]})")}},
         R"(gui/a.json: /root/components/0/textComponent: object "Slot" has no Text)"},
        {"SecondComponentOfAKind",
         {{"gui/a.json", Template("A", R"({"name": "A", "components": [{"kind": "Button"}, {"kind": "Button"}]})")}},
         R"(gui/a.json: /root/components/1/kind: a second "Button" on one object)"},
        // Among many children of one name, a path finds the first.
        {"RefToTheFirstOfManyNamesakes",
         {{"gui/a.json", Template("A", R"({"name": "A", "components": [{"kind": "InputField", "textComponent": "L"}],
                                           "children": [)" + Siblings(12) + R"(, {"name": "L", "components": [{"kind": "Image"}]},
                                                        {"name": "L", "components": [{"kind": "Text"}]}]})")}},
         R"(gui/a.json: /root/components/0/textComponent: object "L" has no Text)"},
        // What an object standing for a template builds keeps the bounds of
        // one file: the copy's root takes the object's place.
        {"TemplateCopiesAbove4096Objects",
         {{"gui/t.json", Template("T", Flat(4095))},
          {"gui/u.json", Template("U", R"({"name": "U", "children": [{"name": "Copy", "template": "T"}]})")}},
         "gui/u.json: /root/children/0/template: more than 4096 objects with its templates"},
        {"TemplateCopiesDeeperThan32",
         {{"gui/t.json", Template("T", Chain(32))},
          {"gui/u.json", Template("U", R"({"name": "U", "children": [{"name": "Copy", "template": "T"}]})")}},
         "gui/u.json: /root/children/0/template: objects nested deeper than 32 with its templates"},
        // Paths through templates within templates, and onto a template
        // object whose rect is its template's root's unless it has its own.
        {"PathThroughTwoTemplatesToNothing",
         {{"gui/t.json", Template("T", R"({"name": "T", "children": [{"name": "Inner", "template": "Good"}]})")},
          {"gui/u.json", Template("U", R"({"name": "U", "components": [{"kind": "ProjectileEffectScript", "trailParticles": ["Slot/Inner/Gone"]}],
                                           "children": [{"name": "Slot", "template": "T"}]})")}},
         R"(gui/u.json: /root/components/0/trailParticles/0: no object "Slot/Inner/Gone" in this layout)"},
        {"PathOntoATemplateObjectWithoutARect",
         {{"gui/t.json", Template("T", R"({"name": "T", "template": "Good", "rect": {}})")},
          {"gui/u.json", Template("U", R"({"name": "U", "components": [{"kind": "ScrollRect", "content": "Slot"}],
                                           "children": [{"name": "Slot", "template": "T", "transform": {}}]})")}},
         R"(gui/u.json: /root/components/0/content: object "Slot" has no RectTransform)"},
        // A key given twice is refused where it is given the second time.
        {"NodeKeyTwice", {{"gui/a.json", Template("A", R"({"name": "A", "children": [], "children": [{"name": "B"}]})")}},
         "gui/a.json: /root/children: a key given twice in one object"},
        {"FieldTwice",
         {{"gui/a.json", Template("A", R"({"name": "A", "children": [{"name": "B",
                                           "components": [{"kind": "Text", "fontSize": 1, "fontSize": 2}]}]})")}},
         "gui/a.json: /root/children/0/components/0/fontSize: a key given twice in one object"},
        {"PathTwice", {{"gui/a.json", R"({"path": "A", "path": "B", "root": {"name": "A"}})"}},
         "gui/a.json: /path: a key given twice in one object"},
        {"EscapedKeyTwice", {{"gui/a.json", Template("A", R"({"name": "A", "rect": {"a/b~": 1, "a/b~": 2}})")}},
         "gui/a.json: /root/rect/a~1b~0: a key given twice in one object"},
        // Names the program registers itself.
        {"TheGameScene", {{"gui/a.json", R"({"scene": "Varnik", "root": {"name": "A"}})"}},
         R"(gui/a.json: /scene: scene "Varnik" is the program's own)"},
        {"TheWindowMask", {{"gui/a.json", Template("WindowMask", R"({"name": "A"})")}},
         R"(gui/a.json: /path: template path "WindowMask" is the program's own)"},
        {"AnEffectType", {{"gui/a.json", Template("Effect_DishAround", R"({"name": "A"})")}},
         R"(gui/a.json: /path: template path "Effect_DishAround" is the program's own)"},
        {"TheEnergyPicture", {{"gui/a.json", Template("Effects/PieceEnergy", R"({"name": "A"})")}},
         R"(gui/a.json: /path: template path "Effects/PieceEnergy" is the program's own)"},
        {"APieceShape", {{"gui/a.json", Template("Pieces/Piece_Food_1", R"({"name": "A"})")}},
         R"(gui/a.json: /path: template path "Pieces/Piece_Food_1" is in "Pieces/", the program's own)"},
    };
}

// Adds nothing to the GoogleTest base; it only ties the parameter type to the suite, so each
// BadCase runs as a test of its own.
class RefusedLayout : public ::testing::TestWithParam<BadCase> {};

// Checks the exact message, because the file name and JSON pointer in it are all that a layout's
// author has to find the fault by.
TEST_P(RefusedLayout, NamesTheFileAndTheJsonPath) {
    // The folder is made inside the test, so the files of one case cannot turn up in the next.
    LayoutFolder folder;
    // A good layout beside the bad one: refused all the same, and so not registered.
    folder.Write("gui/0_good.json", Template("Good", R"({"name": "Good"})"));
    // Cases that use the template Good rely on the file just written: a lone object without
    // components or children. Giving it a Text, or a child called Gone, would change what those
    // cases report. A case must also not use the name gui/0_good.json for a file of its own.
    for (const auto& [file, text] : GetParam().Files) folder.Write(file, text);
    // The whole folder is loaded in one call, so the good layout gives no result of its own: the
    // exception takes the place of the library.
    const std::string error = ErrorOf<Tessil::DataException>([&] { LayoutLibrary::Load(folder.Root()); });
    const std::string& expected = GetParam().Error;
    const std::string ellipsis = "…";
    // An expected text ending in the ellipsis is compared only up to it, which leaves the parser's
    // byte position and wording open. Sizes are in bytes, and taking the sign's own size works
    // although it is more than one byte in UTF-8. The first condition keeps the subtraction from
    // going below zero. For gui/bad.json the 38 characters up to "at byte " must match.
    if (expected.size() > ellipsis.size() && expected.compare(expected.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0)
        EXPECT_EQ(error.substr(0, expected.size() - ellipsis.size()), expected.substr(0, expected.size() - ellipsis.size()));
    else
        EXPECT_EQ(error, expected);
}

// GoogleTest appends the returned name to the test's name, so each BadCase name has to be unique
// and made of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Layouts, RefusedLayout, ::testing::ValuesIn(BadCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

// The counterpart of the Depth33 and Objects4097 cases: one level or one object fewer has to load.
// Together they pin each bound from both sides.
TEST(LayoutBounds, TheLargestLayoutsWithinTheBoundsAreRead) {
    LayoutFolder folder;
    folder.Write("gui/deep.json", Template("Deep", Chain(32)));
    folder.Write("gui/many.json", Template("Many", Flat(4095)));
    auto lib = LayoutLibrary::Load(folder.Root());
    const LayoutDocument* deep = lib->FindTemplate("Deep");
    ASSERT_NE(deep, nullptr);
    // Starts at 1 for the root. The walk then follows the first child until an object has none,
    // which takes 31 steps in a chain of 32.
    int depth = 1;
    for (const LayoutNode* n = &deep->Root; !n->Children.empty(); n = &n->Children[0]) ++depth;
    EXPECT_EQ(depth, 32);
    ASSERT_NE(lib->FindTemplate("Many"), nullptr);
    // The count includes the root: 4095 children and 1.
    EXPECT_EQ(lib->FindTemplate("Many")->ObjectCount, 4096);
}

// Both bounds apply to what a template object expands to. The copy's root takes the place of the
// object naming it, so that object is not counted a second time.
TEST(LayoutBounds, TemplateCopiesReachTheBoundsExactly) {
    LayoutFolder folder;
    // 4094 objects in the template, its copy's parent and a sibling: 4096.
    folder.Write("gui/t.json", Template("T", Flat(4093)));
    // U itself, the 4094 objects that Copy expands to, and B add up to 1 + 4094 + 1 = 4096.
    // Without the sibling the total would be one short of the bound.
    folder.Write("gui/u.json", Template("U", R"({"name": "U", "children": [{"name": "Copy", "template": "T"}, {"name": "B"}]})"));
    // 31 deep from the object at depth 2: 32 deep in all.
    folder.Write("gui/d.json", Template("D", Chain(31)));
    folder.Write("gui/e.json", Template("E", R"({"name": "E", "children": [{"name": "Copy", "template": "D"}]})"));
    auto lib = LayoutLibrary::Load(folder.Root());
    const LayoutDocument* u = lib->FindTemplate("U");
    ASSERT_NE(u, nullptr);
    // The document as written has only three objects. The count covers the templates it includes,
    // while T's own count below stays at 4094.
    EXPECT_EQ(u->ObjectCount, 4096);
    EXPECT_EQ(lib->FindTemplate("T")->ObjectCount, 4094);
    int depth = 1;
    // The layout as written ends at depth 2, because Copy has no children of its own there.
    // Expanded puts the template's tree in its place, which is what the walk has to measure. The
    // result is kept in a local value, so the pointers into it stay valid through the loop.
    const LayoutNode e = lib->Expanded(*lib->FindTemplate("E"));
    for (const LayoutNode* n = &e; !n->Children.empty(); n = &n->Children[0]) ++depth;
    // E is at depth 1 and the chain of 31 begins at depth 2, so its last object is at 1 + 31 = 32.
    EXPECT_EQ(depth, 32);
}

// Covers escapes that stand for one character and a pair that stands for one character together. A
// single half is refused, as the LoneSurrogate case shows.
TEST(LayoutText, EscapedCharactersAreRead) {
    LayoutFolder folder;
    // In a raw literal the backslashes reach the file unchanged, so it is the layout reader that
    // turns them into characters and not the C++ compiler.
    folder.Write("gui/a.json", Template("A", R"({"name": "A", "components": [{"kind": "Text", "text": "a\u00e9\n\"\/"}]})"));
    // A character beyond the first plane, escaped as two halves.
    folder.Write("gui/b.json", Template("B", R"({"name": "B", "components": [{"kind": "Text", "text": "\ud83d\ude00 \u00e9"}]})"));
    auto lib = LayoutLibrary::Load(folder.Root());
    // Reads the value kept in the document and makes no scene object, so the result is the
    // reader's alone. The text must be in the root's first component.
    const auto text = [&](const char* path) {
        return lib->FindTemplate(path)->Root.Components.at(0).Find("text")->Value.get<std::string>();
    };
    // Here the compiler resolves the escapes. The JSON escape \/ is a plain slash, so the expected
    // text has no backslash before it.
    EXPECT_EQ(text("A"), "a\u00e9\n\"/");
    // The two halves join into one code point: 0x10000 + (0xD83D - 0xD800) * 0x400 + (0xDE00 -
    // 0xDC00) = 0x1F600.
    EXPECT_EQ(text("B"), "\U0001F600 \u00e9");
}

// The brackets stand where a string belongs, yet the message is about nesting and carries no JSON
// pointer, so the refusal comes before the field's type is looked at.
TEST(LayoutBounds, DeeplyNestedValuesAreRefusedBeforeParsing) {
    LayoutFolder folder;
    // The brackets are balanced, so the text is well-formed JSON. At about 200,000 bytes it is
    // also far below 1 MiB, which leaves the depth as the only bound it breaks.
    folder.Write("gui/a.json", Template("A", R"({"name": "A", "components": [{"kind": "Text", "text": )" +
                                                 std::string(100000, '[') + std::string(100000, ']') + "}]}"));
    EXPECT_EQ(ErrorOf<Tessil::DataException>([&] { LayoutLibrary::Load(folder.Root()); }), "gui/a.json: nested too deeply");
}

// An empty content folder is a valid one: loading gives a library without documents instead of an
// error, and registering that library leaves the engine as it was.
TEST(LayoutRegistration, AFolderWithoutLayoutsRegistersNothing) {
    LayoutFolder folder;
    auto lib = LayoutLibrary::Load(folder.Root());
    EXPECT_TRUE(lib->Documents().empty());
    Platform::Engine engine;
    lib->Register(engine);
    EXPECT_TRUE(engine.Templates().Paths().empty());
}

// Loading succeeds here, since the two files agree with each other. The clash is with one engine's
// state, so it shows only in Register and comes as an InvalidOperationException, not as the
// DataException used for faulty layouts.
TEST(LayoutRegistration, APathTheEngineHasAlreadyRefusesTheWholeLibrary) {
    LayoutFolder folder;
    folder.Write("gui/a.json", Template("A", R"({"name": "A"})"));
    folder.Write("gui/b.json", Template("B", R"({"name": "B"})"));
    auto lib = LayoutLibrary::Load(folder.Root());
    Platform::Engine engine;
    // Takes the path of the second file on purpose. A is free, so a Register that stopped at the
    // first clash without checking ahead would already have added it.
    engine.Templates().Register("B", [](Platform::Engine& e) { return e.CreateDetachedObject("B"); });
    EXPECT_EQ(ErrorOf<Tessil::InvalidOperationException>([&] { lib->Register(engine); }),
              R"(gui/b.json: "B" is already registered with the engine.)");
    // Registration is all or nothing: after a refusal the engine holds none of the library's
    // templates, not even those whose paths were free.
    EXPECT_FALSE(engine.Templates().Contains("A"));
}

}  // namespace
