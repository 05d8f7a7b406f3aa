/*
 * Turns expression text into a flat array of nodes by recursive descent, then evaluates it by
 * walking the node indices from the root. Evaluation hands function calls to a host, which is
 * either the engine itself, looking names up per call, or a compiled expression, which resolved
 * its names to engine slots once at construction. Syntax errors surface while parsing, but an
 * undefined function surfaces only when its call is evaluated. A finished tree is const and keeps
 * its own copy of the text, so it can be evaluated repeatedly against different hosts.
 */
#include "framework/reactive/DezExpression.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "framework/core/base/Format.h"

namespace Tessil::Dez {

using Op = ExpressionTree::Op;

// ---- calls

DezPath ExpressionCall::PathArgument() const {
    // A first argument written as a text literal had its path built at parse time, so repeated
    // evaluations skip that work; a computed argument is converted on every call.
    if (LiteralPath) return *LiteralPath;
    const Value& v = Arg(0);
    if (!v.Is<std::string>()) throw ExpressionException(std::string(Name) + " takes a path text.");
    return DezPath(v.As<std::string>());
}

// A missing argument reads as the empty value instead of failing, so functions can treat trailing
// arguments as optional. The static gives the returned reference something that outlives the call.
const Value& ExpressionCall::Arg(std::size_t i) const {
    static const Value none;
    return i < Args.size() ? Args[i] : none;
}

// ---- parsing

class ExpressionParser {
public:
    explicit ExpressionParser(std::string_view text) : _s(text) {}

    // The tree is filled through a raw pointer while it is still mutable and is returned as const
    // only once the whole text has been consumed. Leftover text is an error: "1 2" parses the 1,
    // then fails with "Unexpected '2' at 2."
    std::shared_ptr<const ExpressionTree> Run() {
        auto tree = std::make_shared<ExpressionTree>();
        _tree = tree.get();
        _tree->_text = std::string(_s);
        _tree->_root = Conditional();
        Skip();
        if (_pos < _s.size()) Fail("Unexpected '" + std::string(1, _s[_pos]) + "'");
        return tree;
    }

private:
    // Bounds the parser's own recursion, which Add cannot do because nodes are added only on the
    // way back up. Conditional and Unary both take a guard, so one pair of parentheses costs two
    // levels.
    struct DepthGuard {
        explicit DepthGuard(ExpressionParser& p) : parser(p) {
            if (++parser._depth > ExpressionTree::MaxDepth) parser.Fail("The expression nests too deeply");
        }
        ~DepthGuard() { --parser._depth; }
        ExpressionParser& parser;
    };

    [[noreturn]] void Fail(const std::string& what) const {
        // The position is the zero-based offset of the next unread character, usually past any
        // skipped blanks.
        throw ExpressionException(Fmt::Format("{0} at {1}.", what, static_cast<int32_t>(_pos)));
    }
    void Skip() {
        while (_pos < _s.size() && (_s[_pos] == ' ' || _s[_pos] == '\t' || _s[_pos] == '\n' || _s[_pos] == '\r')) ++_pos;
    }
    // Blanks are consumed even when the token does not match. The match is a plain prefix test, so
    // callers must try a longer token before its own prefix, as Relation does with "<=" before
    // "<".
    bool Accept(std::string_view token) {
        Skip();
        if (_s.substr(_pos, token.size()) != token) return false;
        _pos += token.size();
        return true;
    }
    void Expect(std::string_view token) {
        if (!Accept(token)) Fail("Expected '" + std::string(token) + "'");
    }

    // Children are added before their parent, so a child's index is smaller than its parent's and
    // the depth is known from the stored children. A negative index means no child. A literal has
    // depth 1, "1+2" has depth 2, and a chain of k binary operators over literals has depth k + 1.
    int32_t Add(ExpressionTree::Node node) {
        int32_t depth = 0;
        for (int32_t child : {node.A, node.B, node.C})
            if (child >= 0) depth = std::max(depth, _tree->_nodes[static_cast<std::size_t>(child)].Depth);
        for (int32_t child : node.Args) depth = std::max(depth, _tree->_nodes[static_cast<std::size_t>(child)].Depth);
        node.Depth = depth + 1;
        // Evaluation recurses as deep as the tree: a long chain of operators
        // is as deep as as many parentheses.
        if (node.Depth > ExpressionTree::MaxDepth) Fail("The expression nests too deeply");
        _tree->_nodes.push_back(std::move(node));
        return static_cast<int32_t>(_tree->_nodes.size() - 1);
    }
    int32_t Binary(Op op, int32_t a, int32_t b) {
        ExpressionTree::Node n;
        n.Kind = op;
        n.A = a;
        n.B = b;
        return Add(std::move(n));
    }

