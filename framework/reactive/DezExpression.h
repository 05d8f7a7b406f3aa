#pragma once
// The small expression language of view bindings: an expression reads the
// reactive tree through host functions ("get"(path), "getBool"(path,
// default)) and gives a Value.
//
//   literals     decimal numbers (integers, or with "." or an exponent),
//                hexadecimal 0x... (up to eight digits a 32-bit pattern, as
//                colours are written: 0xFF0000FF is opaque red), quoted texts
//                ('...' or "..." with \\ \' \" \n \t escapes), true, false, null
//   operators    ! (unary), - (unary), * /, + -, < <= > >=, == !=, &&, ||, ?:
//                and parentheses, in that order of precedence
//   calls        name(arguments) of a host function
//
// Conditions (!, &&, ||, ?:) take exactly a bool true as true, as the view
// bindings do; && and || short-circuit and give bools, so a branch not taken
// reads nothing. + joins texts when either side is a text (absent joins as
// empty); arithmetic is in 64-bit integers while both sides are integers and
// no step overflows, else in doubles; / always divides in doubles. ==
// compares numbers by value, texts, bools and absent values exactly, objects
// by identity; ordering compares numbers and texts, and is false for
// anything else. Whatever fails (syntax, a kind an operator cannot take, an
// unknown function) throws ExpressionException; nesting is limited to
// MaxDepth.
//
// An expression is parsed once into an ExpressionTree and evaluated against
// any host; an engine compiles it into a CompiledExpression bound to its own
// functions, for evaluation on every notification.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/core/types/Object.h"
#include "framework/core/types/Value.h"
#include "framework/reactive/DezPath.h"

namespace Tessil::Dez {

class ExpressionException : public Exception {
public:
    using Exception::Exception;
};

// One call of a host function.
struct ExpressionCall {
    std::string_view Name;
    std::span<const Value> Args;
    // The first argument parsed as a path once, when it is a literal text.
    const DezPath* LiteralPath = nullptr;
    // Which call of its expression this is (from 0, in text order).
    int32_t Id = 0;

    // The first argument as a path; an expression error when it is no text.
    DezPath PathArgument() const;
    // The argument, or absent past the end.
    const Value& Arg(std::size_t i) const;
};

class IExpressionHost {
public:
    virtual ~IExpressionHost() = default;
    virtual Value Call(const ExpressionCall& call) = 0;
};

class ExpressionTree {
public:
    static constexpr int32_t MaxDepth = 64;

    // Throws ExpressionException for text that does not parse.
    static std::shared_ptr<const ExpressionTree> Parse(std::string_view text);

    Value Evaluate(IExpressionHost& host) const;
    const std::string& Text() const noexcept { return _text; }
    // The names of the calls, by call id.
    const std::vector<std::string>& CallNames() const noexcept { return _callNames; }

    enum class Op : uint8_t { Literal, Call, Not, Negate, Mul, Div, Add, Sub, Lt, Le, Gt, Ge, Eq, Ne, And, Or, Cond };
    struct Node {
        Op Kind = Op::Literal;
        int32_t A = -1, B = -1, C = -1;
        Value Literal;
        std::vector<int32_t> Args;
        int32_t CallId = -1;
        std::optional<DezPath> Path;
        int32_t Depth = 1;
    };

private:
    friend class ExpressionParser;
    Value Eval(int32_t node, IExpressionHost& host) const;

    std::string _text;
    std::vector<Node> _nodes;
    int32_t _root = -1;
    std::vector<std::string> _callNames;
};

class ExpressionEngine;

// An expression bound to one engine's functions (as they are at each evaluation).
class CompiledExpression final : public IExpressionHost {
public:
    CompiledExpression(std::shared_ptr<const ExpressionTree> tree, std::shared_ptr<ExpressionEngine> engine);
    Value Evaluate();
    Value Call(const ExpressionCall& call) override;
    const ExpressionTree& Tree() const noexcept { return *_tree; }

private:
    std::shared_ptr<const ExpressionTree> _tree;
    std::shared_ptr<ExpressionEngine> _engine;
    std::vector<int32_t> _slots;  // by call id
};

class ExpressionEngine : public Object, public IExpressionHost, public std::enable_shared_from_this<ExpressionEngine> {
    TESSIL_CLASS(ExpressionEngine, Object)
    using Function = std::function<Value(const ExpressionCall&)>;

    // An absent function clears the name.
    void SetFunction(const std::string& name, Function function);
    void ClearFunction(const std::string& name) { SetFunction(name, nullptr); }

    // Parses and binds; throws ExpressionException. The engine is shared (make_shared).
    std::shared_ptr<CompiledExpression> Compile(std::string_view text);
    // Parses and evaluates once.
    Value Evaluate(std::string_view text);

    Value Call(const ExpressionCall& call) override;
    // The slot of a name, made when new.
    int32_t SlotOf(const std::string& name);
    Value CallSlot(int32_t slot, const ExpressionCall& call);

private:
    std::unordered_map<std::string, int32_t> _slotByName;
    std::vector<Function> _slots;
    std::vector<std::string> _names;
};

}  // namespace Tessil::Dez
