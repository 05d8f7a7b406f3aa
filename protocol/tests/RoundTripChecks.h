#pragma once
// The checks of one catalogue row through the packet formatters, clone,
// equality and exchange, with every field given a value other than its
// default; the round-trip tests run them a part of the message table per
// file, so that no one file instantiates them for every message.
#include <string>
#include <vector>

#include "protocol/tests/ProtocolTestSupport.h"

namespace VarnikProtocolTest::RowChecks {

using namespace Tessil;
using namespace Varnik::Protocol;

template <class R>
std::size_t FieldCount() {
    std::size_t n = 0;
    R::TessilVisitFields([&](auto) { ++n; });
    return n;
}

template <class R>
std::vector<std::string> FieldNames() {
    std::vector<std::string> names;
    R::TessilVisitFields([&](auto f) { names.emplace_back(f.Name); });
    return names;
}

// Hands every value back as it came, noting the names in the order visited.
struct IdentityExchange final : IExchange {
    std::vector<std::string> Names;
    Value Exchange(std::string_view name, Value value) override {
        Names.emplace_back(name);
        return value;
    }
};

// Every record of the copy is present: none stays null under autoNew, in lists neither.
template <class R>
void ExpectEveryRecordPresent(const R& copy, const R& source) {
    R::TessilVisitFields([&](auto f) {
        using T = typename decltype(f)::Type;
        if constexpr (IsPtr<T>::value) {
            EXPECT_TRUE(copy.*(f.Member)) << f.Name;
            if (source.*(f.Member)) {
                EXPECT_NE(copy.*(f.Member), source.*(f.Member)) << f.Name;
            }
        } else if constexpr (IsVector<T>::value) {
            if constexpr (IsPtr<typename T::value_type>::value) {
                ASSERT_EQ((copy.*(f.Member)).size(), (source.*(f.Member)).size()) << f.Name;
                for (std::size_t i = 0; i < (copy.*(f.Member)).size(); ++i) {
                    EXPECT_TRUE((copy.*(f.Member))[i]) << f.Name << "[" << i << "]";
                    EXPECT_NE((copy.*(f.Member))[i], (source.*(f.Member))[i]) << f.Name << "[" << i << "]";
                }
            }
        }
    });
}

// Every record field holds a record at its initial values.
template <class R>
void ExpectRecordsAtInitialValues(const R& message) {
    R::TessilVisitFields([&](auto f) {
        using T = typename decltype(f)::Type;
        if constexpr (IsPtr<T>::value) {
            using E = typename IsPtr<T>::Element;
            auto initial = std::make_shared<E>();
            EXPECT_TRUE(RecordCodec<E>::Equals((message.*(f.Member)).get(), initial.get())) << f.Name;
        }
    });
}

template <class R>
void CheckMessage() {
    const String key = ProtocolFormatter::TypeKeyOf(R::StaticClass());
    auto info = ObjectType::GetClassTypeInfo(key);
    ASSERT_TRUE(info && info->HasFunctions()) << key.str();
    ASSERT_EQ(info->Type(), &R::StaticClass());
    auto message = Filled<R>();

    // Each packet form, with its type key, and back equal under the registered equality.
    for (const auto& form : PacketForms) {
        SCOPED_TRACE(form.Name);
        Decoded back = RoundTrip(form, Value(message));
        ASSERT_TRUE(back.Ok);
        EXPECT_EQ(back.TypeName, key);
        auto typed = back.Object.ObjectAs<R>();
        ASSERT_TRUE(typed);
        EXPECT_NE(typed, message);
        EXPECT_TRUE(info->EqualChecker(Value(message), back.Object)) << JsonOf(Value(message));
        // A new message too; only JSON keeps an absent text apart from an empty one.
        Decoded fresh = RoundTrip(form, Value(std::make_shared<R>()));
        ASSERT_TRUE(fresh.Ok);
        ASSERT_TRUE(fresh.Object.ObjectAs<R>());
        if (form.Format == PacketFormats::Json) {
            EXPECT_TRUE(info->EqualChecker(Value(std::make_shared<R>()), fresh.Object));
        }
    }

    // Clone without autoNew: a deep copy equal to its source.
    Value plain = info->Cloner(Value(message), Value(), false);
    ASSERT_TRUE(plain.ObjectAs<R>());
    EXPECT_NE(plain.ObjectAs<R>(), message);
    EXPECT_TRUE(info->EqualChecker(Value(message), plain));
    // With autoNew the null list items become new records, and so do null records.
    Value made = info->Cloner(Value(message), Value(), true);
    ASSERT_TRUE(made.ObjectAs<R>());
    ExpectEveryRecordPresent(*made.ObjectAs<R>(), *message);
    auto empty = std::make_shared<R>();
    Value emptyMade = info->Cloner(Value(empty), Value(), true);
    ExpectEveryRecordPresent(*emptyMade.ObjectAs<R>(), *empty);
    ExpectRecordsAtInitialValues(*emptyMade.ObjectAs<R>());
    EXPECT_TRUE(info->EqualChecker(Value(empty), info->Cloner(Value(empty), Value(), false)));
    // A null source: a new message under autoNew, otherwise none.
    Value fromNone = info->Cloner(Value(), Value(message), true);
    ASSERT_TRUE(fromNone.ObjectAs<R>());
    EXPECT_NE(fromNone.ObjectAs<R>(), message);
    EXPECT_TRUE(info->EqualChecker(Value(std::make_shared<R>()), fromNone));
    EXPECT_TRUE(info->Cloner(Value(), Value(message), false).IsNone());

    // Every field takes part in equality: resetting any one of them makes a difference.
    const std::size_t fields = FieldCount<R>();
    for (std::size_t i = 0; i < fields; ++i) {
        auto other = info->Cloner(Value(message), Value(), false).template ObjectAs<R>();
        std::size_t at = 0;
        std::string field;
        R::TessilVisitFields([&](auto f) {
            if (at++ != i) return;
            using T = typename decltype(f)::Type;
            other.get()->*(f.Member) = T{};
            field = std::string(f.Name);
        });
        EXPECT_FALSE(info->EqualChecker(Value(message), Value(other))) << field;
    }
    EXPECT_TRUE(info->EqualChecker(Value(), Value()));
    EXPECT_FALSE(info->EqualChecker(Value(message), Value()));
    EXPECT_FALSE(info->EqualChecker(Value(), Value(message)));

    // An exchange that hands every value back keeps the message as it was and visits every field in order.
    auto exchanged = info->Cloner(Value(message), Value(), false);
    IdentityExchange identity;
    info->Exchanger(exchanged, identity);
    EXPECT_EQ(identity.Names, FieldNames<R>());
    EXPECT_TRUE(info->EqualChecker(Value(message), exchanged));

    // Writing none writes nothing.
    BinaryDataWriter w;
    info->Writer(w, Value());
    EXPECT_EQ(w.Offset(), 0);
}

// With every record field null (list items kept), each packet form gives back an equal message.
template <class R>
void CheckRecordsAbsent() {
    auto message = Filled<R>();
    R::TessilVisitFields([&](auto f) {
        using T = typename decltype(f)::Type;
        if constexpr (IsPtr<T>::value) message.get()->*(f.Member) = nullptr;
    });
    for (const auto& form : PacketForms) {
        SCOPED_TRACE(form.Name);
        Decoded back = RoundTrip(form, Value(message));
        ASSERT_TRUE(back.Ok);
        auto typed = back.Object.ObjectAs<R>();
        ASSERT_TRUE(typed);
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(message), back.Object)) << JsonOf(Value(message));
        R::TessilVisitFields([&](auto f) {
            using T = typename decltype(f)::Type;
            if constexpr (IsPtr<T>::value) {
                EXPECT_FALSE(typed.get()->*(f.Member)) << f.Name;
            }
        });
    }
}

