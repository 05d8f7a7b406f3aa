// A controller script from a downloaded bundle, driven through a controller's
// life: parsed, started, entered, updated, its action done, exited and
// stopped. Script errors of every kind (syntax, runtime, time, memory) are the
// ordinary outcome; the controller must answer each step after any of them.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/types/FunctionContext.h"
#include "framework/controllers/JsController.h"
#include "framework/controllers/JsProgram.h"
#include "fuzz/FuzzSupport.h"

using namespace Tessil;
using namespace Tessil::Extensions::JavaScript;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Varnik::Fuzz::RegisterAsClient();
    if (size > 64 * 1024) return 0;
    std::shared_ptr<JsController> controller;
    if (Varnik::Fuzz::Refused([&] {
            controller = std::make_shared<JsController>(
                JsProgram::Parse(String("Fuzz/Controller.js"), String(std::string(Varnik::Fuzz::AsText(data, size)))));
        }))
        return 0;
    const auto ctx = std::make_shared<FunctionContext>(String("update"));
    using Step = void (JsController::*)(const FunctionContextPtr&);
    for (Step step : {&JsController::Start, &JsController::Enter, &JsController::Update, &JsController::DoAction,
                      &JsController::Update, &JsController::Exit, &JsController::Stop})
        Varnik::Fuzz::Refused([&] { ((*controller).*step)(ctx); });
    return 0;
}
