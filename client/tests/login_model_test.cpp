// The login-server records on the wire (BSON, as the login connection uses),
// their registry members and the configuration's addresses.
#include <bson/bson.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/LoginModelFormatter.h"
#include "client/tests/ClientTestSupport.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/codecs/BsonDataReader.h"
#include "framework/core/codecs/BsonDataWriter.h"
#include "framework/core/types/Exchange.h"
#include "framework/core/types/ObjectType.h"

using namespace Tessil;
using namespace Varnik::LoginModel;
using Varnik::Model::AccountStatusCode;

namespace {

// The login records build on the families the client tests share, so those are set up first. Tests
// of the wire format call this on their first line and so can run alone or in any order, which
// requires that repeated calls do no harm.
void InitializeLogin() {
    VarnikClientTest::InitializeFamilies();
    LoginModelFormatter::Initialize();
}

// Goes through ObjectType and not through the formatter's own write method, so the record's
// registered writer is used and the document begins with its "@type" member.
std::vector<uint8_t> Encode(const Value& v) {
    BsonDataWriter w;
    ObjectType::WriteObject(w, v);
    return w.ToBytes();
}
// The caller does not name a class: the "@type" in the bytes decides which record is built. Tests
// therefore cast the result with ObjectAs and check it for null before reading members.
Value Decode(const std::vector<uint8_t>& bytes) {
    BsonDataReader r(bytes);
    return ObjectType::ReadObject(&r);
}

// A hand-made document of a login record, typed, with only the members given.
class Doc {
public:
    // The type member is written first, as Encode does. Appending copies the text, so the
    // temporary string may end with the statement.
    explicit Doc(const char* type) : _b(bson_new()) {
        BSON_APPEND_UTF8(_b, "@type", (std::string("LoginModel.ktype|") + type).c_str());
    }
    ~Doc() { bson_destroy(_b); }
    // A copy would hold the same pointer, and both destructors would then destroy one document.
    Doc(const Doc&) = delete;
    Doc& operator=(const Doc&) = delete;
    // Lends the document so that a test can append members; the Doc still owns it, and the caller
    // must not destroy it.
    bson_t* get() const { return _b; }
    // Copies the finished bytes out, so the result outlives the Doc. The data pointer is fetched
    // anew on each call because an append may move the buffer. A nested array or document has to
    // be ended before this is called.
    std::vector<uint8_t> Bytes() const {
        const uint8_t* p = bson_get_data(_b);
        return std::vector<uint8_t>(p, p + _b->len);
    }

private:
    bson_t* _b;
};

// Owns a document made elsewhere and writes nothing into it. Doc always adds a type of the login
// family, so the one test that needs a game message builds it with this instead.
struct BsonPtrFree {
    explicit BsonPtrFree(bson_t* b) : _b(b) {}
    ~BsonPtrFree() { bson_destroy(_b); }
    BsonPtrFree(const BsonPtrFree&) = delete;
    BsonPtrFree& operator=(const BsonPtrFree&) = delete;
    bson_t* get() const { return _b; }

private:
    bson_t* _b;
};

// Lists the top-level member names in the order in which they are stored, so a test can compare
// the order of writing as well as the names.
std::vector<std::string> Keys(const std::vector<uint8_t>& bytes) {
    bson_t doc;
    // The static document is a view over the vector's memory: nothing is copied or has to be
    // destroyed, but the bytes must stay alive and unchanged while the iterator runs.
    EXPECT_TRUE(bson_init_static(&doc, bytes.data(), bytes.size()));
    std::vector<std::string> out;
    bson_iter_t it;
    bson_iter_init(&it, &doc);
    while (bson_iter_next(&it)) out.emplace_back(bson_iter_key(&it));
    return out;
}

// How many elements the array member `name` of the document has; -1 when it is no array.
int ArrayLength(const std::vector<uint8_t>& bytes, const char* name) {
    bson_t doc;
    bson_init_static(&doc, bytes.data(), bytes.size());
    bson_iter_t it, child;
    // A missing member gives -1 as well, which keeps it apart from an array that was written with
    // no elements and gives 0.
    if (!bson_iter_init_find(&it, &doc, name) || !BSON_ITER_HOLDS_ARRAY(&it)) return -1;
    // The first iterator stands on the array as a whole; a second one is needed to step through
    // its elements. Null elements are counted like the others.
    bson_iter_recurse(&it, &child);
    int n = 0;
    while (bson_iter_next(&child)) ++n;
    return n;
}

// The version and the address default to null, which stands for "no override", so a test names
// only what it is about.
std::shared_ptr<OperatorConfig> Op(const char* id, const char* name, const char* version = nullptr,
                                   const char* appUrl = nullptr, bool enabled = true) {
    auto op = std::make_shared<OperatorConfig>();
    op->OperatorId = String(id);
    op->OperatorName = String(name);
    op->OverrideClientVersion = String(version);
    op->OverrideAppUrl = String(appUrl);
    op->Enabled = enabled;
    return op;
}

}  // namespace

