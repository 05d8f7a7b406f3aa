#pragma once
// The field table of one record class: each field's name, its place in the
// record and the operations of its kind. Built once per class from the
// record's field list; the codecs loop over it, and property access by name
// finds one entry and touches that field alone.
//
// The operations are shared by every field of one C++ type, so a record adds
// one table row per field instead of a copy of the codec per field.
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/core/types/Exchange.h"

namespace Tessil {

class IDataReader;
class IDataWriter;
class BinaryDataReader;
struct FieldEntry;

// What one field kind does with a field, given the field's address.
struct FieldOps {
    void (*Read)(IDataReader& reader, const FieldEntry& field, void* at);
    void (*Write)(IDataWriter& writer, const FieldEntry& field, const void* at);
    void (*Clone)(const FieldEntry& field, const void* source, void* target, bool autoNew);
    bool (*Equals)(const void* a, const void* b);
    Value (*Get)(const void* at);
    void (*Set)(void* at, const Value& value);
    // Read over the binary reader, the same steps with direct calls; null:
    // Read serves.
    void (*ReadBinary)(BinaryDataReader& reader, const FieldEntry& field, void* at) = nullptr;
};

struct FieldEntry {
    std::string_view Name;
    // From the start of the record class the table belongs to.
    std::ptrdiff_t Offset = 0;
    const FieldOps* Ops = nullptr;
    // The record class whose table this is (named in errors).
    const RuntimeClass* Record = nullptr;

    void* At(void* record) const noexcept { return static_cast<char*>(record) + Offset; }
    const void* At(const void* record) const noexcept { return static_cast<const char*>(record) + Offset; }
};

class FieldTable {
public:
    explicit FieldTable(const RuntimeClass* record) : _record(record) {}

    void Add(std::string_view name, std::ptrdiff_t offset, const FieldOps* ops);
    // Builds the name index; a name declared twice is a programming error.
    void Seal();

    std::span<const FieldEntry> Fields() const noexcept { return _fields; }
    const FieldEntry* Find(std::string_view name) const noexcept;
    std::vector<std::string> Names() const;

    // Whole-record operations in wire order. `record` points at the record
    // class's own start (a pointer of exactly that class).
    void ReadInto(IDataReader& reader, void* record) const;
    void WriteBody(IDataWriter& writer, const void* record) const;
    void CloneInto(const void* source, void* target, bool autoNew) const;
    bool Equals(const void* a, const void* b) const;
    void Exchange(void* record, IExchange& exchange) const;

    // One field by name: none or nothing for a name the record does not have.
    Value Get(const void* record, std::string_view name) const;
    void Set(void* record, std::string_view name, const Value& value) const;

private:
    const RuntimeClass* _record;
    std::vector<FieldEntry> _fields;
    std::unordered_map<std::string_view, std::size_t> _byName;
};

// What the untyped record functions need of one record class, as plain
// functions: the class, a new default record, the record's start inside an
// object (null when the object is no such record) and the field table. The
// registry's functions of every record class run the one implementation below
// through it, so a record class adds a few small functions rather than its own
// copy of each.
struct RecordClass {
    const RuntimeClass& (*Class)();
    std::shared_ptr<Object> (*Create)();
    void* (*Start)(Object* object);
    const FieldTable& (*Table)(const void* start);
    // A new default record and its start, known without asking its class.
    std::shared_ptr<Object> (*CreateAt)(void*& start);
};

namespace RecordValues {
Value Read(const RecordClass& rc, IDataReader& reader);
void Write(const RecordClass& rc, IDataWriter& writer, const Value& obj);
Value Clone(const RecordClass& rc, const Value& source, const Value& target, bool autoNew);
bool Equals(const RecordClass& rc, const Value& a, const Value& b);
void Exchange(const RecordClass& rc, const Value& obj, IExchange& exchange);
Value GetProperty(const RecordClass& rc, const Value& obj, std::string_view name);
void SetProperty(const RecordClass& rc, const Value& obj, std::string_view name, const Value& value);
std::vector<std::string> PropertyNames(const RecordClass& rc, const Value& obj);
}  // namespace RecordValues

// A record class's field holds a record of another class than it declares.
[[noreturn]] void ThrowFixedFieldMismatch(const FieldEntry& field, const RuntimeClass& declared,
                                          const RuntimeClass& held);

}  // namespace Tessil
