/*
 * Builds both ends of a listener chain: a widget's event becomes a source, and a source's values
 * are turned by a caller's function into the state of a scene object or widget. Both kinds of
 * factory return the plain listener interface, so a source can go straight into an apply call.
 * Since a stage passes nothing on, two effects on one source need two calls on that source, not
 * one stage fed into another.
 */
#pragma once
// The factories of the engine-side chain ends: widget events as sources, and
// stages that put values onto scene objects and widgets.
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "framework/ludra/LudraDezOperators.h"

namespace Tessil::LudraDez {

class LudraDezExtensions {
public:
    // T is deduced through this alias only from a pointer to the interface itself, which is why
    // the factories return that type and not the concrete operator.
    template <class T>
    using Source = std::shared_ptr<Dez::IDezListener<T>>;

    // The child of that name, or null.
    static std::shared_ptr<Platform::SceneObject> FindChild(const std::shared_ptr<Platform::SceneObject>& obj,
                                                            std::string_view name) {
        if (!obj) throw ArgumentNullException("obj");
        return obj->FindChild(name);
    }

    // Each call attaches a new operator to the button, and the button's event then holds it:
    // dropping the returned pointer does not detach it, disposing it does.
    static std::shared_ptr<Dez::IDezListener<Value>> AsDezListener(const std::shared_ptr<Platform::Button>& button) {
        if (!button) throw ArgumentNullException("button");
        return Operators::ButtonClick::Create(button);
    }
    static std::shared_ptr<Dez::IDezListener<bool>> AsDezListener(const std::shared_ptr<Platform::Toggle>& toggle) {
        if (!toggle) throw ArgumentNullException("toggle");
        return Operators::ToggleClick::Create(toggle);
    }
    static std::shared_ptr<Dez::IDezListener<int32_t>> AsDezListener(const std::shared_ptr<Platform::Dropdown>& dropdown) {
        if (!dropdown) throw ArgumentNullException("dropdown");
        return Operators::DropdownChanged::Create(dropdown);
    }
    // The object's button clicks; an object without a button gives the
    // listener that never calls back.
    static std::shared_ptr<Dez::IDezListener<Value>> ButtonClickAsDezListener(
        const std::shared_ptr<Platform::SceneObject>& obj) {
        if (!obj) throw ArgumentNullException("obj");
        auto button = obj->GetComponent<Platform::Button>();
        if (!button) return Dez::Operators::EmptyDezListener<Value>::Empty();
        return Operators::ButtonClick::Create(button);
    }

    // The type_identity_t keeps the function out of deduction, so T comes from the source alone
    // and a lambda can convert: a source of int32_t takes a lambda from int32_t to bool. A null or
    // destroyed object, or an empty function, throws in the stage's constructor.
    template <class T>
    static Source<T> ApplyActive(const Source<T>& source, const std::shared_ptr<Platform::SceneObject>& obj,
                                 std::type_identity_t<Delegate<bool(T)>> activeFunc) {
        return Operators::ApplyActive<T>::Create(source, obj, std::move(activeFunc));
    }
    template <class T>
    static Source<T> ApplyColor(const Source<T>& source, const std::shared_ptr<Platform::Graphic>& graphic,
                                std::type_identity_t<Delegate<Platform::Color(T)>> colorFunc) {
        return Operators::ApplyColor<T>::Create(source, graphic, std::move(colorFunc));
    }
    // Without a graphic on the object: the source itself, nothing applied.
    template <class T>
    static Source<T> ApplyColor(const Source<T>& source, const std::shared_ptr<Platform::SceneObject>& obj,
                                std::type_identity_t<Delegate<Platform::Color(T)>> colorFunc) {
        if (!obj) throw ArgumentNullException("obj");
        auto graphic = obj->GetComponent<Platform::Graphic>();
        // The function is dropped unchecked here, and callbacks subscribed to the result do
        // receive values, unlike those subscribed to a stage.
        if (!graphic) return source;
        return Operators::ApplyColor<T>::Create(source, graphic, std::move(colorFunc));
    }
    // Without a selectable widget on the object: the source itself.
    template <class T>
    static Source<T> ApplyEnabled(const Source<T>& source, const std::shared_ptr<Platform::SceneObject>& obj,
                                  std::type_identity_t<Delegate<bool(T)>> enabledFunc) {
        // Checked here because the object is used before any stage exists to check it.
        if (!obj) throw ArgumentNullException("obj");
        auto widget = obj->GetComponent<Platform::Selectable>();
        if (!widget) return source;
        return Operators::ApplyEnabled<T>::Create(source, widget, std::move(enabledFunc));
    }
    template <class T>
    static Source<T> ApplyText(const Source<T>& source, const std::shared_ptr<Platform::Text>& text,
                               std::type_identity_t<Delegate<String(T)>> textFunc) {
        // A null string from the function shows as empty text.
        return Operators::ApplyText<T>::Create(source, text, std::move(textFunc));
    }
    // Without a text widget on the object: the source itself.
    template <class T>
    static Source<T> ApplyText(const Source<T>& source, const std::shared_ptr<Platform::SceneObject>& obj,
                               std::type_identity_t<Delegate<String(T)>> textFunc) {
        if (!obj) throw ArgumentNullException("obj");
        auto text = obj->GetComponent<Platform::Text>();
        if (!text) return source;
        return Operators::ApplyText<T>::Create(source, text, std::move(textFunc));
    }
};

}  // namespace Tessil::LudraDez
