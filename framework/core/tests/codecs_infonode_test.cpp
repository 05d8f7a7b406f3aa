// Info nodes: attributes, and values rendered as info node trees.
#include <gtest/gtest.h>

#include "framework/core/codecs/IInfoNode.h"
#include "framework/core/codecs/InfoNodeExtensions.h"
#include "framework/core/codecs/JsonDataReader.h"
#include "framework/core/codecs/RawNodeWriter.h"
#include "framework/core/tests/TestFamily.h"

using namespace Tessil;
using namespace Tessil::NodeQuery;
using namespace TessilTest;

namespace {

using IE = InfoNodeExtensions;

class InfoNodeTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestFamily(); }
    // The nodes written at the top level, without the root that the writer starts with. The
    // reference points into the writer's own tree, so it must not outlive the fixture.
    const std::vector<std::shared_ptr<RawNode>>& Nodes() const { return writer.Result()->ChildNodes(); }
    RawNodeWriter writer{String("root")};
};

std::string Attr(const RawNode& n, const char* name) {
    String v = n.GetAttribute(name);
    return v.IsNull() ? "<none>" : v.str();
}

std::vector<std::string> Names(const RawNode& n) {
    std::vector<std::string> names;
    for (const auto& c : n.ChildNodes()) names.push_back(c->NodeName().str());
    return names;
}

TEST_F(InfoNodeTest, AttributesOnlyWhenTheyHaveAValue) {
    // Fills in each attribute, so a missing one cannot go unnoticed; the callback writes below the
    // new node and not beside it.
    IE::WriteInfo(&writer, String("full"), String("t"), String("p"), String("i"), TextStatus::Warning, String("ic"),
                  [](INodeWriter& w) { IE::WriteInfo(&w, String("child"), String("c")); });
    // Empty texts, a null text and the status Normal count as no value, so this node ends up with
    // no attribute at all.
    IE::WriteInfo(&writer, String("bare"), String(""), String(""), String(), TextStatus::Normal, String(""));
    IE::WriteInfo(&writer, String("short"), String("only text"));
    ASSERT_EQ(Nodes().size(), 3u);

    const RawNode& full = *Nodes()[0];
    EXPECT_EQ(Attr(full, "text"), "t");
    EXPECT_EQ(Attr(full, "preview"), "p");
    EXPECT_EQ(Attr(full, "info"), "i");
    EXPECT_EQ(Attr(full, "status"), "Warning");
    EXPECT_EQ(Attr(full, "icon"), "ic");
    EXPECT_EQ(Names(full), std::vector<std::string>{"child"});
    EXPECT_EQ(Attr(*full.ChildNodes()[0], "text"), "c");

    EXPECT_TRUE(Nodes()[1]->Attributes().empty());
    EXPECT_EQ(Nodes()[2]->Attributes().size(), 1u);
    EXPECT_EQ(Attr(*Nodes()[2], "text"), "only text");
}

TEST_F(InfoNodeTest, MissingWriterOrName) {
    // The plus turns the lambdas into plain function pointers; without it they would have two
    // different types and could not share one list.
    for (auto call : {+[](INodeWriter* w, const String& n) { IE::WriteInfo(w, n, String("t")); },
                      +[](INodeWriter* w, const String& n) {
                          IE::WriteInfo(w, n, String("t"), String(), String(), TextStatus::Normal, String());
                      }}) {
        try {
            call(nullptr, String("n"));
            ADD_FAILURE();
        } catch (const ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), "writer");
        }
        try {
            call(&writer, String());
            ADD_FAILURE();
        } catch (const ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), "name");
        }
    }
    // Both arguments are checked before a node is added, so the refused calls leave no trace.
    EXPECT_TRUE(Nodes().empty());
}

TEST_F(InfoNodeTest, PlainValues) {
    // A null value is still written as a node, with the preview "null". The third argument goes
    // into the text attribute.
    IE::WriteObjectInfo(&writer, Value(), String("nothing"));
    IE::WriteObjectInfo(&writer, Value("hi"), String("text"));
    IE::WriteObjectInfo(&writer, Value(int32_t{42}), String("number"));
    IE::WriteObjectInfo(&writer, Value(Color::Blue), String("color"));
    ASSERT_EQ(Nodes().size(), 4u);
    EXPECT_EQ(Attr(*Nodes()[0], "preview"), "null");
    EXPECT_EQ(Attr(*Nodes()[0], "text"), "nothing");
    // Quotes tell the text "42" from the number 42.
    EXPECT_EQ(Attr(*Nodes()[1], "preview"), "\"hi\"");
    EXPECT_EQ(Attr(*Nodes()[2], "preview"), "42");
    EXPECT_EQ(Attr(*Nodes()[3], "preview"), "Blue");
    for (const auto& n : Nodes()) EXPECT_TRUE(n->ChildNodes().empty());
}

