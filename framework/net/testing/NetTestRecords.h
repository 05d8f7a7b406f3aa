#pragma once
// Test support: a small message family for the networking tests and benchmarks.
#include <cstdint>
#include <vector>

#include "framework/core/types/Record.h"

namespace NetTest {

inline constexpr const char* TessilNamespace = "NetTest";

#define NETTEST_FIELDS_TestRequest(F) \
    F(int32_t, Id, 0)                 \
    F(Tessil::String, Text)

class TestRequest : public Tessil::Object {
    TESSIL_RECORD(TestRequest, Tessil::Object, NETTEST_FIELDS_TestRequest)
};

#define NETTEST_FIELDS_TestReply(F) \
    F(int32_t, Id, 0)               \
    F(Tessil::String, Text)

class TestReply : public Tessil::Object {
    TESSIL_RECORD(TestReply, Tessil::Object, NETTEST_FIELDS_TestReply)
};

#define NETTEST_FIELDS_DerivedReply(F) F(int32_t, Extra, 0)
class DerivedReply : public TestReply {
    TESSIL_RECORD(DerivedReply, TestReply, NETTEST_FIELDS_DerivedReply)
};

#define NETTEST_FIELDS_TestPush(F) F(int32_t, Value, 0)
class TestPush : public Tessil::Object {
    TESSIL_RECORD(TestPush, Tessil::Object, NETTEST_FIELDS_TestPush)
};

// A body of about `size` bytes, for framing and throughput tests.
#define NETTEST_FIELDS_TestBlob(F) \
    F(int32_t, Sequence, 0)        \
    F(Tessil::String, Data)

class TestBlob : public Tessil::Object {
    TESSIL_RECORD(TestBlob, Tessil::Object, NETTEST_FIELDS_TestBlob)
};

// Carries the secrets a login sends.
#define NETTEST_FIELDS_TestLogin(F) \
    F(Tessil::String, UserName)     \
    F(Tessil::String, Password)     \
    F(Tessil::String, MD5)          \
    F(Tessil::String, OpToken)      \
    F(int32_t, Version, 0)

class TestLogin : public Tessil::Object {
    TESSIL_RECORD(TestLogin, Tessil::Object, NETTEST_FIELDS_TestLogin)
};

// A record of a registered class that no updater or sender knows.
#define NETTEST_FIELDS_Unhandled(F) F(int32_t, Value, 0)
class Unhandled : public Tessil::Object {
    TESSIL_RECORD(Unhandled, Tessil::Object, NETTEST_FIELDS_Unhandled)
};

// Registers the family "NetTest.ktype" and the framework's results, once per process.
void RegisterNetTestFamily();

std::shared_ptr<TestRequest> MakeRequest(int32_t id, const char* text = "ping");
std::shared_ptr<TestReply> MakeReply(int32_t id, const char* text = "pong");
std::shared_ptr<TestPush> MakePush(int32_t value);
std::shared_ptr<TestBlob> MakeBlob(int32_t sequence, std::size_t size);

}  // namespace NetTest
