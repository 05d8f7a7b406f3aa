#include "gui/home/HomeLayoutKinds.h"

#include <memory>
#include <string>
#include <vector>

#include "gui/cards/ChestCardComponent.h"
#include "gui/home/ChestGetWindowComponent.h"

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

template <class C>
LayoutFieldDef Str(std::string name, std::string C::*member) {
    return LayoutField<C>(std::move(name), T::String,
                          [member](C& c, const Json& v, LayoutBuild&) { c.*member = v.get<std::string>(); });
}

template <class C>
LayoutFieldDef SpritesOf(std::string name, std::vector<std::shared_ptr<Platform::Sprite>> C::*member) {
    return LayoutField<C>(std::move(name), T::SpriteKeys, [member](C& c, const Json& v, LayoutBuild& b) {
        (c.*member).clear();
        for (const auto& key : v) (c.*member).push_back(b.Sprite(key.get<std::string>()));
    });
}

const bool Registered = LayoutKinds::AddRegistration(&RegisterHomeLayoutKinds);

}  // namespace

void RegisterHomeLayoutKinds(LayoutKinds& kinds) {
    using Card = ChestCardComponent;
    kinds.Add(LayoutKindOf<Card>("ChestCardComponent", {Ref<Card>("cardNum", &Card::CardNum, {"DigiImageGroup"}),
                                                        Ref<Card>("cardHolder", &Card::CardHolder, {}),
                                                        Ref<Card>("newImage", &Card::NewImage, {"Image"})}));
    using W = ChestGetWindowComponent;
    kinds.Add(LayoutKindOf<W>("ChestGetWindowComponent",
                              {Ref<W>("cardContainer", &W::CardContainer, {}), Str<W>("cardTemplate", &W::CardTemplate),
                               Ref<W>("continueIcon", &W::ContinueIcon, {}), Ref<W>("shadow", &W::Shadow, {}),
                               Ref<W>("light", &W::Light, {}), Ref<W>("title", &W::Title, {"Image"}),
                               Ref<W>("chest", &W::Chest, {"Image"}), Ref<W>("nextBtn", &W::NextBtn, {"Button"}),
                               Ref<W>("mainUI", &W::MainUI, {}), Ref<W>("introGroup", &W::IntroGroup, {}),
                               Ref<W>("cardIntro", &W::CardIntro, {"Text"}),
                               Ref<W>("progressBar", &W::ProgressBar, {"ProgressBarComponent"}),
                               SpritesOf<W>("titles", &W::Titles)}));
}

}  // namespace VarnikScripts::GuiComponent

// What the library's link options name, so that every program linking the
// library keeps this object and its registration.
extern "C" {
extern const int varnik_gui_home_layout_kinds;
const int varnik_gui_home_layout_kinds = VarnikScripts::GuiComponent::Registered ? 1 : 0;
}
