#include <gtest/gtest.h>

#include "framework/core/types/ObjectType.h"
#include "framework/net/NetworkCommand.h"

using namespace Tessil;

TEST(NetworkDeclarations, AssetKindsAreDeclaredPerClass) {
    EXPECT_EQ(ObjectType::ResolveAssetDefinition(&NetworkCommand::StaticClass()), "DStruct");
    EXPECT_EQ(ObjectType::ResolveAssetDefinition(&NetworkUpdater::StaticClass()), "DStruct");
    EXPECT_EQ(ObjectType::ResolveAssetDefinition(&NetworkCommandFamily::StaticClass()), "DTypeLibrary");
    EXPECT_EQ(ObjectType::ResolveAssetDefinition(&NetworkUpdaterFamily::StaticClass()), "DTypeLibrary");
    ObjectType::RegisterAssetDefinition(String("Other"), &NetworkCommand::StaticClass());
    EXPECT_EQ(ObjectType::ResolveAssetDefinition(&NetworkCommand::StaticClass()), "Other");
}

TEST(NetworkDeclarations, UpdaterFamilyListsItsUpdatersByKey) {
    auto family = std::make_shared<NetworkUpdaterFamily>();
    family->Add(String("Login"), std::make_shared<NetworkUpdater>());
    family->Add(String("Push"), std::make_shared<NetworkUpdater>());
    auto names = ObjectType::GetPropertyNames(Value(family));
    EXPECT_EQ(names, (std::vector<std::string>{"Login", "Push"}));
    EXPECT_TRUE(ObjectType::GetProperty(Value(family), "Push").ObjectAs<NetworkUpdater>());
    EXPECT_TRUE(ObjectType::GetPropertyNames(Value(family->Updaters()[0].second)).empty());
}
