#pragma once
// The channel operator's login SDK, reached only through a bridge that the
// platform registers with the global mapper under ICPAndroid. The client
// calls the bridge; the SDK answers on the main thread through the listener.
#include <memory>

#include "framework/core/base/String.h"
#include "app/AppNamespace.h"
#include "framework/core/types/Object.h"

namespace Varnik::App {

class ICPAndroidListener {
public:
    virtual ~ICPAndroidListener() = default;
    virtual void LogInfo(const Tessil::String& message) = 0;
    virtual void LogDebug(const Tessil::String& message) = 0;
    virtual void LoginSuccess(const Tessil::String& id, const Tessil::String& opId, const Tessil::String& opUserId,
                              const Tessil::String& opUserName, const Tessil::String& token,
                              const Tessil::String& productCode) = 0;
    virtual void LoginDataProblem() = 0;
    virtual void LoginFailed() = 0;
    virtual void LogoutNotify() = 0;
    virtual void ExitNotify() = 0;
};

class ICPAndroid : public Tessil::Object {
    TESSIL_CLASS(ICPAndroid, Tessil::Object)

    // The listener is a module that outlives any bridge; a bridge may hold it weakly.
    virtual std::shared_ptr<ICPAndroidListener> Listener() const = 0;
    virtual void Listener(const std::shared_ptr<ICPAndroidListener>& listener) = 0;
    virtual void SetRoleData(const Tessil::String& roleId, const Tessil::String& roleName,
                             const Tessil::String& roleLevel, const Tessil::String& zoneId,
                             const Tessil::String& zoneName) = 0;
    virtual void DoLogin() = 0;
    virtual void DoExit() = 0;
};

}  // namespace Varnik::App
