#pragma once
// The process-wide pools of controllers implemented as host classes, by name
// and by class. Pools hand out a recycled controller, else a new one.
#include <memory>
#include <string>
#include <unordered_map>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/String.h"
#include "framework/core/helpers/ObjectPool.h"
#include "framework/core/types/Controller.h"

namespace Tessil::Extensions {

class ControllerManager {
public:
    using Pool = ObjectPool<Controller>;

    // Registers a pool making new T under the name, then under the class T.
    // A registered name fails and changes nothing; a registered class fails
    // after the name was added.
    template <class T>
    static void RegisterController(const String& name) {
        static_assert(std::is_base_of_v<Controller, T>, "T must be a controller");
        if (name.IsNullOrEmpty()) throw ArgumentNullException();
        auto pool = std::make_shared<Pool>([] { return std::static_pointer_cast<Controller>(std::make_shared<T>()); });
        AddPool(name.str(), &ClassOf<T>(), std::move(pool));
    }

    // A controller from the pool of that name; null for an absent, empty or
    // unknown name.
    static std::shared_ptr<Controller> GetController(const String& name);
    // Back to the pool of the controller's exact class; nothing for null or a
    // class without a pool.
    static void RecycleController(const std::shared_ptr<Controller>& controller);

    static bool IsRegistered(const String& name);
    static bool IsRegistered(const RuntimeClass& type);
    static void ResetForTests();

private:
    static void AddPool(const std::string& name, const RuntimeClass* type, std::shared_ptr<Pool> pool);
};

}  // namespace Tessil::Extensions
