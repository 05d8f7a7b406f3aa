// The quick JSON reader against nlohmann's parser: what it takes it reads to
// the same values, of the same kinds, and what it leaves comes out of
// ParseJson as that parser makes it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "framework/core/helpers/QuickJson.h"

namespace {

using Json = nlohmann::json;
using namespace Tessil;

constexpr int Depth = 8;

// Equal values of equal kinds all the way down (nlohmann's == takes 1 and
// 1u and 1.0 for one another).
void ExpectSame(const Json& a, const Json& b, const std::string& where) {
    ASSERT_EQ(a.type(), b.type()) << where;
    if (a.is_object()) {
        std::vector<std::string> keysA, keysB;
        for (const auto& [key, value] : a.items()) keysA.push_back(key);
        for (const auto& [key, value] : b.items()) keysB.push_back(key);
        ASSERT_EQ(keysA, keysB) << where;
        for (const auto& key : keysA) ExpectSame(a.at(key), b.at(key), where + "/" + key);
    } else if (a.is_array()) {
        ASSERT_EQ(a.size(), b.size()) << where;
        for (size_t i = 0; i < a.size(); ++i) ExpectSame(a[i], b[i], where + "/" + std::to_string(i));
    } else if (a.is_number_float()) {
        // Bit for bit: the sign of a zero too.
        EXPECT_EQ(a.dump(), b.dump()) << where;
        EXPECT_EQ(std::signbit(a.get<double>()), std::signbit(b.get<double>())) << where;
    } else {
        EXPECT_EQ(a, b) << where;
    }
}

Json General(const std::string& text) { return Json::parse(text.begin(), text.end(), nullptr, false); }

TEST(QuickJson, ReadsWhatItTakesAsNlohmannDoes) {
    const std::vector<std::string> texts = {
        R"({"b": 1, "a": [true, false, null], "c": {"z": "x", "y": {}}, "": []})",
        R"([0, -0, 7, -7, 123456789012345678, -123456789012345678, 0.5, -0.0, 1e3, 1E-2, 2.5e+10, 0.1, 3.4028234663852886e38])",
        R"(["plain", "", "a\"b\\c\/d", "\b\f\n\r\t", "\u0041\u00e9\u4e2d\u0000end", "é中😀", "\u007f\u0080\u07ff\u0800\uffff"])",
        " \t\r\n{ \"k\" :\n   [ 1 ,2\t]\n }\r\n ",
        R"({"a/b~": 1, "a": 2, "ab": 3, "B": 4, "é": 5, "~": 6})",
        R"("a string alone")",
        "42",
    };
    for (const auto& text : texts) {
        QuickJson::Document doc;
        ASSERT_TRUE(QuickJson::Parse(text, Depth, doc)) << text;
        ExpectSame(QuickJson::View(doc, 0).ToJson(), General(text), text);
        ExpectSame(QuickJson::ParseJson(text, Depth), General(text), text);
    }
}

TEST(QuickJson, ObjectMembersComeInTheMapsOrder) {
    const std::string text = R"({"zeta": 1, "Alpha": 2, "alpha": 3, "al": 4, "\u00e9": 5, "": 6})";
    QuickJson::Document doc;
    ASSERT_TRUE(QuickJson::Parse(text, Depth, doc));
    const QuickJson::View root(doc, 0);
    std::vector<std::string> keys;
    for (size_t i = 0; i < root.Size(); ++i) keys.emplace_back(root.Key(i));
    std::vector<std::string> expected;
    const Json general = General(text);
    for (const auto& [key, value] : general.items()) expected.push_back(key);
    EXPECT_EQ(keys, expected);
    ASSERT_TRUE(root.Find("al").has_value());
    EXPECT_EQ(root.Find("al")->Uint(), 4u);
    EXPECT_FALSE(root.Find("beta").has_value());
}

TEST(QuickJson, LeavesToNlohmannWhatItDoesNotTake) {
    struct Case {
        std::string Text;
        bool Valid;  // whether nlohmann's parser takes it
    };
    const std::vector<Case> cases = {
        // Not JSON.
        {"", false}, {"{", false}, {"[1,]", false}, {R"({"a" 1})", false}, {"01", false}, {"1.", false},
        {"-", false}, {"+1", false}, {".5", false}, {"tru", false}, {"nul", false}, {"[1] 2", false},
        {"\"a\x01\"", false}, {"\"\xC0\xAF\"", false}, {"\"\xED\xA0\x80\"", false}, {"\"\xF4\x90\x80\x80\"", false},
        {"\"\\x\"", false}, {"\"\\u12G4\"", false}, {R"("\ud800")", false}, {R"("\udc00\ud800")", false},
        {"1e400", false}, {std::string("[\0]", 3), false},
        // JSON it leaves all the same: a key given twice (the later wins
        // there), surrogate pairs, integers of 19 digits and more, numbers
        // beyond a double's smallest, a byte order mark, depth, and bytes
        // after a NUL (where nlohmann's text ends).
        {R"({"a": 1, "b": 2, "a": 3})", true}, {R"("\ud83d\ude00")", true}, {"1234567890123456789", true},
        {"18446744073709551615", true}, {"-9223372036854775808", true}, {"99999999999999999999", true},
        {"1e-400", true}, {"\xEF\xBB\xBF{}", true}, {"[[[[[[[[[1]]]]]]]]]", true},
        {std::string("{\"a\": 1}\0 not read", 18), true},
    };
    for (const auto& c : cases) {
        QuickJson::Document doc;
        EXPECT_FALSE(QuickJson::Parse(c.Text, Depth, doc)) << c.Text;
        const Json general = General(c.Text);
        ASSERT_EQ(!general.is_discarded(), c.Valid) << c.Text;
        const Json quick = QuickJson::ParseJson(c.Text, Depth);
        if (c.Valid) ExpectSame(quick, general, c.Text);
        else EXPECT_TRUE(quick.is_discarded()) << c.Text;
    }
}

