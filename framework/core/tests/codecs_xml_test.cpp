// Node trees: in-memory nodes, the XML reader and writer, tree copies and the
// hardened loading of XML from outside.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "framework/core/base/Exceptions.h"
#include "framework/core/codecs/EmptyNodeReader.h"
#include "framework/core/codecs/EmptyNodeWriter.h"
#include "framework/core/codecs/NodeReaderExtensions.h"
#include "framework/core/codecs/RawNode.h"
#include "framework/core/codecs/RawNodeWriter.h"
#include "framework/core/codecs/XmlNodeReader.h"
#include "framework/core/codecs/XmlNodeWriter.h"

using namespace Tessil;
using namespace Tessil::NodeQuery;

namespace {

// Parses in strict mode: malformed text throws XmlLoadException here, so a test with a typo in its
// XML stops at the parse instead of going on with the empty reader.
NodeReaderPtr Xml(const std::string& text) { return XmlNodeReader::FromXml(String(text), false); }

// Name, value, attributes and children of a tree, one line per node, so that
// two trees can be compared whatever holds them.
std::string Dump(const INodeReader& node, int indent = 0) {
    // The indent is part of the compared text. A node that ends up one level too high or too low
    // changes the dump even when its name and value are right.
    std::string out(static_cast<std::size_t>(indent), ' ');
    out += node.NodeName().str();
    String value = node.NodeValue();
    // Null and empty values print differently, as x (null) against x ="", so a copy that turns a
    // missing value into an empty one does not compare equal.
    out += value.IsNull() ? " (null)" : " =\"" + value.str() + "\"";
    // Attributes are printed in the order the node holds them, so two trees with the same
    // attributes in another order give different dumps.
    for (const auto& [n, v] : node.Attributes()) out += " @" + n.str() + "=\"" + v.str() + "\"";
    out += "\n";
    for (const auto& child : node.Children()) out += Dump(*child, indent + 2);
    return out;
}

// The process id keeps test processes that run side by side off each other's files. Within one
// process each test has to pass its own name, and it removes the file itself.
std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("tessil_xml_" + std::to_string(::getpid()) + "_" + name))
        .string();
}

}  // namespace

// ---------------------------------------------------------------- RawNode

TEST(RawNodeTest, IndexOutsideTheChildrenGivesTheEmptyReader) {
    RawNode root("root");
    root.AddNode(String("a"));
    root.AddNode(String("b"));
    EXPECT_EQ(root.ChildCount(), 2);
    // One below the range, the first index past the two children, and one far outside.
    for (int32_t index : {-1, 2, 1000}) {
        NodeReaderPtr n = root.Node(index);
        // Compares pointers: the result has to be the one shared empty reader, not just some node
        // that reports it does not exist.
        EXPECT_EQ(n, EmptyNodeReader::Empty()) << index;
        EXPECT_FALSE(n->Exist());
    }
    EXPECT_EQ(root.Node(1)->NodeName(), "b");
    EXPECT_EQ(root.Node("b")->NodeName(), "b");
    EXPECT_FALSE(root.Node("B")->Exist());  // names are case-sensitive
}

// A node has at most one parent. Adding it elsewhere takes it out of the old parent's list and
// resets its link, so the tree stays a tree.
TEST(RawNodeTest, AddingANodeOfAnotherParentMovesIt) {
    RawNode first("first"), second("second");
    auto child = first.AddNode(String("child"));
    EXPECT_EQ(child->Parent(), &first);

    second.AddNode(child);
    EXPECT_EQ(first.ChildCount(), 0);
    EXPECT_EQ(second.ChildCount(), 1);
    EXPECT_EQ(child->Parent(), &second);

    second.AddNode(child);  // already here: stays, one copy
    EXPECT_EQ(second.ChildCount(), 1);

    try {
        // The typed empty pointer picks the overload that takes a node rather than the one that
        // takes a name.
        second.AddNode(std::shared_ptr<RawNode>());
        // FAIL records the failure and returns from the test. It throws nothing, so the catch
        // below cannot swallow it.
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "node");
    }
}

