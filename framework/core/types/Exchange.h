#pragma once
// The exchange protocol: a walk over a value's fields in declaration order;
// whatever Exchange returns is stored back into the field.
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/types/Value.h"

namespace Tessil {

class IExchange {
public:
    virtual ~IExchange() = default;
    virtual Value Exchange(std::string_view name, Value value) = 0;
};

// Objects that are not registered take part by walking their own properties.
class IExchangableObject {
public:
    virtual ~IExchangableObject() = default;
    virtual void ExchangeProperty(IExchange& exchange) = 0;
};

class GetPropertyExchange final : public IExchange {
public:
    explicit GetPropertyExchange(std::string name) : Name(std::move(name)) {}
    Value Exchange(std::string_view name, Value value) override {
        if (name == Name) Value_ = value;
        return value;
    }
    std::string Name;
    Value Value_;
};

class SetPropertyExchange final : public IExchange {
public:
    SetPropertyExchange(std::string name, Value value) : Name(std::move(name)), Value_(std::move(value)) {}
    Value Exchange(std::string_view name, Value value) override { return name == Name ? Value_ : value; }
    std::string Name;
    Value Value_;
};

class EnumPropertyExchange final : public IExchange {
public:
    Value Exchange(std::string_view name, Value value) override {
        Names.emplace_back(name);
        return value;
    }
    std::vector<std::string> Names;
};

}  // namespace Tessil
