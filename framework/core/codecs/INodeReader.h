#pragma once
// A tree of named nodes, each with an optional text value, attributes and
// ordered children, read the same way whatever holds it: an XML element tree,
// an in-memory tree or nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/base/String.h"

namespace Tessil::NodeQuery {

class INodeReader;
using NodeReaderPtr = std::shared_ptr<INodeReader>;
// (name, value) of one attribute.
using NodeAttribute = std::pair<String, String>;

class INodeReader {
public:
    virtual ~INodeReader() = default;

    // False only for the empty reader.
    virtual bool Exist() const = 0;
    virtual String NodeName() const = 0;
    virtual int32_t ChildCount() const = 0;
    // The node's text, or absent.
    virtual String NodeValue() const = 0;
    // A child by position, or the empty reader.
    virtual NodeReaderPtr Node(int32_t index) const = 0;
    // The first child with that name, or the empty reader.
    virtual NodeReaderPtr Node(std::string_view name) const = 0;
    virtual std::vector<NodeReaderPtr> Children(std::string_view name) const = 0;
    virtual std::vector<NodeReaderPtr> Children() const = 0;
    virtual std::vector<String> NodeNames() const = 0;
    virtual std::vector<NodeAttribute> Attributes() const = 0;
    // The attribute's value, or absent.
    virtual String GetAttribute(std::string_view name) const = 0;
    virtual std::string ToString() const = 0;
};

}  // namespace Tessil::NodeQuery
