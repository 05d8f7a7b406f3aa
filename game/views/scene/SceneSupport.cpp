#include "game/views/scene/SceneSupport.h"

#include "config/GameConfigInfo.h"

#include "game/views/scene/GameDebugComponent.h"

namespace Varnik::Views {

const Infos::GameConfigInfo& SceneGameConfig() {
    static const Infos::GameConfigInfo defaults;
    auto config = Infos::GameConfigInfo::Default();
    return config ? *config : defaults;
}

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
