#pragma once
// The framework's base object. Records and framework classes derive from it;
// its descriptor gives the exact run-time class that the registry dispatches on.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/base/IDisposable.h"
#include "framework/core/base/String.h"
#include "framework/core/types/RuntimeClass.h"

namespace Tessil {


class Object {
public:
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
    virtual ~Object() = default;

    static const RuntimeClass& StaticClass();
    virtual const RuntimeClass& GetClass() const { return StaticClass(); }

    // GetName(), or the class's qualified name when there is none.
    virtual std::string ToString() const;
    virtual void Destroy();
    virtual String GetName() const { return String(); }
    virtual void SetName(const String&) {}

    String Name() const { return GetName(); }
    void Name(const String& name) { SetName(name); }

    static void DestroyObject(Object* obj) {
        if (obj) obj->Destroy();
    }
};

class SystemObject : public Object {
    TESSIL_CLASS(SystemObject, Object)
    virtual bool IsStarted() const = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    void Destroy() override;
};

class ObjectWithId : public Object {
    TESSIL_CLASS(ObjectWithId, Object)
    virtual int64_t Id() const = 0;
};

}  // namespace Tessil
