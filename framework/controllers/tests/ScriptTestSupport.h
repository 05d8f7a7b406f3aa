#pragma once
// Script texts stored as raw data under a name, as downloads store them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "framework/controllers/JsControllerManager.h"
#include "framework/core/data/DataStorage.h"

namespace ScriptTest {

inline void StoreScript(const std::string& name, const std::string& text) {
    nlohmann::json doc = {{"DataCollection", nlohmann::json::array({{{"AssetKey", name},
                                                                     {"Data", nlohmann::json::array({{{"Key", "Script"},
                                                                                                      {"RawData", text}}})}}})}};
    Tessil::DataStorage::Load(Tessil::String(doc.dump()), Tessil::DataConflictMode::Override);
}

// A fresh data storage and controller manager.
inline void ResetScripts() {
    Tessil::DataStorage::ResetForTests();
    Tessil::Extensions::JsControllerManager::ResetForTests();
}

class ManagerTest : public ::testing::Test {
protected:
    ManagerTest() { ResetScripts(); }
    ~ManagerTest() override { ResetScripts(); }
};

}  // namespace ScriptTest
