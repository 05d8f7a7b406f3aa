// Property access by name on the model's records (what the reactive store and
// scripts use): a read touches nothing, a set changes its one field; and the
// family's registration fails at start-up on a class its catalogue lacks.
#include <string>
#include <type_traits>
#include <vector>

#include "model/battle/BattleMatchInfo.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/ShopConfig.h"
#include "model/player/GameData.h"
#include "model/player/PlayerPetItem.h"
#include "model/tests/ModelTestSupport.h"

using namespace Tessil;
using namespace Varnik::Model;

namespace {

template <class T>
struct IsPtr : std::false_type {};
// Element exists only in this specialisation, so Fill may name it only inside the branch where
// IsPtr is true.
template <class T>
struct IsPtr<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};

// Every list gets two entries and every nested record is filled, so that each
// list has a buffer a read could replace.
template <class R>
std::shared_ptr<R> Filled(int depth);

// The counter n is shared by reference through nested lists, so neighbouring values differ; depth
// changes only when a record pointer is followed. A type that matches no branch, such as an enum,
// keeps its default.
template <class T>
void Fill(T& v, int& n, int depth) {
    ++n;
    if constexpr (std::is_same_v<T, bool>) {
        v = true;
    } else if constexpr (std::is_arithmetic_v<T>) {
        // The result stays within 1 to 100, so it is never zero and fits even an eight-bit
        // integer: n = 1 gives 2, n = 99 gives 100 and n = 100 gives 1.
        v = static_cast<T>(n % 100 + 1);
    } else if constexpr (std::is_same_v<T, String>) {
        v = String("t" + std::to_string(n));
    } else if constexpr (IsVector<T>::value) {
        for (int i = 0; i < 2; ++i) {
            typename T::value_type e{};
            Fill(e, n, depth);
            v.push_back(e);
        }
    } else if constexpr (IsPtr<T>::value) {
        using E = typename IsPtr<T>::Element;
        // The root has depth 0 and its records are filled down to depth 2, where pointers stay
        // null. This bound ends the recursion for records that refer to their own kind. Pointers
        // to anything but a record also stay null.
        if constexpr (IsRecordV<E>)
            if (depth < 2) v = Filled<E>(depth + 1);
    }
}

template <class R>
std::shared_ptr<R> Filled(int depth) {
    auto r = std::make_shared<R>();
    int n = 0;
    R::TessilVisitFields([&](auto f) {
        using T = typename decltype(f)::Type;
        // The player's authorities come from the server alone; a filled list would only be read.
        if constexpr (!std::is_same_v<T, DevAuthorityList>) Fill(r.get()->*(f.Member), n, depth);
    });
    return r;
}

// Collects the buffer address of each list directly in the record, in field order; lists inside
// nested records are not included.
template <class R>
std::vector<const void*> ListBuffers(const R& r) {
    std::vector<const void*> buffers;
    R::TessilVisitFields([&](auto f) {
        using T = typename decltype(f)::Type;
        if constexpr (IsVector<T>::value) {
            // std::vector<bool> packs its bits and has no data(), so such lists are skipped.
            if constexpr (!std::is_same_v<typename T::value_type, bool>) buffers.push_back((r.*(f.Member)).data());
        }
    });
    return buffers;
}

// Uses two checks because neither is enough alone: comparing with a clone finds a changed value,
// while comparing buffer addresses finds a list that was replaced by an equal copy.
template <class R>
void ReadsTouchNothing(const char* name) {
    SCOPED_TRACE(name);
    auto record = Filled<R>(0);
    auto before = ObjectType::Clone(record);
    const auto buffers = ListBuffers(*record);
    const auto names = ObjectType::GetPropertyNames(Value(record));
    std::size_t fields = 0;
    R::TessilVisitFields([&](auto) { ++fields; });
    // With fewer names than fields, the loop below would skip some reads and still pass. A failed
    // assertion leaves only this helper, so the caller goes on to the next record type.
    ASSERT_EQ(names.size(), fields);
    for (const auto& property : names) ObjectType::GetProperty(Value(record), property);
    EXPECT_EQ(ListBuffers(*record), buffers);
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(record), Value(before)));
}

class ModelPropertyAccess : public VarnikModelTest::ModelTest {};

TEST_F(ModelPropertyAccess, ReadingEveryPropertyLeavesEveryFieldAndBufferInPlace) {
    ReadsTouchNothing<PetInfo>("PetInfo");
    ReadsTouchNothing<GameData>("GameData");
    ReadsTouchNothing<PlayerPetItem>("PlayerPetItem");
    ReadsTouchNothing<ShopConfig>("ShopConfig");
    ReadsTouchNothing<BattleMatchInfo>("BattleMatchInfo");
}

TEST_F(ModelPropertyAccess, SettingOnePropertyChangesThatFieldAlone) {
    auto data = Filled<GameData>(0);
    const auto before = ObjectType::Clone(data);
    const auto buffers = ListBuffers(*data);
    // 123456 lies outside the 1 to 100 that Fill produces, so the set cannot match the old value
    // by chance.
    ObjectType::SetProperty(Value(data), GameDataFields::Gold, Value(int32_t{123456}));
    EXPECT_EQ(data->Gold, 123456);
    EXPECT_EQ(ListBuffers(*data), buffers);
    // With Gold put back, the comparison of the whole record covers all the other fields.
    data->Gold = before->Gold;
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(data), Value(before)));

    auto pet = Filled<PetInfo>(0);
    ObjectType::SetProperty(Value(pet), PetInfoFields::EffAtk_, Value(int32_t{-3}));
    EXPECT_EQ(pet->EffAtk_, -3);
    // The property is registered as _EffAtk while the C++ member is EffAtk_, so reading by the
    // literal name also checks the constant used for the set.
    EXPECT_EQ(ObjectType::GetProperty(Value(pet), "_EffAtk").As<int32_t>(), -3);
}

TEST_F(ModelPropertyAccess, AClassMissingFromTheCatalogueStopsStartUp) {
    const auto full = ModelFormatter::BuildCatalog();
    for (const char* missing : {"PetInfo", "AccountStatusCode", "MakeIntent"}) {
        // Rebuilt on each pass, so exactly one class is absent at a time and the message must name
        // that one.
        FamilyCatalog reduced;
        for (const auto& [name, entry] : full.Entries())
            if (name != missing) reduced.Add(entry);
        try {
            BuildFamily(ModelFormatter::FamilyKey, ModelFormatter::RegistrationOrder(), reduced);
            ADD_FAILURE() << missing << " was left out silently";
        } catch (const InvalidOperationException& e) {
            EXPECT_EQ(e.Message(), std::string("Type not offered for registration : Model.ktype|") + missing + ".");
        }
    }
    // The full catalogue matches the order exactly.
    EXPECT_EQ(BuildFamily(ModelFormatter::FamilyKey, ModelFormatter::RegistrationOrder(), full)->TypeInfos().size(),
              178u);
}

}  // namespace
