// The card page's owned-pet group over 200 pets: its first layout (every
// card item made, each making its picture on its first redraw) against a
// redraw of the same pets in the same run, where every card item is reused.
// Counters: "ratio" (a redraw over a first layout, aim a quarter or less) and
// "pictures_on_redraw" (card pictures made by the redraws: 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/DataStage.h"
#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/environment/Environment.h"
#include "framework/core/testing/CollectingDevice.h"
#include "framework/ludra/DezBehaviour.h"
#include "framework/net/testing/FakeTransport.h"
#include "framework/reactive/DezMapper.h"
#include "game/views/CardImageComponent.h"
#include "gui/cards/Gui_CardItemBehavior.h"
#include "gui/cards/Gui_Group_PetBehavior.h"
#include "gui/shell/ICardImageFactory.h"
#include "model/definitions/PetInfo.h"
#include "model/player/GameData.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/ModelFormatter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"
#include "protocol/ProtocolFormatter.h"

namespace {

using namespace VarnikScripts::GuiComponent;
using Varnik::Client::VarnikClientGlobal;

constexpr int Pets = 200;
constexpr float Frame = 0.02f;

// Card items as the resource module copies them, from a bare template.
class CardProducer final : public Tessil::Dez::Mapping::IDezProducer<Varnik::Views::ICardItemView> {
public:
    explicit CardProducer(Platform::Engine& engine) : _engine(engine) {}
    // The key is ignored, so every request gets a new item of the same kind. The transform and
    // image are added first and are already on the object when the behavior joins it.
    std::shared_ptr<Varnik::Views::ICardItemView> Produce(const Tessil::String&) override {
        auto obj = _engine.CreateObject("PetCard");
        obj->AddComponent<Platform::RectTransform>();
        obj->AddComponent<Platform::Image>();
        return obj->AddComponent<Gui_CardItemBehavior>();
    }
    // Declines every item handed back, so this producer never serves a used one. Reuse seen in the
    // redraws comes from the group keeping its items.
    bool Recycle(const Tessil::String&, const std::shared_ptr<Varnik::Views::ICardItemView>&) override { return false; }

private:
    // Only a reference: the engine must outlive the producer.
    Platform::Engine& _engine;
};

// Pet pictures, counted; every other kind is none.
class CountingFactory final : public ICardImageFactory {
public:
    explicit CountingFactory(Platform::Engine& engine) : _engine(engine) {}
    // As the card image module makes one: a copy, loaded with the pet.
    Picture CreatePetCard(const Tessil::String& key) override {
        // Counted on each call and never reset. The benchmarks take the difference between two
        // readings, so pictures from earlier runs do not matter.
        ++made;
        auto obj = _engine.CreateObject("PetPicture");
        obj->AddComponent<Platform::RectTransform>();
        obj->AddComponent<Platform::Image>();
        auto picture = obj->AddComponent<Varnik::Views::CardImageComponent>();
        picture->LoadPetCard(key);
        return picture;
    }
    Picture CreateCurrencyCard(const Tessil::String&) override { return nullptr; }
    Picture CreateSkill(Varnik::Model::SkillIcons) override { return nullptr; }
    Picture CreateStickCard(const Tessil::String&) override { return nullptr; }
    Picture CreateLevelCard(const Tessil::String&) override { return nullptr; }
    Picture CreateHotpotCard(const Tessil::String&) override { return nullptr; }
    Picture CreateFoodCard(Varnik::Model::PetFoodType) override { return nullptr; }
    Picture CreateGameSystem(Varnik::Model::GameSystemEnum) override { return nullptr; }
    Picture CreatePiece(const Tessil::String&) override { return nullptr; }
    Picture CreateProfession(Varnik::Model::CardProfession) override { return nullptr; }

    int64_t made = 0;

private:
    Platform::Engine& _engine;
};

// Member order matters: the factory takes a reference to the engine, so the engine is declared
// before it and destroyed after it. The offers come later still and are released before both.
struct Scene {
    std::shared_ptr<Tessil::Testing::CollectingDevice> device = std::make_shared<Tessil::Testing::CollectingDevice>();
    Platform::Engine engine;
    std::shared_ptr<CountingFactory> factory = std::make_shared<CountingFactory>(engine);
    // The handles returned by the mapper, held for as long as the scene lives.
    std::vector<std::shared_ptr<Tessil::IDisposable>> offers;
    Gui_Group_PetBehavior::Pets pets;

