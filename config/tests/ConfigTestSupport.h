#pragma once
// Shared by the configuration tests: XML from text, and a fixture that gives
// each test empty tables, no win-condition readers, an empty data store and a
// fake resource loader.
#include <gtest/gtest.h>

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "config/GameConfigInfo.h"
#include "config/InfoManagers.h"
#include "config/LevelWinCondition.h"
#include "config/tests/FakeResourceLoader.h"
#include "framework/core/codecs/XmlNodeReader.h"
#include "framework/core/data/DataStorage.h"

namespace Varnik::Infos::Testing {

// A document parsed by the framework's loader, as configuration text is.
inline std::shared_ptr<pugi::xml_document> Parse(std::string_view xml) {
    return Tessil::NodeQuery::XmlNodeReader::LoadXml(xml);
}

// `call` fails with InvalidOperationException carrying `message`.
template <class F>
void ExpectInvalidOperation(F call, const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const Tessil::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), message);
    }
}

class ConfigTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearTables();
        Loader = std::make_shared<FakeResourceLoader>();
        ResourceLoader::SetCurrent(Loader);
    }
    void TearDown() override {
        ClearTables();
        ResourceLoader::SetCurrent(nullptr);
    }

    static void ClearTables() {
        GameConfigInfoManager::Global().Clear();
        LevelInfoManager::Global().Clear();
        PieceInfoManager::Global().Clear();
        PieceGroupManager::Global().Clear();
        TextInfoManager::Global().Clear();
        TextInfoManager::NpcName().Clear();
        GameConfigInfo::ResetDefaultForTests();
        LevelWinConditionFormatter::ResetForTests();
        Tessil::DataStorage::ResetForTests();
    }

    // Parses `xml` and keeps the document alive for the test.
    pugi::xml_node Element(std::string_view xml) {
        Document = Parse(xml);
        return Document->document_element();
    }

    std::shared_ptr<FakeResourceLoader> Loader;
    std::shared_ptr<pugi::xml_document> Document;
};

}  // namespace Varnik::Infos::Testing