// Parents hold their children by shared pointer, so a ring such as top, middle, bottom, top would
// keep itself alive and send any recursive walk, Dump included, round for ever.
TEST(RawNodeTest, ANodeCannotBeAddedBelowItself) {
    auto top = std::make_shared<RawNode>(String("top"));
    auto middle = top->AddNode(String("middle"));
    auto bottom = middle->AddNode(String("bottom"));
    EXPECT_THROW(bottom->AddNode(top), ArgumentException);
    // The node itself counts as part of its own chain of parents, so the shortest ring, a node in
    // itself, is refused too.
    EXPECT_THROW(middle->AddNode(middle), ArgumentException);
    // The refusal comes before anything moves: top still holds middle, and bottom has gained
    // nothing.
    EXPECT_EQ(top->ChildCount(), 1);
    EXPECT_EQ(bottom->ChildCount(), 0);
}

TEST(RawNodeTest, RemoveAttributesAndClear) {
    RawNode root("root", "v");
    auto a = root.AddNode(String("a"));
    auto grandchild = a->AddNode(String("g"));
    root.SetAttribute("x", "1");
    root.SetAttribute("y", "2");
    root.SetAttribute("x", "3");  // replaced in place
    // Three calls but two names: the second x overwrites the value and keeps its first place in
    // the list, ahead of y.
    ASSERT_EQ(root.Attributes().size(), 2u);
    EXPECT_EQ(root.Attributes()[0].first, "x");
    EXPECT_EQ(root.GetAttribute("x"), "3");
    // A missing attribute reads as a null String, which callers can tell from an attribute that is
    // present but empty.
    EXPECT_TRUE(root.GetAttribute("z").IsNull());
    root.UnsetAttribute("y");
    EXPECT_TRUE(root.GetAttribute("y").IsNull());

    auto stranger = std::make_shared<RawNode>(String("s"));
    // Removing a node that is no child of this one is answered with false, not with an exception.
    EXPECT_FALSE(root.RemoveNode(stranger));

    // Clear empties the node but leaves its identity: children and attributes go, name and value
    // stay. The pointers a and grandchild keep those nodes alive so that they can be checked
    // afterwards.
    root.Clear();
    EXPECT_EQ(root.ChildCount(), 0);
    EXPECT_TRUE(root.Attributes().empty());
    EXPECT_EQ(root.NodeName(), "root");
    EXPECT_EQ(root.NodeValue(), "v");
    // Depth first: the child itself was cleared and detached.
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(a->ChildCount(), 0);
    EXPECT_EQ(grandchild->Parent(), nullptr);

    auto b = root.AddNode(String("b"));
    EXPECT_TRUE(root.RemoveNode(b));
    EXPECT_EQ(b->Parent(), nullptr);
    EXPECT_EQ(root.ChildCount(), 0);
}

TEST(RawNodeTest, ChildrenOutliveTheirParentWithoutALinkBack) {
    std::shared_ptr<RawNode> child;
    {
        RawNode parent("p");
        child = parent.AddNode(String("c"));
    }
    // The parent was destroyed at the end of the block while the child lived on. Its destructor
    // has to reset the link, or Parent() would hand out a pointer to a dead object.
    EXPECT_EQ(child->Parent(), nullptr);
}

TEST(RawNodeTest, ReadCopiesAnXmlElement) {
    NodeReaderPtr xml = Xml(R"(<item a="1" b="2" c="3"><x>one</x><!-- note --><y k="v">two</y></item>)");
    auto node = RawNode::FromReader(*xml);
    EXPECT_EQ(node->NodeName(), "item");
    ASSERT_EQ(node->Attributes().size(), 3u);
    EXPECT_EQ(node->GetAttribute("c"), "3");
    // The comment between x and y is not copied, so y sits at index 1 here. In the XML reader,
    // which counts comments as well, the same element is at index 2.
    ASSERT_EQ(node->ChildCount(), 2);
    // The parent links have to lead to the new node; nothing in the copy points back into the
    // reader.
    for (const auto& child : node->ChildNodes()) EXPECT_EQ(child->Parent(), node.get());
    EXPECT_EQ(node->Node(1)->NodeValue(), "two");
    EXPECT_EQ(node->Node(1)->GetAttribute("k"), "v");
    EXPECT_EQ(Dump(*node), Dump(*xml));

    // Read replaces what was there before.
    node->Read(*Xml("<other/>"));
    EXPECT_EQ(node->NodeName(), "other");
    EXPECT_EQ(node->ChildCount(), 0);
    EXPECT_TRUE(node->Attributes().empty());
}

