// The mapping and resource modules over the registered GUI list: marked views
// never offer themselves, mediators reach their views, and resources come
// from the engine's templates and art by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GuiTables.h"
#include "framework/core/base/Exceptions.h"
#include "framework/ludra/DezBehaviour.h"
#include "framework/reactive/DezMapper.h"
#include "gui/shell/GuiTable.h"
#include "gui/shell/Gui_SpanBehavior.h"
#include "gui/shell/Gui_SpanVerticleLayoutBehavior.h"
#include "gui/shell/MappingSubSystem.h"
#include "gui/shell/ResourceSubSystem.h"
#include "gui/shell/ScreenDragPageComponent.h"
#include "gui/shell/tests/ShellWorld.h"
#include "game/views/pets/ICardItemView.h"
#include "gui/windows/PopUpWindows.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/Templates.h"

namespace VarnikScripts::GuiComponent {
// A view in many instances, and one that is the only one of its kind.
class TestItemView final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(TestItemView, Tessil::LudraDez::DezBehaviour)
};
// No row of the fixture's table names this view, so it shows the default, in which a view does
// offer itself to the mapper.
class TestRootView final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(TestRootView, Tessil::LudraDez::DezBehaviour)
};
// The mediator of the item view: counts the views it was given.
class TestItemMediator final : public Tessil::Dez::Mapping::IDezMediator<TestItemView> {
public:
    // Static because the test names the mediator by type in a table row and never holds the
    // instance. The count outlasts a single test, so a test has to zero it before use.
    static inline int Initialized = 0;
    void InitializeTarget(const std::shared_ptr<Tessil::Dez::Mapping::DezMapper>&,
                          const std::shared_ptr<TestItemView>&) override {
        ++Initialized;
    }
};
// Item views of two templates: one takes the name as its tree id, one not.
class TestSlotView final : public Platform::Component {
    TESSIL_CLASS(TestSlotView, Platform::Component)
};
class TestBattleView final : public Platform::Component {
    TESSIL_CLASS(TestBattleView, Platform::Component)
};
}  // namespace VarnikScripts::GuiComponent

namespace {

using namespace VarnikScripts::GuiComponent;
using Tessil::String;
using Tessil::Dez::Mapping::DezMapper;
using Tessil::Dez::Mapping::DezType;
using Kinds = GuiTableRow::Kinds;

// Whether the mapper holds an object offered under exactly T.
template <class T>
bool Registered() {
    // Looks through the mapper's own collections instead of calling Get, which can also find a
    // view by a lookup in the scene. A collection that exists for the type but holds no object
    // does not count as registered.
    for (const auto& collection : DezMapper::Global()->ObjectTypes())
        if (collection->RequestType().Id() == DezType::Of<T>().Id() && collection->First()) return true;
    return false;
}

// The fixture registers its table and adds both modules but does not call Start. Each test does
// that itself, which leaves room to register another table first.
class Resources : public ShellTesting::ShellWorld {
protected:
    Resources() {
        // The function hands out a reference to the member `table`, which is already built when
        // the constructor body runs. It captures `this`, so the destructor has to take the
        // registration back, or it would point into a destroyed fixture.
        RegisterGuiTable([this]() -> const GuiTable& { return table; });
        mapping = host.Add<MappingSubSystem>();
        resources = host.Add<ResourceSubSystem>();
    }
    ~Resources() override { RegisterGuiTable(nullptr); }

    // A template whose root has a sprite renderer showing `sprite`.
    void SpriteTemplate(const std::string& path, const std::string& sprite) {
        // The builder runs later, when a copy is asked for, so it keeps its own copies of the path
        // and the sprite's name.
        engine->Templates().Register(path, [path, sprite](Platform::Engine& e) {
            auto o = e.CreateDetachedObject(path);
            o->AddComponent<Platform::SpriteRenderer>()->SpriteAsset = std::make_shared<Platform::Sprite>(sprite);
            return o;
        });
    }
    // Registers a template with a view, a tree id and a position away from the origin. The
    // position (5, 6, 0) is there to be seen if producing a copy fails to reset it. `treeId` is
    // kept as a bare pointer, so it has to outlive the template, as a string literal does.
    template <class TView>
    void ItemTemplate(ItemTemplateNames item, const char* treeId) {
        engine->Templates().Register(ItemTemplatePath(item), [treeId](Platform::Engine& e) {
            auto o = e.CreateDetachedObject("Item");
            o->SetLocalPosition(Platform::Vector3(5, 6, 0));
            o->AddComponent<Tessil::LudraDez::DezTreeComponent>()->Id = String(treeId);
            o->AddComponent<TView>();
            return o;
        });
    }
    // A null pointer asks with a default-built String and "" with an empty one, so tests can try
    // an absent name and an empty name separately.
    template <class T>
    std::shared_ptr<T> Produce(const char* name) {
        return DezMapper::Global()->Produce<T>(name ? String(name) : String());
    }

