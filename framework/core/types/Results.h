#pragma once
// The framework's own records: the empty and error replies of requests and the
// type descriptors stored as data under a type's key.
#include <exception>
#include <memory>
#include <string>

#include "framework/core/types/Record.h"

namespace Tessil {

class EmptyResult final : public Object {
    TESSIL_CLASS(EmptyResult, Object)
    static const std::shared_ptr<EmptyResult>& Empty();
    std::string ToString() const override { return {}; }
};

#define TESSIL_FIELDS_ErrorResult(F) \
    F(String, StatusCode)            \
    F(String, Message)               \
    F(String, Location)

// What a failed request, command or connection delivers to its future.
class ErrorResult : public Object {
    TESSIL_RECORD(ErrorResult, Object, TESSIL_FIELDS_ErrorResult)
    ErrorResult() = default;
    ErrorResult(String statusCode, String message, String location)
        : StatusCode(std::move(statusCode)), Message(std::move(message)), Location(std::move(location)) {}
    // "Status:<code> Message:<message> Location:<location>", absent fields as nothing.
    std::string ToString() const override;
};
TESSIL_FIELD_NAMES(ErrorResultFields, TESSIL_FIELDS_ErrorResult)

// An error made from a local exception; its text is the exception's message.
class LocalExceptionErrorResult : public ErrorResult {
    TESSIL_CLASS(LocalExceptionErrorResult, ErrorResult)
    LocalExceptionErrorResult() = default;
    explicit LocalExceptionErrorResult(std::exception_ptr exception);
    explicit LocalExceptionErrorResult(const std::exception& exception);
    const std::exception_ptr& Exception() const noexcept { return _exception; }
    std::string ToString() const override;

private:
    std::exception_ptr _exception;
    String _exceptionMessage;
};

#define TESSIL_FIELDS_FieldDescriptor(F) \
    F(String, Name)                      \
    F(String, Description)               \
    F(String, Type)

class FieldDescriptor : public Object {
    TESSIL_RECORD(FieldDescriptor, Object, TESSIL_FIELDS_FieldDescriptor)
};

#define TESSIL_FIELDS_TypeInfoDescriptor(F)                  \
    F(String, Kind)                                          \
    F(String, Description)                                   \
    F(String, Icon)                                          \
    F(String, Category)                                      \
    F(String, Side)                                          \
    F(bool, IsValueType, false)                              \
    F(std::vector<std::shared_ptr<FieldDescriptor>>, Fields)

class TypeInfoDescriptor : public Object {
    TESSIL_RECORD(TypeInfoDescriptor, Object, TESSIL_FIELDS_TypeInfoDescriptor)
};

class ResultFormatter {
public:
    ResultFormatter() { Initialize(); }
    static void Initialize();
};

class DescriptorFormatter {
public:
    DescriptorFormatter() { Initialize(); }
    static void Initialize();
};

namespace RegistryDetail {
// Called by the registry's start-up only.
void RegisterResultTypes();
void RegisterDescriptorTypes();
}  // namespace RegistryDetail

// A two-part field code "main.field", split at the last dot.
class FieldCode {
public:
    FieldCode() = default;
    explicit FieldCode(const String& code);
    FieldCode(const String& mainName, const String& fieldName) : _main(mainName.str()), _field(fieldName.str()) {}
    const std::string& MainName() const noexcept { return _main; }
    const std::string& FieldName() const noexcept { return _field; }
    std::string ToString() const { return Combine(String(_main), String(_field)); }
    static std::string Combine(const String& mainName, const String& fieldName);
    static bool HasField(const String& text) { return !text.IsNullOrEmpty() && text.str().find('.') != std::string::npos; }
    friend bool operator==(const FieldCode& a, const FieldCode& b) noexcept {
        return a._main == b._main && a._field == b._field;
    }

private:
    std::string _main;
    std::string _field;
};

}  // namespace Tessil