TEST(LoginModelFamily, RegistersEveryRecordInOrderUnderItsKey) {
    InitializeLogin();
    LoginModelFormatter again;  // a later construction changes nothing
    // The short name gives both expected texts: "RegisterV2" becomes the key
    // "LoginModel.ktype|RegisterV2" and the qualified name "Varnik.LoginModel.RegisterV2". The key
    // is what "@type" carries on the wire, so renaming a record changes the format. A new record
    // needs its own row here to be checked.
    const std::vector<std::pair<const RuntimeClass*, const char*>> expected{
        {&CheckVersionV2::StaticClass(), "CheckVersionV2"},
        {&CheckVersionResultV2::StaticClass(), "CheckVersionResultV2"},
        {&RegistAndLoginV2::StaticClass(), "RegistAndLoginV2"},
        {&PasswordLoginV2::StaticClass(), "PasswordLoginV2"},
        {&PlatformLoginV2::StaticClass(), "PlatformLoginV2"},
        {&AndroidMachineCodeLoginV2::StaticClass(), "AndroidMachineCodeLoginV2"},
        {&AndroidCPLoginV2::StaticClass(), "AndroidCPLoginV2"},
        {&AndroidCPLoginV2_1::StaticClass(), "AndroidCPLoginV2_1"},
        {&MD5LoginV2::StaticClass(), "MD5LoginV2"},
        {&RegisterV2::StaticClass(), "RegisterV2"},
        {&UserLoginResultV2::StaticClass(), "UserLoginResultV2"},
        {&LoginServerConfig::StaticClass(), "LoginServerConfig"},
        {&GameServerState::StaticClass(), "GameServerState"},
        {&OperatorConfig::StaticClass(), "OperatorConfig"},
    };
    for (const auto& [cls, name] : expected) {
        EXPECT_EQ(ObjectType::GetTypeKey(cls).str(), std::string("LoginModel.ktype|") + name);
        EXPECT_EQ(cls->QualifiedName(), std::string("Varnik.LoginModel.") + name);
    }
    EXPECT_EQ(LoginModel::StaticClass().QualifiedName(), "Varnik.LoginModel.LoginModel");
}

TEST(LoginModelFamily, RoundTripKeepsEveryFieldUnderTheServersNames) {
    InitializeLogin();
    auto r = std::make_shared<UserLoginResultV2>();
    r->Result = AccountStatusCode::Successful;
    // The id is larger than 32 bits can hold, so a reader or writer that narrowed it would be
    // noticed.
    r->PlayerId = 9000000001LL;
    r->Time = DateTime(2024, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    r->GameSeverIP = String("10.0.0.7");
    r->GameServerPort = 4530;
    r->MD5 = String("tok");
    // Text outside ASCII shows that multi-byte characters survive both directions.
    r->Notice = String("公告");
    const auto bytes = Encode(Value(r));
    // Eleven names: the type and ten members. AppUrl, ResourceUrl and GameResVersion were never
    // set, yet they appear, so a null member is written and not left out. The spelling,
    // GameSeverIP included, is part of the wire format.
    EXPECT_EQ(Keys(bytes), (std::vector<std::string>{"@type", "Result", "PlayerId", "Time", "GameSeverIP",
                                                      "GameServerPort", "MD5", "AppUrl", "ResourceUrl",
                                                      "GameResVersion", "Notice"}));
    auto back = Decode(bytes).ObjectAs<UserLoginResultV2>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Result, AccountStatusCode::Successful);
    EXPECT_EQ(back->PlayerId, 9000000001LL);
    EXPECT_EQ(back->Time, r->Time);
    EXPECT_EQ(back->GameSeverIP, "10.0.0.7");
    EXPECT_EQ(back->GameServerPort, 4530);
    EXPECT_EQ(back->MD5, "tok");
    EXPECT_EQ(back->Notice, "公告");

    auto config = std::make_shared<LoginServerConfig>();
    config->BalenceCheckTimeSpan = 30;
    config->ReBalenceCheckCount = 3;
    // The second entry is null on purpose: it must keep its place in the list, so that two
    // elements come back and not one.
    config->OperatorConfigs = {Op("zu", "ZU"), nullptr};
    const auto configBytes = Encode(Value(config));
    const auto keys = Keys(configBytes);
    EXPECT_NE(std::find(keys.begin(), keys.end(), "BalenceCheckTimeSpan"), keys.end());
    EXPECT_NE(std::find(keys.begin(), keys.end(), "ReBalenceCheckCount"), keys.end());
    auto configBack = Decode(configBytes).ObjectAs<LoginServerConfig>();
    ASSERT_TRUE(configBack);
    EXPECT_EQ(configBack->BalenceCheckTimeSpan, 30);
    EXPECT_EQ(configBack->ReBalenceCheckCount, 3);
    // An element written as empty reads back as a null entry.
    ASSERT_EQ(configBack->OperatorConfigs.size(), 2u);
    ASSERT_TRUE(configBack->OperatorConfigs[0]);
    EXPECT_EQ(configBack->OperatorConfigs[0]->OperatorName, "ZU");
    EXPECT_EQ(configBack->OperatorConfigs[1], nullptr);
}

