#pragma once
// What the window checks reset between two runs of the game scene in one
// process: the process-wide registries a run fills.
#include "framework/ludra/LudraDezApplication.h"
#include "framework/reactive/DezMapper.h"
#include "framework/reactive/DezTree.h"
#include "registry/AppPrefs.h"
#include "registry/Rexes.h"

namespace Varnik::App {

inline void ResetCheckGlobals() {
    Client::AppPrefs::ResetForTests();
    Tessil::LudraDez::LudraDezApplication::ResetForTests();
    Client::Rexes::ResetForTests();
    Tessil::Dez::Mapping::DezMapper::ResetGlobalForTests();
    Tessil::Dez::VirtualDom::DezTree::ResetGlobalForTests();
}

}  // namespace Varnik::App
