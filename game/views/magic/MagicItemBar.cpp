/*
 * Builds the row of item buttons from one fixed table and connects each button's click to its item
 * component. Build makes the group, then for each table row a child object with its picture,
 * GameMagicItem and two labels, and last the component and click listener that AddItem attaches.
 * The list on the group receives a handle to each component and is what the caller gets back to
 * reach the items.
 */
#include "game/views/magic/MagicItemBar.h"

#include <memory>
#include <string>

#include "game/views/magic/MagicItemComponents.h"
#include "game/views/scene/SceneSprites.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/Widgets.h"

namespace Varnik::Views {

namespace {

using Model::MagicItemTypes;
using Platform::Vector3;

constexpr MagicItemBar::Button kButtons[] = {
    {MagicItemTypes::ClearStick, "ClearStick", "Magic/ClearStick"},
    {MagicItemTypes::ClearOne, "ClearOne", "Magic/ClearOne"},
    {MagicItemTypes::AllPieceRandom, "AllPieceRandom", "Magic/AllPieceRandom"},
    {MagicItemTypes::AddStep, "AddStep", "Magic/AddStep"},
    {MagicItemTypes::ClearKind, "ClearKind", "Magic/ClearKind"},
};

// World units: a row under the board, in front of the display's numbers.
constexpr Vector3 kGroupAt(0, -6.5f, -0.7f);
constexpr float kSpan = 1.2f;
constexpr int32_t kSortingOrder = 20;

// The item's component, and the use entry its button calls: clear stick opens
// its dialog first, add step checks, the others (shuffle and the cell items,
// which the bar does not aim) run their check.
template <class C>
Platform::Handle<C> AddItem(Platform::SceneObject& obj, bool guiEntry) {
    auto component = obj.AddComponent<C>();
    // The listener holds only a weak handle, so it does not keep the component alive, and a click
    // after the component is gone does nothing.
    const Platform::Handle<C> weak(component);
    obj.AddComponent<Platform::Button>()->OnClick.Add([weak, guiEntry] {
        auto me = weak.Lock();
        if (!me) return;
        // The flag has to match the item: clear one, clear kind and shuffle have an empty
        // GUI_UseMagic, so true would leave their buttons dead, while false for clear stick would
        // start the check without its dialog.
        if (guiEntry)
            me->GUI_UseMagic();
        else
            me->UseMagicItem();
    });
    return weak;
}

Platform::Handle<Platform::Text> Label(Platform::Engine& engine, Platform::SceneObject& parent, const char* name,
                                       Vector3 at, int32_t size) {
    auto obj = engine.CreateObject(name, &parent);
    obj->SetLocalPosition(at);
    auto text = obj->AddComponent<Platform::Text>();
    text->FontSize = size;
    text->Alignment = Platform::TextAnchor::MiddleCenter;
    return text;
}

}  // namespace

std::span<const MagicItemBar::Button> MagicItemBar::Buttons() { return kButtons; }

Platform::Handle<GameMagicItemList> MagicItemBar::Build(Platform::Engine& engine) {
    auto group = engine.CreateObject(GroupName);
    group->SetLocalPosition(kGroupAt);
    auto list = group->AddComponent<GameMagicItemList>();
    // Centres the row on the group: five buttons have four gaps, so left is -1.2 * 4 / 2 = -2.4
    // and the buttons stand at -2.4, -1.2, 0, 1.2 and 2.4.
    const float left = -kSpan * static_cast<float>(std::size(kButtons) - 1) / 2.0f;
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        const Button& b = kButtons[i];
        auto obj = engine.CreateObject(std::string(b.Name), group.get());
        obj->SetLocalPosition(Vector3(left + kSpan * static_cast<float>(i), 0, 0));
        auto renderer = obj->AddComponent<Platform::SpriteRenderer>();
        renderer->SpriteAsset = SceneSprite(b.SpriteKey);
        renderer->SortingOrder = kSortingOrder;
        // The item component finds its type through the GameMagicItem on its own object, so both
        // go on obj.
        auto item = obj->AddComponent<GameMagicItem>();
        item->MagicType = b.Type;
        item->Name = Tessil::String(std::string(b.Name));
        item->CardNumText = Label(engine, *obj, "CardNum", Vector3(0.35f, 0.35f, -0.01f), 24);
        item->SkillNameText = Label(engine, *obj, "SkillName", Vector3(0, -0.6f, -0.01f), 18);
        // AddItem also adds the clickable Button, so a new table row needs a case here; without
        // one it would show a picture and texts but not react to a press.
        switch (b.Type) {
            case MagicItemTypes::ClearStick: list->ClearStick = AddItem<ClearStickComponent>(*obj, true); break;
            case MagicItemTypes::ClearOne: list->ClearOne = AddItem<ClearOneComponent>(*obj, false); break;
            case MagicItemTypes::AllPieceRandom:
                list->AllPieceRandom = AddItem<PieceRandomComponent>(*obj, false);
                break;
            case MagicItemTypes::AddStep: list->AddStep = AddItem<AddStepComponent>(*obj, true); break;
            case MagicItemTypes::ClearKind: list->ClearKind = AddItem<ClearKindComponent>(*obj, false); break;
            default: break;
        }
    }
    group->SetActive(false);
    return list;
}

}  // namespace Varnik::Views