TEST(RawNodeTest, ClonePropertyFromMakesAnIndependentDeepCopy) {
    // The element c carries both a value and a child, so a copy that takes just one of them shows
    // up in the dump.
    auto source = RawNode::FromReader(*Xml(R"(<s a="1"><c>v<d/></c></s>)"));
    RawNode target("t");
    target.AddNode(String("old"));
    target.SetAttribute("old", "x");

    target.ClonePropertyFrom(source.get());
    EXPECT_EQ(Dump(target), Dump(*source));
    ASSERT_EQ(target.ChildCount(), 1);
    // Equal dumps would also come from sharing the child pointers. Different addresses, and the
    // edit of the source below, show that the copy owns its nodes.
    EXPECT_NE(target.ChildNodes()[0], source->ChildNodes()[0]);
    EXPECT_EQ(target.ChildNodes()[0]->Parent(), &target);

    source->ChildNodes()[0]->SetNodeValue("changed");
    EXPECT_EQ(target.Node(0)->NodeValue(), "v");

    // Null and the node itself are both accepted and change nothing. Clearing the target before
    // looking at the argument would lose the tree in the second call.
    target.ClonePropertyFrom(nullptr);
    target.ClonePropertyFrom(&target);
    EXPECT_EQ(target.NodeName(), "s");

    // From a node below the target: the copy is taken before the old children go.
    auto below = target.ChildNodes()[0].get();
    // The argument belongs to the very tree that is replaced, and the call drops it from there, so
    // the plain pointer is not used again afterwards.
    target.ClonePropertyFrom(below);
    EXPECT_EQ(target.NodeName(), "c");
    EXPECT_EQ(target.NodeValue(), "v");
    ASSERT_EQ(target.ChildCount(), 1);
    EXPECT_EQ(target.Node(0)->NodeName(), "d");
}

TEST(RawNodeTest, ToStringIsTheNameOrTheClassName) {
    EXPECT_EQ(RawNode("n").ToString(), "n");
    // A null name and an empty name both count as no name and fall back to the class name.
    EXPECT_EQ(RawNode().ToString(), "Tessil.NodeQuery.RawNode");
    EXPECT_EQ(RawNode("").ToString(), "Tessil.NodeQuery.RawNode");
}

// ---------------------------------------------------------------- RawNodeWriter

TEST(RawNodeWriterTest, WritesNestedElementsAndRestoresAfterAFailure) {
    RawNodeWriter writer(String("root"));
    // Result() follows the element being written, so the root is fetched now, while it is still
    // the current one.
    auto root = writer.Result();
    writer.SetValue("rv");
    writer.SetAttribute("n", 5);
    writer.SetAttribute("f", 0.5);
    writer.SetAttribute("b", true);
    // AddElement makes the new element current, runs the action and then goes back to the element
    // before it. The action may use its parameter or the outer writer: both write to the same
    // place.
    writer.AddElement("a", [&](INodeWriter& w) {
        EXPECT_EQ(writer.Result()->NodeName(), "a");
        w.SetAttribute("k", "v");
        w.AddElement("b", [](INodeWriter& inner) { inner.SetValue("deep"); });
    });
    EXPECT_EQ(writer.Result(), root);
    EXPECT_EQ(root->GetAttribute("n"), "5");
    EXPECT_EQ(root->GetAttribute("f"), "0.5");
    // Booleans are written with a capital T. GetBooleanValue, tested at the end of this file,
    // ignores case, so the text reads back.
    EXPECT_EQ(root->GetAttribute("b"), "True");
    EXPECT_EQ(root->Node("a")->Node("b")->NodeValue(), "deep");

    // The exception starts two elements down, in d inside c. Both levels have to restore the
    // current element on the way out, and the exception itself still reaches the caller.
    EXPECT_THROW(
        writer.AddElement(
            "c", [](INodeWriter& w) { w.AddElement("d", [](INodeWriter&) { throw std::runtime_error("boom"); }); }),
        std::runtime_error);
    EXPECT_EQ(writer.Result(), root);
    // A write after the failure shows that the writer is still usable and really points at the
    // root again.
    writer.SetAttribute("after", "ok");
    EXPECT_EQ(root->GetAttribute("after"), "ok");

    writer.SetAttribute("n", String());  // absent value removes
    EXPECT_TRUE(root->GetAttribute("n").IsNull());

    try {
        RawNodeWriter bad(std::shared_ptr<RawNode>{});
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "rootNode");
    }
}

