#pragma once
// The pet row of one side: every pet of the side in deck order, the library
// the pets come from, and the at most three pets on the board that may cast.
// It shuffles the deck with the game's seed and hands every skill its seed,
// so a recorded game replays exactly; it shares energy among its board pets
// and keeps the side's store of energy balls.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/core/helpers/SeededRandom.h"
#include "game/board/PieceArena.h"
#include "game/board/contracts/BoardEnvironment.h"
#include "game/board/contracts/GameTime.h"
#include "game/board/contracts/Views.h"
#include "game/skills/TazenPet.h"
#include "model/registry/LevelResults.h"

namespace Varnik::Infos {
class PieceInfo;
}

namespace Varnik::Game {

// What the row asks of the board around it (the board implements it).
class IPetRowHost {
public:
    virtual ~IPetRowHost() = default;
    // Script controllers and sounds.
    virtual IBoardEnvironment& Environment() = 0;
    virtual Model::LevelStats& StatsLevel() = 0;
    virtual Model::LevelStats& StatsRound() = 0;
    virtual void CalculateAbility() = 0;
    virtual bool ContainsDamagableBuff(PlayerSides side) = 0;
    // The side's buff row; may be none.
    virtual TazenBuffList* GetBuffList(PlayerSides side) = 0;
    virtual void ShowMyPetSkillPanel(int32_t index) = 0;
    virtual void ShowDefenderSkillPanel(int32_t index) = 0;
    virtual void ResetMyStickAttackTwiceFlag() = 0;
    // Shows the client text of `key` (without its "ClientText." prefix) as a big notice.
    virtual void ShowBigNotice(std::string_view clientTextKey) = 0;
};

class TazenPetList final {
public:
    using PetPtr = std::shared_ptr<TazenPet>;
    using SkillStatusCode = Model::SkillStatusCode;

    static constexpr int32_t NumMaxPetInBoard = 3;
    static constexpr float Duration_FillEnergy = 0.6f;
    static constexpr bool ShowSkillAiming = false;

    // A missing view is an argument error.
    TazenPetList(IPetListView* view, IPetRowHost* host);
    ~TazenPetList();
    TazenPetList(const TazenPetList&) = delete;
    TazenPetList& operator=(const TazenPetList&) = delete;

    IPetListView* PetListView;
    PlayerSides Side = PlayerSides::MySide;
    PetPtr CastingPet;
    int32_t CastingPetIndex = -1;
    bool IsSkillFocusing = false;
    std::shared_ptr<TazenSkill> LastUsedSkill;
    int32_t LastUsedSkillIndex = -1;
    int32_t EnergyIncrementCounter = 0;
    int32_t EnergyIncrementByFoodCounter = 0;
    bool AnyFavFoodMode = false;
    bool EnergyDisabled = false;
    int32_t EnergyBall = 0;

    // The board of the row view; none before the scene binds one.
    IBoardParts* Board() const;
    // The session's board; without one the row reaches it through its view.
    void AttachBoard(IBoardParts* board) noexcept { _board = board; }
    IPetRowHost* Host() const noexcept { return _host; }

    // ---- loading (script operations among them)
    void SetSeed(int32_t seed);
    void ReloadAllPets(int32_t shuffleSeed);
    // The same from these cards in place of the game mode's.
    void ReloadAllPets(int32_t shuffleSeed, const std::vector<std::shared_ptr<Model::PlayerPetItem>>& cards);
    void AddGamePet(const std::shared_ptr<Model::PlayerPetItem>& petItem, bool tween);
    bool RemoveGamePet(const Tessil::String& key, bool tween);
    void DeleteAllGamePets(bool tween);
    void DeleteGamePets(std::vector<PetPtr>& list, bool tween);
    void PreviewAllPets(float delay);
    void FinishPreviewAllPets();
    // Every pet skill gets the exclusive-or of two draws of the row's generator.
    void NextSkillSeed();

