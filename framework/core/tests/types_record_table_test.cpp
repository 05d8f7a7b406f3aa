/*
 * Checks the macro-declared records from end to end: property lists, get and set by name, cloning,
 * equality, round trips through the binary, BSON and JSON codecs, and the building of family
 * tables. The sample records are a Pet, a Dragon derived from it, and a Kennel that holds them in
 * fixed and polymorphic fields. The fixture registers them before a test runs, since most tests
 * reach them through ObjectType. Two tables drive the loops: one makes fresh records and reports
 * where their list buffers lie, the other wraps each codec as a round trip and as a bare write.
 * Static assertions pin which types can be values or fields.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/codecs/BinaryDataReader.h"
#include "framework/core/codecs/BinaryDataWriter.h"
#include "framework/core/codecs/BsonDataReader.h"
#include "framework/core/codecs/BsonDataWriter.h"
#include "framework/core/codecs/JsonDataReader.h"
#include "framework/core/codecs/JsonDataWriter.h"
#include "framework/core/tests/TestFamily.h"
#include "framework/core/types/FamilyRegistration.h"

namespace KennelTest {

inline constexpr const char* TessilNamespace = "KennelTest";

// A field list applies F to each field in turn. The default is optional, so an F passed in must
// accept two arguments as well as three. The order here is the order in which property names are
// listed.
#define KT_FIELDS_Pet(F) F(int32_t, Attack, 0) F(Tessil::String, Name)
class Pet : public Tessil::Object {
    TESSIL_RECORD(Pet, Tessil::Object, KT_FIELDS_Pet)
};

// Only the field that Dragon adds is listed. Attack and Name come from the base named in the
// record macro, so the full name list is Attack, Name, Fire.
#define KT_FIELDS_Dragon(F) F(int32_t, Fire, 0)
class Dragon : public Pet {
    TESSIL_RECORD(Dragon, Pet, KT_FIELDS_Dragon)
};

// Fixed and polymorphic fields stand side by side on purpose: Any and Many keep a Dragon as a
// Dragon, while Fixed and FixedMany refuse one on writing and cloning. A field added or moved here
// also changes the expected name list and the count of six in the tests below.
#define KT_FIELDS_Kennel(F)                                            \
    F(std::shared_ptr<Pet>, Fixed)                                     \
    F(Tessil::Polymorphic<std::shared_ptr<Pet>>, Any)                  \
    F(Tessil::Polymorphic<std::vector<std::shared_ptr<Pet>>>, Many)    \
    F(std::vector<std::shared_ptr<Pet>>, FixedMany)                    \
    F(std::vector<int32_t>, Numbers)                                   \
    F(int32_t, Count, 0)
class Kennel : public Tessil::Object {
    TESSIL_RECORD(Kennel, Tessil::Object, KT_FIELDS_Kennel)
};
// Gives a constant for each wire name, so that a test can write KennelFields::Count in place of
// the text.
TESSIL_FIELD_NAMES(KennelFields, KT_FIELDS_Kennel)

void Register() {
    // SetUp calls this before each test, but a second family under the same key is refused, so
    // repeated calls must stop here.
    static bool done = false;
    if (done) return;
    done = true;
    TessilTest::RegisterTestFamily();
    // No commas stand between the entries, so each macro has to bring its own.
    const Tessil::FamilyEntry entries[] = {
        TESSIL_FAMILY_RECORD(Pet) TESSIL_FAMILY_RECORD(Dragon) TESSIL_FAMILY_RECORD(Kennel)};
    Tessil::ObjectType::RegisterFamily(Tessil::BuildFamily("Kennel.ktype", entries));
}

}  // namespace KennelTest

using namespace Tessil;
using KennelTest::Dragon;
using KennelTest::Kennel;
using KennelTest::KennelFields;
using KennelTest::Pet;

namespace {

std::shared_ptr<Pet> MakePet(int attack, const char* name) {
    auto p = std::make_shared<Pet>();
    p->Attack = attack;
    p->Name = String(name);
    return p;
}

// The name is the same for every dragon. The clone test relies on it when it swaps in a plain pet
// with attack 7 and the name smaug, which leaves the base fields equal.
std::shared_ptr<Dragon> MakeDragon(int attack, int fire) {
    auto d = std::make_shared<Dragon>();
    d->Attack = attack;
    d->Name = String("smaug");
    d->Fire = fire;
    return d;
}

// Both record lists hold a null, and the polymorphic fields hold dragons. The fixed fields get
// plain pets only, as a dragon there could not be written. Each call builds new objects, so a
// kennel that a test has worked on can be compared with a fresh one.
std::shared_ptr<Kennel> MakeKennel() {
    auto k = std::make_shared<Kennel>();
    k->Fixed = MakePet(3, "rex");
    k->Any = MakeDragon(7, 900);
    k->Many = {MakeDragon(1, 2), nullptr, MakePet(4, "tom")};
    k->FixedMany = {MakePet(5, "a"), nullptr};
    k->Numbers = {1, 2, 3};
    k->Count = 11;
    return k;
}

// The buffers of a record's list fields: a read must leave every one of them where it was.
template <class R>
std::vector<const void*> ListBuffers(const R& r) {
    std::vector<const void*> buffers;
    R::TessilVisitFields([&](auto f) {
        using T = typename decltype(f)::Type;
        // Only vector fields add an entry, always in visiting order, so two results for the same
        // record type can be compared index by index.
        if constexpr (IsVector<T>::value) buffers.push_back((r.*(f.Member)).data());
    });
    return buffers;
}

// Boxed lists are compared item by item (a list value is no registered class).
bool SameValue(const Value& a, const Value& b) {
    // Both sides must be lists to be compared here. A list against anything else falls through to
    // ObjectEquals, as do the items once the recursion reaches plain values.
    if (a.Is<std::shared_ptr<ListValue>>() && b.Is<std::shared_ptr<ListValue>>()) {
        const auto& x = a.AsList()->Items;
        const auto& y = b.AsList()->Items;
        // Without this check the loop could index past the end of the shorter list.
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (!SameValue(x[i], y[i])) return false;
        return true;
    }
    return ObjectType::ObjectEquals(a, b);
}

// One row of the table, with the record's type hidden behind Value so that records of different
// classes can share a loop.
struct RecordCase {
    const char* Name;
    std::function<Value()> Make;
    std::function<std::vector<const void*>(const Value&)> Buffers;
};

// Binds both functions to the same R: Make boxes a shared pointer to R and Buffers casts back to R
// before it dereferences. Buffers must therefore get a value from its own row, or a clone of one.
template <class R>
RecordCase Case(const char* name, std::function<std::shared_ptr<R>()> make) {
    return RecordCase{name, [make] { return Value(make()); },
                      [](const Value& v) { return ListBuffers(*v.ObjectAs<R>()); }};
}

// Holds only the makers. A record is built when Make is called, so no test sees what another did
// to it.
std::vector<RecordCase> RecordCases() {
    return {
        Case<TessilTest::Everything>("Everything", [] { return TessilTest::MakeEverything(); }),
        Case<Kennel>("Kennel", [] { return MakeKennel(); }),
        Case<TessilTest::Holder>("Holder",
                                 [] {
                                     auto h = std::make_shared<TessilTest::Holder>();
                                     h->Inner = std::make_shared<TessilTest::Hollow>();
                                     h->Many = {nullptr, std::make_shared<TessilTest::Hollow>()};
                                     h->After = 2;
                                     return h;
                                 }),
        Case<Dragon>("Dragon", [] { return MakeDragon(8, 9); }),
    };
}

class RecordTable : public ::testing::Test {
protected:
    void SetUp() override { KennelTest::Register(); }
};

TEST_F(RecordTable, ReadingEveryPropertyLeavesTheRecordUntouched) {
    for (const auto& c : RecordCases()) {
        SCOPED_TRACE(c.Name);
        Value record = c.Make();
        // An independent copy taken before the first read, to tell afterwards whether reading
        // changed anything.
        Value before = ObjectType::CloneObject(record);
        const auto buffers = c.Buffers(record);
        const auto names = ObjectType::GetPropertyNames(record);
        // With no names the loop below would pass without checking a single property.
        ASSERT_FALSE(names.empty());
        for (const auto& name : names) {
            Value read = ObjectType::GetProperty(record, name);
            EXPECT_TRUE(SameValue(read, ObjectType::GetProperty(before, name))) << name;
        }
        // Equal contents are not enough: a read that moved a list out and put a copy back would
        // still compare equal, but its buffer would lie at another address.
        EXPECT_EQ(c.Buffers(record), buffers);
        EXPECT_TRUE(ObjectType::ObjectEquals(record, before));
    }
}

TEST_F(RecordTable, SettingOnePropertyChangesThatFieldAlone) {
    for (const auto& c : RecordCases()) {
        SCOPED_TRACE(c.Name);
        // Stays unchanged throughout. Each pass sets one property on a new clone, so the changes
        // do not add up.
        const Value pristine = c.Make();
        for (const auto& name : ObjectType::GetPropertyNames(pristine)) {
            Value record = ObjectType::CloneObject(pristine);
            // Taken from the clone, not from pristine, because the clone has list buffers of its
            // own.
            const auto buffers = c.Buffers(record);
            // Each field set to the value of the same field of a default record.
            Value fresh = ObjectType::CreateObject(ObjectType::GetTypeKey(record.GetClass()));
            ObjectType::SetProperty(record, name, ObjectType::GetProperty(fresh, name));
            EXPECT_TRUE(SameValue(ObjectType::GetProperty(record, name), ObjectType::GetProperty(fresh, name))) << name;
            auto now = c.Buffers(record);
            for (const auto& other : ObjectType::GetPropertyNames(record)) {
                if (other == name) continue;
                EXPECT_TRUE(SameValue(ObjectType::GetProperty(record, other), ObjectType::GetProperty(pristine, other)))
                    << name << " changed " << other;
            }
            // Only the list that was set may have a new buffer.
            std::size_t moved = 0;
            for (std::size_t i = 0; i < buffers.size(); ++i) moved += now[i] != buffers[i] ? 1 : 0;
            // At most one, not exactly one: setting a number such as Count moves no list at all.
            EXPECT_LE(moved, 1u) << name;
        }
    }
}

TEST_F(RecordTable, NamesInWireOrderAndUnknownNames) {
    auto k = MakeKennel();
    EXPECT_EQ(ObjectType::GetPropertyNames(Value(k)),
              (std::vector<std::string>{"Fixed", "Any", "Many", "FixedMany", "Numbers", "Count"}));
    // A derived record lists its base's fields first.
    EXPECT_EQ(ObjectType::GetPropertyNames(Value(MakeDragon(1, 2))),
              (std::vector<std::string>{"Attack", "Name", "Fire"}));
    EXPECT_TRUE(ObjectType::GetProperty(Value(k), "Missing").IsNone());
    // Setting an unknown name is silently ignored. The next line proves it by comparing with a
    // freshly made kennel.
    ObjectType::SetProperty(Value(k), "Missing", Value(int32_t{5}));
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(k), Value(MakeKennel())));
    ObjectType::SetProperty(Value(k), KennelFields::Count, Value(int32_t{42}));
    EXPECT_EQ(k->Count, 42);
    EXPECT_EQ(ObjectType::GetProperty(Value(k), KennelFields::Count).As<int32_t>(), 42);
    // A set keeps the field's rules: a value field cannot take none, a list a wrong kind.
    EXPECT_THROW(ObjectType::SetProperty(Value(k), KennelFields::Count, Value()), NullReferenceException);
    // The refused set must leave the earlier 42 in place.
    EXPECT_EQ(k->Count, 42);
}

TEST_F(RecordTable, WholeRecordExchangeStillWalksEveryField) {
    auto k = MakeKennel();
    // The same exchange call serves different ends depending on the object passed in: this one
    // gathers the names of the fields it meets, while the one below replaces the value of the
    // field whose name matches.
    EnumPropertyExchange names;
    ObjectType::ExchangeObject(Value(k), names);
    EXPECT_EQ(names.Names.size(), 6u);
    SetPropertyExchange set("Count", Value(int32_t{9}));
    ObjectType::ExchangeObject(Value(k), set);
    EXPECT_EQ(k->Count, 9);
}

// ---- Polymorphic and fixed fields ----

struct Codec {
    const char* Name;
    // Writes the value and reads it back. ReadObject is given no expected class, so it has to find
    // the class from what WriteObject wrote.
    std::function<Value(const Value&)> RoundTrip;
    // Stops after writing, so that an error in the refusal test can only come from the writer and
    // not from a later read.
    std::function<void(const Value&)> Write;
};

std::vector<Codec> Codecs() {
    return {
        {"binary",
         [](const Value& v) {
             BinaryDataWriter w;
             ObjectType::WriteObject(w, v);
             auto bytes = w.ToBytes();
             BinaryDataReader r(bytes);
             return ObjectType::ReadObject(&r);
         },
         [](const Value& v) {
             BinaryDataWriter w;
             ObjectType::WriteObject(w, v);
         }},
        {"bson",
         [](const Value& v) {
             BsonDataWriter w;
             ObjectType::WriteObject(w, v);
             auto bytes = w.ToBytes();
             BsonDataReader r(bytes);
             return ObjectType::ReadObject(&r);
         },
         [](const Value& v) {
             BsonDataWriter w;
             ObjectType::WriteObject(w, v);
         }},
        {"json",
         [](const Value& v) {
             JsonDataWriter w;
             ObjectType::WriteObject(w, v);
             auto r = JsonDataReader::Create(w.ToString(false).str());
             return ObjectType::ReadObject(r.get());
         },
         [](const Value& v) {
             JsonDataWriter w;
             ObjectType::WriteObject(w, v);
         }},
    };
}

TEST_F(RecordTable, DerivedRecordsInPolymorphicFieldsKeepTheirClass) {
    for (const auto& codec : Codecs()) {
        SCOPED_TRACE(codec.Name);
        auto k = MakeKennel();
        auto back = codec.RoundTrip(Value(k)).ObjectAs<Kennel>();
        ASSERT_TRUE(back);
        // The cast gives null if the reader built a plain Pet, the declared type of the field.
        auto any = std::dynamic_pointer_cast<Dragon>(back->Any);
        ASSERT_TRUE(any);
        EXPECT_EQ(any->Fire, 900);
        EXPECT_EQ(any->Attack, 7);
        ASSERT_EQ(back->Many.size(), 3u);
        // A cast to Pet would accept a Dragon too, so the exact class is checked by the address of
        // its class object.
        EXPECT_EQ(&back->Many[0]->GetClass(), &Dragon::StaticClass());
        EXPECT_EQ(back->Many[1], nullptr);
        EXPECT_EQ(&back->Many[2]->GetClass(), &Pet::StaticClass());
        EXPECT_EQ(&back->Fixed->GetClass(), &Pet::StaticClass());
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(back), Value(k)));
    }
}

TEST_F(RecordTable, DerivedRecordsCloneAsThemselves) {
    auto k = MakeKennel();
    auto copy = ObjectType::Clone(k);
    ASSERT_TRUE(copy);
    auto any = std::dynamic_pointer_cast<Dragon>(copy->Any);
    ASSERT_TRUE(any);
    // The clone must hold a dragon of its own instead of sharing the one in the source.
    EXPECT_NE(any, k->Any);
    EXPECT_EQ(any->Fire, 900);
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(copy), Value(k)));
    // A dragon and a pet with the same base fields are not equal.
    copy->Any = MakePet(7, "smaug");
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(copy), Value(k)));
}

// C++ lets a pointer to Dragon be stored where a pointer to Pet is declared, so the compiler
// cannot stop this. The refusal comes when the kennel is written or cloned, and its message must
// give both the field and the class found there.
TEST_F(RecordTable, DerivedRecordInAFixedFieldIsRefusedNamingTheField) {
    struct Holding {
        const char* Field;
        std::function<void(Kennel&)> Put;
    };
    const Holding holdings[] = {
        {"KennelTest.Kennel.Fixed", [](Kennel& k) { k.Fixed = MakeDragon(1, 1); }},
        {"KennelTest.Kennel.FixedMany", [](Kennel& k) { k.FixedMany.push_back(MakeDragon(1, 1)); }},
    };
    for (const auto& h : holdings) {
        SCOPED_TRACE(h.Field);
        // A new kennel for each row keeps the other fixed field valid, so the message can only be
        // about the field under test.
        auto k = MakeKennel();
        h.Put(*k);
        // Passes only if act throws InvalidCastException with both names in its message. An
        // exception of another type is not caught here and fails the test.
        auto expectRefused = [&](const std::function<void()>& act) {
            try {
                act();
                ADD_FAILURE() << "a derived record was sliced";
            } catch (const InvalidCastException& e) {
                EXPECT_NE(e.Message().find(h.Field), std::string::npos) << e.Message();
                EXPECT_NE(e.Message().find("KennelTest.Dragon"), std::string::npos) << e.Message();
            }
        };
        for (const auto& codec : Codecs()) expectRefused([&] { codec.Write(Value(k)); });
        expectRefused([&] { ObjectType::CloneObject(Value(k)); });
    }
}

// ---- Declarations ----

static_assert(!std::is_constructible_v<Value, int*>, "a raw pointer is no value");
// A raw pointer converts to bool by itself in C++, so unless it is barred it could pass wherever a
// bool is accepted. C text is the exception asserted below.
static_assert(!std::is_constructible_v<Value, Pet*>, "a raw object pointer is no value");
static_assert(!std::is_constructible_v<Value, const void*>, "a raw pointer is no value");
static_assert(std::is_constructible_v<Value, const char*>, "C text is a value");
static_assert(std::is_constructible_v<Value, char*>, "C text is a value");

static_assert(IsFieldKind<int32_t>());
static_assert(IsFieldKind<std::vector<String>>());
static_assert(IsFieldKind<std::shared_ptr<Pet>>());
static_assert(IsFieldKind<Polymorphic<std::shared_ptr<Pet>>>());
static_assert(IsFieldKind<Polymorphic<std::vector<std::shared_ptr<TessilTest::Shape>>>>());
// A class without fields can only be held polymorphic; other kinds have no codec at all.
static_assert(!IsFieldKind<std::shared_ptr<TessilTest::Shape>>());
// Polymorphic wraps records and lists of records, not plain numbers.
static_assert(!IsFieldKind<Polymorphic<int32_t>>());
static_assert(!IsFieldKind<std::map<int, int>>());
static_assert(!IsFieldKind<int*>());

// Any consumer macro of the field-list shape F(type, name, default) sees a renamed field as one field.
#define KT_COUNT_FIELD(T, N, ...) +1
// Each field expands to +1, so the two fields of Renamed give 0 +1 +1, which is 2. The leading 0
// keeps the expression valid even for an empty list.
static_assert(0 TT_FIELDS_Renamed(KT_COUNT_FIELD) == 2);
#undef KT_COUNT_FIELD

TEST_F(RecordTable, WireNamesComeFromTheDeclaration) {
    EXPECT_EQ(std::string(TessilTest::RenamedFields::EffAtk_), "_EffAtk");
    EXPECT_EQ(std::string(TessilTest::RenamedFields::Plain), "Plain");
    auto r = std::make_shared<TessilTest::Renamed>();
    r->EffAtk_ = 12;
    using C = RecordCodec<TessilTest::Renamed>;
    // Asks the codec directly, without the registry. The name listed is _EffAtk, never the
    // member's own EffAtk_.
    EXPECT_EQ(C::PropertyNamesValue(Value(r)), (std::vector<std::string>{"_EffAtk", "Plain"}));
    EXPECT_EQ(C::GetPropertyValue(Value(r), "_EffAtk").As<int32_t>(), 12);
}

// ---- Family tables ----

TEST_F(RecordTable, FamilyTableNamesComeFromTheDescriptors) {
    const FamilyEntry entries[] = {TESSIL_FAMILY_ENUM(TessilTest::Color) TESSIL_FAMILY_RECORD(TessilTest::Leaf)};
    auto family = BuildFamily("Table.ktype", entries);
    ASSERT_EQ(family->TypeInfos().size(), 2u);
    // The key is the family key, a bar and the class name without its namespace. An enum's key
    // gets a percent sign in front.
    EXPECT_EQ(family->TypeInfos()[0]->FullName(), "%Table.ktype|Color");
    EXPECT_EQ(family->TypeInfos()[1]->FullName(), "Table.ktype|Leaf");

    const FamilyEntry twice[] = {TESSIL_FAMILY_RECORD(TessilTest::Leaf) TESSIL_FAMILY_RECORD(TessilTest::Leaf)};
    try {
        BuildFamily("Table.ktype", twice);
        FAIL() << "a class listed twice was registered";
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "Type listed twice in the registration table : Table.ktype|Leaf.");
    }
}

TEST_F(RecordTable, CatalogueGapsFailNamingTheType) {
    // The catalogue offers types and the order names them. BuildFamily demands that the two match
    // in both directions, and the position in the order decides the position in the family.
    FamilyCatalog catalog;
    catalog.Enum<TessilTest::Color>();
    catalog.Record<TessilTest::Leaf>();
    const std::string_view order[] = {"Color", "Leaf"};
    auto family = BuildFamily("Gap.ktype", order, catalog);
    ASSERT_EQ(family->TypeInfos().size(), 2u);
    EXPECT_EQ(family->TypeInfos()[1]->FullName(), "Gap.ktype|Leaf");

    struct Gap {
        std::vector<std::string_view> Order;
        std::string Message;
    };
    // With Color and Leaf on offer, the first order asks for a Circle nobody offered and the
    // second leaves Leaf out. The third covers everything offered but names Color twice.
    const Gap gaps[] = {
        {{"Color", "Leaf", "Circle"}, "Type not offered for registration : Gap.ktype|Circle."},
        {{"Color"}, "Type offered but not in the registration table : Gap.ktype|Leaf."},
        {{"Color", "Leaf", "Color"}, "Type listed twice in the registration table : Gap.ktype|Color."},
    };
    for (const auto& g : gaps) {
        try {
            BuildFamily("Gap.ktype", g.Order, catalog);
            ADD_FAILURE() << g.Message;
        } catch (const InvalidOperationException& e) {
            EXPECT_EQ(e.Message(), g.Message);
        }
    }
    // Offering a class twice already fails at the catalogue, before any family is built.
    EXPECT_THROW(catalog.Record<TessilTest::Leaf>(), InvalidOperationException);
}

}  // namespace
