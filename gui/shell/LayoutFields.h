#pragma once
// The field makers of layout kinds: each ties a field of a layout object to a
// member of a component, read from the field's JSON value. The shell's kinds
// and those of the GUI libraries above it are written with these.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/base/String.h"
#include "gui/shell/LayoutKinds.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Sprites.h"

namespace VarnikScripts::GuiComponent::LayoutFields {

using Json = nlohmann::json;
using T = LayoutFieldType;

template <class C>
LayoutFieldDef Bool(std::string name, bool C::*member) {
    return LayoutField<C>(std::move(name), T::Bool, [member](C& c, const Json& v, LayoutBuild&) { c.*member = v.get<bool>(); });
}
template <class C>
LayoutFieldDef Float(std::string name, float C::*member) {
    return LayoutField<C>(std::move(name), T::Float, [member](C& c, const Json& v, LayoutBuild&) { c.*member = v.get<float>(); });
}
template <class C>
LayoutFieldDef Int(std::string name, int32_t C::*member) {
    return LayoutField<C>(std::move(name), T::Int, [member](C& c, const Json& v, LayoutBuild&) { c.*member = v.get<int32_t>(); });
}
template <class C>
LayoutFieldDef Str(std::string name, std::string C::*member) {
    return LayoutField<C>(std::move(name), T::String,
                          [member](C& c, const Json& v, LayoutBuild&) { c.*member = v.get<std::string>(); });
}
template <class C>
LayoutFieldDef TStr(std::string name, Tessil::String C::*member) {
    return LayoutField<C>(std::move(name), T::String,
                          [member](C& c, const Json& v, LayoutBuild&) { c.*member = Tessil::String(v.get<std::string>()); });
}
template <class C>
LayoutFieldDef Vec2(std::string name, Platform::Vector2 C::*member) {
    return LayoutField<C>(std::move(name), T::Vector2, [member](C& c, const Json& v, LayoutBuild&) { c.*member = LayoutVector2(v); });
}
template <class C>
LayoutFieldDef Vec3(std::string name, Platform::Vector3 C::*member) {
    return LayoutField<C>(std::move(name), T::Vector3, [member](C& c, const Json& v, LayoutBuild&) { c.*member = LayoutVector3(v); });
}
template <class C>
LayoutFieldDef SpriteOf(std::string name, std::shared_ptr<Platform::Sprite> C::*member) {
    return LayoutField<C>(std::move(name), T::SpriteKey,
                          [member](C& c, const Json& v, LayoutBuild& b) { c.*member = b.Sprite(v.get<std::string>()); });
}
template <class C>
LayoutFieldDef SpritesOf(std::string name, std::vector<std::shared_ptr<Platform::Sprite>> C::*member) {
    return LayoutField<C>(std::move(name), T::SpriteKeys, [member](C& c, const Json& v, LayoutBuild& b) {
        (c.*member).clear();
        for (const auto& key : v) (c.*member).push_back(b.Sprite(key.get<std::string>()));
    });
}

// A reference to the component of kind `kind` (or the object itself when
// `kinds` is empty) at a path of the layout.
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

// A reference held in one element of a fixed array of handles (parts the
// component walks by index, each a field of its own).
template <class C, class Target, std::size_t N>
LayoutFieldDef RefAt(std::string name, std::array<Platform::Handle<Target>, N> C::*member, std::size_t index,
                     std::vector<std::string> kinds) {
    auto apply = [member, index, kinds](C& c, const Json& v, LayoutBuild& b) {
        b.AddRef(c.template Self<Platform::Component>(), v.get<std::string>(), kinds,
                 [member, index](Platform::Component& holder, const std::shared_ptr<Platform::EngineObject>& target) {
                     (static_cast<C&>(holder).*member)[index] =
                         Platform::Handle<Target>(std::dynamic_pointer_cast<Target>(target));
                 });
    };
    return LayoutField<C>(std::move(name), T::Ref, apply, {}, std::move(kinds));
}

// A list of such references, one entry per path in the file's order (an
// entry whose target is gone stays empty, so an element keeps its index).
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

// A reference to an object of the layout, held as the object itself (a
// template the component copies).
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

// A list of such objects, one entry per path in the file's order.
template <class C>
LayoutFieldDef ObjectRefs(std::string name, std::vector<std::shared_ptr<Platform::SceneObject>> C::*member) {
    auto apply = [member](C& c, const Json& v, LayoutBuild& b) {
        (c.*member).assign(v.size(), nullptr);
        for (size_t i = 0; i < v.size(); ++i)
            b.AddRef(c.template Self<Platform::Component>(), v[i].get<std::string>(), {},
                     [member, i](Platform::Component& holder, const std::shared_ptr<Platform::EngineObject>& target) {
                         auto& list = static_cast<C&>(holder).*member;
                         if (i < list.size()) list[i] = std::dynamic_pointer_cast<Platform::SceneObject>(target);
                     });
    };
    return LayoutField<C>(std::move(name), T::Refs, apply);
}

}  // namespace VarnikScripts::GuiComponent::LayoutFields
