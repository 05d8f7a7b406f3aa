#include "framework/net/testing/NetTestRecords.h"

#include <mutex>

#include "framework/core/types/Results.h"

namespace NetTest {

void RegisterNetTestFamily() {
    static std::once_flag once;
    std::call_once(once, [] {
        Tessil::ResultFormatter::Initialize();
        auto f = std::make_shared<Tessil::TypeFamily>(Tessil::String("NetTest.ktype"));
        f->RegisterRecord<TestRequest>(Tessil::String("NetTest.ktype|TestRequest"));
        f->RegisterRecord<TestReply>(Tessil::String("NetTest.ktype|TestReply"));
        f->RegisterRecord<DerivedReply>(Tessil::String("NetTest.ktype|DerivedReply"));
        f->RegisterRecord<TestPush>(Tessil::String("NetTest.ktype|TestPush"));
        f->RegisterRecord<TestBlob>(Tessil::String("NetTest.ktype|TestBlob"));
        f->RegisterRecord<TestLogin>(Tessil::String("NetTest.ktype|TestLogin"));
        f->RegisterRecord<Unhandled>(Tessil::String("NetTest.ktype|Unhandled"));
        Tessil::ObjectType::RegisterFamily(f);
    });
}

std::shared_ptr<TestRequest> MakeRequest(int32_t id, const char* text) {
    auto r = std::make_shared<TestRequest>();
    r->Id = id;
    r->Text = Tessil::String(text);
    return r;
}

std::shared_ptr<TestReply> MakeReply(int32_t id, const char* text) {
    auto r = std::make_shared<TestReply>();
    r->Id = id;
    r->Text = Tessil::String(text);
    return r;
}

std::shared_ptr<TestPush> MakePush(int32_t value) {
    auto p = std::make_shared<TestPush>();
    p->Value = value;
    return p;
}

std::shared_ptr<TestBlob> MakeBlob(int32_t sequence, std::size_t size) {
    auto b = std::make_shared<TestBlob>();
    b->Sequence = sequence;
    std::string data(size, ' ');
    // Varied text, so that compression has work to do.
    for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<char>('a' + (i * 31 + static_cast<std::size_t>(sequence)) % 26);
    b->Data = Tessil::String(std::move(data));
    return b;
}

}  // namespace NetTest