    // Lowest precedence level. Both branches recurse into Conditional, so the operator groups to
    // the right: "a() ? 1 : b() ? 2 : 3" reads as "a() ? 1 : (b() ? 2 : 3)".
    int32_t Conditional() {
        DepthGuard guard(*this);
        int32_t cond = Or();
        if (!Accept("?")) return cond;
        int32_t yes = Conditional();
        Expect(":");
        int32_t no = Conditional();
        ExpressionTree::Node n;
        n.Kind = Op::Cond;
        n.A = cond;
        n.B = yes;
        n.C = no;
        return Add(std::move(n));
    }
    // From here down to Product, a level parses its operands with the next tighter one and folds
    // them in a loop, which makes the operators group to the left: "8 - 3 - 2" is (8 - 3) - 2 = 3.
    int32_t Or() {
        int32_t l = And();
        while (Accept("||")) l = Binary(Op::Or, l, And());
        return l;
    }
    int32_t And() {
        int32_t l = Equality();
        while (Accept("&&")) l = Binary(Op::And, l, Equality());
        return l;
    }
    int32_t Equality() {
        int32_t l = Relation();
        for (;;) {
            if (Accept("==")) l = Binary(Op::Eq, l, Relation());
            else if (Accept("!=")) l = Binary(Op::Ne, l, Relation());
            else return l;
        }
    }
    int32_t Relation() {
        int32_t l = Sum();
        for (;;) {
            // The two-character operators come first; otherwise "<=" would be taken as "<" and the
            // "=" left to fail as an operand.
            if (Accept("<=")) l = Binary(Op::Le, l, Sum());
            else if (Accept(">=")) l = Binary(Op::Ge, l, Sum());
            else if (Accept("<")) l = Binary(Op::Lt, l, Sum());
            else if (Accept(">")) l = Binary(Op::Gt, l, Sum());
            else return l;
        }
    }
    int32_t Sum() {
        int32_t l = Product();
        for (;;) {
            if (Accept("+")) l = Binary(Op::Add, l, Product());
            else if (Accept("-")) l = Binary(Op::Sub, l, Product());
            else return l;
        }
    }
    int32_t Product() {
        int32_t l = Unary();
        for (;;) {
            if (Accept("*")) l = Binary(Op::Mul, l, Unary());
            else if (Accept("/")) l = Binary(Op::Div, l, Unary());
            else return l;
        }
    }
    int32_t Unary() {
        DepthGuard guard(*this);
        Skip();
        // A "!" that begins "!=" is not a negation; it falls through to Primary, which reports it
        // as unexpected.
        if (_pos < _s.size() && _s[_pos] == '!' && _s.substr(_pos, 2) != "!=") {
            ++_pos;
            ExpressionTree::Node n;
            n.Kind = Op::Not;
            n.A = Unary();
            return Add(std::move(n));
        }
        // The sign is an operator and not part of the number, so "-5" is a Negate node over the
        // literal 5, and "--5" nests two of them.
        if (Accept("-")) {
            ExpressionTree::Node n;
            n.Kind = Op::Negate;
            n.A = Unary();
            return Add(std::move(n));
        }
        return Primary();
    }
    // Kind is left untouched, so a new Node has to default to Op::Literal.
    int32_t Literal(Value v) {
        ExpressionTree::Node n;
        n.Literal = std::move(v);
        return Add(std::move(n));
    }
    int32_t Primary() {
        Skip();
        if (_pos >= _s.size()) Fail("Unexpected end");
        const char c = _s[_pos];
        if (Accept("(")) {
            int32_t inner = Conditional();
            Expect(")");
            return inner;
        }
        if (c == '\'' || c == '"') return Literal(Value(QuotedText()));
        if ((c >= '0' && c <= '9') || c == '.') return Literal(Number());
        // The three keywords are tested before the call syntax, so they cannot name functions:
        // "true(1)" fails at the parenthesis. Any other name must be followed by an argument list,
        // as the language has no variables.
        if (IsNameStart(c)) {
            const std::string name = Name();
            if (name == "true") return Literal(Value(true));
            if (name == "false") return Literal(Value(false));
            if (name == "null") return Literal(Value());
            if (!Accept("(")) Fail("Unknown name '" + name + "'");
            ExpressionTree::Node n;
            n.Kind = Op::Call;
            if (!Accept(")")) {
                do {
                    n.Args.push_back(Conditional());
                } while (Accept(","));
                Expect(")");
            }
            // Ids number the call sites, not the distinct names, so a name used twice gets two.
            // Arguments are parsed first, hence in "f(g(1))" g has id 0 and f has id 1.
            // CompiledExpression relies on this numbering for its slot table.
            n.CallId = static_cast<int32_t>(_tree->_callNames.size());
            _tree->_callNames.push_back(name);
            if (!n.Args.empty()) {
                // This reference points into the node array and must not be used after the Add
                // below, which may reallocate it.
                const auto& first = _tree->_nodes[static_cast<std::size_t>(n.Args[0])];
                // Any call whose first argument is a text literal gets a path, whether or not its
                // function takes one; the argument itself is still passed as text.
                if (first.Kind == Op::Literal && first.Literal.Is<std::string>())
                    n.Path = DezPath(first.Literal.As<std::string>());
            }
            return Add(std::move(n));
        }
        Fail("Unexpected '" + std::string(1, c) + "'");
    }
    static bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
    std::string Name() {
        const std::size_t start = _pos;
        while (_pos < _s.size() && (IsNameStart(_s[_pos]) || (_s[_pos] >= '0' && _s[_pos] <= '9'))) ++_pos;
        return std::string(_s.substr(start, _pos - start));
    }
    // Either quote character may enclose the text, and the other may appear inside it unescaped. A
    // backslash before n, t or r gives the control character and before anything else gives that
    // character itself, so a quote or a backslash can be escaped.
    std::string QuotedText() {
        const char quote = _s[_pos++];
        std::string out;
        while (_pos < _s.size() && _s[_pos] != quote) {
            char c = _s[_pos++];
            if (c == '\\') {
                // A backslash as the last character leaves the position at the end, so the check
                // after the loop reports unterminated text.
                if (_pos >= _s.size()) break;
                const char e = _s[_pos++];
                c = e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
            }
            out.push_back(c);
        }
        if (_pos >= _s.size()) Fail("Unterminated text");
        ++_pos;
        return out;
    }
    Value Number() {
        const std::size_t start = _pos;
        if (_s.substr(_pos, 2) == "0x" || _s.substr(_pos, 2) == "0X") {
            _pos += 2;
            const std::size_t digits = _pos;
            while (_pos < _s.size() && std::isxdigit(static_cast<unsigned char>(_s[_pos]))) ++_pos;
            const std::size_t n = _pos - digits;
            if (n == 0 || n > 16) Fail("Bad hexadecimal number");
            uint64_t v = 0;
            std::from_chars(_s.data() + digits, _s.data() + _pos, v, 16);
            // The width follows the count of digits, leading zeros included, and the bits are
            // reinterpreted as signed: 0xFFFFFFFF is the 32-bit -1, while 0x0FFFFFFFF, with nine
            // digits, is the 64-bit 4294967295.
            if (n <= 8) return Value(static_cast<int32_t>(static_cast<uint32_t>(v)));
            return Value(static_cast<int64_t>(v));
        }
        bool real = false;
        // The scan is deliberately loose and leaves validation to from_chars, which must consume
        // the whole run: "1.2.3" is scanned as one piece, but conversion stops after "1.2" and it
        // fails as a bad number.
        while (_pos < _s.size()) {
            const char c = _s[_pos];
            if (c >= '0' && c <= '9') {
                ++_pos;
            } else if (c == '.') {
                real = true;
                ++_pos;
            } else if ((c == 'e' || c == 'E') && _pos > start) {
                real = true;
                ++_pos;
                if (_pos < _s.size() && (_s[_pos] == '+' || _s[_pos] == '-')) ++_pos;
            } else {
                break;
            }
        }
        const char* b = _s.data() + start;
        const char* e = _s.data() + _pos;
        // A whole number takes the narrowest of int32, int64 and double that holds it: 2147483648
        // becomes an int64, and 9223372036854775808 overflows int64 and drops through to the
        // double conversion. A number with a point or exponent is a double even when whole, such
        // as 1e3.
        if (!real) {
            int64_t i = 0;
            auto r = std::from_chars(b, e, i);
            if (r.ec == std::errc() && r.ptr == e) {
                if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max())
                    return Value(static_cast<int32_t>(i));
                return Value(i);
            }
        }
        double d = 0;
        auto r = std::from_chars(b, e, d);
        if (r.ec != std::errc() || r.ptr != e) Fail("Bad number");
        return Value(d);
    }