TEST_F(InfoNodeTest, ANestedRecordRendersAsStructures) {
    auto e = MakeEverything();
    IE::WriteObjectInfo(&writer, Value(e), String("record"));
    ASSERT_EQ(Nodes().size(), 1u);
    const RawNode& root = *Nodes()[0];
    EXPECT_EQ(Attr(root, "text"), "record");
    EXPECT_EQ(Attr(root, "icon"), IE::StructureIcon);
    EXPECT_EQ(Attr(root, "preview"), "Test.ktype|Everything");
    EXPECT_EQ(Attr(root, "status"), "<none>");
    auto names = Names(root);
    EXPECT_EQ(names.front(), "Flag");
    // The type key has gone into the preview above and must not appear again as a member.
    EXPECT_EQ(std::count(names.begin(), names.end(), "@type"), 0);

    // Throws with the name when a member is missing, as there is no node it could return a
    // reference to.
    auto find = [](const RawNode& n, const char* name) -> const RawNode& {
        for (const auto& c : n.ChildNodes())
            if (c->NodeName() == name) return *c;
        throw std::runtime_error(name);
    };
    // A record of a fixed class carries no type key, so no preview.
    const RawNode& child = find(root, "Child");
    EXPECT_EQ(Attr(child, "icon"), IE::StructureIcon);
    EXPECT_EQ(Attr(child, "preview"), "<none>");
    EXPECT_EQ(Attr(find(child, "Number"), "preview"), "42");
    EXPECT_EQ(Attr(find(child, "Number"), "icon"), IE::ValueIcon);
    // An empty text shows as two quotes, which sets it apart from null.
    EXPECT_EQ(Attr(find(child, "Label"), "preview"), "\"\"");
    EXPECT_EQ(Attr(find(root, "Flag"), "preview"), "True");
    // A polymorphic member keeps its type key.
    EXPECT_EQ(Attr(find(root, "Outline"), "preview"), "Test.ktype|Circle");

    const RawNode& leaves = find(root, "Leaves");
    EXPECT_EQ(Attr(leaves, "icon"), IE::ArrayIcon);
    EXPECT_EQ(Attr(leaves, "preview"), "[2 items]");
    EXPECT_EQ(Names(leaves), (std::vector<std::string>{"[0]", "[1]"}));
    // A null element keeps its place as a node of its own, so the indexes in the names match the
    // positions in the list.
    EXPECT_EQ(Attr(*leaves.ChildNodes()[1], "preview"), "null");
    EXPECT_EQ(Attr(*leaves.ChildNodes()[1], "icon"), IE::ValueIcon);
}

TEST_F(InfoNodeTest, JsonTrees) {
    // A null name falls back to "node" for both the node and its text; the empty name in the third
    // call gives a node named the same.
    IE::WriteJsonInfo(&writer, JsonDataReader::Parse(R"([1,"a",null])"), String());
    // "@text" wins over "@type" as the preview, and neither becomes a child. The member with the
    // empty name is written as "node", which leaves the children "node" and "x".
    IE::WriteJsonInfo(&writer, JsonDataReader::Parse(R"({"@type":"T","@text":"shown","":1,"x":2.5})"), String("o"));
    IE::WriteJsonObject(&writer, JsonDataReader::Parse(R"({"@type":"OnlyType"})"), String(""));
    ASSERT_EQ(Nodes().size(), 3u);

    const RawNode& array = *Nodes()[0];
    EXPECT_EQ(array.NodeName(), String("node"));
    EXPECT_EQ(Attr(array, "text"), "node");
    EXPECT_EQ(Attr(array, "preview"), "[3 items]");
    EXPECT_EQ(Names(array), (std::vector<std::string>{"[0]", "[1]", "[2]"}));
    EXPECT_EQ(Attr(*array.ChildNodes()[0], "preview"), "1");
    EXPECT_EQ(Attr(*array.ChildNodes()[1], "preview"), "\"a\"");
    EXPECT_EQ(Attr(*array.ChildNodes()[2], "preview"), "null");

    const RawNode& object = *Nodes()[1];
    EXPECT_EQ(Attr(object, "preview"), "shown");
    EXPECT_EQ(Names(object), (std::vector<std::string>{"node", "x"}));
    EXPECT_EQ(Attr(*object.ChildNodes()[1], "preview"), "2.5");
    EXPECT_EQ(Attr(*Nodes()[2], "preview"), "OnlyType");
    EXPECT_EQ(Nodes()[2]->NodeName(), String("node"));
}