// Numbers of every shape the quick reader rounds itself (few digits, small
// powers of ten) or hands to the library's rounding, bit for bit as nlohmann.
TEST(QuickJson, ReadsNumbersBitForBitAsNlohmann) {
    std::vector<std::string> numbers = {"0.1", "0.30000000000000004", "1e22", "1e23", "9007199254740993.0",
                                        "123456789012345.6", "123456789012345.67", "4.9e-324", "2.2250738585072014e-308",
                                        "1.7976931348623157e308", "-0.0", "0e0", "0E-5", "0.000000000000000000001",
                                        "1e-22", "1e-23", "999999999999999e22", "999999999999999e-22", "1.5e0300",
                                        "5e-0001", "1E+2", "-3.25"};
    // Up to 20 digits, the point anywhere among them, an exponent or none.
    std::mt19937 random(7);
    const auto digit = [&](bool nonZero) { return static_cast<char>('0' + (nonZero ? 1 + random() % 9 : random() % 10)); };
    for (int i = 0; i < 4000; ++i) {
        const size_t count = 1 + random() % 20, point = random() % (count + 1);
        std::string n = random() % 2 ? "-" : "";
        if (point == 0) n += '0';
        for (size_t k = 0; k < point; ++k) n += digit(k == 0);
        if (point < count || random() % 2) {
            n += '.';
            for (size_t k = point; k < std::max(count, point + 1); ++k) n += digit(false);
        }
        if (random() % 2) n += "e" + std::to_string(static_cast<int>(random() % 61) - 30);
        numbers.push_back(n);
    }
    for (const auto& n : numbers) {
        const Json general = General(n);
        ASSERT_FALSE(general.is_discarded()) << n;
        QuickJson::Document doc;
        if (!QuickJson::Parse(n, Depth, doc)) {
            // Only integers too long to be sure of are left.
            EXPECT_TRUE(n.find_first_of(".eE") == std::string::npos && n.size() > 18) << n;
            continue;
        }
        const QuickJson::View v(doc, 0);
        ASSERT_EQ(v.IsNumber() && !v.IsInteger(), general.is_number_float()) << n;
        const double quick = v.Double(), slow = general.get<double>();
        EXPECT_EQ(std::memcmp(&quick, &slow, sizeof quick), 0) << n << ": " << quick << " against " << slow;
    }
}

// Runs of space and strings of every length around where a scan of many
// bytes at a time ends: each stop (a quote, an escape, a multi-byte
// character, a control character) at every place.
TEST(QuickJson, ScansSpaceAndStringsOfEveryLength) {
    const std::vector<std::string> stops = {"\\\"", "\\n", "\\u00e9", "\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80",
                                            "\x01", "\xC3", "\xFF", "\t"};
    const std::string spaces = " \n\r\t";
    for (size_t length = 0; length < 40; ++length) {
        for (size_t at = 0; at <= length; ++at) {
            for (const auto& stop : stops) {
                std::string body(length, 'a');
                body.insert(at, stop);
                std::string space;
                for (size_t k = 0; k < length; ++k) space += k % 7 == 3 ? spaces[k % 4] : ' ';
                const std::string text = "{" + space + "\"k" + body + "\"" + space + ":" + space + "\"" + body + "\"" + space + "}";
                // What is JSON here the quick reader takes: no escape it leaves.
                const Json general = General(text);
                QuickJson::Document doc;
                ASSERT_EQ(QuickJson::Parse(text, Depth, doc), !general.is_discarded()) << text;
                if (!general.is_discarded()) ExpectSame(QuickJson::View(doc, 0).ToJson(), general, text);
            }
        }
    }
}

TEST(QuickJson, NestsUpToItsBound) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    QuickJson::Document within, beyond;
    EXPECT_TRUE(QuickJson::Parse(nested(Depth), Depth, within));
    EXPECT_FALSE(QuickJson::Parse(nested(Depth + 1), Depth, beyond));
}

TEST(QuickJson, FlattensNlohmannsDocument) {
    const Json general = General(R"({"b": [1, -2, 2.5, "s", null, true], "a": {"x": {}}})");
    QuickJson::Document doc;
    QuickJson::Flatten(general, doc);
    ExpectSame(QuickJson::View(doc, 0).ToJson(), general, "flattened");
}

}  // namespace