    // A view of the caller's text, which only has to last through the parse; whatever the tree
    // keeps is copied.
    std::string_view _s;
    std::size_t _pos = 0;
    int32_t _depth = 0;
    ExpressionTree* _tree = nullptr;
};

std::shared_ptr<const ExpressionTree> ExpressionTree::Parse(std::string_view text) { return ExpressionParser(text).Run(); }

// ---- evaluation

namespace {

struct Number {
    bool IsInt = true;
    int64_t I = 0;
    double D = 0;
    double AsDouble() const { return IsInt ? static_cast<double>(I) : D; }
};

// Yields nothing for values that do not count as numbers, bool among them, so "true + 1" is a
// mismatch. An unsigned 64-bit value above the int64 maximum becomes a double, which may round it,
// because a cast to int64 would make it negative.
std::optional<Number> NumberOf(const Value& v) {
    std::optional<Number> out;
    std::visit(
        [&out](const auto& x) {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, bool>) {
                return;
            } else if constexpr (std::is_integral_v<X>) {
                if constexpr (std::is_same_v<X, uint64_t>) {
                    if (x > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
                        out = Number{false, 0, static_cast<double>(x)};
                        return;
                    }
                }
                out = Number{true, static_cast<int64_t>(x), 0};
            } else if constexpr (std::is_floating_point_v<X>) {
                out = Number{false, 0, static_cast<double>(x)};
            }
        },
        v.storage());
    return out;
}

