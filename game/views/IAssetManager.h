#pragma once
// The base of an asset manager that counts the assets it refers to by name.
#include <string>
#include <vector>

#include "framework/core/types/Object.h"
#include "game/views/ViewsNamespace.h"

namespace Varnik::Views {

class IAssetManager : public Tessil::Object {
    TESSIL_CLASS(IAssetManager, Tessil::Object)
    std::vector<std::string> lstRefAsset;

    virtual void RefAsset(const std::string& /*name*/) {}
    virtual bool UnloadAsset() { return true; }
};

}  // namespace Varnik::Views