TEST(LoginModelFamily, AMissingMemberReadsAtItsDefault) {
    InitializeLogin();
    {
        // The other members are absent here, not written as null. They must come back as they
        // stand in a new record: numbers at zero, the status None, the time at tick zero and text
        // null.
        Doc d("UserLoginResultV2");
        BSON_APPEND_UTF8(d.get(), "GameSeverIP", "127.0.0.1");
        auto r = Decode(d.Bytes()).ObjectAs<UserLoginResultV2>();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->GameSeverIP, "127.0.0.1");
        EXPECT_EQ(r->Result, AccountStatusCode::None);
        EXPECT_EQ(r->PlayerId, 0);
        EXPECT_EQ(r->Time.Ticks(), 0);
        EXPECT_TRUE(r->MD5.IsNull());
        EXPECT_EQ(r->GameServerPort, 0);
    }
    {
        // No list at all, and an element that lacks members.
        Doc d("LoginServerConfig");
        BSON_APPEND_BOOL(d.get(), "Blocking", true);
        auto r = Decode(d.Bytes()).ObjectAs<LoginServerConfig>();
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->Blocking);
        EXPECT_TRUE(r->OperatorConfigs.empty());

        Doc e("LoginServerConfig");
        bson_t list, element;
        BSON_APPEND_ARRAY_BEGIN(e.get(), "OperatorConfigs", &list);
        // Array elements are stored under their index as text, hence the key "0". The element has
        // to be ended before the list and the list before the outer document, and the bytes may be
        // taken only after that.
        BSON_APPEND_DOCUMENT_BEGIN(&list, "0", &element);
        BSON_APPEND_UTF8(&element, "OperatorId", "zu");
        bson_append_document_end(&list, &element);
        bson_append_array_end(e.get(), &list);
        auto withList = Decode(e.Bytes()).ObjectAs<LoginServerConfig>();
        ASSERT_TRUE(withList);
        ASSERT_EQ(withList->OperatorConfigs.size(), 1u);
        ASSERT_TRUE(withList->OperatorConfigs[0]);
        EXPECT_EQ(withList->OperatorConfigs[0]->OperatorId, "zu");
        EXPECT_TRUE(withList->OperatorConfigs[0]->OverrideAppUrl.IsNull());
    }
    // The leniency is this family's: the game family still refuses a body that lacks a member.
    BsonPtrFree game(bson_new());
    BSON_APPEND_UTF8(game.get(), "@type", "Protocol.ktype|GameLogin");
    BSON_APPEND_INT64(game.get(), "PlayerId", 1);
    const uint8_t* p = bson_get_data(game.get());
    EXPECT_THROW(Decode(std::vector<uint8_t>(p, p + game.get()->len)), DataException);
}

TEST(LoginModelFamily, AResultNamingNoMemberReadsNone) {
    InitializeLogin();
    // An unknown name, an empty text and a name that differs from Successful only in its first
    // letter's case. None of them may throw, and the last shows that case counts.
    for (const char* text : {"NoSuchStatus", "", "successful"}) {
        Doc d("CheckVersionResultV2");
        BSON_APPEND_UTF8(d.get(), "Result", text);
        auto r = Decode(d.Bytes()).ObjectAs<CheckVersionResultV2>();
        ASSERT_TRUE(r) << text;
        EXPECT_EQ(r->Result, AccountStatusCode::None) << text;
    }
}

