#pragma once
// The binding tables of everything scripts may reach: the four control
// classes and the controller, the activators, scene-object handles, the
// read-only look-ups of the data storage and the three platform function
// families. Nothing outside these tables is callable from a script.
#include "framework/controllers/JsBindings.h"
#include "framework/ludra/ScriptBinding.h"

namespace Tessil::Extensions::JavaScript {

const Script::ScriptClass& ControllerBinding();
const Script::ScriptClass& StateBinding();
const Script::ScriptClass& StateMachineBinding();
const Script::ScriptClass& TriggerBinding();
const Script::ScriptClass& TriggerCollectionBinding();
const Script::ScriptClass& SceneObjectBinding();
const Script::ScriptClass& DataStorageBinding();
const Script::ScriptClass& ControllerPlatformBinding();
const Script::ScriptClass& LudraPlatformBinding();
const Script::ScriptClass& TessilPlatformBinding();

// Registers the tables of the framework classes with JsBindings, once.
void RegisterControlBindings();

// A platform function as a script calls it: the context first, then the
// table's arguments; values are converted by the table's kinds, and the
// table's own checks report wrong ones.
Script::HostFunction PlatformFunction(const ScriptFunction& function);

}  // namespace Tessil::Extensions::JavaScript
