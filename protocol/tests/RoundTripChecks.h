#pragma once
// The checks of one catalogue row through the packet formatters, clone,
// equality and exchange, with every field given a value other than its
// default; the round-trip tests run them a part of the message table per
// file. The checks are plain functions (RoundTripChecks.cpp) over what a
// small record of templates tells of each class (MessageClass), so a file of
// rows instantiates little more than the filler and the field visits.
#include <string>
#include <vector>

#include "protocol/tests/ProtocolTestSupport.h"

namespace VarnikProtocolTest::RowChecks {

using namespace Tessil;
using namespace Varnik::Protocol;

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

// A record field of a message as the checks see it: the record (one item,
// possibly null) or a record list's items, with the field's declared class.
struct RecordField {
    std::string Name;
    bool IsList = false;
    const RuntimeClass* Declared = nullptr;
    std::vector<std::shared_ptr<Object>> Items;
};

template <class R>
std::vector<RecordField> RecordFieldsOf(const Object& object) {
    const R& o = static_cast<const R&>(object);
    std::vector<RecordField> fields;
    R::TessilVisitFields([&](auto f) {
        using T = typename decltype(f)::Type;
        if constexpr (IsPtr<T>::value) {
            fields.push_back({std::string(f.Name), false, &ClassOf<typename IsPtr<T>::Element>(), {o.*(f.Member)}});
        } else if constexpr (IsVector<T>::value) {
            if constexpr (IsPtr<typename T::value_type>::value) {
                using E = typename IsPtr<typename T::value_type>::Element;
                RecordField field{std::string(f.Name), true, &ClassOf<E>(), {}};
                for (const auto& item : o.*(f.Member)) field.Items.push_back(item);
                fields.push_back(std::move(field));
            }
        }
    });
    return fields;
}

// Sets field `index` to the value of its type's own initialisation (T{}); gives the field's name.
template <class R>
std::string ResetField(Object& object, std::size_t index) {
    R& o = static_cast<R&>(object);
    std::size_t at = 0;
    std::string name;
    R::TessilVisitFields([&](auto f) {
        if (at++ != index) return;
        using T = typename decltype(f)::Type;
        o.*(f.Member) = T{};
        name = std::string(f.Name);
    });
    return name;
}

template <class R>
Value FilledValue() {
    return Value(Filled<R>());
}

// A filled message with every record field null (list items kept).
template <class R>
Value FilledWithoutRecords() {
    auto message = Filled<R>();
    R::TessilVisitFields([&](auto f) {
        using T = typename decltype(f)::Type;
        if constexpr (IsPtr<T>::value) message.get()->*(f.Member) = nullptr;
    });
    return Value(message);
}

// What the checks need of one message class.
struct MessageClass {
    const RuntimeClass& (*Class)();
    Value (*Filled)();
    Value (*FilledWithoutRecords)();
    std::vector<std::string> (*FieldNames)();
    std::string (*ResetField)(Object&, std::size_t);
    std::vector<RecordField> (*RecordFields)(const Object&);

    // A new message at its initial values.
    Value New() const { return Value(Class().CreateInstance()); }
    // Whether the value holds a message of this class (or a derived one).
    bool Holds(const Value& v) const {
        return v.Is<std::shared_ptr<Object>>() && Class().IsAssignableFrom(v.AsObject()->GetClass());
    }
};

template <class R>
constexpr MessageClass MessageClassOf() {
    return {&R::StaticClass, &FilledValue<R>, &FilledWithoutRecords<R>,
            &FieldNames<R>,  &ResetField<R>,  &RecordFieldsOf<R>};
}

// Every record of the copy is present: none stays null under autoNew, in lists neither.
void ExpectEveryRecordPresent(const MessageClass& m, const Value& copy, const Value& source);
// Every record field holds a record at its initial values.
void ExpectRecordsAtInitialValues(const MessageClass& m, const Value& message);
// Round trips, clone, equality and exchange of the class's messages.
void CheckMessage(const MessageClass& m);
// With every record field null (list items kept), each packet form gives back an equal message.
void CheckRecordsAbsent(const MessageClass& m);
// A message of another class fails each member with an invalid cast.
void CheckRefusesOtherClass(const MessageClass& m, const Value& other);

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
    MessageClass Message;
    void (*CheckFamilies)();
};

#define VARNIK_TEST_ROW(C, Role, Reply, Channel) Row{#C, MessageClassOf<C>(), &CheckFieldFamilies<C>},

// The four row tests over `Rows` as the parameterised suite `Suite`.
#define VARNIK_ROUNDTRIP_TESTS(Suite, Rows)                                                                      \
    class Suite : public ProtocolTest, public ::testing::WithParamInterface<std::size_t> {};                     \
    TEST_P(Suite, RoundTripsClonesComparesAndExchanges) { CheckMessage(Rows[GetParam()].Message); }             \
    TEST_P(Suite, FieldsAreOfTheModelFamilies) { Rows[GetParam()].CheckFamilies(); }                            \
    TEST_P(Suite, RoundTripsWithItsRecordsAbsent) { CheckRecordsAbsent(Rows[GetParam()].Message); }             \
    TEST_P(Suite, RefusesAMessageOfAnotherClass) {                                                              \
        const std::size_t other = (GetParam() + 1) % std::size(Rows);                                           \
        CheckRefusesOtherClass(Rows[GetParam()].Message, Rows[other].Message.New());                            \
    }                                                                                                           \
    INSTANTIATE_TEST_SUITE_P(Catalogue, Suite, ::testing::Range<std::size_t>(0, std::size(Rows)),               \
                             [](const ::testing::TestParamInfo<std::size_t>& p) { return Rows[p.param].Name; })

}  // namespace VarnikProtocolTest::RowChecks