// A message of another class fails each member with an invalid cast.
template <class R>
void CheckRefusesOtherClass(const Value& other) {
    auto info = ObjectType::GetClassTypeInfo(&R::StaticClass());
    ASSERT_TRUE(info);
    BinaryDataWriter w;
    EXPECT_THROW(info->Writer(w, other), InvalidCastException);
    EXPECT_THROW(info->Cloner(other, Value(), false), InvalidCastException);
    EXPECT_THROW(info->Cloner(Value(std::make_shared<R>()), other, false), InvalidCastException);
    EXPECT_THROW(info->EqualChecker(Value(std::make_shared<R>()), other), InvalidCastException);
    IdentityExchange identity;
    EXPECT_THROW(info->Exchanger(other, identity), InvalidCastException);
}

template <class T, class = void>
struct ElementOf {
    using Type = T;
};
template <class T>
struct ElementOf<T, std::enable_if_t<IsVector<T>::value>> {
    using Type = typename T::value_type;
};

// The record and enum fields are of the model families.
template <class R>
void CheckFieldFamilies() {
    R::TessilVisitFields([&](auto f) {
        using T = typename decltype(f)::Type;
        using E = typename ElementOf<T>::Type;
        const RuntimeClass* type = nullptr;
        if constexpr (std::is_enum_v<E>)
            type = &ClassOf<E>();
        else if constexpr (IsPtr<E>::value)
            type = &ClassOf<typename IsPtr<E>::Element>();
        if (!type) return;
        const std::string key = ObjectType::GetTypeKey(type).str();
        // The one record of this family inside another message is the quest progress item.
        const bool model = key == (type->IsEnum() ? "%Model.ktype|" : "Model.ktype|") + type->Name() ||
                           key == (type->IsEnum() ? "%QuestModel.ktype|" : "QuestModel.ktype|") + type->Name() ||
                           (std::is_same_v<E, std::shared_ptr<ModifyQuestProgressItem>> &&
                            key == "Protocol.ktype|ModifyQuestProgressItem");
        EXPECT_TRUE(model) << f.Name << " is of " << type->QualifiedName() << " (" << key << ")";
    });
}

