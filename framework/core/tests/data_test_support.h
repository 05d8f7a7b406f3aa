/*
 * Gives storage tests a known start and a way to see which errors the code under test reported.
 * The fixture clears the global storage and environment, then installs its own device, so messages
 * logged through the environment reach an object the test can query. That device keeps messages of
 * error type and drops the rest. A test typically feeds in the JSON, compares rows with leaves
 * built here, and then reads the collected errors.
 */
#pragma once
// Shared pieces of the data storage tests: a device that keeps the error log,
// a fixture that starts from a fresh storage, and the test data file.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/core/data/DataStorage.h"
#include "framework/core/environment/Environment.h"
#include "framework/core/tests/TestFamily.h"

namespace TessilTest {

class LogDevice : public Tessil::Device {
public:
    std::string Location() const override { return "Test"; }
    float Time() const override { return 0; }
    void ObjectCreate(const Tessil::Object*) override {}
    // Runs the action at once on the calling thread, so its effects are in place when this returns
    // and a test needs no frame loop or waiting.
    void QueueAction(std::function<void()> action) override { action(); }
    void AddLog(Tessil::LogMessageType type, const Tessil::LogMessage& message) override {
        // Errors may be logged from several threads, so the list is touched only under the lock.
        std::lock_guard<std::mutex> lock(_sync);
        if (type == Tessil::LogMessageType::Error) _errors.push_back(message);
    }
    void AddNetworkLog(Tessil::LogMessageType, Tessil::NetworkDirection, const Tessil::String&, const Tessil::String&,
                       const Tessil::LogMessage&) override {}
    void AddOperationLog(int32_t, const Tessil::String&, const Tessil::String&, const Tessil::String&,
                         const Tessil::LogMessage&, bool) override {}
    Tessil::String GetEnvironmentConfig(std::string_view) override { return Tessil::String(); }
    std::shared_ptr<void> GetService(const std::type_info&) override { return nullptr; }

    // Returns a copy made under the lock, so the caller can walk it while other threads keep
    // logging.
    std::vector<Tessil::LogMessage> Errors() {
        std::lock_guard<std::mutex> lock(_sync);
        return _errors;
    }
    std::vector<std::string> ErrorTexts() {
        std::vector<std::string> texts;
        // Errors() takes the lock itself; holding _sync here as well would deadlock, since
        // std::mutex is not recursive.
        for (const auto& e : Errors()) texts.push_back(e.Text);
        return texts;
    }

private:
    std::mutex _sync;
    std::vector<Tessil::LogMessage> _errors;
};

// A fresh storage and a device that keeps the errors, for every test.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestFamily();
        Tessil::DataStorage::ResetForTests();
        Tessil::Environment::ResetForTests();
        Tessil::Environment::InitializeDevice(Log);
    }
    void TearDown() override {
        Tessil::DataStorage::ResetForTests();
        Tessil::Environment::ResetForTests();
    }

    // GoogleTest builds a new fixture object per test, so each test starts with an empty log. This
    // reference also keeps the device alive through both resets in TearDown.
    std::shared_ptr<LogDevice> Log = std::make_shared<LogDevice>();
};

inline std::shared_ptr<Leaf> MakeLeaf(int32_t number, const char* label = nullptr) {
    auto leaf = std::make_shared<Leaf>();
    leaf->Number = number;
    // With no label given, a null pointer reaches the Tessil::String constructor.
    leaf->Label = Tessil::String(label);
    return leaf;
}

// Several collections: good rows, a duplicate key, rows that read nothing,
// raw entries, a row filed under two classes, and collections with and
// without keys.
inline const char* FixtureJson() {
    // The json delimiter is needed because the script text print('k2') is followed by a quote,
    // which would end a plain raw string. Numbers tell rows apart: k1 carries 1, then 99 in its
    // duplicate, and 10 in collection B. Row k3 comes after the bad rows, so finding it shows that
    // reading went on past them.
    return R"json({"DataCollection":[
  {"AssetKey":"A","TableId":"T","Data":[
    {"Key":"k1","Component":[{"@type":"Test.ktype|Leaf","Number":1,"Label":"one"}]},
    {"Key":"k2","RawData":"print('k2')","Component":[
        {"@type":"Test.ktype|Leaf","Number":2},{"@type":"Test.ktype|Circle","Radius":2.5}]},
    {"Key":"unknown","Component":[{"@type":"Test.ktype|Nope","Number":3}]},
    {"Key":"badnumber","Component":[{"@type":"Test.ktype|Leaf","Number":"many"}]},
    {"Key":"empty","Component":[null]},
    {"Component":[{"@type":"Test.ktype|Leaf","Number":4}]},
    {"Key":"","Component":[{"@type":"Test.ktype|Leaf","Number":5}]},
    {"Key":"k1","RawData":"second k1","Component":[{"@type":"Test.ktype|Leaf","Number":99}]},
    {"Key":"rawonly","RawData":""},
    {"Key":"k3","Component":[{"@type":"Test.ktype|Leaf","Number":3,"Label":"three"}]}
  ]},
  {"AssetKey":"B","Data":[{"Key":"k1","Component":[{"@type":"Test.ktype|Leaf","Number":10}]}]},
  {"TableId":"Scripts","Data":[
    {"Key":"s1","RawData":""},
    {"Key":"s2","RawData":"return 2"},
    {"Key":"s3","RawData":"return 3"}
  ]},
  {"Data":[{"Key":"plain","Component":[{"@type":"Test.ktype|Leaf","Number":20}]}]}
]})json";
}

}  // namespace TessilTest