// Integer results shrink back to int32 whenever they fit, so the type depends on the value and not
// on the operands: 2147483647 + 1 gives an int64, and subtracting 1 from that gives an int32
// again.
Value ToValue(const Number& n) {
    if (!n.IsInt) return Value(n.D);
    if (n.I >= std::numeric_limits<int32_t>::min() && n.I <= std::numeric_limits<int32_t>::max())
        return Value(static_cast<int32_t>(n.I));
    return Value(n.I);
}

// Only a bool that is true counts; numbers, texts and objects are all false, so "!1" is true and
// "1 && true" is false.
bool IsTrue(const Value& v) { return v.Is<bool>() && v.As<bool>(); }

const char* KindName(const Value& v) {
    if (v.IsNone()) return "nothing";
    if (v.Is<bool>()) return "a bool";
    if (v.Is<std::string>()) return "a text";
    if (NumberOf(v)) return "a number";
    return "an object";
}

[[noreturn]] void Mismatch(const char* op, const Value& a, const Value& b) {
    throw ExpressionException(std::string("Operator ") + op + " cannot take " + KindName(a) + " and " + KindName(b) + ".");
}

Value Arithmetic(Op op, const Value& a, const Value& b) {
    // One text operand is enough to make "+" a concatenation. Grouping to the left decides when
    // that starts: "1 + 2 + 'a'" is "3a", but "'a' + 1 + 2" is "a12".
    if (op == Op::Add && (a.Is<std::string>() || b.Is<std::string>())) return Value(a.ToString() + b.ToString());
    static const char* names[] = {"*", "/", "+", "-"};
    // Indexed by distance from Op::Mul, so the enum must keep Mul, Div, Add and Sub consecutive
    // and in that order.
    const char* name = names[static_cast<int>(op) - static_cast<int>(Op::Mul)];
    auto x = NumberOf(a);
    auto y = NumberOf(b);
    if (!x || !y) Mismatch(name, a, b);
    // Integers stay exact unless the result overflows 64 bits, in which case the operation is
    // redone in doubles below. Division skips this branch and yields a double: 7 / 2 is 3.5, and a
    // zero divisor raises no error here.
    if (op != Op::Div && x->IsInt && y->IsInt) {
        int64_t r = 0;
        bool overflow = false;
        if (op == Op::Add) overflow = __builtin_add_overflow(x->I, y->I, &r);
        if (op == Op::Sub) overflow = __builtin_sub_overflow(x->I, y->I, &r);
        if (op == Op::Mul) overflow = __builtin_mul_overflow(x->I, y->I, &r);
        if (!overflow) return ToValue(Number{true, r, 0});
    }
    const double p = x->AsDouble();
    const double q = y->AsDouble();
    double r = 0;
    switch (op) {
        case Op::Add: r = p + q; break;
        case Op::Sub: r = p - q; break;
        case Op::Mul: r = p * q; break;
        default: r = p / q; break;
    }
    return Value(r);
}

