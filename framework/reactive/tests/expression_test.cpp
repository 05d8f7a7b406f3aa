/*
 * Checks the expression language through an engine whose one function, "get", answers from a small
 * fixed table and counts its calls. Most tests evaluate a text and compare the printed result, so
 * both the value and its formatting are pinned. The call counter shows which branches were read,
 * and the remaining tests cover errors, nesting limits and compiled expressions, which look their
 * functions up in the engine at each evaluation.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/reactive/DezExpression.h"

namespace Tessil::Dez {
namespace {

// An engine whose "get" reads a small table and counts its calls.
class ExpressionTest : public ::testing::Test {
protected:
    ExpressionTest() {
        // The engine member is initialised before this body runs, although it is declared further
        // down. The function keeps a pointer to the fixture for the counter.
        engine->SetFunction("get", [this](const ExpressionCall& call) -> Value {
            ++gets;
            const std::string path = call.PathArgument().ToString();
            if (path == "A") return Value(true);
            if (path == "B") return Value(5);
            if (path == "T") return Value("tx");
            if (path == "D") return Value(2.5);
            // Paths outside the table, such as 'none', give an absent value. The cases use this to
            // test how operators treat nothing.
            return Value();
        });
    }
    std::string Eval(const std::string& text) { return engine->Evaluate(text).ToString(); }

    std::shared_ptr<ExpressionEngine> engine = std::make_shared<ExpressionEngine>();
    int gets = 0;
};

TEST_F(ExpressionTest, OperatorsLiteralsAndCalls) {
    struct Case {
        const char* Text;
        const char* Result;
    };
    // Results are compared as printed text. Eight hex digits are read as a signed 32-bit pattern:
    // 0xFF0000FF is 4278190335, less 4294967296 gives -16776961. A ninth digit makes it a 64-bit
    // number. Integer division keeps its fraction, and a sum past the 64-bit range becomes a
    // double. With a text on the left, + joins from left to right: 'a' + 1 is "a1", then "a1True".
    const Case cases[] = {
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"7 / 2", "3.5"},
        {"-get('B') - 1", "-6"},
        {"0xFF0000FF", "-16776961"},  // a 32-bit colour pattern
        {"0x1FF0000FF", "8573157631"},
        {"9223372036854775807 + 1", "9.223372036854776E+18"},
        {"'a' + 1 + true", "a1True"},
        {"get('T') + get('none')", "tx"},
        {"\"q\\\"uote\"", "q\"uote"},
        {"get('B') > 3 && get('A')", "True"},
        {"get('B') >= 5.0", "True"},
        {"get('B') == 5.0", "True"},
        {"get('D') < get('B')", "True"},
        {"'abc' < 'abd'", "True"},
        {"get('none') > 3", "False"},  // no order between nothing and a number
        {"get('T') == 'tx'", "True"},
        {"null == get('none')", "True"},
        {"!get('A') || !get('B')", "True"},  // a number is not true
        {"get('A') ? 'yes' : 'no'", "yes"},
        {"false ? 1 : true ? 2 : 3", "2"},
        {"1.5e1", "15"},
    };
    for (const Case& c : cases) EXPECT_EQ(Eval(c.Text), c.Result) << c.Text;
}

TEST_F(ExpressionTest, ShortCircuitsReadOnlyTheBranchTaken) {
    Eval("false && get('A')");
    Eval("true || get('A')");
    Eval("false ? get('A') : 1");
    // The first three texts are decided without their get call, so the counter is still 0. The
    // fourth needs its right side and raises it to 1.
    EXPECT_EQ(gets, 0);
    Eval("true && get('A')");
    EXPECT_EQ(gets, 1);
}

TEST_F(ExpressionTest, FailuresAreExpressionErrors) {
    // Parse errors and evaluation errors share one exception type. "1 +" fails while parsing,
    // whereas "true + 1" is well formed and fails on its operand types.
    const char* bad[] = {"", "1 +", "(1", "'open", "foo", "foo(1)", "1 $ 2", "true + 1", "-'x'", "get(1)", "0x",
                         "1 2", "get('T') * 2"};
    for (const char* text : bad) EXPECT_THROW(engine->Evaluate(text), ExpressionException) << text;
    // Nesting is bounded in the parser and in the tree a chain of operators builds.
    const std::string deep = std::string(70, '(') + "1" + std::string(70, ')');
    EXPECT_THROW(ExpressionTree::Parse(deep), ExpressionException);
    std::string chain = "1";
    // This text has no parentheses, but each + puts the sum so far under a new node, so 70
    // additions build a tree about 70 levels deep.
    for (int i = 0; i < 70; ++i) chain += " + 1";
    EXPECT_THROW(ExpressionTree::Parse(chain), ExpressionException);
    // Thirty levels must still pass, so the limits cannot be lowered below that without failing
    // here.
    EXPECT_EQ(ExpressionTree::Parse(std::string(30, '(') + "1" + std::string(30, ')'))->Evaluate(*engine), Value(1));
}

TEST_F(ExpressionTest, CompiledFormsFollowTheEnginesFunctions) {
    auto compiled = engine->Compile("get('B') * 2");
    EXPECT_EQ(compiled->Evaluate(), Value(10));
    // The compiled form does not hold on to the function it was compiled with: the same object
    // gives 5 * 2 = 10 before this line and 1 * 2 = 2 after it.
    engine->SetFunction("get", [](const ExpressionCall&) { return Value(1); });
    EXPECT_EQ(compiled->Evaluate(), Value(2));
    engine->ClearFunction("get");
    EXPECT_THROW(compiled->Evaluate(), ExpressionException);
    // The names come from the parsed tree, so "get" is still listed after the engine has dropped
    // the function.
    EXPECT_EQ(compiled->Tree().CallNames(), (std::vector<std::string>{"get"}));
}

}  // namespace
}  // namespace Tessil::Dez