// ---------------------------------------------------------------- XmlNodeReader

TEST(XmlNodeReaderTest, NodeByIndexCountsEveryChildNode) {
    // The child nodes are, by index, a comment (0), a (1), text (2) and b (3).
    NodeReaderPtr r = Xml("<r><!-- first --><a>1</a>text<b/></r>");
    // ChildCount counts elements while Node(index) counts every child node, so the two do not
    // belong in one loop: indices 0 and 1 would give the comment and a, and miss b.
    EXPECT_EQ(r->ChildCount(), 2);
    EXPECT_FALSE(r->Node(0)->Exist());  // a comment
    EXPECT_EQ(r->Node(1)->NodeName(), "a");
    EXPECT_FALSE(r->Node(2)->Exist());  // text
    EXPECT_EQ(r->Node(3)->NodeName(), "b");
    EXPECT_FALSE(r->Node(4)->Exist());
    EXPECT_FALSE(r->Node(-1)->Exist());
    EXPECT_TRUE(r->NodeValue().IsNull());  // first child is a comment
}

TEST(XmlNodeReaderTest, ReadsNamesValuesAndAttributes) {
    // The prefix x is not declared anywhere. Names are taken as written, prefix included, and no
    // namespace is looked up.
    NodeReaderPtr r = Xml(R"(<r z="26" a="1"><x:i n="1">v1</x:i><j/><x:i n="2"><![CDATA[<raw>]]></x:i></r>)");
    EXPECT_TRUE(r->Exist());
    EXPECT_EQ(r->NodeName(), "r");
    ASSERT_EQ(r->Attributes().size(), 2u);
    EXPECT_EQ(r->Attributes()[0], NodeAttribute("z", "26"));  // document order
    EXPECT_EQ(r->GetAttribute("a"), "1");
    EXPECT_TRUE(r->GetAttribute("missing").IsNull());
    EXPECT_EQ(r->NodeNames(), (std::vector<String>{"x:i", "j", "x:i"}));
    auto items = r->Children("x:i");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->NodeValue(), "v1");
    // The CDATA section is a value like plain text, and its angle brackets are not parsed as
    // markup.
    EXPECT_EQ(items[1]->NodeValue(), "<raw>");
    EXPECT_TRUE(r->Node("j")->NodeValue().IsNull());
    EXPECT_FALSE(r->Node("k")->Exist());
    EXPECT_EQ(r->Node("j")->ToString(), "<j/>");
    EXPECT_EQ(EmptyNodeReader::Empty()->ToString(), "");
}

TEST(XmlNodeReaderTest, ChildReadersKeepTheDocumentAlive) {
    // The reader for the root is a temporary that dies at the end of this statement. The child has
    // to hold a share in the parsed document, or the next line would read freed memory.
    NodeReaderPtr child = Xml("<r><c>kept</c></r>")->Node("c");
    EXPECT_EQ(child->NodeValue(), "kept");
}

TEST(XmlNodeReaderTest, ArgumentChecksAndSafeMode) {
    try {
        // Braces are needed: with round brackets this line would declare a function. A default
        // xml_node is a null handle, which the constructor has to refuse.
        XmlNodeReader r{pugi::xml_node()};
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "element");
    }
    // Null and empty text are treated alike. The second argument of FromXml picks the outcome:
    // true gives the shared empty reader, false throws.
    for (const String& blank : {String(), String("")}) {
        EXPECT_EQ(XmlNodeReader::FromXml(blank, true), EmptyNodeReader::Empty());
        try {
            XmlNodeReader::FromXml(blank, false);
            FAIL();
        } catch (const ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), "xml");
        }
    }
    const std::string missing = TempPath("does_not_exist.xml");
    EXPECT_EQ(XmlNodeReader::FromFile(missing, true), EmptyNodeReader::Empty());
    // A file that cannot be opened counts as a load error, unlike blank text, which is an argument
    // error.
    EXPECT_THROW(XmlNodeReader::FromFile(missing, false), XmlLoadException);
}

