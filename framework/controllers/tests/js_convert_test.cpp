// The conversions of the typed host functions: 64-bit integers, enum values
// by number, board cells and arrays of them, world positions, and the
// argument errors of functions made with StaticFunction.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/controllers/JsBindings.h"
#include "framework/controllers/JsController.h"
#include "framework/controllers/JsEnvironment.h"
#include "gui/types/GuiTypes.h"
#include "platform/engine/Math.h"

namespace {

using namespace Tessil;
using namespace Tessil::Extensions::JavaScript;
using Varnik::Functions::PageId;
using Varnik::Functions::UVPosition;
using Cells = std::vector<std::shared_ptr<UVPosition>>;

// Kept outside the fixture because Note is a plain function and cannot capture a test object. The
// fixture's constructor and Eval both clear it.
std::vector<std::string> notes;

void Note(String text) { notes.push_back(text.str()); }
// The largest value is returned unchanged, since doubling it would overflow a signed integer. A
// saturated argument takes this path.
int64_t Twice(int64_t v) { return v == std::numeric_limits<int64_t>::max() ? v : v * 2; }
PageId Page(PageId p) { return p; }
// A null cell gives (-1, -1), so a script can see that null arrived as an empty pointer.
std::shared_ptr<UVPosition> Right(std::shared_ptr<UVPosition> cell) {
    return cell ? std::make_shared<UVPosition>(cell->U + 1, cell->V) : std::make_shared<UVPosition>(-1, -1);
}
Cells Reverse(Cells cells) { return Cells(cells.rbegin(), cells.rend()); }
Platform::Vector3 Up(Platform::Vector3 v) { return Platform::Vector3(v.x, v.y + 1, v.z); }
// The context counts as argument 1 in messages, so `a` is argument 2 and `b` argument 3.
int32_t Both(std::shared_ptr<FunctionContext>, int32_t a, int32_t b) { return a + b; }

class JsConvertTest : public ::testing::Test {
protected:
    // `env` is declared last but has its initialiser run before this body, so it can be filled
    // here. Everything is added before Eval builds a controller on it.
    JsConvertTest() {
        notes.clear();
        env->AddDelegate(String("Note"), StaticFunction(&Note));
        env->AddDelegate(String("Twice"), StaticFunction(&Twice));
        env->AddDelegate(String("Page"), StaticFunction(&Page));
        env->AddDelegate(String("Right"), StaticFunction(&Right));
        env->AddDelegate(String("Reverse"), StaticFunction(&Reverse));
        env->AddDelegate(String("Up"), StaticFunction(&Up));
        env->AddDelegate(String("Both"), StaticFunction(&Both));
        env->AddType(&JsBindings::UVPositionClass(), String("UV"));
    }
    // What the script notes of `expression`.
    std::string Eval(const std::string& expression) {
        notes.clear();
        // The expression is evaluated only when Start runs, and String() turns its result into
        // text. UV is fetched earlier, when the script itself is loaded.
        JsController script(env, String("var UV = GetType('UV');\nfunction Start(ctx) { Note(String(" + expression + ")); }"));
        script.Start(nullptr);
        // "(nothing)" tells a script that never called Note from one that noted an empty text.
        return notes.empty() ? "(nothing)" : notes.back();
    }
    std::string ErrorOf(const std::string& expression) {
        try {
            Eval(expression);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "(no error)";
    }

    std::shared_ptr<JsEnvironment> env = std::make_shared<JsEnvironment>();
};

TEST_F(JsConvertTest, SixtyFourBitIntegersAreCutSaturatedAndNaNIsZero) {
    EXPECT_EQ(Eval("Twice(4294967296)"), "8589934592");
    // The fraction is cut towards zero: -2.75 becomes -2 and doubles to -4. Rounding down would
    // give -6.
    EXPECT_EQ(Eval("Twice(-2.75)"), "-4");
    EXPECT_EQ(Eval("Twice(NaN)"), "0");
    // 1e300 saturates to the largest int64_t, about 9.22e18. The test compares instead of matching
    // digits because a script number cannot hold that value exactly.
    EXPECT_EQ(Eval("Twice(1e300) > 9e18"), "true");
}

TEST_F(JsConvertTest, EnumsTravelByNumberAlsoOutsideTheirMembers) {
    EXPECT_EQ(Eval("Page(2)"), "2");
    EXPECT_EQ(Eval("Page(7)"), "7");
    EXPECT_NE(ErrorOf("Page('Card')").find("argument 1"), std::string::npos);
}

TEST_F(JsConvertTest, BoardCellsAreMadeByScriptsAndCrossBothWays) {
    EXPECT_EQ(Eval("(function () { var c = Right(new UV(2, 5)); return c.U + ',' + c.V; })()"), "3,5");
    EXPECT_EQ(Eval("(function () { var c = new UV(); c.U = 4; return Right(c).U; })()"), "5");
    EXPECT_EQ(Eval("Right(null).U"), "-1");
    EXPECT_NE(ErrorOf("Right({U: 1, V: 2})").find("argument 1"), std::string::npos);
    // The cells 1, null, 3 come back as 3, null, 1, so the text is the length "3:", then "3",
    // "true" for the null, and "1".
    EXPECT_EQ(Eval("(function () { var r = Reverse([new UV(1, 1), null, new UV(3, 3)]);"
                   " return r.length + ':' + r[0].U + (r[1] === null) + r[2].U; })()"),
              "3:3true1");
    EXPECT_EQ(Eval("Reverse([]).length"), "0");
    EXPECT_NE(ErrorOf("Reverse([1, 2])").find("array of UVPosition"), std::string::npos);
    // Null elements are accepted, as shown above, so it is the length of 5000 that gets this array
    // refused.
    const std::string tooMany =
        ErrorOf("(function () { var a = []; for (var i = 0; i < 5000; i++) a.push(null); return Reverse(a); })()");
    EXPECT_NE(tooMany.find("argument 1"), std::string::npos) << tooMany;
}

TEST_F(JsConvertTest, WorldPositionsAreThreeNumbers) {
    EXPECT_EQ(Eval("Up([1, 2, 3]).join(',')"), "1,3,3");
    EXPECT_NE(ErrorOf("Up([1, 2])").find("three numbers"), std::string::npos);
    EXPECT_NE(ErrorOf("Up([1, 'a', 3])").find("three numbers"), std::string::npos);
}

TEST_F(JsConvertTest, MissingArgumentsAreNamedButAContextMayBeLeftOut) {
    EXPECT_EQ(Eval("Both(null, 1, 2)"), "3");
    EXPECT_EQ(ErrorOf("Both(null, 1)").find("Both: argument 3 is missing") != std::string::npos, true)
        << ErrorOf("Both(null, 1)");
    // With nothing passed, the error starts at argument 2, because a missing context is not an
    // error.
    EXPECT_NE(ErrorOf("Both()").find("argument 2 is missing"), std::string::npos);
}

}  // namespace
