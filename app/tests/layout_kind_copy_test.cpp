// Every kind the program registers, copied as the program copies layouts. For
// each kind a small layout holds its component with every field set to a
// sample value (a reference to a child of the component's object holding a
// component the field takes), read by the layout reader and built by the kinds
// table. Two copies are checked field by field with the fields' own checks:
//   - the template's copy (what a template's Instantiate makes: the kinds the
//     engine cannot copy added from the template's data) against the same
//     layout built in place;
//   - the component's object copied alone, without the layout's links on the
//     root, against the template: a kind's own copy must keep its values and
//     re-point its references into the copy.
// A field without a check of its own (applied by code that sets no single
// member) is listed, as is one that no sample moved from its default.
#include <gtest/gtest.h>

#include <cstddef>
#include <exception>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "app/GuiTables.h"
#include "app/Host.h"
#include "gui/shell/LayoutKinds.h"
#include "gui/shell/LayoutReader.h"
#include "model/registry/ModelFormatter.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/Templates.h"

namespace {

using namespace VarnikScripts::GuiComponent;
using Json = nlohmann::json;
using Platform::Component;
using Platform::CopyMap;
using Platform::SceneObject;
using Type = LayoutFieldType;

// The values a field is tried with, in order: the first that moves the member
// from its default is the sample. References are children (see Target).
std::vector<Json> Candidates(const LayoutFieldSchema& f) {
    switch (f.Type) {
    case Type::Bool: return {true, false};
    case Type::Int: return {7, 3};
    case Type::Float: return {2.5, 0.5};
    case Type::String: return {"copy sample", "second sample"};
    case Type::Char: return {"#", "+"};
    case Type::TextKey: return {"ClientText.CopySample", "ClientText.SecondSample"};
    case Type::SpriteKey: return {"Copy/SpriteA", "Copy/SpriteB"};
    case Type::SpriteKeys: return {Json::array({"Copy/SpriteA", "Copy/SpriteB"})};
    case Type::Strings: return {Json::array({"copy:sample", "second:sample"})};
    case Type::Vector2: return {Json::array({0.25, 0.75}), Json::array({2, 3})};
    case Type::Vector3: return {Json::array({0.25, 0.75, 1.5}), Json::array({2, 3, 4})};
    case Type::Vector4: return {Json::array({0.25, 0.5, 0.75, 1.5}), Json::array({2, 3, 4, 5})};
    case Type::Color: return {"#336699CC", "#FF0000"};
    case Type::Enum: return {f.Choices.back(), f.Choices.front()};
    case Type::ClipKey: return {"Copy/ClipA", "Copy/ClipB"};
    case Type::Ref:
    case Type::Refs: return {};
    }
    return {};
}

bool IsReference(const LayoutFieldSchema& f) { return f.Type == Type::Ref || f.Type == Type::Refs; }

// The child a reference points at: it holds a component of the field's first
// registered kind (a rect stands for "RectTransform"), or nothing for a field
// that takes any object.
Json Target(const std::string& name, const LayoutFieldSchema& f, const LayoutKinds& kinds) {
    Json node = {{"name", name}, {"rect", Json::object()}};
    for (const auto& kind : f.RefKinds) {
        if (kind == "RectTransform") break;
        if (kinds.Contains(kind)) {
            node["components"] = Json::array({Json{{"kind", kind}}});
            break;
        }
    }
    return node;
}

// One object per key, as the engine's sprite assets and the sound catalogue
// give them: two builds of one layout share its sprites and clips.
class SampleArt {
public:
    static bool Known(std::string_view key) { return key.starts_with("Copy/"); }
    std::shared_ptr<Platform::Sprite> Sprite(std::string_view key) {
        auto& s = _sprites[std::string(key)];
        if (!s) s = std::make_shared<Platform::Sprite>(std::string(key));
        return s;
    }
    std::shared_ptr<Platform::AudioClip> Clip(std::string_view key) {
        auto& c = _clips[std::string(key)];
        if (!c) c = std::make_shared<Platform::AudioClip>(std::string(key), 1.0f);
        return c;
    }

private:
    std::map<std::string, std::shared_ptr<Platform::Sprite>> _sprites;
    std::map<std::string, std::shared_ptr<Platform::AudioClip>> _clips;
};

// The copy map of two trees of one shape: each object and component of `from`
// to its counterpart in `to`, components matched by their class in order.
// False when the shapes differ.
bool MapTrees(const SceneObject& from, SceneObject& to, CopyMap& map) {
    map.Add(&from, to.shared_from_this());
    std::vector<bool> used(to.Components().size());
    for (const auto& c : from.Components()) {
        for (size_t j = 0; j < to.Components().size(); ++j) {
            const auto& k = to.Components()[j];
            if (used[j] || typeid(*k) != typeid(*c)) continue;
            used[j] = true;
            map.Add(c.get(), k);
            break;
        }
    }
    if (from.Children().size() != to.Children().size()) return false;
    for (size_t i = 0; i < from.Children().size(); ++i)
        if (!MapTrees(*from.Children()[i], *to.Children()[i], map)) return false;
    return true;
}

class LayoutKindCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Varnik::Model::ModelFormatter::Initialize();
        _schema = kinds.Schema();
        _schema.SetSpriteCheck(SampleArt::Known);
        _schema.SetClipCheck(SampleArt::Known);
        _live = engine.CreateDetachedObject("Built");
        _copies = engine.CreateDetachedObject("Copies");
        // A string field may name a template of the engine's (a finger's).
        for (const char* path : {"copy sample", "second sample"})
            engine.Templates().Register(path, engine.CreateDetachedObject(path));
    }

    LayoutBuild Build() {
        return LayoutBuild(
            engine, [this](std::string_view key) { return _art.Sprite(key); },
            [this](std::string_view key) { return _art.Clip(key); });
    }

    // A made kind: its layout built in place (every component applied, the
    // references set) and as a template, each with its component's object.
    struct Made {
        std::shared_ptr<SceneObject> Live, Template;
        SceneObject* LiveHolder = nullptr;
        SceneObject* TemplateHolder = nullptr;
    };

    // The samples of `kind`: for each field the first candidate that, applied
    // after the fields before it, leaves the component other than without it
    // (the first candidate when none does, or when the field has no check).
    Json Samples(const LayoutKindDef& kind, std::vector<std::string>& unmoved) {
        Json chosen = Json::object();
        for (size_t i = 0; i < kind.Fields.size(); ++i) {
            const auto& f = kind.Fields[i];
            if (IsReference(f.Schema)) continue;
            const auto candidates = Candidates(f.Schema);
            if (candidates.empty()) continue;
            chosen[f.Schema.Name] = candidates.front();
            if (!f.Same) continue;
            bool moved = false;
            for (const auto& value : candidates) {
                if (Moves(kind, i, chosen, value)) {
                    chosen[f.Schema.Name] = value;
                    moved = true;
                    break;
                }
            }
            if (!moved) unmoved.push_back(f.Schema.Name);
        }
        return chosen;
    }

    // Whether `value` for field `at`, after the chosen values of the fields
    // before it, leaves the component other than without it.
    bool Moves(const LayoutKindDef& kind, size_t at, const Json& chosen, const Json& value) {
        auto with = engine.CreateDetachedObject("With");
        auto without = engine.CreateDetachedObject("Without");
        auto a = kind.Add(*with);
        auto b = kind.Add(*without);
        LayoutBuild build = Build();
        for (size_t i = 0; i < at; ++i) {
            const auto& f = kind.Fields[i];
            if (IsReference(f.Schema) || !chosen.contains(f.Schema.Name)) continue;
            f.Apply(*a, chosen[f.Schema.Name], build);
            f.Apply(*b, chosen[f.Schema.Name], build);
        }
        kind.Fields[at].Apply(*a, value, build);
        return !kind.Fields[at].Same(*a, *b, CopyMap());
    }

    // The layout of `kind`: its component on "Holder" under the root, each
    // reference pointing at children of the holder.
    Made Make(const LayoutKindDef& kind, std::vector<std::string>& unmoved) {
        Json component = Samples(kind, unmoved);
        component["kind"] = kind.Name;
        Json targets = Json::array();
        for (const auto& f : kind.Fields) {
            const std::string child = "To_" + f.Schema.Name;
            if (f.Schema.Type == Type::Ref) {
                targets.push_back(Target(child, f.Schema, kinds));
                component[f.Schema.Name] = "Holder/" + child;
            } else if (f.Schema.Type == Type::Refs) {
                // Two, so that the list's order is seen.
                component[f.Schema.Name] = Json::array();
                for (const char* n : {"_0", "_1"}) {
                    targets.push_back(Target(child + n, f.Schema, kinds));
                    component[f.Schema.Name].push_back("Holder/" + child + n);
                }
            }
        }
        Json holder = {{"name", "Holder"}, {"rect", Json::object()},
                       {"components", Json::array({component})}, {"children", targets}};
        Json doc = {{"path", "CopyCheck/" + kind.Name}, {"root", {{"name", "Root"}, {"children", Json::array({holder})}}}};
        const LayoutDocument read = ReadLayout(doc.dump(), "copy/" + kind.Name + ".json", _schema);
        Made made;
        LayoutBuild live = Build();
        made.Live = kinds.Build(read.Root, live, _live.get(), false);
        LayoutBuild templ = Build();
        made.Template = kinds.Build(read.Root, templ, nullptr, true);
        made.LiveHolder = made.Live->FindChild("Holder").get();
        made.TemplateHolder = made.Template->FindChild("Holder").get();
        return made;
    }

    // Make, or a failure naming the kind when its sample layout is refused.
    bool TryMake(const LayoutKindDef& kind, std::vector<std::string>& unmoved, Made& made) {
        try {
            made = Make(kind, unmoved);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "kind " << kind.Name << ": its sample layout cannot be made: " << e.what();
            return false;
        }
        if (made.LiveHolder && made.TemplateHolder) return true;
        ADD_FAILURE() << "kind " << kind.Name << ": its sample layout has no holder";
        return false;
    }

    // The fields of `kind` whose check fails on `copy` against `original`.
    static std::vector<std::string> Differing(const LayoutKindDef& kind, const Component& copy, const Component& original,
                                              const CopyMap& map) {
        std::vector<std::string> out;
        for (const auto& f : kind.Fields)
            if (f.Same && !f.Same(copy, original, map)) out.push_back(f.Schema.Name);
        return out;
    }

    static std::string Joined(const std::vector<std::string>& names) {
        std::string out;
        for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
        return out;
    }

    // Where the copies go: a detached object, so that nothing wakes.
    SceneObject& Copies() { return *_copies; }

    Varnik::App::Host host;
    Platform::Engine engine;
    const LayoutKinds& kinds = Varnik::App::ClientLayoutKinds();

