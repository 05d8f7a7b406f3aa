/*
 * Prepares the registered families and the data storage for each test, builds filled messages and
 * sends them through the packet formatters. Filled walks a record's fields and Fill picks a value
 * by type, calling Filled again for nested records. Encode and Decode each create a formatter from
 * a PacketForm, and RoundTrip, Back, DecodeAs and FromJson are built on them. The families must be
 * registered before messages are encoded, decoded or compared.
 */
#pragma once
// Shared by the protocol tests: the families registered, a fresh data storage
// per test, a filler that gives every field a value other than its default,
// and packet round trips through the formatters.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/core/codecs/BinaryDataWriter.h"
#include "framework/core/codecs/PacketFormatter.h"
#include "framework/core/data/DataStorage.h"
#include "model/quest/QuestModelFormatter.h"
#include "model/registry/ModelFormatter.h"
#include "protocol/ProtocolFormatter.h"

namespace VarnikProtocolTest {

using Tessil::IsRecordV;
using Tessil::IsVector;

inline void InitializeFamilies() {
    Varnik::Model::ModelFormatter::Initialize();
    Varnik::QuestModel::QuestModelFormatter::Initialize();
    Varnik::Protocol::ProtocolFormatter::Initialize();
}

class ProtocolTest : public ::testing::Test {
protected:
    // Runs before every test; repeated registration is harmless because ProtocolFormatter
    // registers once per process. The storage is reset here and again in TearDown, so no test sees
    // or leaves behind stored data.
    void SetUp() override {
        InitializeFamilies();
        Tessil::DataStorage::ResetForTests();
    }
    void TearDown() override { Tessil::DataStorage::ResetForTests(); }
};

template <class T>
struct IsPtr : std::false_type {};
template <class T>
struct IsPtr<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};

// Declared ahead because Fill and Filled call each other. The default depth stands only here, as
// C++ does not allow it to be repeated at the definition.
template <class R>
std::shared_ptr<R> Filled(int depth = 0);

// A value other than the default for every field kind; record lists get a
// filled element and a null one. Date-times are whole seconds, which every
// encoding keeps.
template <class T>
void Fill(T& v, int& n, int depth) {
    // Counting first gives each field of a record its own number, so swapped fields of the same
    // type are noticed.
    ++n;
    // The exact types come before is_integral_v, which is also true for bool, uint8_t and int64_t
    // and would otherwise take them.
    if constexpr (std::is_same_v<T, bool>) {
        v = true;
    } else if constexpr (std::is_same_v<T, uint8_t>) {
        // Stays within 200 to 249, so it fits a byte: n = 60 gives 210.
        v = static_cast<uint8_t>(200 + n % 50);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        // Lies beyond 32 bits, so an encoding that cut the value short would be caught.
        v = 5000000000LL + n;
    } else if constexpr (std::is_integral_v<T>) {
        v = static_cast<T>(1000 + n);
    } else if constexpr (std::is_floating_point_v<T>) {
        // A quarter is exact in binary floating point, so equality holds after a round trip.
        v = static_cast<T>(n) + 0.25f;
    } else if constexpr (std::is_same_v<T, Tessil::String>) {
        v = Tessil::String("text" + std::to_string(n));
    } else if constexpr (std::is_same_v<T, Tessil::DateTime>) {
        // The remainders keep minute and second valid: n = 9 gives 07:09:03, as 63 % 60 is 3.
        v = Tessil::DateTime(2024, 5, 6, 7, n % 60, (n * 7) % 60, 0, Tessil::DateTimeKind::Utc);
    } else if constexpr (std::is_enum_v<T>) {
        v = static_cast<T>(1);
    } else if constexpr (IsVector<T>::value) {
        typename T::value_type e{};
        // The element takes the next number: a text list reached as n = 3 holds "text4".
        Fill(e, n, depth);
        v.push_back(e);
        if constexpr (IsPtr<typename T::value_type>::value) v.push_back(nullptr);
    } else if constexpr (IsPtr<T>::value) {
        using E = typename IsPtr<T>::Element;
        // A field that may hold a subclass stays null: its kinds are the model's to test.
        if constexpr (IsRecordV<E>) {
            // Records are filled at depths 0 to 3 and deeper ones stay null, which ends the
            // recursion for types that contain themselves.
            if (depth < 3) v = Filled<E>(depth + 1);
        }
    }
}

