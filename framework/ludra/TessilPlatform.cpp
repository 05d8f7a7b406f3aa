#include "framework/ludra/TessilPlatform.h"

#include "framework/core/environment/Logs.h"
#include "framework/core/types/ObjectType.h"

namespace Tessil {

void TessilPlatform::LogDebug(const FunctionContextPtr&, const String& Message) { Logs::LogDebug(LogMessage(Message)); }
void TessilPlatform::LogInfo(const FunctionContextPtr&, const String& Message) { Logs::LogInfo(LogMessage(Message)); }
void TessilPlatform::LogWarning(const FunctionContextPtr&, const String& Message) {
    Logs::LogWarning(LogMessage(Message));
}
void TessilPlatform::LogError(const FunctionContextPtr&, const String& Message) { Logs::LogError(LogMessage(Message)); }

std::span<const Extensions::ScriptFunction> TessilPlatform::Functions() {
    using Extensions::Invoker;
    using K = Extensions::ScriptKind;
    static const std::vector<Extensions::ScriptFunction> table = {
        {"LogDebug", {{"Message", K::Text}}, K::Void, Invoker<&TessilPlatform::LogDebug>},
        {"LogInfo", {{"Message", K::Text}}, K::Void, Invoker<&TessilPlatform::LogInfo>},
        {"LogWarning", {{"Message", K::Text}}, K::Void, Invoker<&TessilPlatform::LogWarning>},
        {"LogError", {{"Message", K::Text}}, K::Void, Invoker<&TessilPlatform::LogError>},
    };
    return table;
}

void TessilPlatformFormatter::Initialize() {
    if (_init) return;
    _init = true;
    ObjectType::RegisterFamily(std::make_shared<TypeFamily>(String("Platform/TessilPlatform.ktype")));
    ObjectType::RegisterClassType(&TessilPlatform::StaticClass());
}

}  // namespace Tessil
