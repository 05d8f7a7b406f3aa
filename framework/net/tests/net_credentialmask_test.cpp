/*
 * Pins how secrets are kept out of rendered objects and free text. One path masks by member name
 * when an object is rendered; the other scans plain text for a secret name followed by a value.
 * Rendering also sends ordinary text members through the scan, so a secret quoted inside a message
 * is hidden too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/net/CredentialMask.h"
#include "framework/net/testing/NetTestRecords.h"

using namespace Tessil;
using namespace Tessil::Networking;

TEST(CredentialMaskTest, SecretNames) {
    EXPECT_EQ(CredentialMask::SecretNames(), (std::vector<std::string>{"Password", "MD5", "OpToken"}));
    EXPECT_TRUE(CredentialMask::IsSecret("password"));
    EXPECT_TRUE(CredentialMask::IsSecret("OPTOKEN"));
    // The whole name has to match, ignoring case; a longer name that merely begins with a secret
    // one stays readable.
    EXPECT_FALSE(CredentialMask::IsSecret("PasswordHint"));
    EXPECT_EQ(CredentialMask::Mask, "******");
}

TEST(CredentialMaskTest, RenderMasksSecretMembersWhateverTheirValue) {
    NetTest::RegisterNetTestFamily();
    auto login = std::make_shared<NetTest::TestLogin>();
    login->UserName = String("bob");
    login->Password = String("hunter2");
    login->MD5 = String("5f4dcc3b5aa765d61d8327deb882cf99");
    login->Version = 3;
    // OpToken is left unset here and still comes out as the mask, so the output does not reveal
    // whether a secret was present.
    const std::string text = CredentialMask::Render(Value(login));
    EXPECT_EQ(text, "TestLogin { UserName: bob, Password: ******, MD5: ******, OpToken: ******, Version: 3 }");
    EXPECT_EQ(CredentialMask::Render(Value()), "null");
    EXPECT_EQ(CredentialMask::Render(Value(7)), "7");
}

TEST(CredentialMaskTest, RenderScrubsTextFieldsAndFollowsNesting) {
    NetTest::RegisterNetTestFamily();
    auto request = NetTest::MakeRequest(1, "retry with Password: hunter2");
    EXPECT_EQ(CredentialMask::Render(Value(request)), "TestRequest { Id: 1, Text: retry with Password: ****** }");
}

TEST(CredentialMaskTest, ScrubMasksValuesAfterSecretNames) {
    struct Case {
        const char* In;
        const char* Out;
    };
    // A bare value ends at a comma or an ampersand, while a quoted one runs to its closing quote
    // and steps over an escaped quote. An unterminated quote is masked to the end of the text.
    const std::vector<Case> cases{
        {"Password: hunter2", "Password: ******"},
        {"login failed, Password: hunter2, user bob", "login failed, Password: ******, user bob"},
        {R"({"UserName":"bob","Password":"hun\"ter2","MD5":"abc"})",
         R"({"UserName":"bob","Password":"******","MD5":"******"})"},
        {R"({"OpToken" : "tok"})", R"({"OpToken" : "******"})"},
        {"md5=abcdef&user=bob", "md5=******&user=bob"},
        {"PasswordHint: cats", "PasswordHint: cats"},
        {"MyPassword: x", "MyPassword: x"},
        {"Password", "Password"},
        {"Password:", "Password:"},
        {R"("Password":"unterminated)", R"("Password":"******)"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CredentialMask::Scrub(c.In), c.Out) << c.In;
}
