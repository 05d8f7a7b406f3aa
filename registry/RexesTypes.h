#pragma once
// The value types of registry entries that no lower library owns.
#include "client/ClientNamespace.h"
#include "framework/core/types/RuntimeClass.h"

namespace Varnik::Client {

// The boot's progress as the views show it.
TESSIL_ENUM(BootStatusCode, None, RequestingUrl, DownloadApp, DownloadVersionInfo, DownloadAssetBundle, LoginAccount,
            LoginGame)

// Which levels the level page lists.
TESSIL_ENUM(LevelSortModes, All, Side, Uncleared, Not3Star, Uncollected)

}  // namespace Varnik::Client
