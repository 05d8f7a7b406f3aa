// The per-message checks of the round-trip tests, compiled once for every class.
#include "protocol/tests/RoundTripChecks.h"

namespace VarnikProtocolTest::RowChecks {

void ExpectEveryRecordPresent(const MessageClass& m, const Value& copy, const Value& source) {
    const auto copied = m.RecordFields(*copy.AsObject());
    const auto original = m.RecordFields(*source.AsObject());
    ASSERT_EQ(copied.size(), original.size());
    for (std::size_t f = 0; f < copied.size(); ++f) {
        const RecordField& c = copied[f];
        const RecordField& s = original[f];
        if (!c.IsList) {
            EXPECT_TRUE(c.Items[0]) << c.Name;
            if (s.Items[0]) {
                EXPECT_NE(c.Items[0], s.Items[0]) << c.Name;
            }
            continue;
        }
        EXPECT_EQ(c.Items.size(), s.Items.size()) << c.Name;
        if (c.Items.size() != s.Items.size()) continue;
        for (std::size_t i = 0; i < c.Items.size(); ++i) {
            EXPECT_TRUE(c.Items[i]) << c.Name << "[" << i << "]";
            EXPECT_NE(c.Items[i], s.Items[i]) << c.Name << "[" << i << "]";
        }
    }
}

void ExpectRecordsAtInitialValues(const MessageClass& m, const Value& message) {
    for (const RecordField& f : m.RecordFields(*message.AsObject())) {
        if (f.IsList) continue;
        EXPECT_TRUE(f.Items[0] && ObjectType::ObjectEquals(Value(f.Items[0]), Value(f.Declared->CreateInstance())))
            << f.Name;
    }
}

void CheckMessage(const MessageClass& m) {
    const RuntimeClass& cls = m.Class();
    const String key = ProtocolFormatter::TypeKeyOf(cls);
    auto info = ObjectType::GetClassTypeInfo(key);
    ASSERT_TRUE(info && info->HasFunctions()) << key.str();
    ASSERT_EQ(info->Type(), &cls);
    const Value message = m.Filled();

    // Each packet form, with its type key, and back equal under the registered equality.
    for (const auto& form : PacketForms) {
        SCOPED_TRACE(form.Name);
        Decoded back = RoundTrip(form, message);
        ASSERT_TRUE(back.Ok);
        EXPECT_EQ(back.TypeName, key);
        ASSERT_TRUE(m.Holds(back.Object));
        EXPECT_NE(back.Object.AsObject(), message.AsObject());
        EXPECT_TRUE(info->EqualChecker(message, back.Object)) << JsonOf(message);
        // A new message too; only JSON keeps an absent text apart from an empty one.
        Decoded fresh = RoundTrip(form, m.New());
        ASSERT_TRUE(fresh.Ok);
        ASSERT_TRUE(m.Holds(fresh.Object));
        if (form.Format == PacketFormats::Json) {
            EXPECT_TRUE(info->EqualChecker(m.New(), fresh.Object));
        }
    }

    // Clone without autoNew: a deep copy equal to its source.
    Value plain = info->Cloner(message, Value(), false);
    ASSERT_TRUE(m.Holds(plain));
    EXPECT_NE(plain.AsObject(), message.AsObject());
    EXPECT_TRUE(info->EqualChecker(message, plain));
    // With autoNew the null list items become new records, and so do null records.
    Value made = info->Cloner(message, Value(), true);
    ASSERT_TRUE(m.Holds(made));
    ExpectEveryRecordPresent(m, made, message);
    const Value empty = m.New();
    Value emptyMade = info->Cloner(empty, Value(), true);
    ASSERT_TRUE(m.Holds(emptyMade));
    ExpectEveryRecordPresent(m, emptyMade, empty);
    ExpectRecordsAtInitialValues(m, emptyMade);
    EXPECT_TRUE(info->EqualChecker(empty, info->Cloner(empty, Value(), false)));
    // A null source: a new message under autoNew, otherwise none.
    Value fromNone = info->Cloner(Value(), message, true);
    ASSERT_TRUE(m.Holds(fromNone));
    EXPECT_NE(fromNone.AsObject(), message.AsObject());
    EXPECT_TRUE(info->EqualChecker(m.New(), fromNone));
    EXPECT_TRUE(info->Cloner(Value(), message, false).IsNone());

    // Every field takes part in equality: resetting any one of them makes a difference.
    const std::vector<std::string> names = m.FieldNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        Value other = info->Cloner(message, Value(), false);
        ASSERT_TRUE(m.Holds(other));
        const std::string field = m.ResetField(*other.AsObject(), i);
        EXPECT_FALSE(info->EqualChecker(message, other)) << field;
    }
    EXPECT_TRUE(info->EqualChecker(Value(), Value()));
    EXPECT_FALSE(info->EqualChecker(message, Value()));
    EXPECT_FALSE(info->EqualChecker(Value(), message));

    // An exchange that hands every value back keeps the message as it was and visits every field in order.
    auto exchanged = info->Cloner(message, Value(), false);
    IdentityExchange identity;
    info->Exchanger(exchanged, identity);
    EXPECT_EQ(identity.Names, names);
    EXPECT_TRUE(info->EqualChecker(message, exchanged));

    // Writing none writes nothing.
    BinaryDataWriter w;
    info->Writer(w, Value());
    EXPECT_EQ(w.Offset(), 0);
}

void CheckRecordsAbsent(const MessageClass& m) {
    const Value message = m.FilledWithoutRecords();
    for (const auto& form : PacketForms) {
        SCOPED_TRACE(form.Name);
        Decoded back = RoundTrip(form, message);
        ASSERT_TRUE(back.Ok);
        ASSERT_TRUE(m.Holds(back.Object));
        EXPECT_TRUE(ObjectType::ObjectEquals(message, back.Object)) << JsonOf(message);
        for (const RecordField& f : m.RecordFields(*back.Object.AsObject())) {
            if (!f.IsList) {
                EXPECT_FALSE(f.Items[0]) << f.Name;
            }
        }
    }
}

void CheckRefusesOtherClass(const MessageClass& m, const Value& other) {
    auto info = ObjectType::GetClassTypeInfo(&m.Class());
    ASSERT_TRUE(info);
    BinaryDataWriter w;
    EXPECT_THROW(info->Writer(w, other), InvalidCastException);
    EXPECT_THROW(info->Cloner(other, Value(), false), InvalidCastException);
    EXPECT_THROW(info->Cloner(m.New(), other, false), InvalidCastException);
    EXPECT_THROW(info->EqualChecker(m.New(), other), InvalidCastException);
    IdentityExchange identity;
    EXPECT_THROW(info->Exchanger(other, identity), InvalidCastException);
}

}  // namespace VarnikProtocolTest::RowChecks
