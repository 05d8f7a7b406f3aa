#pragma once
// Shared by the model tests: a fresh data storage per test, definitions put
// into it row by row, and round trips through the three encodings.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/codecs/BinaryDataReader.h"
#include "framework/core/codecs/BinaryDataWriter.h"
#include "framework/core/codecs/BsonDataReader.h"
#include "framework/core/codecs/BsonDataWriter.h"
#include "framework/core/codecs/JsonDataReader.h"
#include "framework/core/codecs/JsonDataWriter.h"
#include "framework/core/data/DataStorage.h"
#include "model/battle/BattleConfig.h"
#include "model/registry/ModelFormatter.h"

namespace VarnikModelTest {

// One row of definitions: its key and the records filed under their own classes.
struct Row {
    const char* Key;
    std::vector<std::shared_ptr<Tessil::Object>> Records;
};

// Adds one collection without asset key or table id, so a row's data id and
// asset key are its key alone.
inline void Store(std::initializer_list<Row> rows) {
    auto collection = std::make_shared<Tessil::DataCollection>();
    for (const auto& row : rows) {
        auto data = std::make_shared<Tessil::DataObject>(Tessil::String(row.Key));
        for (const auto& record : row.Records) data->Add(record);
        collection->AddDataObject(data);
    }
    Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);
}

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Varnik::Model::ModelFormatter::Initialize();
        Reset();
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        Tessil::DataStorage::ResetForTests();
        Varnik::Model::BattleConfig::Default(nullptr);
    }
};

enum class Encoding { Binary, Bson, Json };

inline const char* NameOf(Encoding e) {
    switch (e) {
        case Encoding::Binary: return "Binary";
        case Encoding::Bson: return "Bson";
        case Encoding::Json: return "Json";
    }
    return "?";
}

// Writes the value with its type key and reads it back.
inline Tessil::Value RoundTrip(const Tessil::Value& value, Encoding encoding) {
    switch (encoding) {
        case Encoding::Binary: {
            Tessil::BinaryDataWriter w;
            Tessil::ObjectType::WriteObject(w, value);
            auto bytes = w.ToBytes();
            Tessil::BinaryDataReader r(bytes);
            return Tessil::ObjectType::ReadObject(&r);
        }
        case Encoding::Bson: {
            Tessil::BsonDataWriter w;
            Tessil::ObjectType::WriteObject(w, value);
            auto bytes = w.ToBytes();
            Tessil::BsonDataReader r(bytes);
            return Tessil::ObjectType::ReadObject(&r);
        }
        case Encoding::Json: {
            Tessil::JsonDataWriter w;
            Tessil::ObjectType::WriteObject(w, value);
            auto r = Tessil::JsonDataReader::Create(w.ToString().view());
            return Tessil::ObjectType::ReadObject(r.get());
        }
    }
    return Tessil::Value();
}

inline std::string JsonOf(const Tessil::Value& value) {
    Tessil::JsonDataWriter w;
    Tessil::ObjectType::WriteObject(w, value);
    return w.ToString().str();
}

inline std::vector<uint8_t> BinaryOf(const Tessil::Value& value) {
    Tessil::BinaryDataWriter w;
    Tessil::ObjectType::WriteObject(w, value);
    return w.ToBytes();
}

}  // namespace VarnikModelTest