    Scene() {
        // The formatters are set up before any content is read, and each global is reset before it
        // is initialized, so the scene does not build on what was there before.
        Varnik::Model::ModelFormatter::Initialize();
        Varnik::Protocol::ProtocolFormatter::Initialize();
        Tessil::Environment::ResetForTests();
        Tessil::Environment::InitializeDevice(device);
        Varnik::App::DataStage::Load(VARNIK_SAMPLE_CONTENT);
        VarnikClientGlobal::ResetForTests();
        VarnikClientGlobal::InitializeClient(std::make_shared<Tessil::Networking::Testing::FakeTransport>());
        // 200 copies of the sample's tabby, owned.
        auto base = Tessil::DataStorage::GetObject<Varnik::Model::PetInfo>(Tessil::String("Pet.Tabby"));
        auto collection = std::make_shared<Tessil::DataCollection>();
        auto player = std::make_shared<Varnik::Model::GameData>();
        player->CharacterLevel = 30;
        for (int i = 0; i < Pets; ++i) {
            const Tessil::String key("Pet.Bench." + std::to_string(i));
            // Each pet gets its own copy of the definition, so changing the unlock level leaves
            // the sample's record alone. The levels run from 1 to 5, all below the player's 30:
            // pet 7 unlocks at 1 + 7 % 5 = 3.
            auto info = std::make_shared<Varnik::Model::PetInfo>(*base);
            info->UnlockCharacterLevel = 1 + i % 5;
            auto entry = std::make_shared<Tessil::DataObject>(key);
            entry->Add(info);
            collection->AddDataObject(entry);
            auto pet = std::make_shared<Varnik::Model::PlayerPetItem>();
            // The player's pet names its definition by the same key the data object was given. The
            // two must match for the definition to be found.
            pet->Pet = key;
            pet->Level = 1 + i % 7;
            player->Pets.push_back(pet);
        }
        // The definitions are in the storage before the cache receives the player whose pets refer
        // to them.
        Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);
        VarnikClientGlobal::DataCache()->SetData(player);
        pets = player->Pets;
        auto mapper = Tessil::Dez::Mapping::DezMapper::Global();
        // Both offers are made in the constructor, so they are in place before any group is
        // created through TheScene.
        offers.push_back(mapper->ProvideProducer<Varnik::Views::ICardItemView>(std::make_shared<CardProducer>(engine)));
        offers.push_back(mapper->Provide<ICardImageFactory>(factory));
    }
};

Scene& TheScene() {
    // One scene serves all three benchmarks and is built on first use, before their loops.
    static Scene scene;
    return scene;
}

// A started group on a fresh object.
std::shared_ptr<Gui_Group_PetBehavior> NewGroup(Scene& s) {
    auto obj = s.engine.CreateObject("PetGroup");
    obj->AddComponent<Platform::RectTransform>();
    auto group = obj->AddComponent<Gui_Group_PetBehavior>();
    // Starts the group here, so that its own start does not fall into the frame timed by Draw.
    s.engine.Step(Frame);
    return group;
}

// The group given the pets, and the frame in which its new card items start
// and draw.
void Draw(Scene& s, Gui_Group_PetBehavior& group) {
    group.PerformDisplay(s.pets);
    s.engine.Step(Frame);
}

void BM_CardPage_OwnedGroupFirstLayout(benchmark::State& state) {
    auto& s = TheScene();
    for (auto _ : state) {
        // Only Draw is timed. Making the group before it and destroying it afterwards happen with
        // the clock stopped.
        state.PauseTiming();
        auto group = NewGroup(s);
        state.ResumeTiming();
        Draw(s, *group);
        state.PauseTiming();
        s.engine.Destroy(group->OwnerShared());
        // The frame after Destroy lets the engine deal with the removed group before the next
        // iteration makes a new one.
        s.engine.Step(Frame);
        state.ResumeTiming();
    }
}

void BM_CardPage_OwnedGroupRedraw(benchmark::State& state) {
    auto& s = TheScene();
    auto group = NewGroup(s);
    // The first layout happens outside the loop. The picture count is read only after it, so the
    // counter covers redraws alone.
    Draw(s, *group);
    const int64_t before = s.factory->made;
    for (auto _ : state) Draw(s, *group);
    state.counters["pictures_on_redraw"] = static_cast<double>(s.factory->made - before);
    s.engine.Destroy(group->OwnerShared());
    s.engine.Step(Frame);
}

// Both in one loop: a fresh group's first layout, then a redraw of it.
void BM_CardPage_RedrawToFirstLayout(benchmark::State& state) {
    auto& s = TheScene();
    using Clock = std::chrono::steady_clock;
    // The benchmark's own time covers the whole iteration, so the two draws are timed separately
    // here and summed over all iterations.
    Clock::duration first{}, again{};
    int64_t pictures = 0;
    for (auto _ : state) {
        auto group = NewGroup(s);
        auto t0 = Clock::now();
        Draw(s, *group);
        auto t1 = Clock::now();
        // A copy of the card list taken after the first layout, to compare with the list after the
        // redraw. It sits between the two timed spans and adds to neither.
        const auto cards = group->PetCards();
        const int64_t before = s.factory->made;
        auto t2 = Clock::now();
        Draw(s, *group);
        auto t3 = Clock::now();
        pictures += s.factory->made - before;
        first += t1 - t0;
        again += t3 - t2;
        // The ratio only means something if the redraw reused the items, so a changed list marks
        // the run as failed.
        if (group->PetCards() != cards) state.SkipWithError("the redraw did not keep every card item");
        s.engine.Destroy(group->OwnerShared());
        s.engine.Step(Frame);
    }
    // A ratio of the sums, not a mean of ratios: 8 ms of first layouts and 2 ms of redraws give
    // 0.25, just within the aim. Without any measured time it is 0 and nothing is divided.
    state.counters["ratio"] = first.count() > 0 ? static_cast<double>(again.count()) / static_cast<double>(first.count()) : 0;
    state.counters["pictures_on_redraw"] = static_cast<double>(pictures);
}

BENCHMARK(BM_CardPage_OwnedGroupFirstLayout);
BENCHMARK(BM_CardPage_OwnedGroupRedraw);
BENCHMARK(BM_CardPage_RedrawToFirstLayout);

}  // namespace