    // ---- filling the board row
    void FillPets();
    bool FillExtraPets(int32_t count);
    bool FillOnePet(const TazenPet* except, bool extraFill);
    void CleanUpInboardPets(const TazenPet* except, bool moveOutAni);
    PetPtr PickUpFirstPetInLib(const TazenPet* except, bool exceptExtraFill);
    PetPtr PickUpRandomPetInLib();
    void BringPetToBoard(const Tessil::String& petKey);
    void AniFakeMoveOutAllPets();
    void HandleNewTurn();

    // ---- states and views
    void SetInBoardPetsState(GamePetState state);
    void UpdatePetStates();
    void ShowUseHints();
    void ShowFingerTips(int32_t index);
    void CloseFingerTips();

    // ---- queries
    const std::vector<PetPtr>& AllPets() const noexcept { return _allPets; }
    const std::vector<PetPtr>& InBoardPets() const noexcept { return _inBoardPets; }
    const std::vector<PetPtr>& InLibPets() const noexcept { return _inLibPets; }
    int32_t InBoardPetCount() const noexcept { return static_cast<int32_t>(_inBoardPets.size()); }
    int32_t InLibPetCount() const noexcept { return static_cast<int32_t>(_inLibPets.size()); }
    // Out of range is an argument-out-of-range error.
    const PetPtr& GetInBoardPetAt(int32_t i) const;
    const PetPtr& GetInLibPetAt(int32_t i) const;
    PetPtr GetTazenPet(int32_t index) const;
    PetPtr GetTazenPet(const Tessil::String& key) const;
    std::shared_ptr<TazenSkill> GetSkill(int32_t index) const;
    int32_t IndexOfInBoardPet(const Tessil::String& key) const;
    PetPtr GetFirstReadySkill() const;
    PetPtr GetFirstInLibPet() const;
    std::vector<Tessil::String> GetInBoardPetKeys() const;
    std::vector<Tessil::String> GetInLibraryPetKeys() const;
    std::vector<Tessil::String> GetDefeatedPetKeys() const;
    PetPtr FindGamePet(Model::AttackAbilities ability) const;
    PetPtr FindGamePet(Model::DefendAbilities ability) const;
    OriginPositionTypes FindPosition(Model::AttackAbilities ability) const;
    OriginPositionTypes FindPosition(Model::DefendAbilities ability) const;
    bool IsSkillCasting() const noexcept { return CastingPet != nullptr; }
    bool IsAnySkillReady() const;

    // ---- casting
    SkillStatusCode ShowAndCastSkill(int32_t index);
    SkillStatusCode AutoShowAndCastSkill(int32_t index);
    void DoCastSkill();
    void UpdateSkillCasting();
    // A card's view was pressed: with a session, the press is posted to it
    // as a "petCard" command (its place among AllPets) and pressed in its
    // next input phase; a bare row presses it at once.
    void Pet_PetClicked(IPetView* sender);
    // The press of a card: its info in the defence set-up, else the skill
    // panel of an in-board pet while nothing casts.
    void PressCard(const PetPtr& pet);
    void Pet_PetSkillStarted(TazenPet& sender);
    void Pet_PetSkillFinished(TazenPet& sender);
    void SetGamePetPressing(int32_t index);
    void UnsetGamePetPressing();
    bool GetGamePetIsPressing(int32_t index) const;

    // ---- energy
    // Stored balls: StorageEnergyMax, plus PfsMoreEnergyBallStorage on my side
    // with the character ability EnergyBallStorage.
    int32_t EnergyBallStorageMax() const;
    bool FillEnergyAll(int32_t count);
    bool FillEnergyForHigherOne(int32_t count);
    void FillEnergyMaxForPet(const Tessil::String& petKey);
    void FillEnergyMaxForAll();
    void SetInitialEnergy();
    void MaximunEnergy();
    void EnsureHalfEnergy();
    void UpdateSkillEnergy();
    bool AniFillEnergyByFood(TazenPiece& piece, int32_t count, bool share, const TazenSkill* except, float duration);
    bool AniFillEnergyAll(Vector3 position, int32_t count, float duration);
    bool AniFillEnergyFirst(Vector3 position, int32_t count, float duration);
    bool AniFillEnergyForHigherOne(Vector3 position, int32_t count, float duration);
    bool AniFillEnergyBall(int32_t count, float duration);
    bool AniFillEnergyBall(OriginPositionTypes anchor, int32_t count, float duration);
    bool AniFillEnergyBall(Vector3 position, int32_t count, float duration);
    void IncreaseEnergyBall(int32_t value);
    void DecreaseEnergyBall(int32_t value);
    bool IsAllEnergyMax() const;
    bool IsAllEnergyFullyMax() const;
    bool IsAnyPetEnergyFull();
    int32_t GetEnergyMatchedPetCount(const Infos::PieceInfo* info) const;
    bool ContainsFavorateFood(const Tessil::String& key) const;
    bool ContainsFavorateFood(const Infos::PieceInfo* info, const TazenSkill* except) const;
    std::vector<Tessil::String> FindFavorateFoods() const;
    void ResetEnergyCounter();
    void SetAnyFavFoodMode(bool mode);