private:
    LayoutSchema _schema;
    SampleArt _art;
    std::shared_ptr<SceneObject> _live, _copies;
};

TEST_F(LayoutKindCopyTest, EveryFieldComesOutOfATemplatesCopyAsTheLayoutGaveIt) {
    // Every library's kinds: the shell's, the cards', the levels' and the home's.
    for (const char* kind : {"Canvas", "Gui_SpanBehavior", "Gui_CardItemBehavior", "ShipComponent", "Gui_Item_CastleBehavior"})
        ASSERT_TRUE(kinds.Contains(kind)) << kind;
    std::ostringstream notes;
    for (const auto& name : kinds.Names()) {
        SCOPED_TRACE(name);
        const LayoutKindDef& kind = *kinds.Find(name);
        std::vector<std::string> unmoved;
        Made made;
        if (!TryMake(kind, unmoved, made)) continue;
        auto copy = engine.Instantiate(*made.Template, &Copies());
        CopyMap map;
        auto original = kind.Get(*made.LiveHolder);
        auto holder = copy->FindChild("Holder");
        auto copied = holder ? kind.Get(*holder) : nullptr;
        if (!MapTrees(*made.Live, *copy, map) || !original || !copied) {
            ADD_FAILURE() << "kind " << name << ": the template's copy is not the layout's tree with the component";
            continue;
        }
        for (const auto& field : Differing(kind, *copied, *original, map))
            ADD_FAILURE() << "kind " << name << ", field " << field << ": the template's copy differs from the layout";
        std::vector<std::string> unchecked;
        for (const auto& f : kind.Fields)
            if (!f.Same) unchecked.push_back(f.Schema.Name);
        if (!unchecked.empty()) notes << "  " << name << ": no copy check for " << Joined(unchecked) << " (set by code of its own)\n";
        if (!unmoved.empty()) notes << "  " << name << ": no sample moved " << Joined(unmoved) << " from its default\n";
    }
    if (!notes.str().empty()) std::cout << "Fields the copy check does not see change:\n" << notes.str();
}

