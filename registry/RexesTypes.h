#pragma once
// The value types of registry entries that no lower library owns.
#include "client/ClientNamespace.h"
#include "framework/core/environment/LogMessage.h"
#include "framework/core/types/RuntimeClass.h"

namespace Tessil {

// The log level's descriptor, which the on-screen log action needs to carry
// the level as an argument. The core's environment layer, which owns the
// level, sits below its type descriptors and cannot declare it itself.
inline const RuntimeClass& TessilEnumClass(LogMessageType*) {
    static const RuntimeClass cls =
        RuntimeClass::MakeEnum("LogMessageType", "Tessil", "Debug = 0, Info = 1, Warning = 2, Error = 3");
    return cls;
}

}  // namespace Tessil

namespace Varnik::Client {

// The boot's progress as the views show it.
TESSIL_ENUM(BootStatusCode, None, RequestingUrl, DownloadApp, DownloadVersionInfo, DownloadAssetBundle, LoginAccount,
            LoginGame)

// Which levels the level page lists.
TESSIL_ENUM(LevelSortModes, All, Side, Uncleared, Not3Star, Uncollected)

}  // namespace Varnik::Client
