/*
 * Registers the test enums and records as one type family and builds the sample pets and player.
 * MakePlayer registers the family itself, so it works without any setup. Its objects are new on
 * each call, so a test can tell two players' pets apart by pointer.
 */
#include "framework/reactive/tests/ReactiveTestFamily.h"

namespace ReactiveTest {

void RegisterReactiveTestFamily() {
    // Lasts for the whole process, so a fixture may call this before each of its tests and the
    // family still goes in once.
    static bool done = false;
    if (done) return;
    done = true;
    auto f = std::make_shared<Tessil::TypeFamily>(Tessil::String("ReactiveTest.ktype"));
    f->RegisterEnum<Mood>(Tessil::String("%ReactiveTest.ktype|Mood"));
    f->RegisterEnum<Other>(Tessil::String("%ReactiveTest.ktype|Other"));
    f->RegisterRecord<Pet>(Tessil::String("ReactiveTest.ktype|Pet"));
    f->RegisterRecord<BigPet>(Tessil::String("ReactiveTest.ktype|BigPet"));
    f->RegisterRecord<Wallet>(Tessil::String("ReactiveTest.ktype|Wallet"));
    f->RegisterRecord<Player>(Tessil::String("ReactiveTest.ktype|Player"));
    f->RegisterRecord<Link>(Tessil::String("ReactiveTest.ktype|Link"));
    Tessil::ObjectType::RegisterFamily(f);
}

std::shared_ptr<Pet> MakePet(const char* key, int32_t level) {
    auto p = std::make_shared<Pet>();
    p->Key = Tessil::String(key);
    p->Level = level;
    return p;
}

std::shared_ptr<Player> MakePlayer() {
    RegisterReactiveTestFamily();
    auto p = std::make_shared<Player>();
    p->Name = Tessil::String("cook");
    p->Level = 7;
    p->Money = std::make_shared<Wallet>();
    p->Money->Gold = 100;
    p->Money->Diamond = 5;
    p->Pets = {MakePet("a", 1), MakePet("b", 2), MakePet("c", 3)};
    p->Scores = {10, 20};
    return p;
}

}  // namespace ReactiveTest