    // TestItemView has two rows, since being kept from offering itself and having a mediator are
    // separate matters. The pending rows name types that have no class here, and the list has to
    // work with them in it. The last value of an item row says whether the requested name becomes
    // the copy's tree id.
    GuiTable table = {
        DoNotProvideRow<TestItemView>("TestItemView"),
        PendingRow(Kinds::DoNotProvide, "NotBuiltView"),
        MediatorRow<TestItemView, TestItemMediator>("TestItemView", "TestItemMediator"),
        PendingRow(Kinds::Mediator, "NotBuiltView", "NotBuiltMediator"),
        ResourceRow<Platform::SceneObject>("SceneObject"),
        ResourceRow<Platform::Sprite>("Sprite"),
        ResourceRow<Platform::Texture>("Texture"),
        ResourceRow<Platform::Material>("Material"),
        PendingRow(Kinds::Producer, "NotBuiltItem"),
        ItemRow<TestSlotView>("TestSlotView", ItemTemplateNames::SlotHotpot, true),
        ItemRow<TestBattleView>("TestBattleView", ItemTemplateNames::SlotBattleState, false),
    };
    std::shared_ptr<MappingSubSystem> mapping;
    std::shared_ptr<ResourceSubSystem> resources;
};

TEST_F(Resources, MarkedViewsDoNotOfferThemselvesButStillGetTheirMediators) {
    // The modules start before the views are created, so the marks are in force by the time a view
    // could offer itself.
    Start();
    TestItemMediator::Initialized = 0;
    auto item = engine->CreateObject("Item")->AddComponent<TestItemView>();
    auto root = engine->CreateObject("Root")->AddComponent<TestRootView>();
    Step();
    EXPECT_FALSE(Registered<TestItemView>());
    EXPECT_FALSE(DezMapper::Global()->Get<TestItemView>());  // not even through the scene lookup
    EXPECT_TRUE(Registered<TestRootView>());
    EXPECT_EQ(DezMapper::Global()->Get<TestRootView>(), root);

    // The loop alone would also pass on an empty list; the count after it proves that the one
    // mediator was found and given the view.
    for (const auto& mediator : DezMapper::Global()->GetMediators(item)) EXPECT_TRUE(mediator);
    EXPECT_EQ(TestItemMediator::Initialized, 1);
}

TEST_F(Resources, TheProgramsListMarksItsManyInstanceViewsAndProducesCardItems) {
    // Replaces the fixture's table, which the constructor registered, with the program's own list
    // before the modules start.
    Varnik::App::RegisterGuiTables();
    Start();
    // Views that a layout holds many of never offer themselves as the one of their type.
    engine->CreateObject("Window")->AddComponent<Varnik::Views::PopUpWindowComponent>();
    engine->CreateObject("Span")->AddComponent<Gui_SpanBehavior>();
    engine->CreateObject("Column")->AddComponent<Gui_SpanVerticleLayoutBehavior>();
    engine->CreateObject("Page")->AddComponent<ScreenDragPageComponent>();
    Step();
    EXPECT_FALSE(Registered<Varnik::Views::PopUpWindowComponent>());
    EXPECT_FALSE(Registered<Gui_SpanBehavior>());
    EXPECT_FALSE(Registered<Gui_SpanVerticleLayoutBehavior>());
    EXPECT_FALSE(Registered<ScreenDragPageComponent>());
    // The card item's template takes the name as its tree id.
    engine->Templates().Register(ItemTemplatePath(ItemTemplateNames::PetCard), [](Platform::Engine& e) {
        auto o = e.CreateDetachedObject("PetCard");
        o->AddComponent<Tessil::LudraDez::DezTreeComponent>();
        return o;
    });
    // The result is empty because the copied object carries no such view. The copy has been made
    // and named by then, which the next line uses.
    EXPECT_FALSE(Produce<Varnik::Views::ICardItemView>("Deck_0"));  // the template has no card item view yet
    // The object is still found as "PetCard": the requested name "Deck_0" goes into the tree id
    // and leaves the object's own name alone.
    EXPECT_EQ(engine->Find("PetCard")->GetComponent<Tessil::LudraDez::DezTreeComponent>()->Id, "Deck_0");
}

TEST_F(Resources, ASpriteFromATemplateIsCachedAndASpriteAssetIsNot) {
    Start();
    auto star = std::make_shared<Platform::Sprite>("Star");
    engine->SpriteAssets().Register("Art/Star", star);
    SpriteTemplate("Icons/Bolt", "Bolt");

    // An absent or empty name is answered with nothing, unlike a real name that leads nowhere,
    // which throws at the end of this test.
    EXPECT_FALSE(Produce<Platform::Sprite>(nullptr));
    EXPECT_FALSE(Produce<Platform::Sprite>(""));
    // Pointers are compared, so this asks for the very sprite that was registered and not for an
    // equal one.
    EXPECT_EQ(Produce<Platform::Sprite>("Art/Star"), star);
    EXPECT_EQ(resources->CachedSpriteCount(), 0u);
    auto bolt = Produce<Platform::Sprite>("Icons/Bolt");
    ASSERT_TRUE(bolt);
    // The key is that of the sprite on the template's renderer, not the path it was asked for by.
    EXPECT_EQ(bolt->Key, "Bolt");
    EXPECT_EQ(resources->CachedSpriteCount(), 1u);
    // Answered from the cache: the template's later sprite is not looked at.
    SpriteTemplate("Icons/Bolt", "Bolt2");
    EXPECT_EQ(Produce<Platform::Sprite>("Icons/Bolt"), bolt);
    // A new asset under the star's path is found: the asset was not cached.
    auto star2 = std::make_shared<Platform::Sprite>("Star2");
    engine->SpriteAssets().Register("Art/Star", star2);
    EXPECT_EQ(Produce<Platform::Sprite>("Art/Star"), star2);

    // Caught by hand because the message is checked too, and it has to name the path asked for.
    // Returning normally is reported as a failure.
    try {
        Produce<Platform::Sprite>("Art/Nope");
        ADD_FAILURE() << "a missing sprite was produced";
    } catch (const Tessil::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Resource not found : Art/Nope");
    }
}

TEST_F(Resources, SceneObjectsAndTexturesFallBackToNoneCardAndMaterialsToNothing) {
    Start();
    auto& templates = engine->Templates();
    templates.Register("Cards/Gold", [](Platform::Engine& e) { return e.CreateDetachedObject("Gold"); });

    // With neither the template nor "NoneCard" registered, the answer is empty and no exception is
    // thrown, in contrast to a missing sprite.
    EXPECT_FALSE(Produce<Platform::SceneObject>("Cards/Missing"));  // no fallback yet
    auto gold = Produce<Platform::SceneObject>("Cards/Gold");
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->Name(), "Gold");
    templates.Register("NoneCard", [](Platform::Engine& e) { return e.CreateDetachedObject("NoneCard"); });
    auto none = Produce<Platform::SceneObject>("Cards/Missing");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->Name(), "NoneCard");

    auto& art = engine->SpriteAssets();
    auto wall = std::make_shared<Platform::Texture>("Wall");
    art.Register("Textures/Wall", wall);
    EXPECT_EQ(Produce<Platform::Texture>("Textures/Wall"), wall);
    // "NoneCard" exists as a template by now but not in the art. The fallback for textures looks
    // in the art, so there is still nothing to give.
    EXPECT_FALSE(Produce<Platform::Texture>("Textures/Missing"));
    // A sprite of the art is its whole image as a texture, the same one each time.
    art.Register("Textures/Floor", std::make_shared<Platform::Sprite>("Art/Floor"));
    auto floor = Produce<Platform::Texture>("Textures/Floor");
    ASSERT_TRUE(floor);
    EXPECT_EQ(floor->Key, "Art/Floor");
    // The texture made from the sprite is kept: a second request returns the same object, so users
    // of one image share one texture.
    EXPECT_EQ(Produce<Platform::Texture>("Textures/Floor"), floor);
    // A fallback of the wrong kind is passed over and not handed out as a texture. Once a real
    // texture takes the name, the same request finds it.
    art.Register("NoneCard", std::make_shared<Platform::Material>("NoneCard"));  // not an image
    EXPECT_FALSE(Produce<Platform::Texture>("Textures/Missing"));
    auto noneTexture = std::make_shared<Platform::Texture>("NoneCard");
    art.Register("NoneCard", noneTexture);
    EXPECT_EQ(Produce<Platform::Texture>("Textures/Missing"), noneTexture);

    auto glow = std::make_shared<Platform::Material>("Glow");
    art.Register("Materials/Glow", glow);
    // Materials are asked for by bare name, and "Materials/" is put in front. "Glow" therefore
    // finds "Materials/Glow", while asking for the full path would look for
    // "Materials/Materials/Glow" and gets nothing.
    EXPECT_EQ(Produce<Platform::Material>("Glow"), glow);
    EXPECT_FALSE(Produce<Platform::Material>("Materials/Glow"));
    EXPECT_FALSE(Produce<Platform::Material>("Missing"));
}