bool Equal(const Value& a, const Value& b) {
    auto x = NumberOf(a);
    auto y = NumberOf(b);
    if (x && y) {
        // Two integers are compared exactly, since large 64-bit values can collide once turned
        // into doubles. A mixed pair is compared as doubles, so 1 == 1.0 holds.
        if (x->IsInt && y->IsInt) return x->I == y->I;
        return x->AsDouble() == y->AsDouble();
    }
    return a == b;
}

// Negative, zero or positive; nothing for values without an order.
std::optional<int> Compare(const Value& a, const Value& b) {
    auto x = NumberOf(a);
    auto y = NumberOf(b);
    if (x && y) {
        if (x->IsInt && y->IsInt) return x->I < y->I ? -1 : (x->I > y->I ? 1 : 0);
        const double p = x->AsDouble();
        const double q = y->AsDouble();
        // True only when one side is NaN, which has no order.
        if (p != p || q != q) return std::nullopt;
        return p < q ? -1 : (p > q ? 1 : 0);
    }
    if (a.Is<std::string>() && b.Is<std::string>()) return a.As<std::string>().compare(b.As<std::string>());
    return std::nullopt;
}

}  // namespace

Value ExpressionTree::Evaluate(IExpressionHost& host) const { return Eval(_root, host); }

Value ExpressionTree::Eval(int32_t index, IExpressionHost& host) const {
    const Node& n = _nodes[static_cast<std::size_t>(index)];
    switch (n.Kind) {
        case Op::Literal:
            return n.Literal;
        case Op::Call: {
            // Most calls take one or two arguments: no allocation for those.
            Value small[4];
            std::vector<Value> many;
            // The arguments live in this stack frame and the span only refers to them, so a host
            // must copy whatever it wants to keep after the call returns.
            std::span<Value> args;
            if (n.Args.size() <= 4) {
                for (std::size_t i = 0; i < n.Args.size(); ++i) small[i] = Eval(n.Args[i], host);
                args = std::span<Value>(small, n.Args.size());
            } else {
                many.reserve(n.Args.size());
                for (int32_t a : n.Args) many.push_back(Eval(a, host));
                args = many;
            }
            ExpressionCall call;
            call.Name = _callNames[static_cast<std::size_t>(n.CallId)];
            call.Args = args;
            call.LiteralPath = n.Path ? &*n.Path : nullptr;
            call.Id = n.CallId;
            return host.Call(call);
        }
        case Op::Not:
            return Value(!IsTrue(Eval(n.A, host)));
        case Op::Negate: {
            const Value v = Eval(n.A, host);
            auto x = NumberOf(v);
            if (!x) throw ExpressionException(std::string("Operator - cannot take ") + KindName(v) + ".");
            // The smallest int64 has no positive counterpart, so it is negated as a double. Going
            // through ToValue lets "-2147483648" become an int32 although its literal is an int64.
            if (x->IsInt && x->I != std::numeric_limits<int64_t>::min()) return ToValue(Number{true, -x->I, 0});
            return Value(-x->AsDouble());
        }
        case Op::Mul:
        case Op::Div:
        case Op::Add:
        case Op::Sub: {
            // The left side gets its own statement because C++ does not fix the order in which
            // function arguments are evaluated, and host calls may have side effects.
            const Value a = Eval(n.A, host);
            return Arithmetic(n.Kind, a, Eval(n.B, host));
        }
        case Op::Eq:
        case Op::Ne: {
            const Value a = Eval(n.A, host);
            const bool eq = Equal(a, Eval(n.B, host));
            return Value(n.Kind == Op::Eq ? eq : !eq);
        }
        case Op::Lt:
        case Op::Le:
        case Op::Gt:
        case Op::Ge: {
            const Value a = Eval(n.A, host);
            const auto c = Compare(a, Eval(n.B, host));
            // Operands without an order make all four comparisons false instead of throwing. As a
            // result "!(a() < b())" is not interchangeable with "a() >= b()".
            if (!c) return Value(false);
            switch (n.Kind) {
                case Op::Lt: return Value(*c < 0);
                case Op::Le: return Value(*c <= 0);
                case Op::Gt: return Value(*c > 0);
                default: return Value(*c >= 0);
            }
        }
        case Op::And:
            // The right side is not evaluated when the left decides, so its calls do not run. The
            // result is a bool, not one of the operands.
            return Value(IsTrue(Eval(n.A, host)) && IsTrue(Eval(n.B, host)));
        case Op::Or:
            return Value(IsTrue(Eval(n.A, host)) || IsTrue(Eval(n.B, host)));
        case Op::Cond:
            return IsTrue(Eval(n.A, host)) ? Eval(n.B, host) : Eval(n.C, host);
    }
    return Value();
}

