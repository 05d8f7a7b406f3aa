#include "framework/controllers/DefaultActivator.h"

#include "framework/controllers/JsBindings.h"
#include "framework/core/base/Exceptions.h"

namespace Tessil::Extensions::JavaScript {

using Script::ScriptCall;
using Script::ScriptValue;

DefaultActivator::DefaultActivator(const Script::ScriptClass* type) : _type(type) {
    if (!type) throw ArgumentNullException("type");
}

void DefaultActivator::Type(const Script::ScriptClass* type) {
    if (!type) throw ArgumentNullException("type");
    _type = type;
}

const Script::ScriptClass& DefaultActivator::Binding() {
    static const Script::ScriptClass cls = [] {
        Script::ScriptClass c;
        c.Name = "Tessil.Extensions.JavaScript.DefaultActivator";
        c.Members = {
            // The script's arguments go to the type's constructor as they are.
            {"CreateInstance", [](ScriptCall& call) {
                 auto self = SelfAs<DefaultActivator>(call, Binding());
                 const Script::ScriptClass* type = self->Type();
                 if (!type->Constructor) call.Fail(type->Name + " has no constructor that scripts may call");
                 return type->Constructor(call);
             }, {}, {}},
            {"Type", {}, [](ScriptCall& call) { return ScriptValue::Type(*SelfAs<DefaultActivator>(call, Binding())->Type()); },
             [](ScriptCall& call) {
                 SelfAs<DefaultActivator>(call, Binding())->Type(&call.TypeArg(0));
                 return ScriptValue();
             }},
        };
        return c;
    }();
    return cls;
}

}  // namespace Tessil::Extensions::JavaScript
