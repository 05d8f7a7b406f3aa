/*
 * Renders the outcome of a run as one line of JSON text, and a board's record as JSON through the
 * object writer.
 */
#include "game/headless/RunResult.h"

#include "framework/core/base/NumberText.h"
#include "framework/core/codecs/JsonDataWriter.h"
#include "framework/core/types/ObjectType.h"
#include "model/battle/ReplayInfo.h"

namespace Varnik::Game {

std::string FormatRunResult(const RunResultLine& r) {
    std::string out = "{\"result\":\"" + r.Reason + "\",\"level\":\"" + r.Level + "\",\"seed\":" + std::to_string(r.Seed) +
                      ",\"frames\":" + std::to_string(r.Frames) + ",\"time\":" + Tessil::ToInvariantString(r.Time) +
                      ",\"draws\":" + std::to_string(r.Draws) + ",\"viewCalls\":" + std::to_string(r.ViewCalls);
    // The extra members join the object while it is still open. The comma is added only with them,
    // since a trailing comma before the brace would not be JSON.
    if (!r.GameFields.empty()) out += "," + r.GameFields;
    out += "}";
    return out;
}

std::string RecordJson(const std::shared_ptr<Model::ReplayInfo>& info) {
    if (!info) return {};
    Tessil::JsonDataWriter writer;
    Tessil::ObjectType::WriteObject(writer, Tessil::Value(info));
    return writer.ToString().str();
}

}  // namespace Varnik::Game
