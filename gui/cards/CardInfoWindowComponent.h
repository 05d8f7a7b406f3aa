#pragma once
// The pop-up that shows one pet card in full: picture, name, level and
// description, score, attack and defence with the next level's gains, one
// addition box per skill, ability and trait, the next level's costs, and by
// how the card is used an equip or sort button and one warning or notice.
// It is the one place a pet is levelled up: its level-up button asks the
// economy service, sends PetLevelUp, redraws from the cache and opens the
// level-up pop-up.
//
// A handed CardInfoVo opens it; the window is reused, so every record redoes
// the whole set-up. A level-up reply that arrives while the window is merely
// closed still redraws it; once the window is gone (its scene was left) the
// reply is dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "gui/cards/AdditionBoxComponent.h"
#include "gui/cards/CardsNamespace.h"
#include "gui/cards/Gui_CardItemBehavior.h"
#include "gui/shell/ICardInfoWindow.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/viewmodels/CardVos.h"
#include "model/registry/Cards.h"
#include "model/player/PlayerPetItem.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class CardInfoWindowComponent final : public Tessil::LudraDez::DezBehaviour, public ICardInfoWindow {
    TESSIL_CLASS(CardInfoWindowComponent, Tessil::LudraDez::DezBehaviour)
public:
    using Record = Varnik::ClientModel::CardInfoVo;
    using CardUseState = Varnik::ClientModel::CardUseState;
    using Pet = std::shared_ptr<Varnik::Model::PlayerPetItem>;

    static constexpr float CardScale = 0.45f;
    static constexpr float BounceHeight = 10.0f;
    static constexpr float BounceTime = 0.3f;
    static inline const Platform::Color CostRed = Platform::Color(1, 0, 0, 1);

    CardInfoWindowComponent() = default;
    // Kept by hand: a copy keeps the scene values; it has shown nothing.
    CardInfoWindowComponent(const CardInfoWindowComponent& other)
        : DezBehaviour(other), ICardInfoWindow(), CardName(other.CardName), CardLevel(other.CardLevel),
          CardDescription(other.CardDescription), EquipText(other.EquipText), WarningText(other.WarningText),
          WarningBG(other.WarningBG), NoticeBG(other.NoticeBG), AttackAdditionBoxes(other.AttackAdditionBoxes),
          DefendAdditionBoxes(other.DefendAdditionBoxes), SubmitBtn(other.SubmitBtn), CloseBtn(other.CloseBtn),
          EquipBtn(other.EquipBtn), EquipLock(other.EquipLock), WindowItemBox(other.WindowItemBox),
          LevelupBox(other.LevelupBox), GoldText(other.GoldText), RingText(other.RingText), ExpText(other.ExpText),
          ScoreText(other.ScoreText), ScoreLvUpText(other.ScoreLvUpText), AttackText(other.AttackText),
          AttackLvUpText(other.AttackLvUpText), DefendText(other.DefendText), DefendLvUpText(other.DefendLvUpText),
          EnergyLevelUpArrow(other.EnergyLevelUpArrow), LevelupLight(other.LevelupLight) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    // ---- scene values
    Platform::Handle<Platform::Text> CardName;
    Platform::Handle<Platform::Text> CardLevel;
    Platform::Handle<Platform::Text> CardDescription;
    Platform::Handle<Platform::Text> EquipText;
    Platform::Handle<Platform::Text> WarningText;
    Platform::Handle<Platform::SceneObject> WarningBG;
    Platform::Handle<Platform::SceneObject> NoticeBG;
    std::vector<Platform::Handle<AdditionBoxComponent>> AttackAdditionBoxes;
    // Reset and hidden with the others; no line takes a box from it.
    std::vector<Platform::Handle<AdditionBoxComponent>> DefendAdditionBoxes;
    Platform::Handle<Platform::Button> SubmitBtn;
    Platform::Handle<Platform::Button> CloseBtn;
    Platform::Handle<Platform::Button> EquipBtn;
    Platform::Handle<Platform::Image> EquipLock;
    Platform::Handle<Platform::SceneObject> WindowItemBox;
    Platform::Handle<Platform::SceneObject> LevelupBox;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> GoldText;
    // Optional: a layout may leave it out.
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> RingText;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> ExpText;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> ScoreText;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> ScoreLvUpText;
    // The value's parent object is the attack group.
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> AttackText;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> AttackLvUpText;
    // The value's parent object is the defence group.
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> DefendText;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> DefendLvUpText;
    Platform::Handle<Platform::Image> EnergyLevelUpArrow;
    Platform::Handle<Platform::Image> LevelupLight;
    // The equip slot index of the record on show.
    int32_t EquipIndex = 0;

    void OnCopied(const Platform::CopyMap& map) override;
    // Records the gain texts' places, hides the lines, offers itself as the
    // record's handler and as the script functions' card window, and follows
    // its three buttons.
    void Start() override;
    void OnDestroy() override;

    // Pops up and sets up; a record without a pet logs an error naming "pet"
    // and opens nothing.
    void Handle(const std::shared_ptr<Record>& record);
    // The full set-up; a missing pet is an argument error naming "pet".
    void SetupWindow(const Pet& pet, CardUseState state, Varnik::Model::PlayerSides side);
    // Values, gains, lines and the level-up box; also run after a level-up.
    void PerformDisplay(const Pet& pet, Varnik::Model::PlayerSides side);
    void OnEquipButtonPressed();
    // The close button: the boxes reset, the controller event, the pop-up closed.
    void OnCloseButtonPressed();
    // ---- ICardInfoWindow
    void ClosePopUp() override;

    void SetObjectLevelUpEffect(Platform::SceneObject* object, Platform::Vector3 position, bool visible);
    void SetLevelupButton(bool visible, const std::shared_ptr<Varnik::Model::CardLevelUpItem>& info);
    // The economy question of a level-up; the ring cost is not asked.
    void CanLevelUp(int32_t gold, int32_t ring, std::function<void(bool consumeDiamond)> callback);
    void ResetAdditionBoxes();
    std::shared_ptr<AdditionBoxComponent> GetNextAddtionBox(Varnik::Model::PlayerSides side);

    // ---- what is on show
    const Pet& ShownPet() const noexcept { return _pet; }
    CardUseState State() const noexcept { return _state; }
    Varnik::Model::PlayerSides Side() const noexcept { return _side; }
    const std::shared_ptr<Gui_CardItemBehavior>& CardImage() const noexcept { return _createCardImage; }
    // The level-up road of the display (none after a reset or without an entry).
    const std::function<void()>& SubmitAction() const noexcept { return _onSubmit; }
    // Hands a StrengthenVo of the shown pet; no control of this window runs it.
    const std::function<void()>& StrengthenAction() const noexcept { return _onStrengthen; }

