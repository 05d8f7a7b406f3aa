#pragma once
// Field-level reading: a record is read member by member, in the order its
// write function emitted them. The binary form depends on that order; the
// document forms find members by name.
#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/core/base/DateTime.h"
#include "framework/core/base/FunctionRef.h"
#include "framework/core/base/String.h"

namespace Tessil {

class IDataReader;
class BinaryDataReader;
// Receives one element reader per list element, in order; each element must be
// read completely before the visitor returns.
using NodeVisitor = FunctionRef<void(IDataReader&)>;

class IDataReader {
public:
    virtual ~IDataReader() = default;
    virtual IDataReader& Node(std::string_view name) = 0;
    virtual void Nodes(std::string_view name, NodeVisitor visit) = 0;
    // How many elements the next Nodes(name) will visit at most, when the form
    // knows before reading them (a list is then sized once); -1 otherwise.
    virtual int32_t ListLengthHint(std::string_view /*name*/) { return -1; }
    // The binary reader itself, else null: record tables read a binary body
    // through calls the compiler can see, not one interface call per field.
    virtual BinaryDataReader* AsBinary() noexcept { return nullptr; }
    // What the member `name` holds, as far as reading it as text goes.
    enum class MemberText : uint8_t {
        Other,   // anything else, or a form that cannot tell: Node(name) reads it
        Text,    // text, handed out without a copy
        Absent,  // this is an object without the member: it reads as nothing
    };
    // The member `name` read as text when that needs no node of its own. The
    // text stays valid until the next read from this reader or its nodes.
    virtual MemberText ReadMemberText(std::string_view /*name*/, std::string_view& /*text*/) {
        return MemberText::Other;
    }
    // The kinds a member may be read as by ReadMemberNumber.
    enum class NumberKind : uint8_t { Boolean, Byte, SByte, Int16, UInt16, Int32, UInt32, Int64, UInt64, Single, Double };
    // The member `name` read as `kind` into `value` (a variable of exactly that
    // kind) when that needs no node of its own: the same value, and the same
    // error, as Node(name) read with that kind's Read. False: nothing was read
    // and nothing written, Node(name) reads it.
    virtual bool ReadMemberNumber(std::string_view /*name*/, NumberKind /*kind*/, void* /*value*/) { return false; }
    virtual bool ReadIsEmpty() = 0;
    virtual String ReadTypeName() = 0;
    // The type name without a copy, when the form can hand one out (empty
    // where ReadTypeName gives nothing); false: ask ReadTypeName. The text
    // stays valid until the next read from this reader or its nodes.
    virtual bool ReadTypeNameText(std::string_view& /*text*/) { return false; }
    virtual bool ReadBoolean() = 0;
    virtual uint8_t ReadByte() = 0;
    virtual int8_t ReadSByte() = 0;
    virtual int16_t ReadInt16() = 0;
    virtual uint16_t ReadUInt16() = 0;
    virtual int32_t ReadInt32() = 0;
    virtual uint32_t ReadUInt32() = 0;
    virtual int64_t ReadInt64() = 0;
    virtual uint64_t ReadUInt64() = 0;
    virtual float ReadSingle() = 0;
    virtual double ReadDouble() = 0;
    virtual String ReadString() = 0;
    virtual DateTime ReadDateTime() = 0;
    virtual std::vector<uint8_t> ReadBytes() = 0;
};

// Reads nothing: every member is absent, every list empty.
class EmptyDataReader final : public IDataReader {
public:
    static EmptyDataReader& Empty();
    IDataReader& Node(std::string_view) override { return *this; }
    void Nodes(std::string_view, NodeVisitor) override {}
    bool ReadIsEmpty() override { return true; }
    String ReadTypeName() override { return String(); }
    bool ReadBoolean() override { return false; }
    uint8_t ReadByte() override { return 0; }
    int8_t ReadSByte() override { return 0; }
    int16_t ReadInt16() override { return 0; }
    uint16_t ReadUInt16() override { return 0; }
    int32_t ReadInt32() override { return 0; }
    uint32_t ReadUInt32() override { return 0; }
    int64_t ReadInt64() override { return 0; }
    uint64_t ReadUInt64() override { return 0; }
    float ReadSingle() override { return 0; }
    double ReadDouble() override { return 0; }
    String ReadString() override { return String(); }
    DateTime ReadDateTime() override { return DateTime(); }
    std::vector<uint8_t> ReadBytes() override { return {}; }
};

}  // namespace Tessil
