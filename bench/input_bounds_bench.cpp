// Crafted inputs at the limits of the readers of outside data, each costing
// far more than its size if a reader has no bound: a sound manifest of long
// tones, a sprite manifest of the largest placeholders, a deeply nested
// preferences file, a long text in a small box and a compressed packet of
// millions of members. Each is refused or handled; the time is per input.
// Run one alone under `/usr/bin/time -v` (--benchmark_filter) to see the
// peak memory it takes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/core/codecs/LZ4PacketFormatter.h"
#include "platform/render/Catalogues.h"
#include "platform/render/Text.h"
#include "platform/services/Preferences.h"

namespace {

using namespace Platform;

// 60 entries of 60 s at 96 kHz stereo, about 3 KB.
std::string ToneManifest() {
    std::string json = R"({"sounds": {)";
    for (int i = 0; i < 60; ++i)
        json += (i ? "," : "") + std::string("\"Music/T") + std::to_string(i) +
                R"(": {"tone": {"ms": 60000, "rate": 96000, "channels": 2}})";
    return json + "}}";
}

// Four sprites of 4096 × 4096, about 120 bytes.
std::string SpriteManifest(int count) {
    std::string json = R"({"sprites": {)";
    for (int i = 0; i < count; ++i)
        json += (i ? "," : "") + std::string("\"S") + std::to_string(i) + R"(": {"size": [4096, 4096]})";
    return json + "}}";
}

// A packet naming a record, whose 4-byte length and LZ4 block expand to
// about `bytes` of two-byte members (null, empty name). The block is written
// by hand, one long match repeating the first member, so that making the
// packet takes no more memory than the packet.
std::vector<uint8_t> MemberPacket(std::size_t bytes) {
    const std::string type = "ErrorResult";
    std::vector<uint8_t> head(4, 0);  // the document's length, set below
    head.push_back(0x02);
    for (char c : std::string("@type")) head.push_back(static_cast<uint8_t>(c));
    head.push_back(0);
    const auto typeLength = static_cast<uint32_t>(type.size() + 1);
    for (int k = 0; k < 4; ++k) head.push_back(static_cast<uint8_t>(typeLength >> (8 * k)));
    for (char c : type) head.push_back(static_cast<uint8_t>(c));
    head.push_back(0);
    head.push_back(0x0A);  // the first member
    head.push_back(0);
    const std::vector<uint8_t> tail{0x0A, 0, 0x0A, 0, 0};  // two members more and the terminator
    std::size_t match = bytes - head.size() - tail.size();
    match -= match % 2;
    const auto total = static_cast<uint32_t>(head.size() + match + tail.size());
    for (int k = 0; k < 4; ++k) head[static_cast<std::size_t>(k)] = static_cast<uint8_t>(total >> (8 * k));

    std::vector<uint8_t> body;
    for (int k = 0; k < 4; ++k) body.push_back(static_cast<uint8_t>(total >> (8 * k)));
    auto extended = [&](std::size_t n) {
        for (; n >= 255; n -= 255) body.push_back(255);
        body.push_back(static_cast<uint8_t>(n));
    };
    body.push_back(0xFF);  // 15+ literals, 15+4 or more bytes of match
    extended(head.size() - 15);
    body.insert(body.end(), head.begin(), head.end());
    body.push_back(2);  // the match repeats the member before it
    body.push_back(0);
    extended(match - 4 - 15);
    body.push_back(static_cast<uint8_t>(tail.size() << 4));  // the last literals
    body.insert(body.end(), tail.begin(), tail.end());
    return body;
}

template <class F>
bool Refused(F&& f) {
    try {
        f();
        return false;
    } catch (const Tessil::Exception&) {
        return true;
    }
}

void BM_ToneManifest(benchmark::State& state) {
    const std::string json = ToneManifest();
    for (auto _ : state) {
        Render::SoundCatalogue sounds;
        benchmark::DoNotOptimize(Refused([&] { sounds.LoadManifest(json, "sounds.json", "/nonexistent"); }));
    }
    state.counters["input_bytes"] = static_cast<double>(json.size());
}
BENCHMARK(BM_ToneManifest);

void BM_SpriteManifest(benchmark::State& state) {
    const std::string json = SpriteManifest(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Render::SpriteCatalogue sprites;
        const bool refused = Refused([&] { sprites.LoadManifest(json, "sprites.json", "/nonexistent"); });
        benchmark::DoNotOptimize(refused);
    }
    state.counters["input_bytes"] = static_cast<double>(json.size());
}
BENCHMARK(BM_SpriteManifest)->Arg(4)->Unit(benchmark::kMillisecond);

// The one sprite of the largest side that the budget takes, drawn: its
// placeholder made, which is the load's work put off to the first use.
void BM_LargestPlaceholderDrawn(benchmark::State& state) {
    const std::string json = R"({"sprites": {"S": {"size": [4096, 4096], "shape": "circle", "borderWidth": 8}}})";
    for (auto _ : state) {
        Render::SpriteCatalogue sprites;
        sprites.LoadManifest(json, "sprites.json", "/nonexistent");
        benchmark::DoNotOptimize(sprites.Entry(1).Image.Rgba.data());
    }
}
BENCHMARK(BM_LargestPlaceholderDrawn)->Unit(benchmark::kMillisecond);

void BM_PreferencesDeepArrays(benchmark::State& state) {
    const std::string text(1000000, '[');
    for (auto _ : state) {
        Services::PreferenceValues values;
        std::string reason;
        benchmark::DoNotOptimize(Services::PreferenceValues::TryParse(text, values, reason));
    }
    state.counters["input_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_PreferencesDeepArrays);

// 400 KB of "a " wrapped at 8 px in a 200 px box, in 20 px type.
void BM_LayoutLongText(benchmark::State& state) {
    std::string text;
    while (text.size() < 400000) text += "a ";
    const auto runs = Render::ParseColorRuns(text, Color::White());
    Render::EstimatedTextMeasure measure;
    size_t lines = 0;
    for (auto _ : state) {
        const auto layout = Render::LayoutText(runs, measure, "default", 20, 8, 200, TextAnchor::UpperLeft);
        lines = layout.Lines.size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["input_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LayoutLongText);

// A 64 KB packet expanding to 16 MiB (8 million members), and one within the
// expansion cap whose half a million members pass the members' cap.
void BM_PacketOfMillionsOfMembers(benchmark::State& state) {
    const auto body = MemberPacket(static_cast<std::size_t>(state.range(0)));
    Tessil::LZ4PacketFormatter formatter(std::make_shared<Tessil::BsonPacketFormatter>());
    for (auto _ : state)
        benchmark::DoNotOptimize(Refused([&] { formatter.Decode(body, 0, static_cast<int32_t>(body.size())); }));
    state.counters["input_bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_PacketOfMillionsOfMembers)->Arg(16 << 20)->Arg(1 << 20);

}  // namespace
