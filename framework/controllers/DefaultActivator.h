#pragma once
// The activator a type gets when nobody registered one: it makes instances
// through the constructor that the type's binding table gives scripts. Types
// without such a constructor cannot be made this way.
#include <memory>

#include "framework/core/types/Object.h"
#include "platform/script/ScriptValue.h"

namespace Tessil::Extensions::JavaScript {

inline constexpr const char* TessilNamespace = "Tessil.Extensions.JavaScript";

class DefaultActivator : public Object {
    TESSIL_CLASS(DefaultActivator, Object)
    explicit DefaultActivator(const ::Platform::Script::ScriptClass* type);

    const ::Platform::Script::ScriptClass* Type() const noexcept { return _type; }
    void Type(const ::Platform::Script::ScriptClass* type);

    // The binding scripts see: CreateInstance(...) and Type.
    static const ::Platform::Script::ScriptClass& Binding();

private:
    DefaultActivator() = default;
    const ::Platform::Script::ScriptClass* _type = nullptr;
};

}  // namespace Tessil::Extensions::JavaScript
