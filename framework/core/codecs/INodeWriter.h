#pragma once
// Writes a tree of named nodes: elements, their text values and attributes.
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "framework/core/base/FunctionRef.h"
#include "framework/core/base/String.h"
#include "framework/core/codecs/ValueText.h"

namespace Tessil::NodeQuery {

class INodeWriter;
// Fills one element; runs only during the AddElement call that receives it.
using NodeWriteAction = FunctionRef<void(INodeWriter&)>;

class INodeWriter {
public:
    virtual ~INodeWriter() = default;

    // Adds a child element called `name` and runs `action` with a writer
    // positioned inside it.
    virtual void AddElement(std::string_view name, NodeWriteAction action) = 0;
    // Sets the text value of the current element.
    virtual void SetValue(const String& value) = 0;
    // Sets an attribute of the current element to the text form of a value;
    // absent text is a null value.
    virtual void SetAttribute(std::string_view name, const String& valueToString) = 0;

    // Numbers and booleans in their invariant text form.
    template <class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
    void SetAttribute(std::string_view name, T value) {
        SetAttribute(name, String(ToText(value)));
    }

private:
    template <class T>
    static std::string ToText(T value) {
        if constexpr (std::is_same_v<T, bool>)
            return ValueText::FormatBoolean(value);
        else if constexpr (std::is_same_v<T, float>)
            return ValueText::FormatSingle(value);
        else if constexpr (std::is_floating_point_v<T>)
            return ValueText::FormatDouble(static_cast<double>(value));
        else if constexpr (std::is_signed_v<T>)
            return ValueText::FormatInteger(static_cast<int64_t>(value));
        else
            return ValueText::FormatUnsigned(static_cast<uint64_t>(value));
    }
};

}  // namespace Tessil::NodeQuery
