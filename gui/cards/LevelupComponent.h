#pragma once
// The one pop-up that celebrates a level-up, with two parts: the pet card
// that was just levelled up (its picture, name in the rarity colour, new
// level and a bar that fills in ten frames) and the character's new level
// (its emblem and the new limits with their increases, sliding in row by
// row). A PetLevelUpVo opens the pet part, a CharacterLevelUpVo the
// character part. A character level-up pushed by the server waits in
// "Gui.RequireCharacterLevelUpPop" and is shown once, after the next pet
// part is left.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "gui/cards/CardsNamespace.h"
#include "gui/cards/Gui_CardItemBehavior.h"
#include "gui/shell/HaloEffect.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/viewmodels/CardVos.h"
#include "gui/windows/PopUpWindows.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

// The pet part.
class CardLevelupComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(CardLevelupComponent, Tessil::LudraDez::DezBehaviour)
public:
    static constexpr int32_t FillSteps = 10;
    static constexpr float CardScale = 0.7f;

    CardLevelupComponent() : DezBehaviour(false) {}
    // Kept by hand: a copy holds no card picture, fill state or callback.
    CardLevelupComponent(const CardLevelupComponent& other)
        : DezBehaviour(other), CardConsumebar(other.CardConsumebar), CardContainer(other.CardContainer),
          ConsumePecent(other.ConsumePecent), CardName(other.CardName), CardLevel(other.CardLevel),
          nextBtn(other.nextBtn) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::Image> CardConsumebar;
    Platform::Handle<Platform::SceneObject> CardContainer;
    Platform::Handle<Platform::Text> ConsumePecent;
    Platform::Handle<Platform::Text> CardName;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> CardLevel;
    Platform::Handle<Platform::Button> nextBtn;

    void OnCopied(const Platform::CopyMap& map) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetupWindow(const Tessil::String& petKey, int32_t level, Varnik::ClientModel::Action callBack);
    // The next button: the close event, the window closed, the callback run
    // once, then the pending character level-up.
    void OnNext();

    int32_t FillStep() const noexcept { return _sliderValue; }
    bool BarLocked() const noexcept { return _sliderUpLock; }
    const std::shared_ptr<Gui_CardItemBehavior>& CardImage() const noexcept { return _createCardImage; }

private:
    bool _sliderUpLock = true;
    int32_t _sliderValue = 0;
    int32_t _cardLevel = 0;
    std::shared_ptr<Gui_CardItemBehavior> _createCardImage;
    Varnik::ClientModel::Action _callBack;
};

// The character part.
class CharacterLevelupComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(CharacterLevelupComponent, Tessil::LudraDez::DezBehaviour)
public:
    static constexpr float RowStagger = 0.1f;
    static constexpr float RowSlide = 50.0f;
    static constexpr float RowSlideTime = 0.2f;
    static constexpr int32_t CastleCap = 12;

    CharacterLevelupComponent() : DezBehaviour(false) {}
    // Kept by hand: a copy holds no row places, row tweens, castle part or on-closed action.
    CharacterLevelupComponent(const CharacterLevelupComponent& other)
        : DezBehaviour(other), PopUpWindow(other.PopUpWindow), CharacterLevelup(other.CharacterLevelup),
          CastleLevelup(other.CastleLevelup), LevelImage(other.LevelImage), VitalityLabel(other.VitalityLabel),
          GoldLabel(other.GoldLabel), HPLabel(other.HPLabel), Content(other.Content), GoldCat(other.GoldCat),
          RingCat(other.RingCat), ProtectCat(other.ProtectCat), StepLabel(other.StepLabel),
          VitalityAdd(other.VitalityAdd), GoldAdd(other.GoldAdd), HPAdd(other.HPAdd), GoldCatAdd(other.GoldCatAdd),
          RingCatAdd(other.RingCatAdd), ProtectCatAdd(other.ProtectCatAdd), StepAdd(other.StepAdd),
          Group(other.Group), OldCastle(other.OldCastle), NewCastle(other.NewCastle), LevelUpText(other.LevelUpText),
          Light(other.Light), nextBtn(other.nextBtn) {}
    static LayoutKindDef LayoutKind();

    using Digits = Platform::Handle<Tessil::LudraDez::DigiImageGroup>;
    // Optional: its closing runs the on-closed action.
    Platform::Handle<Varnik::Views::PopUpWindowComponent> PopUpWindow;
    Platform::Handle<Platform::SceneObject> CharacterLevelup;
    Platform::Handle<Platform::SceneObject> CastleLevelup;
    // Index: character level − 1.
    Platform::Handle<Tessil::LudraDez::IndexedImage> LevelImage;
    Digits VitalityLabel, GoldLabel, HPLabel, Content, GoldCat, RingCat, ProtectCat, StepLabel;
    Digits VitalityAdd, GoldAdd, HPAdd, GoldCatAdd, RingCatAdd, ProtectCatAdd, StepAdd;
    // The rows that slide in, in order.
    std::vector<Platform::Handle<Platform::SceneObject>> Group;
    Platform::Handle<Platform::Image> OldCastle;
    Platform::Handle<Platform::Image> NewCastle;
    Platform::Handle<Platform::Text> LevelUpText;
    Platform::Handle<HaloEffect> Light;
    Platform::Handle<Platform::Button> nextBtn;

    void OnCopied(const Platform::CopyMap& map) override;
    void Start() override;
    void OnDestroy() override;

    // Nothing while the cache holds no player.
    void SetupWindow(Varnik::ClientModel::Action onClosed);
    void ResetDiaplay();
    void Gui_CloseLevelup();
    void CastleLevelUp();
    void RankLevelUP();
    // Ignored until the last row has arrived.
    void OnNext();

    bool CanClose() const noexcept { return _canClose; }
    // The castle pictures' indices of the last castle part (−1 before one).
    int32_t OldCastleIndex() const noexcept { return _oldCastle; }
    int32_t NewCastleIndex() const noexcept { return _newCastle; }

private:
    void OnWindowClosed();
    void ShowCastle(int32_t index, int32_t cap, int32_t shownNumber);
    void KillRows();

    bool _canClose = false;
    std::vector<Platform::Vector3> _groupPos;
    Varnik::ClientModel::Action _onClosed;
    std::vector<std::shared_ptr<Platform::Tween>> _rows;
    int32_t _oldCastle = -1;
    int32_t _newCastle = -1;
};

class LevelupComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(LevelupComponent, Tessil::LudraDez::DezBehaviour)
public:
    LevelupComponent() = default;
    static LayoutKindDef LayoutKind();

    Platform::Handle<CharacterLevelupComponent> CharacterLvUp;
    Platform::Handle<CardLevelupComponent> CardLevelup;

    void OnCopied(const Platform::CopyMap& map) override;
    // Offers itself as the handler of both records.
    void Start() override;

    void Handle(const std::shared_ptr<Varnik::ClientModel::PetLevelUpVo>& record);
    void Handle(const std::shared_ptr<Varnik::ClientModel::CharacterLevelUpVo>& record);
    // Closes the pop-up and fires "GuiTypes.ktype|OnLevelUpWindowClose".
    void Close();
    // The pop-up closed by a part's next button.
    void ClosePopUp();
};

}  // namespace VarnikScripts::GuiComponent
