#pragma once
// Shared by the text tests: a fresh data store and NPC name table per test,
// and text records put into it as rows of a collection.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "config/InfoLoader.h"
#include "config/InfoManagers.h"
#include "framework/core/data/DataStorage.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/registry/ModelFormatter.h"

namespace VarnikTextsTest {

inline std::shared_ptr<Varnik::Model::ClientTextInfo> Text(const char* text, const char* description = nullptr,
                                                           const char* brief = nullptr) {
    auto record = std::make_shared<Varnik::Model::ClientTextInfo>();
    record->Text = Tessil::String(text);
    record->Description = Tessil::String(description);
    record->Brief = Tessil::String(brief);
    return record;
}

struct Row {
    const char* Key;
    std::vector<std::shared_ptr<Tessil::Object>> Records;
};

// One collection; its rows' data ids are the table id, a point and the key,
// and their asset keys the asset key, a bar and the key (the key alone where
// either is empty).
inline void Store(const char* assetKey, const char* tableId, std::initializer_list<Row> rows) {
    auto collection = std::make_shared<Tessil::DataCollection>(Tessil::String(assetKey), Tessil::String(tableId));
    for (const auto& row : rows) {
        auto data = std::make_shared<Tessil::DataObject>(Tessil::String(row.Key));
        for (const auto& record : row.Records) data->Add(record);
        collection->AddDataObject(data);
    }
    Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);
}

inline void Store(std::initializer_list<Row> rows) { Store(nullptr, nullptr, rows); }

// The NPC name table holding these names as "NPC_Name0", "NPC_Name1", ...
inline void SetNpcNames(const std::vector<std::string>& names) {
    std::string xml = "<data><NPCName>";
    for (std::size_t i = 0; i < names.size(); ++i)
        xml += "<TextInfo><Key>NPC_Name" + std::to_string(i) + "</Key><Text>" + names[i] + "</Text></TextInfo>";
    xml += "</NPCName></data>";
    Varnik::Infos::InfoLoader::ReadTextXml(xml);
}

class TextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Varnik::Model::ModelFormatter::Initialize();
        Reset();
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        Tessil::DataStorage::ResetForTests();
        Varnik::Infos::TextInfoManager::NpcName().Clear();
    }
};

}  // namespace VarnikTextsTest
