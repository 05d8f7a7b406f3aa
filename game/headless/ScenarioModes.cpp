/*
 * Turns a parsed scenario into the current game mode: a level test, a main-line level or a replay.
 * Each path first installs the caller's random source, then builds the mode and hands it to
 * GamePlays::SetLevel; the main-line path also swaps in player queries answered from the scenario.
 * LevelPlayerJson goes the other way and writes what live queries answer as a player record.
 * Player or replay text that cannot be read ends in a ScenarioError.
 */
#include "game/headless/ScenarioModes.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "framework/core/codecs/JsonDataReader.h"
#include "framework/core/codecs/JsonDataWriter.h"
#include "framework/core/types/ObjectType.h"
#include "game/board/GamePlays.h"
#include "game/board/GameReplay.h"
#include "model/player/CharacterAbilityInfo.h"
#include "model/player/GameData.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/ModelFormatter.h"

namespace Varnik::Game {

namespace {

void UseUnseeded(Tessil::Helpers::PlatformRandom& unseeded) {
    // Not owned: the run's generator lives on the runner's stack.
    GameModes::GameModeServices::SetUnseededRandom(
        std::shared_ptr<Tessil::Helpers::PlatformRandom>(&unseeded, [](Tessil::Helpers::PlatformRandom*) {}));
}

// The fallback stands in only for an absent name; an option given as 0 comes back as 0.
int32_t Option(const Scenario& scenario, const char* name, int32_t fallback) {
    auto it = scenario.ModeOptions.find(name);
    return it == scenario.ModeOptions.end() ? fallback : it->second;
}

// The level test played as a battle against a scripted system match: the
// level's own towers, no pets, the level test's step limit.
class ScriptedMatchMode final : public GameModes::GameModeDebug {
public:
    ScriptedMatchMode(const GameModes::LevelTestSettings* test, const Tessil::String& level)
        : GameModeDebug(test), _match(std::make_shared<Model::BattleMatchInfo>()) {
        _match->Level = level;
        _match->PlayerName = Tessil::String("System");
    }
    // Each call hands out the same match object, so a change made through one handle shows through
    // the others.
    std::shared_ptr<Model::BattleMatchInfo> BattleMatch() const override { return _match; }

private:
    std::shared_ptr<Model::BattleMatchInfo> _match;
};

// The player data a main-line level reads, as the scenario recorded it.
class RecordedPlayer final : public GameModes::IGameDataQueries {
public:
    explicit RecordedPlayer(const Scenario::LevelPlayer& p) : _data(std::make_shared<Model::GameData>()), _p(p) {
        Model::ModelFormatter::Initialize();
        _data->PlayerName = Tessil::String(p.Name);
        _data->CharacterLevel = p.CharacterLevel;
        // One handler covers the ability and the pets, so a fault in either carries the same
        // "player: " prefix.
        try {
            // An empty text means that no ability was recorded; LevelPlayerJson likewise omits the
            // key when there is none.
            if (!p.Ability.empty()) _data->CharacterAbility = Read<Model::CharacterAbilityInfo>(p.Ability);
            for (const std::string& text : p.Pets) {
                auto pet = Read<Model::PlayerPetItem>(text);
                // A JSON null is refused rather than skipped, so the list holds no null and pet i
                // of the record stays at index i.
                if (!pet) throw ScenarioError("a pet item is null");
                _pets.push_back(std::move(pet));
            }
        } catch (const std::exception& e) {
            throw ScenarioError(std::string("player: ") + e.what());
        }
    }

    std::shared_ptr<Model::GameData> Data() const override { return _data; }
    // The flag makes no difference here: the record holds one limit, and LevelPlayerJson asks for
    // it with true.
    int32_t GetPlayerGameStepLimit(bool) const override { return _p.StepLimit; }
    std::string GetDisplayName() const override { return _p.Name; }
    std::shared_ptr<Model::PlayerPetItem> GetSelectedAttackPet(int32_t index) const override {
        // With two pets, 0 and 1 give a pet, while -1 and 2 give null instead of reading outside
        // the list.
        return index >= 0 && static_cast<size_t>(index) < _pets.size() ? _pets[static_cast<size_t>(index)] : nullptr;
    }
    GameModes::PetList GetAttackPets() const override { return _pets; }
    Model::CardProfession GetAttackProfession() const override {
        // The profession travels as a number: LevelPlayerJson writes the enum value as int32_t and
        // this casts it back.
        return static_cast<Model::CardProfession>(_p.Profession);
    }
    // A main-line level reads no defence deck.
    std::shared_ptr<Model::PlayerPetItem> GetEquipedPet(Model::CardDeckTypes, int32_t) const override {
        return nullptr;
    }
    GameModes::PetList GetSelectedPets(Model::CardDeckTypes) const override { return {}; }

private:
    template <class T>
    static std::shared_ptr<T> Read(const std::string& json) {
        // The local keeps the reader alive, as Read gets only its raw pointer.
        auto reader = Tessil::JsonDataReader::Create(json);
        return Tessil::ObjectType::Read<T>(reader.get());
    }