// Fails when a node is given the preview "\"boom\"".
class FailingWriter final : public INodeWriter {
public:
    explicit FailingWriter(RawNodeWriter& inner) : _inner(inner) {}
    using INodeWriter::SetAttribute;
    void AddElement(std::string_view name, NodeWriteAction action) override {
        // Hands itself and not the inner writer to the action, so writes at deeper levels pass the
        // check in SetAttribute too.
        _inner.AddElement(name, [&](INodeWriter&) { action(*this); });
    }
    void SetValue(const String& value) override { _inner.SetValue(value); }
    void SetAttribute(std::string_view name, const String& value) override {
        if (name == "preview" && value == "\"boom\"") throw InvalidOperationException("boom");
        _inner.SetAttribute(name, value);
    }

private:
    RawNodeWriter& _inner;
};

TEST_F(InfoNodeTest, AFailingMemberBecomesAnErrorNode) {
    FailingWriter failing(writer);
    // "b" fails when its preview is set, after its node was added, so the names show it twice. In
    // "c" the first item fails likewise and the second is still written: one failure does not stop
    // the siblings.
    IE::WriteJsonInfo(&failing, JsonDataReader::Parse(R"({"a":1,"b":"boom","c":["boom",2]})"), String("o"));
    const RawNode& object = *Nodes()[0];
    // The failed node stays as far as it got; its error node follows it.
    EXPECT_EQ(Names(object), (std::vector<std::string>{"a", "b", "b", "c"}));
    const RawNode& error = *object.ChildNodes()[2];
    EXPECT_EQ(Attr(error, "preview"), "Error");
    EXPECT_EQ(Attr(error, "status"), "Error");
    EXPECT_EQ(Attr(error, "icon"), IE::ValueIcon);
    const RawNode& c = *object.ChildNodes()[3];
    EXPECT_EQ(Names(c), (std::vector<std::string>{"[0]", "[0]", "[1]"}));
    EXPECT_EQ(Attr(*c.ChildNodes()[1], "status"), "Error");
    EXPECT_EQ(Attr(*c.ChildNodes()[2], "preview"), "2");

    // At the top, a failure passes on.
    EXPECT_THROW(IE::WriteJsonInfo(&failing, JsonValue("boom"), String("top")), InvalidOperationException);
}

TEST_F(InfoNodeTest, DeepJsonStopsAtTheDepthLimit) {
    JsonValue deep = 1;
    // Wraps the number 1 in MaxDepth + 10 arrays, so the rendering has to stop before it reaches
    // the number.
    for (int i = 0; i < IE::MaxDepth + 10; ++i) deep = JsonValue::array({deep});
    IE::WriteJsonInfo(&writer, deep, String("deep"));
    const RawNode* n = Nodes()[0].get();
    int depth = 0;
    while (!n->ChildNodes().empty()) {
        // The error node comes after what was written at its level, so following the last child
        // leads to it.
        n = n->ChildNodes().back().get();
        ++depth;
    }
    EXPECT_EQ(Attr(*n, "status"), "Error");
    // The limit counts levels of the value; the error node may hang one step further down.
    EXPECT_LE(depth, IE::MaxDepth + 1);
}

class Described : public IInfoNode {
public:
    void WriteInfo(INodeWriter& w) override {
        IE::WriteInfo(&w, String("Described"), String("me"), String("preview"), String("Counter:3"),
                      TextStatus::Normal, String("*CoreIcon|Command"));
    }
};

TEST_F(InfoNodeTest, ObjectsDescribeThemselves) {
    Described d;
    // Called through the interface, as code that knows nothing of Described would do; the object
    // picks the attributes itself.
    IInfoNode& node = d;
    node.WriteInfo(writer);
    ASSERT_EQ(Nodes().size(), 1u);
    EXPECT_EQ(Attr(*Nodes()[0], "info"), "Counter:3");
    EXPECT_EQ(Attr(*Nodes()[0], "icon"), "*CoreIcon|Command");
}

}  // namespace
