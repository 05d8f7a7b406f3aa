#pragma once
// The login-server family "LoginModel.ktype": registers its fourteen records
// once, in the family's order, each under "LoginModel.ktype|" and its class
// name, and offers their five members (Read, Write, Clone, ObjectEquals,
// Exchange) on untyped values, also by name (ReadCheckVersionV2, ...).
//
// Unlike the game family, a document body that lacks a member reads with that
// field at its default: the account client has no time-out, so a reply that
// failed to decode would leave its login waiting for ever. The leniency lives
// in this family's read (LoginModelReader), not in the codecs.
#include <string_view>

#include "client/LoginModel.h"
#include "framework/core/base/IDataReader.h"

namespace Varnik::LoginModel {

// Reads through another reader and answers a member the body lacks with the
// empty reader (null, 0, false, zero ticks, an empty list), in list elements
// too. Everything else, malformed bodies included, goes through unchanged.
class LoginModelReader final : public Tessil::IDataReader {
public:
    explicit LoginModelReader(Tessil::IDataReader& inner) noexcept : _inner(inner) {}

    Tessil::IDataReader& Node(std::string_view name) override;
    void Nodes(std::string_view name, Tessil::NodeVisitor visit) override;
    bool ReadIsEmpty() override { return _inner.ReadIsEmpty(); }
    Tessil::String ReadTypeName() override { return _inner.ReadTypeName(); }
    bool ReadBoolean() override { return _inner.ReadBoolean(); }
    uint8_t ReadByte() override { return _inner.ReadByte(); }
    int8_t ReadSByte() override { return _inner.ReadSByte(); }
    int16_t ReadInt16() override { return _inner.ReadInt16(); }
    uint16_t ReadUInt16() override { return _inner.ReadUInt16(); }
    int32_t ReadInt32() override { return _inner.ReadInt32(); }
    uint32_t ReadUInt32() override { return _inner.ReadUInt32(); }
    int64_t ReadInt64() override { return _inner.ReadInt64(); }
    uint64_t ReadUInt64() override { return _inner.ReadUInt64(); }
    float ReadSingle() override { return _inner.ReadSingle(); }
    double ReadDouble() override { return _inner.ReadDouble(); }
    Tessil::String ReadString() override { return _inner.ReadString(); }
    Tessil::DateTime ReadDateTime() override { return _inner.ReadDateTime(); }
    std::vector<uint8_t> ReadBytes() override { return _inner.ReadBytes(); }

private:
    Tessil::IDataReader& _inner;
};

class LoginModelFormatter {
public:
    static constexpr const char* FamilyKey = "LoginModel.ktype";

    // Constructing one registers the family (once per process); the instance is not kept.
    LoginModelFormatter() { Initialize(); }
    // Registers the family the first time it runs; does nothing afterwards.
    static void Initialize();

    template <class T>
    static Tessil::Value Read(Tessil::IDataReader& reader) {
        LoginModelReader lenient(reader);
        return Tessil::RecordCodec<T>::ReadValue(lenient);
    }
    template <class T>
    static void Write(Tessil::IDataWriter& writer, const Tessil::Value& obj) {
        Tessil::RecordCodec<T>::WriteValue(writer, obj);
    }
    template <class T>
    static Tessil::Value Clone(const Tessil::Value& source, const Tessil::Value& target, bool autoNew) {
        return Tessil::RecordCodec<T>::CloneValue(source, target, autoNew);
    }
    template <class T>
    static bool ObjectEquals(const Tessil::Value& a, const Tessil::Value& b) {
        return Tessil::RecordCodec<T>::EqualsValue(a, b);
    }
    template <class T>
    static void Exchange(const Tessil::Value& obj, Tessil::IExchange& exchange) {
        Tessil::RecordCodec<T>::ExchangeValue(obj, exchange);
    }

#define VARNIK_LOGIN_NAMED_MEMBERS(C)                                                                              \
    static Tessil::Value Read##C(Tessil::IDataReader& reader) { return Read<C>(reader); }                          \
    static void Write##C(Tessil::IDataWriter& writer, const Tessil::Value& value) { Write<C>(writer, value); }     \
    static Tessil::Value Clone##C(const Tessil::Value& source, const Tessil::Value& target, bool autoNew) {        \
        return Clone<C>(source, target, autoNew);                                                                  \
    }                                                                                                              \
    static bool ObjectEquals##C(const Tessil::Value& obj1, const Tessil::Value& obj2) {                            \
        return ObjectEquals<C>(obj1, obj2);                                                                        \
    }                                                                                                              \
    static void Exchange##C(const Tessil::Value& obj, Tessil::IExchange& ex) { Exchange<C>(obj, ex); }
    VARNIK_LOGIN_MODEL_TYPES(VARNIK_LOGIN_NAMED_MEMBERS)
#undef VARNIK_LOGIN_NAMED_MEMBERS
};

}  // namespace Varnik::LoginModel