    std::shared_ptr<Model::GameData> _data;
    Scenario::LevelPlayer _p;
    GameModes::PetList _pets;
};

template <class T>
nlohmann::ordered_json ModelJson(const std::shared_ptr<T>& object) {
    // The model's writer yields text, which is parsed again so that it nests as an object; added
    // as it is, it would become a quoted string.
    Tessil::JsonDataWriter writer;
    Tessil::ObjectType::WriteObject(writer, Tessil::Value(object));
    return nlohmann::ordered_json::parse(writer.ToString().str());
}

}  // namespace

std::string LevelPlayerJson(const GameModes::IGameDataQueries& queries) {
    Model::ModelFormatter::Initialize();
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    // Data may be null: the level is then written as 0 and the ability left out, while the other
    // members still come from the queries.
    auto data = queries.Data();
    j["name"] = queries.GetDisplayName();
    j["characterLevel"] = data ? data->CharacterLevel : 0;
    j["profession"] = static_cast<int32_t>(queries.GetAttackProfession());
    j["stepLimit"] = queries.GetPlayerGameStepLimit(true);
    if (data && data->CharacterAbility) j["ability"] = ModelJson(data->CharacterAbility);
    auto pets = nlohmann::ordered_json::array();
    // Null entries are left out because RecordedPlayer refuses a null pet.
    for (const auto& pet : queries.GetAttackPets())
        if (pet) pets.push_back(ModelJson(pet));
    j["pets"] = std::move(pets);
    return j.dump();
}

void RegisterLevelTestOptions(ScenarioReader& reader) {
    for (const char* name :
         {"stepLimit", "targetScore", "myCharacterLevel", "defenderCharacterLevel", "battleMatch", "levelNumber"})
        reader.RegisterModeOption(name);
}

GameModes::LevelTestSettings LevelTestFromScenario(const Scenario& scenario, const Tessil::String& level) {
    GameModes::LevelTestSettings test;
    test.DebugLevel = level;
    test.StepLimit = Option(scenario, "stepLimit", 0);
    test.TargetScore = Option(scenario, "targetScore", 0);
    test.MyCharacterLevel = Option(scenario, "myCharacterLevel", 1);
    test.DefenderCharacterLevel = Option(scenario, "defenderCharacterLevel", 1);
    // Copies at most six pets and reports whether the scenario named any. Two pets fill slots 0
    // and 1 and leave the rest at their defaults; of eight, the last two are dropped. An empty
    // list returns false, so that side's pets stay disabled.
    auto fill = [](const std::vector<Scenario::Pet>& from, std::array<GameModes::LevelTestPet, 6>& to) {
        for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
            to[i].Pet = Tessil::String(from[i].Key);
            to[i].Level = from[i].Level;
        }
        return !from.empty();
    };
    test.MyPetEnabled = fill(scenario.MyPets, test.MyPets);
    test.DefenderPetEnabled = fill(scenario.DefenderPets, test.DefenderPets);
    return test;
}

std::shared_ptr<GameModes::TazenGameMode> UseScenarioMode(const Scenario& scenario, const Tessil::String& level,
                                                          Tessil::Helpers::PlatformRandom& unseeded) {
    // The source must be in place before a mode is built and made current, since the base seed is
    // drawn from it.
    UseUnseeded(unseeded);
    if (scenario.Mode == "level") {
        // The recorded player is built before the queries are replaced, so a refused record leaves
        // the installed queries and the current mode as they were. The replacement comes before
        // the mode, so that whatever the mode reads on construction comes from the record.
        GameModes::GameModeServices::ReplaceQueries(std::make_shared<RecordedPlayer>(scenario.Player));
        auto mode = std::make_shared<GameModes::GameModeLevel>(level, Option(scenario, "levelNumber", 0));
        GamePlays::SetLevel(mode);
        return mode;
    }
    const auto test = LevelTestFromScenario(scenario, level);
    std::shared_ptr<GameModes::TazenGameMode> mode;
    // Any value but 0 picks the battle, negative ones too; both modes take the same test settings.
    if (Option(scenario, "battleMatch", 0) != 0) mode = std::make_shared<ScriptedMatchMode>(&test, level);
    else mode = std::make_shared<GameModes::GameModeDebug>(&test);
    GamePlays::SetLevel(mode);
    return mode;
}

std::shared_ptr<Model::PlayerReplayItem> ReplayItemFromScenario(const Scenario& scenario) {
    if (scenario.ReplayItem.empty()) return nullptr;
    try {
        return ReadReplayItemJson(scenario.ReplayItem);
    } catch (const std::exception& e) {
        throw ScenarioError(std::string("replay: ") + e.what());
    }
}

std::shared_ptr<GameModes::GameModeReplay> UseScenarioReplay(std::shared_ptr<Model::PlayerReplayItem> item,
                                                             Tessil::Helpers::PlatformRandom& unseeded) {
    UseUnseeded(unseeded);
    // Only the random source and the mode change here; the player queries stay as installed.
    auto mode = std::make_shared<GameModes::GameModeReplay>(std::move(item));
    GamePlays::SetLevel(mode);
    return mode;
}

}  // namespace Varnik::Game