TEST(XmlNodeReaderTest, LoadsAFile) {
    const std::string path = TempPath("file.xml");
    {
        // The inner block closes the stream, so all bytes are on disk before the reader opens the
        // file. Binary mode keeps line ends from being changed.
        std::ofstream out(path, std::ios::binary);
        // The file starts with a UTF-8 byte order mark, which must not hide the declaration after
        // it. The value of v has to come back byte for byte.
        out << "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<cfg><v>\xE4\xB8\xAD</v></cfg>";
    }
    NodeReaderPtr r = XmlNodeReader::FromFile(path, false);
    EXPECT_EQ(r->NodeName(), "cfg");
    EXPECT_EQ(r->Node("v")->NodeValue(), "\xE4\xB8\xAD");
    std::remove(path.c_str());
}

// ---------------------------------------------------------------- hostile XML

struct HostileCase {
    // Used as the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    // A function instead of a string: the suite is registered in every run of the program, but the
    // inputs of a megabyte or more are built when their test runs.
    std::function<std::string()> xml;
};

class HostileXmlTest : public ::testing::TestWithParam<HostileCase> {};

// Each input is parsed in both modes, as the safe mode must hide the error but not the refusal. A
// stack overflow is no exception and would end the whole test program.
TEST_P(HostileXmlTest, IsRefusedWithoutACrash) {
    const std::string xml = GetParam().xml();
    EXPECT_THROW(XmlNodeReader::FromXml(String(xml), false), XmlLoadException);
    EXPECT_EQ(XmlNodeReader::FromXml(String(xml), true), EmptyNodeReader::Empty());
}

// Nested(2) gives <a><a></a></a>. The text is well formed at any depth, so a refusal can come from
// the depth alone.
std::string Nested(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<a>";
    for (int i = 0; i < depth; ++i) s += "</a>";
    return s;
}