// ---- engines

CompiledExpression::CompiledExpression(std::shared_ptr<const ExpressionTree> tree, std::shared_ptr<ExpressionEngine> engine)
    : _tree(std::move(tree)), _engine(std::move(engine)) {
    // Slots are appended in call-id order, so Call can index them by id without a name lookup. A
    // name not yet defined gets an empty slot, which allows compiling before the function is set.
    for (const auto& name : _tree->CallNames()) _slots.push_back(_engine->SlotOf(name));
}

Value CompiledExpression::Evaluate() { return _tree->Evaluate(*this); }

Value CompiledExpression::Call(const ExpressionCall& call) {
    return _engine->CallSlot(_slots[static_cast<std::size_t>(call.Id)], call);
}

// Replaces the function in an existing slot, so expressions compiled earlier use the new one from
// their next call.
void ExpressionEngine::SetFunction(const std::string& name, Function function) {
    _slots[static_cast<std::size_t>(SlotOf(name))] = std::move(function);
}

// The index handed out for a new name is the current size, so _slots and _names must grow
// together. Slot numbers held by compiled expressions depend on existing entries keeping their
// place.
int32_t ExpressionEngine::SlotOf(const std::string& name) {
    auto [it, added] = _slotByName.try_emplace(name, static_cast<int32_t>(_slots.size()));
    if (added) {
        _slots.emplace_back();
        _names.push_back(name);
    }
    return it->second;
}

Value ExpressionEngine::CallSlot(int32_t slot, const ExpressionCall& call) {
    const Function& f = _slots[static_cast<std::size_t>(slot)];
    if (!f) throw ExpressionException("Function not defined : " + _names[static_cast<std::size_t>(slot)]);
    return f(call);
}

Value ExpressionEngine::Call(const ExpressionCall& call) { return CallSlot(SlotOf(std::string(call.Name)), call); }

std::shared_ptr<CompiledExpression> ExpressionEngine::Compile(std::string_view text) {
    // The compiled expression shares ownership of the engine, so the engine must itself be held by
    // a shared_ptr; otherwise shared_from_this throws.
    return std::make_shared<CompiledExpression>(ExpressionTree::Parse(text), shared_from_this());
}

// Parses anew each time and looks up function names as calls are reached; Compile suits text that
// is evaluated repeatedly.
Value ExpressionEngine::Evaluate(std::string_view text) { return ExpressionTree::Parse(text)->Evaluate(*this); }

}  // namespace Tessil::Dez