TEST_F(Resources, ItemViewsTakeTheNameAsTreeIdOnlyWhereTheListSays) {
    Start();
    // No template: the engine's copy fails, with no fallback to "NoneCard".
    engine->Templates().Register("NoneCard", [](Platform::Engine& e) { return e.CreateDetachedObject("NoneCard"); });
    // Even with "NoneCard" in place an item view throws, where a scene object would have received
    // the fallback.
    EXPECT_THROW(Produce<TestSlotView>("x"), Tessil::ArgumentException);

    // Both templates start with the id "template", so an id that was left alone can be told from
    // one that was replaced.
    ItemTemplate<TestSlotView>(ItemTemplateNames::SlotHotpot, "template");
    ItemTemplate<TestBattleView>(ItemTemplateNames::SlotBattleState, "template");
    auto treeId = [](const std::shared_ptr<Platform::Component>& view) {
        return view->Owner()->GetComponent<Tessil::LudraDez::DezTreeComponent>()->Id.str();
    };
    struct Case {
        const char* Name;
        std::string SlotId, BattleId;
    };
    // With "Slot_1" the slot view takes the name and the battle view keeps "template", as their
    // rows say. With an empty or absent name both keep it, so a missing name does not wipe the
    // template's id, and the "Slot_1" of the first round does not carry over.
    const Case cases[] = {{"Slot_1", "Slot_1", "template"}, {"", "template", "template"}, {nullptr, "template", "template"}};
    for (const Case& c : cases) {
        // The trace needs a string, so the null case is given a word of its own.
        SCOPED_TRACE(c.Name ? c.Name : "absent");
        auto slot = Produce<TestSlotView>(c.Name);
        auto battle = Produce<TestBattleView>(c.Name);
        ASSERT_TRUE(slot);
        ASSERT_TRUE(battle);
        EXPECT_EQ(treeId(slot), c.SlotId);
        EXPECT_EQ(treeId(battle), c.BattleId);
        // The template stands at (5, 6, 0); the produced copy has been moved to the origin of its
        // parent.
        EXPECT_EQ(slot->Owner()->LocalPosition(), Platform::Vector3());
    }
}

