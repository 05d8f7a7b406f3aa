#include <gtest/gtest.h>

#include "platform/script/ScriptEngine.h"

using namespace Platform::Script;

TEST(ScriptEngineTest, Smoke) {
    ScriptEngine e("smoke");
    e.Run("var x = 1 + 2; function f(a) { return a * 2; }");
    EXPECT_EQ(e.GetGlobal("x").AsNumber(), 3);
    ScriptValue f = e.GetGlobal("f");
    EXPECT_EQ(f.Call({ScriptValue::Number(4)}).AsNumber(), 8);
}
