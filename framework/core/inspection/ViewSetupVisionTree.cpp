#include "framework/core/inspection/ViewSetupVisionTree.h"

namespace Tessil::Views::VisionTree {

Tessil::Value VisionTreeSetupAllFieldSync::SyncValue(const String& name, const Tessil::Value& obj,
                                                     const RuntimeClass& type, Synchonizing::SyncFlag,
                                                     const Tessil::Value&) {
    ViewProperty property(name);
    property.Expand(_expand);
    _setup.FieldOfType(type, property);
    return obj;
}

void IVisionTreeObjectSetupExtensions::AllField(IVisionTreeObjectSetup& setup, Synchonizing::ISyncObject& obj,
                                                bool expand) {
    VisionTreeSetupAllFieldSync sync(setup, expand);
    obj.Sync(sync, Synchonizing::EmptySyncContext::Empty());
}

}  // namespace Tessil::Views::VisionTree
