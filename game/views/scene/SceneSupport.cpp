#include "game/views/scene/SceneSupport.h"

#include "config/GameConfigInfo.h"
#include "game/board/GameModeServices.h"

#include "game/views/scene/GameDebugComponent.h"

namespace Varnik::Views {

const Infos::GameConfigInfo& SceneGameConfig() {
    static const Infos::GameConfigInfo defaults;
    auto config = Infos::GameConfigInfo::Default();
    return config ? *config : defaults;
}

namespace {

// Set on the main thread between scenes, read as a board starts.
int32_t PinnedRunSeed = 0;

}  // namespace

void LevelTestComponent::PinSeed(int32_t seed) noexcept {
    // Let go, the boards draw from the process's own unseeded source again,
    // not on from where the pinned one stands.
    if (seed == 0 && PinnedRunSeed != 0) GameModes::GameModeServices::SetUnseededRandom(nullptr);
    PinnedRunSeed = seed;
}

int32_t LevelTestComponent::PinnedSeed() noexcept { return PinnedRunSeed; }

void LevelTestComponent::Start() {
    DezBehaviour::Start();
    if (DesktopPlatform && Owner() && !Owner()->GetComponent<GameDebugComponent>())
        Owner()->AddComponent<GameDebugComponent>();
}

GameModes::LevelTestSettings LevelTestComponent::Settings() const {
    GameModes::LevelTestSettings s;
    s.DebugLevel = DebugLevel;
    s.TargetScore = TargetScore;
    s.StepLimit = StepLimit;
    s.MyProfession = MyProfession;
    s.MyCharacterLevel = MyCharacterLevel;
    s.MyPetEnabled = MyPetEnabled;
    s.MyPets = MyPets;
    s.DefenderProfession = DefenderProfession;
    s.DefenderCharacterLevel = DefenderCharacterLevel;
    s.DefenderPetEnabled = DefenderPetEnabled;
    s.DefenderPets = DefenderPets;
    return s;
}

}  // namespace Varnik::Views
