/*
 * Checks XmlHelper on two paths: parsing text into a document, and a file round trip of a typed
 * object. The typed path goes through the XmlSerializer specialization for SaveRecord, whose Write
 * and Read must agree on the layout. The file tests work under the fixture's Dir and read its Log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/core/codecs/XmlNodeReader.h"
#include "helpers/XmlHelper.h"
#include "helpers/tests/HelpersTestSupport.h"

namespace {

struct SaveRecord {
    std::string Name;
    int32_t Level = 0;
};

}  // namespace

// A specialization must stand in a namespace that encloses the template and come before its first
// use, so the unnamed namespace is closed here and reopened afterwards.
template <>
struct Varnik::Helpers::XmlSerializer<SaveRecord> {
    static constexpr const char* RootName = "SaveRecord";
    static std::shared_ptr<SaveRecord> Read(const Tessil::NodeQuery::INodeReader& root) {
        auto r = std::make_shared<SaveRecord>();
        // Name travels as an attribute and Level as a child element, so the round trip covers both
        // forms. std::stoi throws when the text does not start with a number.
        r->Name = root.GetAttribute("Name").str();
        r->Level = std::stoi(root.Node("Level")->NodeValue().str());
        return r;
    }
    static void Write(const SaveRecord& obj, Tessil::NodeQuery::XmlNodeWriter& writer) {
        writer.SetAttribute("Name", Tessil::String(obj.Name));
        writer.AddElement("Level", Tessil::String(std::to_string(obj.Level)));
    }
};

namespace {

using Varnik::Helpers::XmlHelper;
using Tessil::NodeQuery::XmlLoadException;

TEST(XmlHelperTest, ReadsTextIntoADocument) {
    auto doc = XmlHelper::readXmlFromText("<list><file name=\"a\" md5=\"x\"/></list>");
    ASSERT_TRUE(doc);
    EXPECT_STREQ(doc->document_element().child("file").attribute("name").value(), "a");
}

TEST(XmlHelperTest, HostileOrMalformedTextIsTheParsersErrorNotACrash) {
    // In turn: a wrong closing tag, empty text, an internal entity, an external file reference,
    // and a run of opening brackets one longer than MaxDepth.
    const std::string cases[] = {
        "<list><file></list>",
        "",
        "<!DOCTYPE a [<!ENTITY e \"boom\">]><a>&e;</a>",
        "<!DOCTYPE a SYSTEM \"file:///etc/passwd\"><a/>",
        std::string(Tessil::NodeQuery::XmlNodeReader::MaxDepth + 1, '<'),
    };
    for (const std::string& text : cases) EXPECT_THROW(XmlHelper::readXmlFromText(text), XmlLoadException) << text;
    std::string deep;
    // Counting from 0 through MaxDepth nests MaxDepth + 1 elements. The text is well formed, so
    // depth alone must cause the error.
    for (int i = 0; i <= Tessil::NodeQuery::XmlNodeReader::MaxDepth; ++i) deep += "<a>";
    for (int i = 0; i <= Tessil::NodeQuery::XmlNodeReader::MaxDepth; ++i) deep += "</a>";
    EXPECT_THROW(XmlHelper::readXmlFromText(deep), XmlLoadException);
    // An unknown entity is not expanded: it stays as written.
    auto doc = XmlHelper::readXmlFromText("<a>&custom;&amp;</a>");
    EXPECT_STREQ(doc->document_element().child_value(), "&custom;&");
}

class XmlFileTest : public VarnikHelpersTest::TempFolderTest {};

TEST_F(XmlFileTest, WritesAndReadsTypedObjectsCreatingTheFolder) {
    // Two folder levels are named, so writeXml has to create nested folders and not just the last
    // one.
    const std::string file = Dir + "save/slot1/record.xml";
    XmlHelper::writeXml(SaveRecord{"hero", 7}, file);
    ASSERT_TRUE(std::filesystem::exists(file));
    auto back = XmlHelper::ReadXml<SaveRecord>(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Name, "hero");
    EXPECT_EQ(back->Level, 7);
}

TEST_F(XmlFileTest, MissingFileIsLoggedAndEmptyDocumentIsNone) {
    EXPECT_EQ(XmlHelper::ReadXml<SaveRecord>(Dir + "none.xml"), nullptr);
    // The whole list is compared, so exactly one Info message may have been logged by now; its
    // leading space is part of the text.
    EXPECT_EQ(Log->Texts(Tessil::LogMessageType::Info), std::vector<std::string>{" File Not Exists: " + Dir + "none.xml"});
    Write("empty.xml", " \n");
    // A file with only white space gives null, while empty text passed to readXmlFromText throws.
    EXPECT_EQ(XmlHelper::ReadXml<SaveRecord>(Dir + "empty.xml"), nullptr);
    Write("bad.xml", "<SaveRecord>");
    EXPECT_THROW(XmlHelper::ReadXml<SaveRecord>(Dir + "bad.xml"), XmlLoadException);
}

}  // namespace
