/*
 * Keeps one ordered table of effect template names and lets both registration and lookup walk it.
 * RegisterEffectTemplates puts a builder for a name into the engine's template library, and
 * FindEffectTemplates later asks that same library for the templates, so registration has to come
 * first for a name to be found. A name without a template stops neither of them: the first passes
 * over it, the second leaves it out and gathers it into one warning.
 */
#include "gui/shell/EffectTemplates.h"

#include <string>

#include "framework/core/environment/Logs.h"
#include "gui/shell/LayoutLibrary.h"

namespace VarnikScripts::GuiComponent {

const std::vector<EffectTemplateEntry>& EffectTemplateTable() {
    static const std::vector<EffectTemplateEntry> table = {
        {"fx_paw", false},
        {"fx_shield", false},
        {"fx_blast_line", false},
        {"fx_blast_cross", false},
        {"fx_boss_hit", false},
        {"fx_tower_hit", false},
        {"fx_placement_dust", false},
        {"fx_card_ready_green", false},
        {"fx_card_ready_blue", false},
        {"fx_buff_aura", false},
        {"fx_buff_destroyed", false},
        {"fx_blast_rainbow", false},
        {"fx_show_rainbow", false},
        {"fx_combine_rainbow", false},
        {"fx_combine_dish_line", false},
        {"fx_combine_dish_cross", false},
        {"fx_garbage_hit", false},
        {"fx_card_ready_pink", false},
        {"fx_card_ready_yellow", false},
        {"fx_stick_touch", false},
        {"fx_confetti", false},
        {"fx_energy_highlight", false},
        {"fx_fill_energy", true},
        {"fx_dish_bonus_line", true},
        {"fx_dish_bonus_cross", true},
    };
    return table;
}

void RegisterEffectTemplates(Platform::Engine& engine, const std::shared_ptr<const LayoutLibrary>& layouts) {
    // No layouts means nothing to register from; the engine keeps whatever templates it already
    // has.
    if (!layouts) return;
    Platform::TemplateLibrary& templates = engine.Templates();
    for (const auto& entry : EffectTemplateTable()) {
        // A template the engine already has wins over the layouts' one, so a second call for the
        // same engine does not replace it.
        if (templates.Contains(entry.Name)) continue;
        const LayoutDocument* doc = layouts->FindTemplate(entry.Name);
        if (!doc) continue;
        // The library outlives its documents' builders: they keep it.
        templates.Register(entry.Name, [layouts, doc](Platform::Engine& e) { return layouts->Build(*doc, e); });
    }
}

std::vector<std::shared_ptr<Platform::SceneObject>> FindEffectTemplates(Platform::Engine& engine) {
    std::vector<std::shared_ptr<Platform::SceneObject>> out;
    std::string missing;
    for (const auto& entry : EffectTemplateTable()) {
        // Gaps are closed up, so a position in the result is not a position in the table: without
        // "fx_shield", "fx_blast_line" comes at index 1 instead of 2.
        if (auto templ = engine.Templates().TryGet(entry.Name)) out.push_back(std::move(templ));
        else missing += (missing.empty() ? "" : ", ") + std::string(entry.Name);
    }
    // Said once here; each spawn of a missing one logs its own error later.
    if (!missing.empty()) Tessil::Logs::LogWarning(Tessil::LogMessage("Effect templates not registered: " + missing));
    return out;
}

}  // namespace VarnikScripts::GuiComponent
