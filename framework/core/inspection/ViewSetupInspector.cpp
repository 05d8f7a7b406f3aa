#include "framework/core/inspection/ViewSetupInspector.h"

namespace Tessil::Views::Inspecting {

Tessil::Value InspectorSetupAllFieldSync::SyncValue(const String& name, const Tessil::Value& obj,
                                                    const RuntimeClass& type, Synchonizing::SyncFlag,
                                                    const Tessil::Value&) {
    if (_predicate && !_predicate(name)) return obj;
    ViewProperty property(name);
    property.Expand(_expand);
    property.ReadOnly(_readOnly);
    _setup.FieldOfType(type, property);
    return obj;
}

void IInspectorObjectSetupExtensions::AllField(IInspectorObjectSetup& setup, Synchonizing::ISyncObject& obj,
                                               bool expand, bool readOnly) {
    AllFieldWhere(setup, obj, {}, expand, readOnly);
}

void IInspectorObjectSetupExtensions::AllFieldWhere(IInspectorObjectSetup& setup, Synchonizing::ISyncObject& obj,
                                                    std::function<bool(const String&)> predicate, bool expand,
                                                    bool readOnly) {
    InspectorSetupAllFieldSync sync(setup, std::move(predicate), expand, readOnly);
    obj.Sync(sync, Synchonizing::EmptySyncContext::Empty());
}

}  // namespace Tessil::Views::Inspecting