template <class R>
std::shared_ptr<R> Filled(int depth) {
    auto r = std::make_shared<R>();
    // Numbering restarts for each record, so filling the same class twice at the same depth gives
    // equal objects.
    int n = 0;
    R::TessilVisitFields([&](auto f) { Fill(r.get()->*(f.Member), n, depth); });
    return r;
}

struct PacketForm {
    Tessil::PacketFormats Format;
    bool Compressed;
    const char* Name;
};
// The order matters: JsonOf takes index 4 as uncompressed JSON, and Form falls back to index 0.
inline const PacketForm PacketForms[] = {
    {Tessil::PacketFormats::Binary, false, "Binary"}, {Tessil::PacketFormats::Binary, true, "Binary+LZ4"},
    {Tessil::PacketFormats::Bson, false, "Bson"},     {Tessil::PacketFormats::Bson, true, "Bson+LZ4"},
    {Tessil::PacketFormats::Json, false, "Json"},     {Tessil::PacketFormats::Json, true, "Json+LZ4"},
};

inline std::vector<uint8_t> Encode(const PacketForm& form, const Tessil::Value& value) {
    auto formatter = Tessil::PacketFormatter::CreatePacketFormatter(form.Format, form.Compressed);
    Tessil::BinaryDataWriter writer;
    formatter->Encode(writer, value);
    return writer.ToBytes();
}

struct Decoded {
    bool Ok = false;
    Tessil::String TypeName;
    Tessil::Value Object;
};

inline Decoded Decode(const PacketForm& form, std::span<const uint8_t> body) {
    auto formatter = Tessil::PacketFormatter::CreatePacketFormatter(form.Format, form.Compressed);
    Decoded d;
    d.Ok = formatter->Decode(body, 0, static_cast<int32_t>(body.size()), d.TypeName, d.Object);
    return d;
}

inline Decoded RoundTrip(const PacketForm& form, const Tessil::Value& value) {
    auto bytes = Encode(form, value);
    return Decode(form, bytes);
}

inline std::string JsonOf(const Tessil::Value& value) {
    auto bytes = Encode(PacketForms[4], value);
    return std::string(bytes.begin(), bytes.end());
}

// Finds the uncompressed row of a format; a format not in the table yields the Binary row.
inline const PacketForm& Form(Tessil::PacketFormats format) {
    for (const auto& f : PacketForms)
        if (f.Format == format && !f.Compressed) return f;
    return PacketForms[0];
}

inline std::vector<uint8_t> BytesOf(std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); }

template <class R>
std::shared_ptr<R> DecodeAs(const PacketForm& form, std::span<const uint8_t> body) {
    Decoded d = Decode(form, body);
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void. After a failed
    // decode the code goes on to ObjectAs.
    EXPECT_TRUE(d.Ok) << form.Name;
    return d.Object.ObjectAs<R>();
}

template <class R>
std::shared_ptr<R> FromJson(std::string_view json) {
    auto bytes = BytesOf(json);
    return DecodeAs<R>(Form(Tessil::PacketFormats::Json), bytes);
}

template <class R>
std::shared_ptr<R> Back(const PacketForm& form, const std::shared_ptr<R>& message) {
    Decoded d = RoundTrip(form, Tessil::Value(message));
    EXPECT_TRUE(d.Ok) << form.Name;
    return d.Object.ObjectAs<R>();
}

inline bool Equal(const Tessil::Value& a, const Tessil::Value& b) { return Tessil::ObjectType::ObjectEquals(a, b); }
// Compares contents through ObjectEquals, whereas == on the shared pointers would only compare
// addresses.
template <class A, class B>
bool Equal(const std::shared_ptr<A>& a, const std::shared_ptr<B>& b) {
    return Tessil::ObjectType::ObjectEquals(Tessil::Value(a), Tessil::Value(b));
}

}  // namespace VarnikProtocolTest