TEST(LoginModelFamily, NullsAndWrongClasses) {
    InitializeLogin();
    BsonDataWriter w;
    // A null record is accepted and leaves the writer without a value, while a record of another
    // class throws. The null case thus has to be settled before the class is checked.
    LoginModelFormatter::WriteCheckVersionV2(w, Value());
    EXPECT_FALSE(w.HasValue());
    EXPECT_THROW(LoginModelFormatter::WriteCheckVersionV2(w, Value(std::make_shared<RegisterV2>())),
                 InvalidCastException);

    // The last argument decides what a null source gives: nothing when it is false, a new record
    // at its defaults when it is true. A source of the wrong class throws.
    EXPECT_TRUE(LoginModelFormatter::CloneMD5LoginV2(Value(), Value(), false).IsNone());
    auto fresh = LoginModelFormatter::CloneMD5LoginV2(Value(), Value(), true).ObjectAs<MD5LoginV2>();
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->MD5.IsNull());
    EXPECT_THROW(LoginModelFormatter::CloneMD5LoginV2(Value(std::make_shared<RegisterV2>()), Value(), false),
                 InvalidCastException);

    auto a = std::make_shared<GameServerState>();
    // Two nulls are equal and a null never equals a record, in either order. A record of another
    // class is an error and not merely unequal.
    EXPECT_TRUE(LoginModelFormatter::ObjectEqualsGameServerState(Value(), Value()));
    EXPECT_FALSE(LoginModelFormatter::ObjectEqualsGameServerState(Value(a), Value()));
    EXPECT_FALSE(LoginModelFormatter::ObjectEqualsGameServerState(Value(), Value(a)));
    EXPECT_THROW(LoginModelFormatter::ObjectEqualsGameServerState(Value(a), Value(std::make_shared<RegisterV2>())),
                 InvalidCastException);
}

TEST(LoginModelFamily, EmptyAndNulledOperatorListsWriteAnArrayOfNone) {
    InitializeLogin();
    auto config = std::make_shared<LoginServerConfig>();
    // An empty list has to be written as an array with no elements. Were the member left out or
    // written as null, ArrayLength would give -1.
    EXPECT_EQ(ArrayLength(Encode(Value(config)), "OperatorConfigs"), 0);

    // An exchange may hand the list back as null; it then counts as empty.
    config->OperatorConfigs = {Op("zu", "ZU")};
    // Hands null back for the one list and returns the other members as they came, so the exchange
    // changes nothing else in the record.
    struct NullList final : IExchange {
        Value Exchange(std::string_view name, Value value) override {
            return name == "OperatorConfigs" ? Value() : value;
        }
    } nulling;
    ObjectType::ExchangeObject(Value(config), nulling);
    EXPECT_TRUE(config->OperatorConfigs.empty());
    const auto bytes = Encode(Value(config));
    EXPECT_EQ(ArrayLength(bytes, "OperatorConfigs"), 0);
    auto back = Decode(bytes).ObjectAs<LoginServerConfig>();
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->OperatorConfigs.empty());
}

TEST(LoginModelFamily, CloneIntoAConfigReplacesItsElementsWithCopies) {
    InitializeLogin();
    auto source = std::make_shared<LoginServerConfig>();
    source->Notice = String("n");
    source->OperatorConfigs = {Op("a", "A"), nullptr};
    auto target = std::make_shared<LoginServerConfig>();
    // The target starts with three elements and the source has two, so leftovers show up in the
    // size, and entries merged into the old ones show up in the names.
    target->OperatorConfigs = {Op("old", "Old"), Op("old2", "Old2"), Op("old3", "Old3")};
    const auto* list = &target->OperatorConfigs;

    // Given a target, the clone fills it and returns that same record, not a new one. With autoNew
    // false a null element stays null, which keeps source and target equal afterwards.
    auto result = ObjectType::CloneObject(Value(source), Value(target), false).ObjectAs<LoginServerConfig>();
    EXPECT_EQ(result, target);
    EXPECT_EQ(&result->OperatorConfigs, list);
    ASSERT_EQ(target->OperatorConfigs.size(), 2u);
    EXPECT_NE(target->OperatorConfigs[0], source->OperatorConfigs[0]);  // a copy, not the same record
    EXPECT_EQ(target->OperatorConfigs[0]->OperatorName, "A");
    EXPECT_EQ(target->OperatorConfigs[1], nullptr);
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(source), Value(target)));

    // With autoNew a null element becomes a default one.
    auto filled = ObjectType::CloneObject(Value(source), Value(), true).ObjectAs<LoginServerConfig>();
    ASSERT_TRUE(filled && filled->OperatorConfigs[1]);
    EXPECT_TRUE(filled->OperatorConfigs[1]->OperatorId.IsNull());
    // The source still has null where the filled copy has a default record, and those two do not
    // count as equal. A copy made with autoNew can therefore differ from its source.
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(source), Value(filled)));
}

