#pragma once
// The magic-item buttons of the game scene: each component checks the count
// the player holds, confirms, offers diamonds when the count is used up and
// sends the game server one UseMagicItem request per confirmation. None of
// them applies an item to the board; counts change only through the server's
// MagicItemStateNotify push into the player data cache.
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/core/types/Results.h"
#include "framework/ludra/DezBehaviour.h"
#include "game/views/ViewsNamespace.h"
#include "model/definitions/DefinitionEnums.h"

namespace Varnik::Protocol {
class UseMagicItemResult;
}

namespace Varnik::Views {

class GameMagicItem;

class MagicBaseComponent : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(MagicBaseComponent, Tessil::LudraDez::DezBehaviour)
public:
    // The channel the request goes on.
    static constexpr int32_t RequestChannel = 1;

    MagicBaseComponent() = default;
    // A copy looks its item up again on its own object and has no callback.
    MagicBaseComponent(const MagicBaseComponent& other) : DezBehaviour(other) {}

    void Start() override {}
    // Drops the item and the decline callback, then the base's listeners.
    void OnDestroy() override;

    // The use entries the buttons call.
    virtual void GUI_UseMagic() {}
    virtual void UseMagicItem();
    virtual void UseMagicItem(int32_t u, int32_t v);

    // The button's GameMagicItem on the same object, looked up on first use.
    std::shared_ptr<GameMagicItem> MagicItem();

protected:
    // Runs once the count allows a use without paying.
    virtual void OnUseMagicItem();
    virtual void OnRequestResult(const std::shared_ptr<Protocol::UseMagicItemResult>& result);
    // A failed request shows its status code's display text in an OK dialog,
    // so that a paid use that failed does not pass for a success. Without an
    // error (a declined payment) nothing shows.
    virtual void OnRequestError(const std::shared_ptr<Tessil::ErrorResult>& error);

    // A positive count of the type in the player data cache uses it at once;
    // a count of 0, no state or a failed read asks for the diamond price.
    void CanUseMagicItem(Model::MagicItemTypes type);
    // The check for this button's own type.
    void CheckOwnItem();
    // One UseMagicItem request on channel 1; the result and the error reach
    // this component while it lives.
    void RequestUseMagicItem(bool consumeDiamond);
    // A yes/no dialog whose answers reach this component while it lives.
    void AskYesNo(std::string message, std::function<void(MagicBaseComponent&)> onYes,
                  std::function<void(MagicBaseComponent&)> onNo);

    // What declining the diamond question runs; none by default.
    std::function<void()> _onNoCallback;

private:
    Platform::Handle<GameMagicItem> _magicItem;
    bool _lookedUp = false;
};

class AddStepComponent final : public MagicBaseComponent {
    TESSIL_CLASS(AddStepComponent, MagicBaseComponent)
public:
    AddStepComponent() = default;
    AddStepComponent(const AddStepComponent& other) : MagicBaseComponent(other) {}

    void Start() override;
    void GUI_UseMagic() override { CheckOwnItem(); }
    void IsAddStep() { RequestUseMagicItem(false); }
    void IsNotAddStep() {}

protected:
    void OnUseMagicItem() override;
};

class PieceRandomComponent final : public MagicBaseComponent {
    TESSIL_CLASS(PieceRandomComponent, MagicBaseComponent)
public:
    PieceRandomComponent() = default;
    PieceRandomComponent(const PieceRandomComponent& other) : MagicBaseComponent(other) {}

    void Start() override;
    void GUI_UseMagic() override {}
    using MagicBaseComponent::UseMagicItem;
    void UseMagicItem() override { CheckOwnItem(); }
    void PieceRandom() { RequestUseMagicItem(false); }
    void IsNotPieceRandom() {}

protected:
    void OnUseMagicItem() override;
};

class ClearStickComponent final : public MagicBaseComponent {
    TESSIL_CLASS(ClearStickComponent, MagicBaseComponent)
public:
    ClearStickComponent() = default;
    ClearStickComponent(const ClearStickComponent& other) : MagicBaseComponent(other) {}

    void Start() override;
    // Opens the clear-stick dialog; its yes runs the check.
    void GUI_UseMagic() override;
    void ClearStickUse() { CheckOwnItem(); }
    void DonotUse() {}
    void NoOpenShop();
    void MoveTopShop() {}
};

// The items aimed at a cell keep the last cell they were given; the request
// does not carry it.
class CellMagicComponent : public MagicBaseComponent {
    TESSIL_CLASS(CellMagicComponent, MagicBaseComponent)
public:
    CellMagicComponent() = default;
    CellMagicComponent(const CellMagicComponent& other) : MagicBaseComponent(other), _u(other._u), _v(other._v) {}

    void Start() override;
    using MagicBaseComponent::UseMagicItem;
    void UseMagicItem(int32_t u, int32_t v) override;
    // A declined payment: the error path without an error.
    void OnError() { OnRequestError(nullptr); }

    int32_t U() const noexcept { return _u; }
    int32_t V() const noexcept { return _v; }

private:
    int32_t _u = 0, _v = 0;
};

class ClearOneComponent final : public CellMagicComponent {
    TESSIL_CLASS(ClearOneComponent, CellMagicComponent)
};
class ClearKindComponent final : public CellMagicComponent {
    TESSIL_CLASS(ClearKindComponent, CellMagicComponent)
};
class ClearCrossComponent final : public CellMagicComponent {
    TESSIL_CLASS(ClearCrossComponent, CellMagicComponent)
};

// Row and column clears behave as the base in every entry.
class ClearRowComponent final : public MagicBaseComponent {
    TESSIL_CLASS(ClearRowComponent, MagicBaseComponent)
};
class ClearColumnComponent final : public MagicBaseComponent {
    TESSIL_CLASS(ClearColumnComponent, MagicBaseComponent)
};

}  // namespace Varnik::Views
