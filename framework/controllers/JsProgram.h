#pragma once
// The parsed program of one script text, shared by every controller built
// from it. Parsing is strict about syntax (the first error fails it), keeps
// source locations for error lines, and reads the text as non-strict code.
#include <memory>
#include <string>

#include "framework/core/base/String.h"
#include "platform/script/ScriptEngine.h"

namespace Tessil::Extensions::JavaScript {

class JsProgram {
public:
    // Throws Platform::Script::ScriptException for a text that does not parse.
    static std::shared_ptr<const JsProgram> Parse(const String& name, const String& source) {
        return std::shared_ptr<const JsProgram>(
            new JsProgram(::Platform::Script::ScriptProgram::Parse(name.IsNull() ? "(script)" : name.str(), source.str())));
    }

    const std::string& Name() const noexcept { return _program->Name(); }
    const ::Platform::Script::ScriptProgram& Program() const noexcept { return *_program; }

private:
    explicit JsProgram(std::shared_ptr<const ::Platform::Script::ScriptProgram> program) : _program(std::move(program)) {}
    std::shared_ptr<const ::Platform::Script::ScriptProgram> _program;
};

}  // namespace Tessil::Extensions::JavaScript