TEST(LoginModelFamily, EqualityComparesTicksNotKindAndNullTextOnlyWithNull) {
    InitializeLogin();
    auto a = std::make_shared<UserLoginResultV2>();
    auto b = std::make_shared<UserLoginResultV2>();
    const DateTime t(2024, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    a->Time = t;
    // The same ticks under another kind: the two times are equal although one is marked Utc and
    // the other Local.
    b->Time = DateTime(t.Ticks(), DateTimeKind::Local);
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(a), Value(b)));
    // The other record's Notice is still null, and null differs from empty text. Once both are
    // empty the records are equal again, and the port below then makes the only difference.
    b->Notice = String("");
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(a), Value(b)));
    a->Notice = String("");
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(a), Value(b)));
    b->GameServerPort = 1;
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(a), Value(b)));
}

TEST(LoginModelFamily, ExchangeChecksWhatComesBack) {
    InitializeLogin();
    auto r = std::make_shared<UserLoginResultV2>();
    // Replaces the member named in Field by With, passes the others through unchanged and notes
    // the names in the order they were offered.
    struct Returns final : IExchange {
        std::string Field;
        Value With;
        std::vector<std::string> Seen;
        Value Exchange(std::string_view name, Value value) override {
            Seen.emplace_back(name);
            return name == Field ? With : value;
        }
    };
    Returns rename;
    rename.Field = "GameSeverIP";
    rename.With = Value(String("1.1.1.1"));
    ObjectType::ExchangeObject(Value(r), rename);
    EXPECT_EQ(r->GameSeverIP, "1.1.1.1");
    // Result comes first and ten names are seen, one fewer than the keys on the wire, because
    // "@type" is not a member and is not offered.
    EXPECT_EQ(rename.Seen.front(), "Result");
    EXPECT_EQ(rename.Seen.size(), 10u);

    Returns wrongType;
    wrongType.Field = "GameServerPort";
    // The text "80" is not converted to a number; a value of the wrong type is refused.
    wrongType.With = Value(String("80"));
    EXPECT_THROW(ObjectType::ExchangeObject(Value(r), wrongType), InvalidCastException);
    Returns none;
    // With stays unset, so null comes back for a plain number, which cannot hold it. This differs
    // from the operator list, where a null from an exchange counts as empty.
    none.Field = "PlayerId";
    EXPECT_THROW(ObjectType::ExchangeObject(Value(r), none), NullReferenceException);
}

// ---------------------------------------------------------------- configuration

TEST(LoginServerConfigTest, DefaultHoldsWhatWasLastAssigned) {
    // The default is held per process, so this expects that no earlier test has left one behind.
    // The test itself assigns null at the end for the same reason.
    EXPECT_EQ(LoginServerConfig::Default(), nullptr);
    auto config = std::make_shared<LoginServerConfig>();
    LoginServerConfig::Default(config);
    EXPECT_EQ(LoginServerConfig::Default(), config);
    LoginServerConfig::Default(nullptr);
    EXPECT_EQ(LoginServerConfig::Default(), nullptr);
}

TEST(LoginServerConfigTest, OperatorLookUp) {
    LoginServerConfig config;
    // Kept in a variable so that the look-up can be compared with this very record; the second
    // "zu" entry would otherwise be hard to tell from it.
    auto disabled = Op("zu", "first", nullptr, nullptr, false);
    // The null entry comes first, so each look-up has to step over it. The nameless entry has an
    // empty id, and asking for an empty id must still not find it.
    config.OperatorConfigs = {nullptr, Op("", "nameless"), disabled, Op("zu", "second"), Op("ZX", "upper")};
    EXPECT_EQ(config.GetOperatorConfig(String("zu")), disabled);  // the first wins, Enabled or not
    EXPECT_EQ(config.GetOperatorConfig(String("")), nullptr);      // an empty id never matches
    EXPECT_EQ(config.GetOperatorConfig(String()), nullptr);
    EXPECT_EQ(config.GetOperatorConfig(String("zx")), nullptr);    // case counts
    EXPECT_EQ(config.GetDefaultOperatorConfig(), nullptr);
    config.DefaultOperator = String("ZX");
    ASSERT_TRUE(config.GetDefaultOperatorConfig());
    EXPECT_EQ(config.GetDefaultOperatorConfig()->OperatorName, "upper");
}

