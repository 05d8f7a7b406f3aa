// The first part of the message table through the round-trip checks.
#include "protocol/tests/RoundTripChecks.h"

using namespace VarnikProtocolTest;
using namespace VarnikProtocolTest::RowChecks;

namespace {

// The macro turns each entry of this third of the table into a Row, so a message added to the
// table is covered here with no edit.
const Row Rows[] = {VARNIK_PROTOCOL_MESSAGES_1(VARNIK_TEST_ROW)};

}  // namespace

VARNIK_ROUNDTRIP_TESTS(ProtocolRowPart1, Rows);

namespace {

// The kinds of the family's fields, as the wire sees them.
struct FieldKinds {
    // Each field adds to exactly one counter, so their sum is the number of fields. Other catches
    // a type that no branch names.
    int Int32 = 0, String = 0, ModelRecord = 0, Boolean = 0, Enum = 0, DateTime = 0, Int64 = 0, RecordList = 0,
        QuestRecord = 0, Other = 0;
};

// Adds R's fields to k without clearing it, so one tally can run over many message types. It works
// on the field types alone and needs no instance of R.
template <class R>
void CountKinds(FieldKinds& k) {
    R::TessilVisitFields([&](auto f) {
        using T = typename decltype(f)::Type;
        if constexpr (std::is_same_v<T, int32_t>) {
            ++k.Int32;
        } else if constexpr (std::is_same_v<T, int64_t>) {
            ++k.Int64;
        } else if constexpr (std::is_same_v<T, bool>) {
            ++k.Boolean;
        } else if constexpr (std::is_same_v<T, String>) {
            ++k.String;
        } else if constexpr (std::is_same_v<T, DateTime>) {
            ++k.DateTime;
        } else if constexpr (std::is_enum_v<T>) {
            ++k.Enum;
        } else if constexpr (IsPtr<T>::value) {
            // A pointer field is sorted by the start of its element class's type key. rfind with
            // position 0 can match only at the beginning, so a key starting with
            // "QuestModel.ktype|" is not taken for a "Model.ktype|" one.
            const std::string key = ObjectType::GetTypeKey(&ClassOf<typename IsPtr<T>::Element>()).str();
            if (key.rfind("Model.ktype|", 0) == 0)
                ++k.ModelRecord;
            else if (key.rfind("QuestModel.ktype|", 0) == 0)
                ++k.QuestRecord;
            else
                ++k.Other;
        } else if constexpr (IsVector<T>::value && IsPtr<typename T::value_type>::value) {
            ++k.RecordList;
        } else {
            ++k.Other;
        }
    });
}

}  // namespace

TEST_F(ProtocolTest, TheFamilyHoldsItsFieldsOfEachKind) {
    FieldKinds k;
#define VARNIK_TEST_COUNT(C, Role, Reply, Channel) CountKinds<C>(k);
    // Expands to one CountKinds call per message, all adding to the same k.
    VARNIK_PROTOCOL_MESSAGES(VARNIK_TEST_COUNT)
#undef VARNIK_TEST_COUNT
    EXPECT_EQ(k.Int32, 60);
    EXPECT_EQ(k.String, 54);
    EXPECT_EQ(k.ModelRecord, 44);
    EXPECT_EQ(k.Boolean, 36);
    EXPECT_EQ(k.Enum, 20);
    EXPECT_EQ(k.DateTime, 16);
    EXPECT_EQ(k.Int64, 8);
    EXPECT_EQ(k.RecordList, 5);
    EXPECT_EQ(k.QuestRecord, 1);
    EXPECT_EQ(k.Other, 0);
    // Other is left out of the sum because the check above holds it at 0.
    EXPECT_EQ(
        k.Int32 + k.String + k.ModelRecord + k.Boolean + k.Enum + k.DateTime + k.Int64 + k.RecordList + k.QuestRecord,
        244);
}
