/*
 * Runs whole-record work (reading, writing, cloning, comparing, exchanging) as loops over a table
 * of fields, each row pairing an offset with the function pointers of its kind. A table is filled
 * with Add and then closed with Seal, which builds the index behind look-ups by name. The
 * RecordValues functions sit on top: they take untyped values, deal with none, find the record's
 * start through a RecordClass and hand that address to the table. Rows are visited in the order of
 * the Add calls, so that order is also the order of the fields in the encoded data.
 */
#include "framework/core/types/FieldTable.h"

#include "framework/core/base/NestingGuard.h"
#include "framework/core/base/BinaryDataReader.h"

#include "framework/core/base/Exceptions.h"

namespace Tessil {

// `name` is kept as a view, so its characters must outlive the table. A row added after Seal would
// take part in the loops but stay unknown to Find.
void FieldTable::Add(std::string_view name, std::ptrdiff_t offset, const FieldOps* ops) {
    _fields.push_back(FieldEntry{name, offset, ops, _record});
}

void FieldTable::Seal() {
    _byName.reserve(_fields.size());
    // The index holds positions, not pointers: fields Width and Height added in that order give
    // Width 0 and Height 1. emplace refuses a name that is already there, which is how a second
    // declaration is noticed.
    for (std::size_t i = 0; i < _fields.size(); ++i)
        if (!_byName.emplace(_fields[i].Name, i).second)
            throw InvalidOperationException("Field declared twice : " + _record->QualifiedName() + "." +
                                            std::string(_fields[i].Name) + ".");
}

const FieldEntry* FieldTable::Find(std::string_view name) const noexcept {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : &_fields[it->second];
}

std::vector<std::string> FieldTable::Names() const {
    std::vector<std::string> names;
    names.reserve(_fields.size());
    for (const auto& f : _fields) names.emplace_back(f.Name);
    return names;
}

// Every record level counts toward the one nesting bound of all encodings, so a
// hostile body or a cyclic graph fails instead of exhausting the stack.
void FieldTable::ReadInto(IDataReader& reader, void* record) const {
    NestingGuard nesting;
    // AsBinary is asked once per record, not per field. On the binary path a kind without
    // ReadBinary still goes through the general Read, and both loops take the fields in the same
    // order.
    if (BinaryDataReader* binary = reader.AsBinary()) {
        for (const auto& f : _fields) {
            if (f.Ops->ReadBinary)
                f.Ops->ReadBinary(*binary, f, f.At(record));
            else
                f.Ops->Read(reader, f, f.At(record));
        }
        return;
    }
    for (const auto& f : _fields) f.Ops->Read(reader, f, f.At(record));
}

void FieldTable::WriteBody(IDataWriter& writer, const void* record) const {
    NestingGuard nesting;
    for (const auto& f : _fields) f.Ops->Write(writer, f, f.At(record));
}

void FieldTable::CloneInto(const void* source, void* target, bool autoNew) const {
    NestingGuard nesting;
    for (const auto& f : _fields) f.Ops->Clone(f, f.At(source), f.At(target), autoNew);
}

bool FieldTable::Equals(const void* a, const void* b) const {
    NestingGuard nesting;
    for (const auto& f : _fields)
        if (!f.Ops->Equals(f.At(a), f.At(b))) return false;
    return true;
}

void FieldTable::Exchange(void* record, IExchange& exchange) const {
    // Each field makes a round trip: its value is read, offered under its name, and whatever the
    // exchange returns is stored. An exchange that only wants to look must therefore return the
    // value it was given.
    for (const auto& f : _fields) f.Ops->Set(f.At(record), exchange.Exchange(f.Name, f.Ops->Get(f.At(record))));
}

Value FieldTable::Get(const void* record, std::string_view name) const {
    const FieldEntry* f = Find(name);
    return f ? f->Ops->Get(f->At(record)) : Value();
}

void FieldTable::Set(void* record, std::string_view name, const Value& value) const {
    if (const FieldEntry* f = Find(name)) f->Ops->Set(f->At(record), value);
}

namespace RecordValues {

namespace {

// The record's start in the value; an invalid cast when the value holds no such record.
void* Check(const RecordClass& rc, const Value& v) {
    void* start = v.Is<std::shared_ptr<Object>>() ? rc.Start(v.AsObject().get()) : nullptr;
    if (!start) throw InvalidCastException("Expected " + rc.Class().QualifiedName() + ".");
    return start;
}

}  // namespace

Value Read(const RecordClass& rc, IDataReader& reader) {
    void* start = nullptr;
    // CreateAt must run first: it fills `start`, which both the table look-up and the read need.
    std::shared_ptr<Object> o = rc.CreateAt(start);
    rc.Table(start).ReadInto(reader, start);
    return Value(std::move(o));
}

void Write(const RecordClass& rc, IDataWriter& writer, const Value& obj) {
    // None produces no output at all; the mark for an absent record is the caller's job, as in
    // ObjectType::Write.
    if (obj.IsNone()) return;
    const void* start = Check(rc, obj);
    rc.Table(start).WriteBody(writer, start);
}

Value Clone(const RecordClass& rc, const Value& source, const Value& target, bool autoNew) {
    if (source.IsNone()) return autoNew ? Value(rc.Create()) : Value();
    const void* from = Check(rc, source);
    // A given target is filled in place and returned, so other holders of that record see the
    // copied fields; only a none target leads to a new record.
    Value result = target;
    void* to = nullptr;
    if (target.IsNone()) {
        result = Value(rc.Create());
        to = rc.Start(result.AsObject().get());
    } else {
        to = Check(rc, target);
    }
    // Copying a record onto itself leaves it as it is (and must not clear its lists).
    if (to != from) rc.Table(from).CloneInto(from, to, autoNew);
    return result;
}

bool Equals(const RecordClass& rc, const Value& a, const Value& b) {
    if (a.IsNone() || b.IsNone()) return a.IsNone() && b.IsNone();
    const void* x = Check(rc, a);
    const void* y = Check(rc, b);
    return rc.Table(x).Equals(x, y);
}

void Exchange(const RecordClass& rc, const Value& obj, IExchange& exchange) {
    if (obj.IsNone()) return;
    void* start = Check(rc, obj);
    rc.Table(start).Exchange(start, exchange);
}

Value GetProperty(const RecordClass& rc, const Value& obj, std::string_view name) {
    if (obj.IsNone()) return Value();
    const void* start = Check(rc, obj);
    return rc.Table(start).Get(start, name);
}

void SetProperty(const RecordClass& rc, const Value& obj, std::string_view name, const Value& value) {
    if (obj.IsNone()) return;
    void* start = Check(rc, obj);
    rc.Table(start).Set(start, name, value);
}

std::vector<std::string> PropertyNames(const RecordClass& rc, const Value& obj) {
    if (obj.IsNone()) return {};
    const void* start = Check(rc, obj);
    return rc.Table(start).Names();
}

}  // namespace RecordValues

void ThrowFixedFieldMismatch(const FieldEntry& field, const RuntimeClass& declared, const RuntimeClass& held) {
    throw InvalidCastException("Field " + field.Record->QualifiedName() + "." + std::string(field.Name) +
                               " holds exactly " + declared.QualifiedName() + ", not " + held.QualifiedName() +
                               "; declare it Tessil::Polymorphic to hold derived records.");
}

}  // namespace Tessil
