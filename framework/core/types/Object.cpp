/*
 * Gives objects their shared class descriptor, their text and their teardown, in which a started
 * SystemObject is stopped before Object::Destroy disposes whatever is disposable.
 */
#include "framework/core/types/Object.h"

namespace Tessil {

const RuntimeClass& Object::StaticClass() {
    static const RuntimeClass cls = RuntimeClass::MakeClass<Object>("Object", "Tessil", nullptr);
    return cls;
}

std::string Object::ToString() const {
    String n = GetName();
    return n.IsNull() ? GetClass().QualifiedName() : n.str();
}

void Object::Destroy() {
    if (auto* d = dynamic_cast<IDisposable*>(this)) d->Dispose();
}

void SystemObject::Destroy() {
    if (IsStarted()) Stop();
    Object::Destroy();
}

}  // namespace Tessil
