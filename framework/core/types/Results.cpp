#include "framework/core/types/Results.h"

#include "framework/core/base/ExceptionInfo.h"

namespace Tessil {

const std::shared_ptr<EmptyResult>& EmptyResult::Empty() {
    static const std::shared_ptr<EmptyResult> instance = std::make_shared<EmptyResult>();
    return instance;
}

std::string ErrorResult::ToString() const {
    return "Status:" + StatusCode.str() + " Message:" + Message.str() + " Location:" + Location.str();
}

LocalExceptionErrorResult::LocalExceptionErrorResult(std::exception_ptr exception) : _exception(std::move(exception)) {
    // The text form shows the exception this error was made from.
    if (_exception) {
        try {
            std::rethrow_exception(_exception);
        } catch (const std::exception& e) {
            _exceptionMessage = String(e.what());
        } catch (...) {
        }
    }
}

namespace {
// The error as its own kind: the one being handled when it is that very
// object, else a copy of its kind.
std::exception_ptr KeepKind(const std::exception& exception) {
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            if (&e == &exception) return current;
        } catch (...) {
        }
    }
    return CopyException(exception);
}
}  // namespace

LocalExceptionErrorResult::LocalExceptionErrorResult(const std::exception& exception)
    : _exception(KeepKind(exception)), _exceptionMessage(String(exception.what())) {}

std::string LocalExceptionErrorResult::ToString() const {
    if (!_exceptionMessage.IsNull()) return _exceptionMessage.str();
    return ErrorResult::ToString();
}

// Both families are part of the registry's own start-up, which runs once
// under its lock whichever thread comes first.
void ResultFormatter::Initialize() { ObjectType::EnsureInitialized(); }
void DescriptorFormatter::Initialize() { ObjectType::EnsureInitialized(); }

void RegistryDetail::RegisterResultTypes() {
    ObjectType::RegisterClassType(
        &EmptyResult::StaticClass(), String("EmptyResult"), String(),
        [](IDataReader&) { return Value(EmptyResult::Empty()); }, [](IDataWriter&, const Value&) {},
        [](const Value& s, const Value&, bool) {
            if (!s.IsNone() && !s.ObjectAs<EmptyResult>()) throw InvalidCastException();
            return Value(EmptyResult::Empty());
        },
        [](const Value& a, const Value& b) {
            auto check = [](const Value& v) {
                if (!v.IsNone() && !v.ObjectAs<EmptyResult>()) throw InvalidCastException();
            };
            check(a);
            check(b);
            return a.IsNone() == b.IsNone();
        },
        [](const Value&, IExchange&) {});
    using C = RecordCodec<ErrorResult>;
    // Writing and exchanging ignore a value that is no error record.
    ObjectType::RegisterClassType(
        &ErrorResult::StaticClass(), String("ErrorResult"), String(), &C::ReadValue,
        [](IDataWriter& w, const Value& v) {
            if (auto e = v.ObjectAs<ErrorResult>()) C::WriteBody(w, *e);
        },
        &C::CloneValue, &C::EqualsValue,
        [](const Value& v, IExchange& ex) {
            if (auto e = v.ObjectAs<ErrorResult>()) C::Exchange(*e, ex);
        });
}

void RegistryDetail::RegisterDescriptorTypes() {
    ObjectType::RegisterRecord<TypeInfoDescriptor>(String("TypeInfoDescriptor"));
    ObjectType::RegisterRecord<FieldDescriptor>(String("FieldDescriptor"));
}

FieldCode::FieldCode(const String& code) {
    if (code.IsNull()) return;
    const std::string& s = code.str();
    auto dot = s.rfind('.');
    if (dot == std::string::npos) {
        _main = s;
    } else {
        _main = s.substr(0, dot);
        _field = s.substr(dot + 1);
    }
}

std::string FieldCode::Combine(const String& mainName, const String& fieldName) {
    if (fieldName.IsNullOrEmpty()) return mainName.str();
    return mainName.str() + "." + fieldName.str();
}

}  // namespace Tessil
