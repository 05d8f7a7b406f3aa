#pragma once
// Shared by the dialog record tests: the family registered, a fresh data
// storage and configuration per test, and round trips through the three
// encodings.
#include <gtest/gtest.h>

#include "gui/viewmodels/ClientModelFormatter.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/battle/HotpotInfo.h"
#include "model/tests/ModelTestSupport.h"

namespace Varnik::ClientModel::Testing {

using VarnikModelTest::Encoding;
using VarnikModelTest::RoundTrip;

class ViewModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClientModelFormatter::Initialize();
        Model::ModelFormatter::Initialize();
        Reset();
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        Tessil::DataStorage::ResetForTests();
        Model::TazenGameConfig::Default(nullptr);
        Model::HotpotInfo::CreateCache();
    }
};

}  // namespace Varnik::ClientModel::Testing
