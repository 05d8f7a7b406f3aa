/*
 * Gives each test an empty folder of its own and a log device to inspect, and cleans up both
 * afterwards.
 */
#pragma once
// A fresh temporary folder per test, with a device that keeps every log line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <iterator>

#include "framework/core/environment/Environment.h"
#include "framework/core/testing/CollectingDevice.h"

namespace VarnikHelpersTest {

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tessil::Environment::ResetForTests();
        Tessil::Environment::InitializeDevice(Log);
        // Suite, test and process id make the name unique among test processes running at once.
        // What an aborted run left under the same name is removed first.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        Root = std::filesystem::temp_directory_path() /
               (std::string("varnik_helpers_") + info->test_suite_name() + "_" + info->name() + "_" +
                std::to_string(::getpid()));
        std::filesystem::remove_all(Root);
        std::filesystem::create_directories(Root);
        Dir = Root.string() + "/";
    }
    void TearDown() override {
        std::filesystem::remove_all(Root);
        Tessil::Environment::ResetForTests();
    }
    // Missing parent folders are created, so relative may be nested. The stream is a temporary, so
    // the file is flushed and closed before the call returns.
    void Write(const std::string& relative, const std::string& content) {
        std::filesystem::create_directories((Root / relative).parent_path());
        std::ofstream(Root / relative, std::ios::binary) << content;
    }
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::string Read(const std::string& relative) {
        std::ifstream in(Root / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Created with the fixture object, which gtest makes anew for each test.
    std::shared_ptr<Tessil::Testing::CollectingDevice> Log =
        std::make_shared<Tessil::Testing::CollectingDevice>(Tessil::Testing::CollectingDevice::Queueing::AtOnce, "Test");
    std::filesystem::path Root;
    std::string Dir;  // Root followed by "/"
};

}  // namespace VarnikHelpersTest
