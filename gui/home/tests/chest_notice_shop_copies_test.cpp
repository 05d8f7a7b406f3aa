// The chest, notice and shop components copied on their own, without the
// layout root that re-sets a layout's references on every copy: each kind
// laid out with every field given (each reference at an object of its own
// inside the component's object), then that object copied. The copy holds
// what the original holds, with its references re-pointed into the copy.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "gui/home/BattleDetalWindowComponent.h"
#include "gui/home/BuyingWindowComponent.h"
#include "gui/home/CharaterInfoComponent.h"
#include "gui/home/ChestGetWindowComponent.h"
#include "gui/home/DetailWindowComponent.h"
#include "gui/home/Gui_Chest_ChallengeBehavior.h"
#include "gui/home/Gui_Chest_GoldBehavior.h"
#include "gui/home/Gui_Chest_RingBehavior.h"
#include "gui/home/Gui_Chest_TimerBehavior.h"
#include "gui/home/Gui_Group_BattleStateBehavior.h"
#include "gui/home/Gui_Group_MailBehavior.h"
#include "gui/home/Gui_Group_TVBattleBehavior.h"
#include "gui/home/Gui_Item_BattleBehavior.h"
#include "gui/home/Gui_Item_MailBehavior.h"
#include "gui/home/Gui_Item_ShopCardBehavior.h"
#include "gui/home/Gui_Item_ShopChestBehavior.h"
#include "gui/home/Gui_Item_TVBattleBehavior.h"
#include "gui/home/Gui_Item_TVCardBehavior.h"
#include "gui/home/Gui_PageShopBehavior.h"
#include "gui/home/HomeLayoutKinds.h"
#include "gui/shell/LayoutKinds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"

namespace {

using namespace VarnikScripts::GuiComponent;
using Varnik::App::Testing::LoggedInWorld;
using Type = LayoutFieldType;
// A field's value in a layout (the name alone also names the field maker).
using FieldValue = decltype(LayoutComponent::Fields)::value_type;

using KindOf = const LayoutKindDef& (*)();
const KindOf Kinds[] = {
    &LayoutKindOfClass<ChestGetWindowComponent>,     &LayoutKindOfClass<DetailWindowComponent>,
    &LayoutKindOfClass<Gui_Chest_ChallengeBehavior>, &LayoutKindOfClass<Gui_Chest_RingBehavior>,
    &LayoutKindOfClass<Gui_Chest_TimerBehavior>,     &LayoutKindOfClass<Gui_Chest_GoldBehavior>,
    &LayoutKindOfClass<Gui_Group_BattleStateBehavior>, &LayoutKindOfClass<Gui_Group_TVBattleBehavior>,
    &LayoutKindOfClass<Gui_Group_MailBehavior>,      &LayoutKindOfClass<TVWindowComponent>,
    &LayoutKindOfClass<Gui_Item_BattleBehavior>,     &LayoutKindOfClass<Gui_Item_TVBattleBehavior>,
    &LayoutKindOfClass<Gui_Item_TVCardBehavior>,     &LayoutKindOfClass<Gui_Item_MailBehavior>,
    &LayoutKindOfClass<BattleDetalWindowComponent>,  &LayoutKindOfClass<CharaterInfoComponent>,
    &LayoutKindOfClass<Gui_Item_ShopCardBehavior>,   &LayoutKindOfClass<Gui_Item_ShopChestBehavior>,
    &LayoutKindOfClass<Gui_PageShopBehavior>,        &LayoutKindOfClass<BuyingWindowComponent>};

// A reference's target: an object holding a component of the field's first
// target kind (none: the object itself). It is a child of the component's
// object, or of "Outside" for a kind the engine cannot copy (a button, which
// a template keeps as data).
struct Target {
    std::string Name;
    const LayoutKindDef* Kind = nullptr;
    bool Inside = true;
};

// The layout's root: the component's object ("Holder") with every field of
// `kind` given, and "Outside"; the targets of its references.
LayoutNode LayOut(const LayoutKinds& kinds, const LayoutKindDef& kind, std::vector<Target>& targets) {
    LayoutNode root, holder, outside;
    root.Name = "Root";
    holder.Name = "Holder";
    outside.Name = "Outside";
    root.Rect = holder.Rect = outside.Rect = LayoutRect{};
    LayoutComponent component;
    component.Kind = kind.Name;
    for (const auto& field : kind.Fields) {
        const auto& schema = field.Schema;
        auto target = [&](int index) {
            Target t{schema.Name + std::to_string(index), nullptr, true};
            LayoutNode child;
            child.Name = t.Name;
            child.Rect = LayoutRect{};
            if (!schema.RefKinds.empty()) {
                t.Kind = kinds.Find(schema.RefKinds.front());
                EXPECT_NE(t.Kind, nullptr) << schema.Name << ": no kind " << schema.RefKinds.front();
                if (t.Kind) child.Components.push_back(LayoutComponent{t.Kind->Name, {}, ""});
            }
            t.Inside = !t.Kind || t.Kind->Copyable;
            (t.Inside ? holder : outside).Children.push_back(std::move(child));
            targets.push_back(t);
            return (t.Inside ? "Holder/" : "Outside/") + t.Name;
        };
        nlohmann::json value;
        switch (schema.Type) {
            case Type::Bool: value = true; break;
            case Type::Int: value = 7; break;
            case Type::Float: value = 2.5; break;
            case Type::String: value = "given"; break;
            case Type::Vector2: value = {1.5, -2.0}; break;
            case Type::SpriteKey: value = "UI/White"; break;
            case Type::SpriteKeys: value = {"UI/White", "Icons/Coin"}; break;
            case Type::Ref: value = target(0); break;
            case Type::Refs: value = {target(0), target(1)}; break;
            default: ADD_FAILURE() << kind.Name << "." << schema.Name << ": no value of its type here"; continue;
        }
        component.Fields.push_back(FieldValue{schema.Name, std::move(value)});
    }
    holder.Components.push_back(std::move(component));
    root.Children.push_back(std::move(holder));
    root.Children.push_back(std::move(outside));
    return root;
}

class ComponentCopies : public ::testing::Test {
protected:
    void SetUp() override {
        world.LogIn();
        ASSERT_FALSE(HasFatalFailure());
        RegisterShellLayoutKinds(kinds);
        RegisterHomeLayoutKinds(kinds);
        // Under an inactive object nothing wakes: the components only hold
        // what the layout and the copy gave them.
        parking = world.engine->CreateObject("Parking");
        parking->SetActive(false);
    }
    void TearDown() override {
        if (parking) world.engine->DestroyImmediate(parking.get());
    }

