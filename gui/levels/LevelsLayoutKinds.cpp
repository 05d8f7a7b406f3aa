#include "gui/levels/LevelsLayoutKinds.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/views/CardImageComponent.h"
#include "gui/levels/Gui_LevelSelectItemBehavior.h"
#include "gui/levels/Gui_LevelSelectPageBehavior.h"
#include "gui/levels/LevelScreenDragComponent.h"
#include "gui/levels/LevelScreenDragPageComponent.h"
#include "gui/levels/MainLevelScreenDragComponent.h"

namespace VarnikScripts::GuiComponent {

namespace {

using Json = nlohmann::json;
using T = LayoutFieldType;

template <class C, class Target>
LayoutFieldDef Ref(std::string name, Platform::Handle<Target> C::*member, std::vector<std::string> kinds) {
    auto apply = [member, kinds](C& c, const Json& v, LayoutBuild& b) {
        b.AddRef(c.template Self<Platform::Component>(), v.get<std::string>(), kinds,
                 [member](Platform::Component& holder, const std::shared_ptr<Platform::EngineObject>& target) {
                     static_cast<C&>(holder).*member = Platform::Handle<Target>(std::dynamic_pointer_cast<Target>(target));
                 });
    };
    return LayoutField<C>(std::move(name), T::Ref, apply, {}, std::move(kinds));
}

// Entries in the file's order; an entry whose target is gone stays empty.
template <class C, class Target>
LayoutFieldDef Refs(std::string name, std::vector<Platform::Handle<Target>> C::*member, std::vector<std::string> kinds) {
    auto apply = [member, kinds](C& c, const Json& v, LayoutBuild& b) {
        (c.*member).assign(v.size(), Platform::Handle<Target>());
        for (size_t i = 0; i < v.size(); ++i)
            b.AddRef(c.template Self<Platform::Component>(), v[i].get<std::string>(), kinds,
                     [member, i](Platform::Component& holder, const std::shared_ptr<Platform::EngineObject>& target) {
                         auto& list = static_cast<C&>(holder).*member;
                         if (i < list.size()) list[i] = Platform::Handle<Target>(std::dynamic_pointer_cast<Target>(target));
                     });
    };
    return LayoutField<C>(std::move(name), T::Refs, apply, {}, std::move(kinds));
}

// A hidden object of the same layout, kept as the object itself (a template
// the component copies).
template <class C>
LayoutFieldDef ObjectRef(std::string name, std::shared_ptr<Platform::SceneObject> C::*member) {
    auto apply = [member](C& c, const Json& v, LayoutBuild& b) {
        b.AddRef(c.template Self<Platform::Component>(), v.get<std::string>(), {},
                 [member](Platform::Component& holder, const std::shared_ptr<Platform::EngineObject>& target) {
                     static_cast<C&>(holder).*member = std::dynamic_pointer_cast<Platform::SceneObject>(target);
                 });
    };
    return LayoutField<C>(std::move(name), T::Ref, apply);
}

// The engine's template of a resource path, made on first use; an unknown
// path leaves none (the list then makes no view of that kind).
template <class C>
LayoutFieldDef TemplateOf(std::string name, std::shared_ptr<Platform::SceneObject> C::*member) {
    return LayoutField<C>(std::move(name), T::String, [member](C& c, const Json& v, LayoutBuild& b) {
        c.*member = b.GetEngine().Templates().TryGet(v.get<std::string>());
    });
}

template <class C>
LayoutFieldDef Int(std::string name, int32_t C::*member) {
    return LayoutField<C>(std::move(name), T::Int, [member](C& c, const Json& v, LayoutBuild&) { c.*member = v.get<int32_t>(); });
}

template <class C>
LayoutFieldDef Float(std::string name, float C::*member) {
    return LayoutField<C>(std::move(name), T::Float, [member](C& c, const Json& v, LayoutBuild&) { c.*member = v.get<float>(); });
}

template <class C>
LayoutFieldDef Bool(std::string name, bool C::*member) {
    return LayoutField<C>(std::move(name), T::Bool, [member](C& c, const Json& v, LayoutBuild&) { c.*member = v.get<bool>(); });
}

template <class C>
LayoutFieldDef SpriteOf(std::string name, std::shared_ptr<Platform::Sprite> C::*member) {
    return LayoutField<C>(std::move(name), T::SpriteKey,
                          [member](C& c, const Json& v, LayoutBuild& b) { c.*member = b.Sprite(v.get<std::string>()); });
}

// The card's button: its click presses the card. The button is kept as data
// in a template, so the handler is added on each copy once the copy holds it;
// it holds the card weakly, as the button lives on the card.
LayoutFieldDef PressButton() {
    using Item = Gui_LevelSelectItemBehavior;
    auto apply = [](Item& c, const Json& v, LayoutBuild& b) {
        b.AddRef(c.Self<Platform::Component>(), v.get<std::string>(), {"Button"},
                 [](Platform::Component& holder, const std::shared_ptr<Platform::EngineObject>& target) {
                     auto button = std::dynamic_pointer_cast<Platform::Button>(target);
                     if (!button) return;
                     std::weak_ptr<Item> card = static_cast<Item&>(holder).Self<Item>();
                     button->OnClick.Add([card] {
                         if (auto c = card.lock()) c->Gui_ClickLevelHandle();
                     });
                 });
    };
    return LayoutField<Item>("pressButton", T::Ref, apply, {}, {"Button"});
}

const bool Registered = LayoutKinds::AddRegistration(&RegisterLevelsLayoutKinds);

}  // namespace

void RegisterLevelsLayoutKinds(LayoutKinds& kinds) {
    using Page = LevelScreenDragPageComponent;
    kinds.Add(LayoutKindOf<Page>("LevelScreenDragPageComponent",
                                 {Bool<Page>("canMove", &Page::CanMove), Bool<Page>("upDirection", &Page::UpDirection),
                                  Float<Page>("maxY", &Page::MaxY), Float<Page>("minY", &Page::MinY)}));
    using Drag = LevelScreenDragComponent;
    kinds.Add(LayoutKindOf<Drag>(
        "LevelScreenDragComponent",
        {Int<Drag>("startDragHoriThreshold", &Drag::StartDragHoriThreshold),
         Int<Drag>("startDragVertThreshold", &Drag::StartDragVertThreshold),
         Float<Drag>("pageWidth", &Drag::PageWidth), Int<Drag>("startPage", &Drag::StartPage),
         Float<Drag>("pageMoveDuration", &Drag::PageMoveDuration),
         Float<Drag>("pageSlideSpeedThreshold", &Drag::PageSlideSpeedThreshold),
         Float<Drag>("verticalSpeedMax", &Drag::VerticalSpeedMax),
         Float<Drag>("verticalSpeedReduce", &Drag::VerticalSpeedReduce),
         Refs<Drag>("pages", &Drag::Pages, {"LevelScreenDragPageComponent"}),
         ObjectRef<Drag>("mainHideButton", &Drag::MainHideButton)}));
    using MapDrag = MainLevelScreenDragComponent;
    kinds.Add(LayoutKindOf<MapDrag>("MainLevelScreenDragComponent", {Int<MapDrag>("hresholdX", &MapDrag::HresholdX),
                                                                     Int<MapDrag>("hresholdY", &MapDrag::HresholdY)}));
    using Item = Gui_LevelSelectItemBehavior;
    kinds.Add(LayoutKindOf<Item>(
        "Gui_LevelSelectItemBehavior",
        {Ref<Item>("levelName", &Item::LevelName, {"Text"}), Ref<Item>("devText", &Item::DevText, {"Text"}),
         Ref<Item>("starBox", &Item::StarBox, {}), TemplateOf<Item>("highlightEffect", &Item::HighlightEffect),
         Ref<Item>("newLevelSprite", &Item::NewLevelSprite, {}), Ref<Item>("background", &Item::Background, {"Image"}),
         SpriteOf<Item>("starSprite", &Item::StarSprite),
         Ref<Item>("levelCard", &Item::LevelCard, {"CardImageComponent"}), PressButton()}));
    using List = Gui_LevelSelectPageBehavior;
    kinds.Add(LayoutKindOf<List>("Gui_LevelSelectPageBehavior",
                                 {TemplateOf<List>("levelCardType", &List::LevelCardType),
                                  TemplateOf<List>("mainLevelTitleType", &List::MainLevelTitleType),
                                  TemplateOf<List>("sideLevelTitleType", &List::SideLevelTitleType),
                                  Float<List>("pageHeight", &List::PageHeight)}));
}

}  // namespace VarnikScripts::GuiComponent

// Referenced by the library's link options, so that every program linking
// the library keeps this object and its registration.
extern "C" {
extern const int varnik_gui_levels_layout_kinds;
const int varnik_gui_levels_layout_kinds = VarnikScripts::GuiComponent::Registered ? 1 : 0;
}
