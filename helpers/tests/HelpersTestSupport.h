#pragma once
// A device that keeps every log line, and a fresh temporary folder per test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>
#include <iterator>

#include "framework/core/environment/Environment.h"

namespace VarnikHelpersTest {

class LogDevice : public Tessil::Device {
public:
    std::string Location() const override { return "Test"; }
    float Time() const override { return 0; }
    void ObjectCreate(const Tessil::Object*) override {}
    void QueueAction(std::function<void()> action) override { action(); }
    void AddLog(Tessil::LogMessageType type, const Tessil::LogMessage& message) override {
        std::lock_guard<std::mutex> lock(_sync);
        Lines.emplace_back(type, message.Text);
    }
    void AddNetworkLog(Tessil::LogMessageType, Tessil::NetworkDirection, const Tessil::String&, const Tessil::String&,
                       const Tessil::LogMessage&) override {}
    void AddOperationLog(int32_t, const Tessil::String&, const Tessil::String&, const Tessil::String&,
                         const Tessil::LogMessage&, bool) override {}
    Tessil::String GetEnvironmentConfig(std::string_view) override { return Tessil::String(); }
    std::shared_ptr<void> GetService(const std::type_info&) override { return nullptr; }

    std::vector<std::string> Of(Tessil::LogMessageType type) {
        std::lock_guard<std::mutex> lock(_sync);
        std::vector<std::string> out;
        for (const auto& [t, text] : Lines)
            if (t == type) out.push_back(text);
        return out;
    }

    std::vector<std::pair<Tessil::LogMessageType, std::string>> Lines;

private:
    std::mutex _sync;
};

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tessil::Environment::ResetForTests();
        Tessil::Environment::InitializeDevice(Log);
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
    void Write(const std::string& relative, const std::string& content) {
        std::filesystem::create_directories((Root / relative).parent_path());
        std::ofstream(Root / relative, std::ios::binary) << content;
    }
    std::string Read(const std::string& relative) {
        std::ifstream in(Root / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::shared_ptr<LogDevice> Log = std::make_shared<LogDevice>();
    std::filesystem::path Root;
    std::string Dir;  // Root followed by "/"
};

}  // namespace VarnikHelpersTest