TEST(LoginServerConfigTest, AppUrl) {
    LoginServerConfig config;
    // The base text holds a placeholder of its own, so it has to be inserted before the version is
    // filled in. For "zu" the pattern first becomes
    // base/{Operator}/{ClientVersion}.{ResourceVersionSuffix}/{Operator}, then ends in
    // 1.2/ZuName/1.2.5/ZuName; both {Operator} marks are replaced.
    config.BaseUrl = String("http://h/{ClientVersion}");
    config.AppUrlPattern = String("{BaseUrl}/{Operator}/{ClientVersion}.{ResourceVersionSuffix}/{Operator}");
    config.ClientVersion = String("1.2");
    config.ResourceVersionSuffix = String("5");
    // "raw" has a version and an address of its own. The address wins outright: its {Operator}
    // mark stays unfilled and the version 7 appears nowhere.
    config.OperatorConfigs = {Op("zu", "ZuName"), Op("ov", "Ov", "9.9"), Op("raw", "Raw", "7", "http://x/{Operator}"),
                              Op("nul", nullptr)};
    struct Case {
        const char* Id;
        const char* Default;
        const char* Expected;
    };
    // An id that is not in the list is used as the operator's text itself, as "stranger" shows. An
    // empty id falls back to the default operator, and when that is empty or null too, the result
    // is empty text and never null.
    const Case cases[] = {
        {"zu", nullptr, "http://h/1.2/ZuName/1.2.5/ZuName"},
        {"ov", nullptr, "http://h/9.9/Ov/9.9.5/Ov"},     // its own version, in the base address too
        {"raw", nullptr, "http://x/{Operator}"},          // the override verbatim
        {"nul", nullptr, "http://h/1.2//1.2.5/"},         // a found entry without a name removes the placeholder
        {"stranger", nullptr, "http://h/1.2/stranger/1.2.5/stranger"},
        {"", "zu", "http://h/1.2/ZuName/1.2.5/ZuName"},   // the default operator
        {nullptr, "", ""},
        {"", nullptr, ""},
    };
    for (const Case& c : cases) {
        config.DefaultOperator = String(c.Default);
        const String url = config.GetAppUrl(String(c.Id));
        EXPECT_EQ(url, c.Expected) << (c.Id ? c.Id : "(null)");
        EXPECT_FALSE(url.IsNull());
    }
    config.DefaultOperator = String("zu");
    // Gives the same text as the case above with an empty id and the default "zu".
    EXPECT_EQ(config.GetDefaultAppUrl(), "http://h/1.2/ZuName/1.2.5/ZuName");
    // A null pattern gives empty text.
    config.AppUrlPattern = String();
    EXPECT_EQ(config.GetAppUrl(String("stranger")), "");
}

TEST(LoginServerConfigTest, ResourceUrlAndVersion) {
    LoginServerConfig config;
    // With nothing configured the address is empty text, while the version is still "." because
    // the dot is put between two empty parts.
    EXPECT_EQ(config.GetResourceUrl(), "");
    EXPECT_EQ(config.GetResourceVersion(), ".");
    config.BaseUrl = String("http://r/{ResourceVersionSuffix}");
    // The base is inserted at both of its marks, and the suffix mark inside it is then filled with
    // 5. The {Operator} mark is left as it stands even though a default operator is set, unlike in
    // GetAppUrl.
    config.ResourceUrlPattern = String("{BaseUrl}/{ClientVersion}/{Operator}/{BaseUrl}");
    config.ClientVersion = String("1.2");
    config.ResourceVersionSuffix = String("5");
    config.DefaultOperator = String("zu");
    EXPECT_EQ(config.GetResourceUrl(), "http://r/5/1.2/{Operator}/http://r/5");
    EXPECT_EQ(config.GetResourceVersion(), "1.2.5");
    // A null suffix counts as empty text, and the dot stays: "1.2" becomes "1.2.".
    config.ResourceVersionSuffix = String();
    EXPECT_EQ(config.GetResourceVersion(), "1.2.");
}
