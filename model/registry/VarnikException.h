#pragma once
// A failure of the model's rules: an execution error whose status code, and
// message, is the name of a VarnikStatusCode member.
#include "framework/core/base/Exceptions.h"
#include "model/registry/ModelEnums.h"

namespace Varnik::Model {

class VarnikException : public Tessil::ExecuteException {
public:
    explicit VarnikException(VarnikStatusCode code)
        : Tessil::ExecuteException(ClassOfCode().EnumName(static_cast<int64_t>(code))), _code(code) {}

    VarnikStatusCode Code() const noexcept { return _code; }

private:
    static const Tessil::RuntimeClass& ClassOfCode() { return Tessil::ClassOf<VarnikStatusCode>(); }
    VarnikStatusCode _code;
};

}  // namespace Varnik::Model
