#pragma once
// The script functions that log through the framework's Logs, at four levels,
// and the formatter that registers their class.
#include <span>

#include "framework/ludra/ScriptBinding.h"

namespace Tessil {

class TessilPlatform : public Object {
    TESSIL_CLASS(TessilPlatform, Object)

    static void LogDebug(const FunctionContextPtr& ctx, const String& Message);
    static void LogInfo(const FunctionContextPtr& ctx, const String& Message);
    static void LogWarning(const FunctionContextPtr& ctx, const String& Message);
    static void LogError(const FunctionContextPtr& ctx, const String& Message);

    static std::span<const Extensions::ScriptFunction> Functions();
};

// Registers the empty family "Platform/TessilPlatform.ktype" and the class, once per process.
class TessilPlatformFormatter {
public:
    TessilPlatformFormatter() { Initialize(); }
    static void Initialize();

private:
    static inline bool _init = false;
};

}  // namespace Tessil
