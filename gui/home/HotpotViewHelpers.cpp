#include "gui/home/HotpotViewHelpers.h"

#include "client/ClientGameDataCache.h"
#include "client/ServerDateTime.h"
#include "framework/core/base/Clock.h"
#include "game/views/EffectHelper.h"
#include "helpers/DateTimeHelper.h"
#include "model/player/GameData.h"
#include "platform/engine/Engine.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent::HotpotViews {

void SetLight(const Platform::Handle<Platform::Image>& light, bool on) {
    auto image = light.Lock();
    if (!image) return;
    if (auto* owner = image->Owner()) owner->SetActive(on);
    Varnik::Helpers::EffectHelper::LightEffect(*image, on);
}

void SetText(const Platform::Handle<Platform::Text>& text, const std::string& content) {
    if (auto t = text.Lock()) t->Content = content;
}

Tessil::DateTime ServerNow() {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    if (cache && cache->ServerTime()) return cache->ServerTime()->ServerNow();
    return Tessil::Clock::UtcNow();
}

std::string RemainingText(Tessil::TimeSpan span) { return Varnik::Helpers::DateTimeHelper::GetRemainingString(span); }

std::string OpenLevelLine(int32_t level) { return Varnik::Data::ClientText::GetLvOpenFormat(std::to_string(level)); }

int32_t PlayerGold() {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    return cache && cache->Data() ? cache->Data()->Gold : 0;
}

std::string OwnId(const Platform::Component& view) {
    if (auto tree = view.GetComponent<Tessil::LudraDez::DezTreeComponent>(); tree && !tree->Id.IsNullOrEmpty())
        return tree->Id.str();
    return view.Owner() ? view.Owner()->GetName().str() : std::string();
}

void DestroySceneObject(Platform::SceneObject* obj) {
    if (obj) obj->GetEngine().Destroy(obj);
}

void ReportError(const std::shared_ptr<Tessil::ErrorResult>& error) {
    if (!error) return;
    if (auto mapper = Tessil::Dez::Mapping::DezMapper::Global()) mapper->Handle<Tessil::ErrorResult>(error);
}

}  // namespace VarnikScripts::GuiComponent::HotpotViews