    // ---- the row's energy flights. The view shows each; the row lands it on
    // the game's scheduler when the view's flight ends, so the rules wait on
    // nothing of the view. A flight to a pet that has left the row lands on
    // nothing.
    // No flight or fade of the row is under way.
    bool IsUpdaterIdle() const noexcept { return _flights == 0; }
    int32_t FlightsInAir() const noexcept { return _flights; }
    // One energy image from `position` to the pet, `count` energy on landing
    // whatever it answers: `count`, or 0 when the pet was already full.
    int32_t FlyEnergy(Vector3 position, int32_t count, int32_t foodIndex, TazenPet* pet, float duration);
    // `count` balls one by one from the store to the pet, each `increaseEnergy` on landing.
    void FlyEnergyBallsToPet(TazenPet* pet, int32_t count, bool toSkillFocusPosition, bool increaseEnergy,
                             float duration);
    // The row's cards fade in from those of `other` (none: from where they
    // stand); the row is busy, and `onComplete` runs, after
    // LookDurations::PetFadeInComplete real seconds.
    void FadeInFromOtherList(const TazenPetList* other, std::function<void()> onComplete = {});
    bool IsEnergyMax(TazenPet* pet) const;
    // Shown while a flight is under way: +1 at take-off, -1 at landing.
    void AddEnergyIncreasing(TazenPet* pet, int32_t delta);
    void IncreaseEnergy(TazenPet* pet, int32_t count);
    // The pet just became full (the row raises the controller event).
    void OnEnergyFull(TazenPet* pet);

private:
    PetPtr CreateGamePet(const std::shared_ptr<Model::PlayerPetItem>& card, bool fillIn);
    void Subscribe(TazenPet& pet);
    void Unsubscribe(TazenPet& pet);
    void ReindexBoardPets();
    void SortBoardSiblings();
    // The pet of the row that `pet` points at; none once it has left.
    PetPtr Live(const TazenPet* pet) const;
    // The popper timer that holds the board while flights are in the air.
    void HoldBoard(float duration, std::function<void()> callback);
    void RaiseEnergyFull(TazenPet& pet, bool asAction);
    // The extra cards of a finished cast: `count` fills without the caster.
    bool FillCardsAfterCast(const TazenPet* caster, int32_t count, const char* notice);
    void ShowNotice(const char* clientTextKey);
    void PlaySound(const char* name);

    // A flight of `seconds` that holds the row busy until `landed` has run.
    void Fly(float seconds, std::function<void()> landed, CompletionRule rule);
    // What waits for a card's slide: on the game's scheduler, for as long as the row lives.
    void Later(float seconds, std::function<void()> fn);

    IPetRowHost* _host;
    IBoardParts* _board = nullptr;
    int32_t _flights = 0;
    LivenessToken _alive;
    std::vector<PetPtr> _allPets;
    std::vector<PetPtr> _inBoardPets;
    std::vector<PetPtr> _inLibPets;
    std::vector<PetPtr> _defeatedPets;
    // Pets that left the row stay allocated until the row goes, so a late
    // landing that names one by address can never reach another pet.
    std::vector<PetPtr> _retiredPets;
    int32_t _rndSeed = 0;
    Tessil::Helpers::SeededRandom _rnd;
};

}  // namespace Varnik::Game
