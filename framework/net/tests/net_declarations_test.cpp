/*
 * Checks what the networking base classes tell the type system about themselves. Asset kinds are
 * looked up by class through ObjectType, and an updater family exposes its registered updaters as
 * properties under their names.
 */
#include <gtest/gtest.h>

#include "framework/core/types/ObjectType.h"
#include "framework/net/NetworkCommand.h"

using namespace Tessil;
using namespace Tessil::Networking;

namespace {

class NamedUpdater : public NetworkUpdater {
public:
    using NetworkUpdater::NetworkUpdater;
    // Does nothing, because the tests only need a concrete updater that has a name.
    void ExecuteUpdater(NetworkClient&, const Value&, const INetworkInfo&) override {}
};

}  // namespace

TEST(NetworkDeclarations, AssetKindsAreDeclaredPerClass) {
    EXPECT_EQ(ObjectType::ResolveAssetDefinition(&NetworkCommand::StaticClass()), "DStruct");
    EXPECT_EQ(ObjectType::ResolveAssetDefinition(&NetworkUpdater::StaticClass()), "DStruct");
    EXPECT_EQ(ObjectType::ResolveAssetDefinition(&NetworkCommandFamily::StaticClass()), "DTypeLibrary");
    EXPECT_EQ(ObjectType::ResolveAssetDefinition(&NetworkUpdaterFamily::StaticClass()), "DTypeLibrary");
    EXPECT_EQ(NetworkUpdater::StaticClass().QualifiedName(), "Tessil.Networking.NetworkUpdater");
    // A later registration replaces the declared kind, so the DStruct check on the same class has
    // to come before it.
    ObjectType::RegisterAssetDefinition(String("Other"), &NetworkCommand::StaticClass());
    EXPECT_EQ(ObjectType::ResolveAssetDefinition(&NetworkCommand::StaticClass()), "Other");
}

TEST(NetworkDeclarations, UpdaterFamilyListsItsUpdatersByName) {
    auto family = std::make_shared<NetworkUpdaterFamily>();
    family->RegisterUpdater(std::make_shared<NamedUpdater>(String("Login")));
    family->RegisterUpdater(std::make_shared<NamedUpdater>(String("Push")));
    auto names = ObjectType::GetPropertyNames(Value(family));
    // Names come back in registration order, and the same name then fetches the updater itself.
    EXPECT_EQ(names, (std::vector<std::string>{"Login", "Push"}));
    EXPECT_TRUE(ObjectType::GetProperty(Value(family), "Push").ObjectAs<NetworkUpdater>());
    // An updater in the family lists no properties of its own.
    EXPECT_TRUE(ObjectType::GetPropertyNames(Value(family->Updaters()[0])).empty());
}
