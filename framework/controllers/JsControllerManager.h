#pragma once
// Builds script controllers by name from the raw text data of that name. Each
// text is parsed once, the first time it is asked for; a name without text is
// tried again next time. Every request gives a new controller with a new
// engine. The shared environment is built once, with the framework types that
// scripts may name.
#include <memory>
#include <string>
#include <unordered_map>

#include "framework/controllers/JsController.h"
#include "framework/core/data/RawStringData.h"

namespace Tessil::Extensions {

class JsControllerManager {
public:
    // Constructing one only makes sure the manager is initialised.
    JsControllerManager() { Initialize(); }

    // Once per process: the environment, and the data storage's raw-data
    // resolver for controllers.
    static void Initialize();

    static const std::shared_ptr<JavaScript::JsEnvironment>& Environment();
    static void Environment(std::shared_ptr<JavaScript::JsEnvironment> environment);

    // Null for an absent or empty name and for a name without script text.
    static std::shared_ptr<Controller> GetController(const String& name);
    // The same with the text of the given item.
    static std::shared_ptr<Controller> CreateController(const String& name, const std::shared_ptr<RawStringData>& data);
    // Script controllers are not pooled.
    static void RecycleController(const std::shared_ptr<Controller>& controller) { (void)controller; }

    // How many names have a parsed program.
    static std::size_t ProgramCount();
    static void ResetForTests();
};

}  // namespace Tessil::Extensions