private:
    void SetPetImage(const Pet& pet);
    void ShowValues(const Pet& pet);
    void ShowGains(const Pet& pet);
    void ShowLines(const Pet& pet, Varnik::Model::PlayerSides side);
    void ShowLevelupBox(const Pet& pet, Varnik::Model::PlayerSides side);
    void SendLevelUp(const Tessil::String& key, bool consumeDiamond, Varnik::Model::PlayerSides side);
    void OnLevelUpResult(const Tessil::String& key, int32_t experience, Varnik::Model::PlayerSides side);
    void Bounce(const Platform::Handle<Tessil::LudraDez::DigiImageGroup>& text, Platform::Vector3 origin,
                const std::string& value);
    bool IsMyCard() const;

    std::shared_ptr<Gui_CardItemBehavior> _createCardImage;
    std::function<void()> _onSubmit;
    std::function<void()> _onStrengthen;
    Pet _pet;
    CardUseState _state = CardUseState::Show;
    Varnik::Model::PlayerSides _side = Varnik::Model::PlayerSides::MySide;
    Platform::Vector3 _originPos_energyLevelUpArrow, _originPos_attack, _originPos_defend, _originPos_scoreRate;
    int32_t _attackBoxIndex = 0;
    int32_t _defendBoxIndex = 0;
};

}  // namespace VarnikScripts::GuiComponent
