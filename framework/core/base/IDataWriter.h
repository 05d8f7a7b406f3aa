/*
 * Lets a record emit its members one at a time through an abstract writer, and supplies sinks that
 * drop whatever they receive. A caller takes a writer from Node for a named member, or opens a
 * list with Nodes and takes one writer per element from Item. The two sinks hand out each other,
 * so code can run its full write path, nested lists included, with no output.
 */
#pragma once
// Field-level writing; see IDataReader for the order of calls.
#include <cstdint>
#include <span>
#include <string_view>

#include "framework/core/base/DateTime.h"
#include "framework/core/base/String.h"

namespace Tessil {

class IDataWriter;

class IDataArrayWriter {
public:
    virtual ~IDataArrayWriter() = default;
    virtual IDataWriter& Item() = 0;
    // Ends the list after the last Item(); with a count of 0 it directly follows Nodes().
    virtual void Finish() = 0;
};

class IDataWriter {
public:
    virtual ~IDataWriter() = default;
    virtual IDataWriter& Node(std::string_view name) = 0;
    // Opens a list that receives exactly `count` Item() calls, then Finish().
    virtual IDataArrayWriter& Nodes(std::string_view name, int32_t count) = 0;
    virtual void WriteEmpty(bool empty) = 0;
    virtual void WriteTypeName(std::string_view typeName) = 0;
    virtual void WriteBoolean(bool value) = 0;
    virtual void WriteByte(uint8_t value) = 0;
    virtual void WriteSByte(int8_t value) = 0;
    virtual void WriteInt16(int16_t value) = 0;
    virtual void WriteUInt16(uint16_t value) = 0;
    virtual void WriteInt32(int32_t value) = 0;
    virtual void WriteUInt32(uint32_t value) = 0;
    virtual void WriteInt64(int64_t value) = 0;
    virtual void WriteUInt64(uint64_t value) = 0;
    virtual void WriteSingle(float value) = 0;
    virtual void WriteDouble(double value) = 0;
    virtual void WriteString(const String& value) = 0;
    virtual void WriteDateTime(const DateTime& value) = 0;
    // The span only views the caller's bytes, so an implementation that needs them after returning
    // must copy them.
    virtual void WriteBytes(std::span<const uint8_t> bytes) = 0;
};

// Discards everything, at any depth.
class EmptyDataWriter final : public IDataWriter {
public:
    static EmptyDataWriter& Empty();
    IDataWriter& Node(std::string_view) override { return *this; }
    // Defined out of line because EmptyDataArrayWriter is still incomplete here and cannot yet
    // convert to its base.
    IDataArrayWriter& Nodes(std::string_view, int32_t) override;
    void WriteEmpty(bool) override {}
    void WriteTypeName(std::string_view) override {}
    void WriteBoolean(bool) override {}
    void WriteByte(uint8_t) override {}
    void WriteSByte(int8_t) override {}
    void WriteInt16(int16_t) override {}
    void WriteUInt16(uint16_t) override {}
    void WriteInt32(int32_t) override {}
    void WriteUInt32(uint32_t) override {}
    void WriteInt64(int64_t) override {}
    void WriteUInt64(uint64_t) override {}
    void WriteSingle(float) override {}
    void WriteDouble(double) override {}
    void WriteString(const String&) override {}
    void WriteDateTime(const DateTime&) override {}
    void WriteBytes(std::span<const uint8_t>) override {}
};

class EmptyDataArrayWriter final : public IDataArrayWriter {
public:
    static EmptyDataArrayWriter& Empty();
    // Ignores the count given to Nodes, since neither sink has fields to track it.
    IDataWriter& Item() override { return EmptyDataWriter::Empty(); }
    void Finish() override {}
};

}  // namespace Tessil