// Most DOCTYPE cases differ in where the declaration stands, since a check of the first bytes
// alone would miss one after a comment or inside an element. HugeText exceeds the size limit by
// its seven bytes of tags, and OneLevelTooDeep exceeds the depth limit by one.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileXmlTest,
    ::testing::Values(
        HostileCase{"Doctype", [] { return std::string("<!DOCTYPE r><r/>"); }},
        HostileCase{"DoctypeAfterComment",
                    [] { return std::string("<?xml version=\"1.0\"?><!-- c -->\n<!DOCTYPE r SYSTEM \"x.dtd\"><r/>"); }},
        HostileCase{
            "EntityExpansion",
            [] {
                // Full expansion would give ten times lol, just 30 characters. The refusal
                // therefore cannot depend on the expanded size; the declaration is enough.
                return std::string(
                    "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
                    "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">]><lolz>&lol2;</lolz>");
            }},
        HostileCase{"ExternalEntity",
                    [] { return std::string("<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>"); }},
        HostileCase{"DoctypeInsideElement", [] { return std::string("<r><!DOCTYPE r></r>"); }},
        HostileCase{"DeeplyNestedDoctype", [] { return "<!DOCTYPE r [" + std::string(200000, '[') + "]><r/>"; }},
        HostileCase{"HugeText", [] { return "<r>" + std::string(XmlNodeReader::MaxDocumentBytes, 'x') + "</r>"; }},
        HostileCase{"OneLevelTooDeep", [] { return Nested(XmlNodeReader::MaxDepth + 1); }},
        HostileCase{"VeryDeep", [] { return Nested(1000000); }},
        HostileCase{"Unclosed", [] { return std::string("<r><a></r>"); }},
        HostileCase{"Truncated", [] { return std::string("<r><a>1</a"); }},
        HostileCase{"TwoRoots", [] { return std::string("<a/><b/>"); }},
        HostileCase{"NoElement", [] { return std::string("<!-- only a comment -->"); }},
        HostileCase{"NotXml", [] { return std::string("{\"json\": true}"); }},
        HostileCase{"BadAttribute", [] { return std::string("<r a=1/>"); }}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

// Counterpart of HugeText and OneLevelTooDeep: both limits are inclusive, so a check with the
// comparison off by one fails either here or there.
TEST(HostileXmlBoundsTest, TheLimitsThemselvesAreAccepted) {
    EXPECT_TRUE(Xml(Nested(XmlNodeReader::MaxDepth))->Exist());
    // The tags take seven bytes, three for <r> and four for </r>, so the whole text is exactly as
    // long as the limit.
    std::string big = "<r>" + std::string(XmlNodeReader::MaxDocumentBytes - 7, 'x') + "</r>";
    ASSERT_EQ(big.size(), XmlNodeReader::MaxDocumentBytes);
    EXPECT_EQ(Xml(big)->NodeValue().size(), XmlNodeReader::MaxDocumentBytes - 7);
}

TEST(HostileXmlBoundsTest, AFileOverTheSizeLimitIsNotRead) {
    const std::string path = TempPath("big.xml");
    {
        std::ofstream out(path, std::ios::binary);
        // The content alone fills the limit and the tags put the file seven bytes over it.
        out << "<r>" << std::string(XmlNodeReader::MaxDocumentBytes, ' ') << "</r>";
    }
    EXPECT_THROW(XmlNodeReader::FromFile(path, false), XmlLoadException);
    EXPECT_EQ(XmlNodeReader::FromFile(path, true), EmptyNodeReader::Empty());
    std::remove(path.c_str());
}

TEST(HostileXmlBoundsTest, UnknownEntitiesAreNotExpanded) {
    NodeReaderPtr r = Xml("<r a=\"&amp;&foo;\">&lt;&#65;&#x42;&custom;</r>");
    // Built-in and numeric references are resolved: 65 is A and hexadecimal 42 is B. A name nobody
    // declared stays in the text as it was written.
    EXPECT_EQ(r->NodeValue(), "<AB&custom;");
    EXPECT_EQ(r->GetAttribute("a"), "&&foo;");
}

// ---------------------------------------------------------------- XmlNodeWriter

TEST(XmlNodeWriterTest, WritesADocument) {
    XmlNodeWriter w("root", true);
    w.SetAttribute("version", 3);
    // A null value still writes the attribute, with empty text, so it counts below and reads back
    // as "". RawNodeWriter treats the same call as a removal.
    w.SetAttribute("none", String());
    w.AddElement("name", String("a < b"));
    w.BeginElement("list");
    w.AddElement("item", [](INodeWriter& iw) { iw.SetValue("1"); });
    w.AddElement("item", [](INodeWriter& iw) { iw.SetValue("2"); });
    w.EndElement("list");
    // BeginElement and EndElement move the current element by hand. Once list is closed the writer
    // stands on the root, and the counts that follow are those of the root.
    EXPECT_EQ(w.Current(), w.Root());
    EXPECT_EQ(w.ChildNodeCount(), 2);
    EXPECT_EQ(w.AttributeCount(), 2);
    // InnerText joins the text of all descendants in document order without separators: a < b,
    // then 1, then 2. The text is not escaped.
    EXPECT_EQ(w.InnerText(), "a < b12");

    const std::string text = w.ToString();
    // Searching backwards from position 0 can match just at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u) << text;
    NodeReaderPtr back = Xml(text);
    EXPECT_EQ(back->GetAttribute("version"), "3");
    EXPECT_EQ(back->GetAttribute("none"), "");
    EXPECT_EQ(back->Node("name")->NodeValue(), "a < b");
    EXPECT_EQ(back->Node("list")->ChildCount(), 2);

    XmlNodeWriter plain("r", false);
    EXPECT_EQ(plain.ToString().find("<?xml"), std::string::npos);
    EXPECT_TRUE(plain.IsEmptyElement());
}

TEST(XmlNodeWriterTest, ElementChecks) {
    XmlNodeWriter w("root", false);
    // An empty name and a name with characters XML does not allow are different errors. None of
    // these refused calls leaves an element open, as the EndElement calls further down still
    // match.
    EXPECT_THROW(w.BeginElement(""), ArgumentNullException);
    EXPECT_THROW(w.AddElement("", String("x")), ArgumentNullException);
    EXPECT_THROW(w.BeginElement("two words"), ArgumentException);
    EXPECT_THROW(w.SetAttribute("a=b", String("x")), ArgumentException);

    w.BeginElement("open");
    // EndElement takes the name as a check against the element that is open now. A mismatch throws
    // and moves nothing.
    EXPECT_THROW(w.EndElement("other"), InvalidOperationException);
    EXPECT_EQ(std::string(w.Current().name()), "open");  // unchanged
    try {
        // Saving is refused while an element below the root is open. The root itself need not be
        // ended, as the second SaveToFile shows.
        w.SaveToFile(TempPath("never.xml"));
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "Document not end");
    }
    w.EndElement("open");

    const std::string path = TempPath("saved.xml");
    w.SaveToFile(path);
    EXPECT_EQ(XmlNodeReader::FromFile(path, false)->Node("open")->NodeName(), "open");
    std::remove(path.c_str());

    w.EndElement("root");  // the parent is the document: no current element
    EXPECT_FALSE(w.Current());
    // Once the root has been ended there is nowhere left to write to, and starting another element
    // is an error.
    EXPECT_THROW(w.BeginElement("x"), InvalidOperationException);
}

