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

// What ties a field to its member besides reading it: a value field's copy is
// compared, a reference field is re-pointed at its target's copy (and compared
// through the copy map).
namespace Detail {

template <class R>
void Remap(Platform::Handle<R>& h, const Platform::CopyMap& map) { h = map.Map(h); }
template <class R>
void Remap(std::shared_ptr<R>& p, const Platform::CopyMap& map) { p = map.Map(p); }
template <class E>
void Remap(std::vector<E>& list, const Platform::CopyMap& map) {
    for (auto& e : list) Remap(e, map);
}
template <class E, std::size_t N>
void Remap(std::array<E, N>& list, const Platform::CopyMap& map) {
    for (auto& e : list) Remap(e, map);
}

template <class R>
bool SameRef(const Platform::Handle<R>& copy, const Platform::Handle<R>& original, const Platform::CopyMap& map) {
    return copy.Lock() == map.Map(original).Lock();
}
template <class R>
bool SameRef(const std::shared_ptr<R>& copy, const std::shared_ptr<R>& original, const Platform::CopyMap& map) {
    return copy == map.Map(original);
}
template <class L>
bool SameRefs(const L& copy, const L& original, const Platform::CopyMap& map) {
    if (copy.size() != original.size()) return false;
    for (std::size_t i = 0; i < copy.size(); ++i)
        if (!SameRef(copy[i], original[i], map)) return false;
    return true;
}
template <class R>
bool SameRef(const std::vector<R>& copy, const std::vector<R>& original, const Platform::CopyMap& map) {
    return SameRefs(copy, original, map);
}
template <class R, std::size_t N>
bool SameRef(const std::array<R, N>& copy, const std::array<R, N>& original, const Platform::CopyMap& map) {
    return SameRefs(copy, original, map);
}

}  // namespace Detail

// `f` tied to a value member: its copy holds an equal value.
template <class C, class M>
LayoutFieldDef Valued(LayoutFieldDef f, M C::*member) {
    f.Same = [member](const Platform::Component& copy, const Platform::Component& original, const Platform::CopyMap&) {
        return static_cast<const C&>(copy).*member == static_cast<const C&>(original).*member;
    };
    return f;
}

// `f` tied to a reference member (a handle, an object, or a list or array of
// them): re-pointed on copy, compared through the copy map.
template <class C, class M>
LayoutFieldDef Linked(LayoutFieldDef f, M C::*member) {
    f.Remap = [member](Platform::Component& c, const Platform::CopyMap& map) {
        Detail::Remap(static_cast<C&>(c).*member, map);
    };
    f.Same = [member](const Platform::Component& copy, const Platform::Component& original, const Platform::CopyMap& map) {
        return Detail::SameRef(static_cast<const C&>(copy).*member, static_cast<const C&>(original).*member, map);
    };
    return f;
}

template <class C>
LayoutFieldDef Bool(std::string name, bool C::*member) {
    return Valued<C>(LayoutField<C>(std::move(name), T::Bool, [member](C& c, const Json& v, LayoutBuild&) { c.*member = v.get<bool>(); }), member);
}
template <class C>
LayoutFieldDef Float(std::string name, float C::*member) {
    return Valued<C>(LayoutField<C>(std::move(name), T::Float, [member](C& c, const Json& v, LayoutBuild&) { c.*member = v.get<float>(); }), member);
}
template <class C>
LayoutFieldDef Int(std::string name, int32_t C::*member) {
    return Valued<C>(LayoutField<C>(std::move(name), T::Int, [member](C& c, const Json& v, LayoutBuild&) { c.*member = v.get<int32_t>(); }), member);
}
template <class C>
LayoutFieldDef Str(std::string name, std::string C::*member) {
    return Valued<C>(LayoutField<C>(std::move(name), T::String,
                          [member](C& c, const Json& v, LayoutBuild&) { c.*member = v.get<std::string>(); }), member);
}
template <class C>
LayoutFieldDef TStr(std::string name, Tessil::String C::*member) {
    return Valued<C>(LayoutField<C>(std::move(name), T::String,
                          [member](C& c, const Json& v, LayoutBuild&) { c.*member = Tessil::String(v.get<std::string>()); }), member);
}
template <class C>
LayoutFieldDef Vec2(std::string name, Platform::Vector2 C::*member) {
    return Valued<C>(LayoutField<C>(std::move(name), T::Vector2, [member](C& c, const Json& v, LayoutBuild&) { c.*member = LayoutVector2(v); }), member);
}
template <class C>
LayoutFieldDef Vec3(std::string name, Platform::Vector3 C::*member) {
    return Valued<C>(LayoutField<C>(std::move(name), T::Vector3, [member](C& c, const Json& v, LayoutBuild&) { c.*member = LayoutVector3(v); }), member);
}
template <class C>
LayoutFieldDef SpriteOf(std::string name, std::shared_ptr<Platform::Sprite> C::*member) {
    return Valued<C>(LayoutField<C>(std::move(name), T::SpriteKey,
                          [member](C& c, const Json& v, LayoutBuild& b) { c.*member = b.Sprite(v.get<std::string>()); }), member);
}
template <class C>
LayoutFieldDef SpritesOf(std::string name, std::vector<std::shared_ptr<Platform::Sprite>> C::*member) {
    return Valued<C>(LayoutField<C>(std::move(name), T::SpriteKeys, [member](C& c, const Json& v, LayoutBuild& b) {
        (c.*member).clear();
        for (const auto& key : v) (c.*member).push_back(b.Sprite(key.get<std::string>()));
    }), member);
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
    return Linked<C>(LayoutField<C>(std::move(name), T::Ref, apply, {}, std::move(kinds)), member);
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
    return Linked<C>(LayoutField<C>(std::move(name), T::Ref, apply, {}, std::move(kinds)), member);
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
    return Linked<C>(LayoutField<C>(std::move(name), T::Refs, apply, {}, std::move(kinds)), member);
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
    return Linked<C>(LayoutField<C>(std::move(name), T::Ref, apply), member);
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
    return Linked<C>(LayoutField<C>(std::move(name), T::Refs, apply), member);
}

}  // namespace VarnikScripts::GuiComponent::LayoutFields
