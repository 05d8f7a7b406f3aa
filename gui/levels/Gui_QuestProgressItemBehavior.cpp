/*
 * Draws one quest condition from two inputs that arrive separately: the condition item bound as
 * the row's data, and the player's progress passed to UpdateProgress. The last progress is kept,
 * so UpdateDisplay can apply it again after it has reset the title and the done mark.
 */
#include "gui/levels/Gui_QuestProgressItemBehavior.h"

#include <algorithm>
#include <string>

#include "framework/core/base/Exceptions.h"
#include "gui/levels/QuestSupport.h"
#include "gui/shell/LayoutFields.h"
#include "model/definitions/ClientTextInfo.h"
#include "texts/QuestEnumTexts.h"

namespace VarnikScripts::GuiComponent {

namespace QS = QuestSupport;

using namespace LayoutFields;

LayoutKindDef Gui_QuestProgressItemBehavior::LayoutKind() {
    using C = Gui_QuestProgressItemBehavior;
    return LayoutKindOf<C>("Gui_QuestProgressItemBehavior",
                           {Ref<C>("titleText", &C::TitleText, {"Text"}), Ref<C>("okIcon", &C::OkIcon, {}),
                            Ref<C>("progress", &C::Progress, {"ProgressBarComponent"})});
}

void Gui_QuestProgressItemBehavior::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void Gui_QuestProgressItemBehavior::Start() {
    _mediators = QS::Mediators(*this);
    ViewBehaviourOf::Start();
}

std::string Gui_QuestProgressItemBehavior::TitleOf(const Varnik::QuestModel::QuestConditionItem& item) {
    std::string title;
    if (auto text = item.GetTitleObject()) title = text->Text.str();
    // A text record whose text is empty falls through as well. Client conditions are tried only
    // when the server list is empty, not when its first entry is null or yields no text.
    if (title.empty()) {
        if (!item.ServerConditions.empty()) {
            if (const auto& first = item.ServerConditions.front()) title = first->GetText(item.ValueMax);
        } else if (!item.ClientConditions.empty()) {
            if (const auto& first = item.ClientConditions.front()) title = first->GetText(item.ValueMax);
        }
    }
    if (item.DisplayGameModePrefix)
        title = Varnik::QuestModel::Texts::GameModeConditionsText::GetText(item.GameMode) + title;
    return title;
}

void Gui_QuestProgressItemBehavior::UpdateDisplay() {
    if (!IsStarted()) return;
    const auto& item = DisplayedData();
    QS::SetText(TitleText, item ? TitleOf(*item) : std::string());
    QS::Show(OkIcon, false);
    // A row given its progress before it started draws it again now.
    if (_questProgress) UpdateProgress(_questProgress);
}

void Gui_QuestProgressItemBehavior::UpdateProgress(
    const std::shared_ptr<Varnik::QuestModel::PlayerQuestProgress>& progress) {
    // Thrown before anything is stored, so the progress kept from an earlier call survives a bad
    // one.
    if (!progress) throw Tessil::ArgumentNullException("questProgress");
    _questProgress = progress;
    const auto& item = DisplayedData();
    // A completed condition fills the bar whatever its count says.
    const float rate = progress->Completed ? 1.0f : progress->GetProgress(item);
    auto bar = Progress.Lock();
    if (bar) bar->UpdateProgress(rate, false);
    QS::Show(OkIcon, progress->Completed);
    // The done mark is already set by now, so a row without a bar still shows it.
    if (!bar) return;
    if (item && item->PercentMode) {
        bar->SetText(Tessil::String(QS::PercentText(rate)));
    } else {
        const int32_t max = item ? item->ValueMax : 0;
        // A negative count is shown as 0, so Progress -1 with ValueMax 5 reads "0/5". A count
        // above the maximum is not cut: 7 reads "7/5".
        bar->SetText(Tessil::String(std::to_string(std::max(progress->Progress, 0)) + "/" + std::to_string(max)));
    }
}

}  // namespace VarnikScripts::GuiComponent