TEST(XmlNodeWriterTest, RevertAndFailingActions) {
    XmlNodeWriter w("root", false);
    w.RevertElement();  // nothing at the root
    EXPECT_EQ(w.Current(), w.Root());

    w.BeginElement("dropped");
    w.SetValue("x");
    // Throws away the element being written together with its value and returns to its parent. At
    // the root, as above, the call does nothing.
    w.RevertElement();
    EXPECT_EQ(w.Current(), w.Root());
    EXPECT_EQ(w.ChildNodeCount(), 0);

    EXPECT_THROW(w.AddElement("a",
                              [](INodeWriter& iw) {
                                  // AddElement hands the writer itself to the action, which is
                                  // what makes this cast valid. The action leaves an element open
                                  // on top of a, so the failure has to lead back over two levels.
                                  static_cast<XmlNodeWriter&>(iw).BeginElement("left-open");
                                  throw std::runtime_error("boom");
                              }),
                 std::runtime_error);
    EXPECT_EQ(w.Current(), w.Root());

    // An action that leaves an element open is caught by the name check.
    EXPECT_THROW(w.AddElement("b", [](INodeWriter& iw) { static_cast<XmlNodeWriter&>(iw).BeginElement("c"); }),
                 InvalidOperationException);

    w.SetValue("text");
    EXPECT_EQ(w.InnerText(), "text");
    EXPECT_FALSE(w.IsEmptyElement());
}

TEST(EmptyNodeWriterTest, IgnoresEverythingAndRunsNoAction) {
    bool ran = false;
    // The action is skipped, not run against a dummy, so whatever else it would do does not happen
    // either.
    EmptyNodeWriter::Empty()->AddElement("a", [&](INodeWriter&) { ran = true; });
    EmptyNodeWriter::Empty()->SetValue("v");
    EmptyNodeWriter::Empty()->SetAttribute("n", 1);
    EXPECT_FALSE(ran);
    auto e = EmptyNodeReader::Empty();
    // Lookups on the empty reader return the same reader, so calls can be chained through missing
    // nodes without a check at each step.
    EXPECT_EQ(e->Node(0), e);
    EXPECT_EQ(e->Node("x"), e);
    EXPECT_EQ(e->NodeName(), "");
    // Here a missing attribute reads as an empty string, where the other two readers give null.
    EXPECT_EQ(e->GetAttribute("x"), "");
    EXPECT_EQ(e->ChildCount(), 0);
    EXPECT_TRUE(e->Children().empty());
}

// ---------------------------------------------------------------- WriteTo and the round trip

TEST(NodeReaderExtensionsTest, WriteToHonoursTheDepth) {
    // Four levels, r, c, g and h, so each depth below cuts the tree at a different place.
    NodeReaderPtr src = Xml(R"(<r a="1">rv<c k="2">cv<g x="3">gv<h/></g></c></r>)");
    auto copy = [&](int32_t depth) {
        // The writer gets the root's name up front; WriteTo then fills the element that is
        // current.
        RawNodeWriter w(String("r"));
        NodeReaderExtensions::WriteTo(*src, w, depth);
        return w.Result();
    };
    // A depth of -1 sets no limit and copies everything.
    EXPECT_EQ(Dump(*copy(-1)), Dump(*src));

    // The depth counts the levels that are filled. With 2, r and c are complete, g appears by name
    // alone and h is left out.
    auto two = copy(2);
    EXPECT_EQ(two->GetAttribute("a"), "1");
    EXPECT_EQ(two->Node("c")->NodeValue(), "cv");
    EXPECT_EQ(two->Node("c")->GetAttribute("k"), "2");
    auto g = two->Node("c")->Node("g");
    ASSERT_TRUE(g->Exist());  // grandchild: an empty element
    EXPECT_TRUE(g->NodeValue().IsNull());
    EXPECT_TRUE(g->Attributes().empty());
    EXPECT_EQ(g->ChildCount(), 0);

    auto one = copy(1);
    EXPECT_EQ(one->NodeValue(), "rv");
    ASSERT_EQ(one->ChildCount(), 1);
    EXPECT_TRUE(one->Node(0)->NodeValue().IsNull());

    // At depth 0 not even the root's own value and attributes are written.
    auto none = copy(0);
    EXPECT_TRUE(none->NodeValue().IsNull());
    EXPECT_TRUE(none->Attributes().empty());
}