    LoggedInWorld world;
    LayoutKinds kinds;
    std::shared_ptr<Platform::SceneObject> parking;
};

TEST_F(ComponentCopies, ACopyOfTheComponentsObjectHoldsItsFieldsWithItsReferencesInTheCopy) {
    for (KindOf kindOf : Kinds) {
        const LayoutKindDef& kind = kindOf();
        SCOPED_TRACE(kind.Name);
        std::vector<Target> targets;
        const LayoutNode root = LayOut(kinds, kind, targets);
        LayoutBuild build(*world.engine,
                          [](std::string_view key) { return std::make_shared<Platform::Sprite>(std::string(key)); });
        const auto laid = kinds.Build(root, build, parking.get(), false);
        const auto holder = laid->FindChild("Holder");
        ASSERT_TRUE(holder && kind.Get(*holder));

        const auto copy = world.engine->Instantiate(*holder, parking.get());
        ASSERT_TRUE(copy && kind.Get(*copy));
        // The original's objects and components to the copy's.
        Platform::CopyMap map;
        map.Add(holder.get(), copy);
        map.Add(kind.Get(*holder).get(), kind.Get(*copy));
        for (const auto& t : targets) {
            if (!t.Inside) continue;
            const auto from = holder->FindChild(t.Name), to = copy->FindChild(t.Name);
            ASSERT_TRUE(from && to) << t.Name;
            map.Add(from.get(), to);
            if (t.Kind) map.Add(t.Kind->Get(*from).get(), t.Kind->Get(*to));
        }

        const auto& original = *kind.Get(*holder);
        const auto& copied = *kind.Get(*copy);
        for (const auto& field : kind.Fields) {
            ASSERT_TRUE(field.Same) << field.Schema.Name;
            EXPECT_TRUE(field.Same(copied, original, map)) << field.Schema.Name;
            // The original points into what was copied: a copy that kept its
            // references would not pass the check above. A target outside
            // stays the original's.
            const bool reference = field.Schema.Type == Type::Ref || field.Schema.Type == Type::Refs;
            const auto& refKinds = field.Schema.RefKinds;
            const auto* targetKind = refKinds.empty() ? nullptr : kinds.Find(refKinds.front());
            if (reference && (!targetKind || targetKind->Copyable)) {
                EXPECT_FALSE(field.Same(original, original, map)) << field.Schema.Name << " was not set";
            }
        }
        world.engine->DestroyImmediate(laid.get());
        world.engine->DestroyImmediate(copy.get());
    }
}

}  // namespace
