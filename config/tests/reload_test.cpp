#include <gtest/gtest.h>

#include "config/CoreInfoFamily.h"
#include "config/InfoLoader.h"
#include "config/tests/ConfigTestSupport.h"

using namespace Varnik::Infos;
using namespace Varnik::Infos::Testing;

namespace {
constexpr const char* WithDefault =
    "<data><Config><GameConfigInfo><Key>default</Key><MaxShield>70</MaxShield></GameConfigInfo></Config>"
    "<Level/><Piece/><PieceGroup/></data>";
constexpr const char* WithoutDefault =
    "<data><Config><GameConfigInfo><Key>other</Key></GameConfigInfo></Config><Level/><Piece/><PieceGroup/></data>";
constexpr const char* OtherDefault =
    "<data><Config><GameConfigInfo><Key>default</Key><MaxShield>90</MaxShield></GameConfigInfo></Config>"
    "<Level/><Piece/><PieceGroup/></data>";
}  // namespace

class ConfigReloadTest : public ConfigTablesTest {};

// Reading the configuration again replaces the rules in use: a cached record
// of the replaced table must neither answer for the new one nor hide its lack.
TEST_F(ConfigReloadTest, ReadingAgainReplacesTheRulesInUse) {
    CoreInfoFamily::Initialize();
    InfoLoader::ReadDataXml(WithDefault);
    ASSERT_TRUE(GameConfigInfo::Default());
    EXPECT_EQ(GameConfigInfo::Default()->MaxShield, 70);

    InfoLoader::ReadDataXml(OtherDefault);
    EXPECT_EQ(GameConfigInfo::Default()->MaxShield, 90);

    ExpectInvalidOperation([] { InfoLoader::ReadDataXml(WithoutDefault); }, "Default game config is not defined.");
    EXPECT_FALSE(GameConfigInfo::Default());
}