TEST(NodeReaderExtensionsTest, ConfigurationGoesThroughRawNodesUnchanged) {
    const std::string config = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- game configuration -->
<Configuration version="2">
  <!-- pieces -->
  <PieceInfo type="PieceInfo" id="1">
    <Name>红色</Name>
    <Score>10</Score>
    <Rate>0.25</Rate>
    <Upgrades>
      <Int32>1</Int32>
      <!-- the second step -->
      <Int32>2</Int32>
    </Upgrades>
  </PieceInfo>
  <PieceInfo type="PieceInfo" id="2">
    <Name>a &amp; b</Name>
    <Nested><Deeper><Deepest flag="True"/></Deeper></Nested>
  </PieceInfo>
  <Empty/>
</Configuration>
)";
    NodeReaderPtr original = Xml(config);
    auto raw = RawNode::FromReader(*original);
    XmlNodeWriter writer(raw->NodeName().view(), true);
    NodeReaderExtensions::WriteTo(*raw, writer, -1);
    NodeReaderPtr back = Xml(writer.ToString());
    // Compares trees, not texts: comments and the layout of the source do not survive the way
    // through raw nodes, while names, values, attributes and order have to.
    EXPECT_EQ(Dump(*back), Dump(*original));
    // The ampersand is unescaped on reading and escaped again on writing. Doing either step twice
    // or not at all would change this value.
    EXPECT_EQ(back->Children("PieceInfo")[1]->Node("Name")->NodeValue(), "a & b");
    EXPECT_EQ(back->Node("PieceInfo")->Node("Upgrades")->ChildCount(), 2);
}

struct ValueCase {
    const char* text;  // null: a node without value
    // The tests pass -1 as the default for numbers, so -1 in this column or the next means that
    // the text was refused.
    int32_t int32;
    double dbl;
    bool boolean;
};

TEST(NodeReaderExtensionsTest, GettersParseInvariantTextOrGiveTheDefault) {
    // Spaces around the value are accepted by all three getters. Group separators and exponents
    // are accepted for a double but not for an int32, so 1e3 gives 1000.0 in one column and the
    // default in the other.
    const ValueCase cases[] = {
        {" 42 ", 42, 42.0, false},  {"12a", -1, -1.0, false},       {nullptr, -1, -1.0, false},
        {"0.5", -1, 0.5, false},    {"1,000.5", -1, 1000.5, false}, {"-7", -7, -7.0, false},
        {" TRUE ", -1, -1.0, true}, {"", -1, -1.0, false},          {"1e3", -1, 1000.0, false},
    };
    for (const auto& c : cases) {
        RawNode n("n");
        if (c.text) n.SetNodeValue(c.text);
        SCOPED_TRACE(c.text ? c.text : "(null)");
        EXPECT_EQ(NodeReaderExtensions::GetInt32Value(n, -1), c.int32);
        EXPECT_EQ(NodeReaderExtensions::GetDoubleValue(n, -1.0), c.dbl);
        EXPECT_EQ(NodeReaderExtensions::GetBooleanValue(n, false), c.boolean);
    }
    RawNode n("n", "300");
    // 300 does not fit a byte. The result is the default, not the wrapped value 44.
    EXPECT_EQ(NodeReaderExtensions::GetByteValue(n, 1), 1);
    EXPECT_EQ(NodeReaderExtensions::GetInt16Value(n, 1), 300);
    EXPECT_EQ(NodeReaderExtensions::GetSByteValue(n, 1), 1);
    EXPECT_EQ(NodeReaderExtensions::GetUInt64Value(n, 1), 300u);
    EXPECT_EQ(NodeReaderExtensions::GetSingleValue(n, 1), 300.0f);
    RawNode d("d", "1,250.75-");
    // Decimals accept group separators and a minus sign after the number.
    EXPECT_EQ(NodeReaderExtensions::GetDecimalValue(d, 0), -1250.75);
    RawNode e("e", "1e3");
    EXPECT_EQ(NodeReaderExtensions::GetDecimalValue(e, 0), 0);  // no exponent for decimals
}
