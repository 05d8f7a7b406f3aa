#include "framework/core/types/Object.h"

#include "framework/core/environment/Environment.h"

namespace Tessil {

namespace {
void ReportCreation(const Object* obj) {
    if (Device* d = Environment::CurrentDevice()) d->ObjectCreate(obj);
}
}  // namespace

Object::Object() { ReportCreation(this); }
Object::Object(const Object&) { ReportCreation(this); }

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
