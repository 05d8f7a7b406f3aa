// The home screens' component kinds (the castle's, the cats', the home
// page's and the hotpots'), each copied live as part of a subtree that does
// not carry the layout's links: every layout field of the copy holds what
// the original holds, a reference pointing at the copy of its target.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/GuiTables.h"
#include "gui/home/CastleLayoutKinds.h"
#include "gui/home/CatLayoutKinds.h"
#include "gui/home/HomePageLayoutKinds.h"
#include "gui/home/HotpotLayoutKinds.h"
#include "gui/shell/LayoutKinds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"

namespace {

using namespace VarnikScripts::GuiComponent;
using Type = LayoutFieldType;

// A value off every field's default, by its type; null for a type the test
// does not know yet.
nlohmann::json OffDefault(Type type) {
    switch (type) {
        case Type::Bool: return true;
        case Type::Int: return 7;
        case Type::Float: return 0.25;
        case Type::String: return "home/Row";
        case Type::Vector3: return {2, 3, 4};
        case Type::SpriteKeys: return {"Hotpot/One", "Hotpot/Two"};
        default: return nullptr;
    }
}

// The kind's component on "Layout/Holder", each reference field pointing at
// children of the holder made to hold its target kind (two for a list), each
// value field set off its default. A reference to a kind the engine cannot
// copy (a button, a toggle, a drop-down) is left out, in `unset`: a live tree
// holding one is not copied (a template keeps it as data, and each copy of
// the template sets such a reference anew).
LayoutNode HolderLayout(const LayoutKindDef& kind, const LayoutKinds& kinds, std::set<std::string>& unset) {
    LayoutNode holder;
    holder.Name = "Holder";
    holder.Rect = LayoutRect{};
    // Nothing wakes: the components are copied, not run.
    holder.Active = false;
    LayoutComponent component;
    component.Kind = kind.Name;
    for (const auto& field : kind.Fields) {
        const auto& schema = field.Schema;
        if (schema.Type != Type::Ref && schema.Type != Type::Refs) {
            const auto value = OffDefault(schema.Type);
            EXPECT_FALSE(value.is_null()) << schema.Name << ": no value for its type";
            component.Fields.push_back({schema.Name, value});
            continue;
        }
        const std::string target = schema.RefKinds.empty() ? "" : schema.RefKinds.front();
        if (!target.empty() && target != "RectTransform" && !kinds.Find(target)->Copyable) {
            unset.insert(schema.Name);
            continue;
        }
        nlohmann::json paths = nlohmann::json::array();
        for (int i = 0; i < (schema.Type == Type::Refs ? 2 : 1); ++i) {
            LayoutNode child;
            child.Name = schema.Name + std::to_string(i);
            child.Rect = LayoutRect{};
            if (!target.empty() && target != "RectTransform") child.Components.push_back({target, {}, {}});
            holder.Children.push_back(std::move(child));
            paths.push_back("Holder/" + schema.Name + std::to_string(i));
        }
        component.Fields.push_back({schema.Name, schema.Type == Type::Refs ? paths : paths.front()});
    }
    holder.Components.push_back(std::move(component));
    LayoutNode root;
    root.Name = "Layout";
    root.Children.push_back(std::move(holder));
    return root;
}

// What the engine's copy maps: each object and component of `original` to
// the one in the same place of `copy`.
void MapTree(const Platform::SceneObject& original, const Platform::SceneObject& copy, Platform::CopyMap& map) {
    map.Add(&original, std::const_pointer_cast<Platform::SceneObject>(copy.shared_from_this()));
    ASSERT_EQ(original.Components().size(), copy.Components().size()) << original.NameText();
    for (std::size_t i = 0; i < original.Components().size(); ++i)
        map.Add(original.Components()[i].get(), copy.Components()[i]);
    ASSERT_EQ(original.Children().size(), copy.Children().size()) << original.NameText();
    for (std::size_t i = 0; i < original.Children().size(); ++i)
        MapTree(*original.Children()[i], *copy.Children()[i], map);
}

TEST(HomeLayoutCopies, EveryFieldOfALiveCopyHoldsTheOriginalsValueOrTheCopyOfItsTarget) {
    // The four tables' kinds, from a table of their own.
    LayoutKinds own;
    RegisterCastleLayoutKinds(own);
    RegisterCatLayoutKinds(own);
    RegisterHomePageLayoutKinds(own);
    RegisterHotpotLayoutKinds(own);
    const auto& kinds = Varnik::App::ClientLayoutKinds();
    Platform::Engine engine;
    LayoutBuild build(engine, [](std::string_view key) { return std::make_shared<Platform::Sprite>(std::string(key)); });
    for (const auto& name : own.Names()) {
        SCOPED_TRACE(name);
        const LayoutKindDef* kind = kinds.Find(name);
        ASSERT_NE(kind, nullptr);
        // The drop-down, the engine's, is kept as data in templates.
        if (!kind->Copyable) {
            EXPECT_EQ(name, "Dropdown");
            continue;
        }
        std::set<std::string> unset;
        auto layout = kinds.Build(HolderLayout(*kind, kinds, unset), build, nullptr, false);
        auto holder = layout->Find("Holder");
        ASSERT_NE(holder, nullptr);
        auto copy = engine.Instantiate(*holder);
        Platform::CopyMap map;
        MapTree(*holder, *copy, map);
        const auto original = kind->Get(*holder);
        const auto copied = kind->Get(*copy);
        ASSERT_NE(copied, nullptr);
        auto fresh = kind->Add(*engine.CreateDetachedObject("Fresh"));
        for (const auto& field : kind->Fields) {
            SCOPED_TRACE(field.Schema.Name);
            ASSERT_TRUE(field.Same);
            EXPECT_TRUE(field.Same(*copied, *original, map));
            if (unset.count(field.Schema.Name)) continue;
            if (field.Remap) {
                // Set, and re-pointed: not the original's target.
                EXPECT_FALSE(field.Same(*copied, *original, Platform::CopyMap()));
            } else {
                // Set off its default.
                EXPECT_FALSE(field.Same(*fresh, *original, map));
            }
        }
        engine.Destroy(layout);
        engine.Destroy(copy);
    }
}

}  // namespace