TEST_F(Resources, NothingIsTakenBack) {
    Start();
    // The argument is a null pointer that carries nothing but its type, from which T is taken; it
    // is never read through.
    auto recycles = [](auto* typeTag) {
        using T = std::remove_pointer_t<decltype(typeTag)>;
        for (const auto& collection : DezMapper::Global()->ProducerTypes()) {
            if (collection->RequestType().Id() != DezType::Of<T>().Id()) continue;
            // The static cast is valid because the line above let through just the collection
            // whose request type is exactly T.
            auto producer = std::static_pointer_cast<Tessil::Dez::Mapping::IDezProducer<T>>(collection->First()->Resolve());
            // False means that the producer refuses the object. Each kind is asked separately,
            // since each has a producer of its own.
            return producer->Recycle(String("x"), nullptr);
        }
        ADD_FAILURE() << "no producer";
        // Returning true makes the caller's check fail as well, so a missing producer cannot pass
        // for one that refuses.
        return true;
    };
    EXPECT_FALSE(recycles(static_cast<Platform::SceneObject*>(nullptr)));
    EXPECT_FALSE(recycles(static_cast<Platform::Sprite*>(nullptr)));
    EXPECT_FALSE(recycles(static_cast<Platform::Texture*>(nullptr)));
    EXPECT_FALSE(recycles(static_cast<Platform::Material*>(nullptr)));
    EXPECT_FALSE(recycles(static_cast<TestSlotView*>(nullptr)));
}

}  // namespace