TEST_F(LayoutKindCopyTest, AnObjectCopiedAloneKeepsItsFieldsAndRepointsItsReferencesIntoTheCopy) {
    std::vector<std::string> dataOnly;
    for (const auto& name : kinds.Names()) {
        SCOPED_TRACE(name);
        const LayoutKindDef& kind = *kinds.Find(name);
        if (!kind.Copyable) {
            dataOnly.push_back(name);
            continue;
        }
        std::vector<std::string> unmoved;
        Made made;
        if (!TryMake(kind, unmoved, made)) continue;
        // No layout links come with it: only the kind's own copy and OnCopied.
        auto copy = engine.Instantiate(*made.TemplateHolder, &Copies());
        CopyMap map;
        auto original = kind.Get(*made.TemplateHolder);
        auto copied = kind.Get(*copy);
        if (!MapTrees(*made.TemplateHolder, *copy, map) || !original || !copied) {
            ADD_FAILURE() << "kind " << name << ": the object's copy is not its tree with the component";
            continue;
        }
        for (const auto& field : Differing(kind, *copied, *original, map))
            ADD_FAILURE() << "kind " << name << ", field " << field << ": the object's copy differs from the original";
    }
    // The kinds a template keeps as data: they are never copied by the engine.
    EXPECT_EQ(Joined(dataOnly), "Button, Toggle, InputField, Slider, ScrollRect, Dropdown");
}

}  // namespace