struct Row {
    const char* Name;
    void (*Check)();
    void (*CheckFamilies)();
    void (*CheckAbsent)();
    Value (*Make)();
    void (*RefuseOther)(const Value&);
};

#define VARNIK_TEST_ROW(C, Role, Reply, Channel)     \
    Row{#C,                                          \
        &CheckMessage<C>,                            \
        &CheckFieldFamilies<C>,                      \
        &CheckRecordsAbsent<C>,                      \
        [] { return Value(std::make_shared<C>()); }, \
        &CheckRefusesOtherClass<C>},

// The four row tests over `Rows` as the parameterised suite `Suite`.
#define VARNIK_ROUNDTRIP_TESTS(Suite, Rows)                                                                      \
    class Suite : public ProtocolTest, public ::testing::WithParamInterface<std::size_t> {};                     \
    TEST_P(Suite, RoundTripsClonesComparesAndExchanges) { Rows[GetParam()].Check(); }                           \
    TEST_P(Suite, FieldsAreOfTheModelFamilies) { Rows[GetParam()].CheckFamilies(); }                            \
    TEST_P(Suite, RoundTripsWithItsRecordsAbsent) { Rows[GetParam()].CheckAbsent(); }                           \
    TEST_P(Suite, RefusesAMessageOfAnotherClass) {                                                              \
        const std::size_t other = (GetParam() + 1) % std::size(Rows);                                           \
        Rows[GetParam()].RefuseOther(Rows[other].Make());                                                       \
    }                                                                                                           \
    INSTANTIATE_TEST_SUITE_P(Catalogue, Suite, ::testing::Range<std::size_t>(0, std::size(Rows)),               \
                             [](const ::testing::TestParamInfo<std::size_t>& p) { return Rows[p.param].Name; })

}  // namespace VarnikProtocolTest::RowChecks
