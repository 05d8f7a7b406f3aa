#pragma once
// A road script: what the client program does by itself, offscreen, from its
// boot to the main UI, as a player would - wait for a scene or an object,
// type into a field, press a button, take a screenshot. One JSON object:
//   { "steps": [ { "step": "waitScene", "scene": "GameBegin", "timeout": 30 },
//                { "step": "waitObject", "object": "GameBegin/Canvas/Loading", "timeout": 30 },
//                { "step": "pause", "seconds": 0.5 },
//                { "step": "screenshot", "name": "loading", "objects": ["GameBegin/Canvas/Loading/Tip"] },
//                { "step": "ifObject", "object": "…/UserNameWindow", "within": 30, "unlessScene": "MainUI",
//                  "then": [ { "step": "type", "object": "…/UserName", "text": "小明" },
//                            { "step": "press", "object": "…/OkBtn", "timeout": 5 } ] } ] }
// "waitScene" and "waitObject" fail the road when the timeout (seconds) ends
// first; "waitObject" with "gone": true waits for the object to be inactive
// or missing (the logo giving way to the loading screen). "ifObject" waits up to "within" seconds for the object (or until the
// scene "unlessScene" is active) and plays "then" only when the object came:
// a step the road may or may not meet (the name window of a new player).
// "press" taps the object through the pointer's raycast, waiting up to its
// timeout (default 5 s) until nothing covers it; with "at": [x, y] (fractions
// of the screen's width and height from its top-left corner) it taps there
// instead, once the raycast at that point hits the object or a child of it
// (a window's mask outside its panel). "type" taps the field so,
// then types the text and Return. "screenshot" saves <name>.bmp with a sidecar naming the
// listed objects' rectangles.
// A level is played by two steps:
//   { "step": "pinSeed", "seed": 1 }
//   { "step": "play", "scenario": "scenarios/board_win_Level_1_1.json", "timeout": 120 }
// "pinSeed" pins the run seed the main line's boards draw their seeds from
// (the direct scene's --seed; 0 lets go of it), before the level starts.
// "play" plays a scenario's inputs in the game scene as pointer input, each
// at its timing, and ends once they are used; it fails the road when its
// timeout ends first. Its path is relative to the content folder and stays
// in it: no absolute path, no "..", no backslash.
//
// The reader is strict and bounded: a file above MaxBytes (or anything that
// is not a regular file), more than MaxSteps steps in all, a text above
// MaxTextBytes or with a control character, a screenshot name whose files'
// names would pass the system's limit, a key given twice in one object, an
// unknown step or field, a missing or mistyped field, or an "ifObject"
// inside another, are refused
// with a Tessil::DataException naming the file and the JSON pointer of the
// fault ("road/main.json: /steps/2/object: missing"); a file that is no JSON
// names the file and the byte.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Varnik::App {

enum class RoadStepKind { WaitScene, WaitObject, Pause, Type, Press, Screenshot, IfObject, PinSeed, Play };

struct RoadStep {
    RoadStepKind Kind = RoadStepKind::Pause;
    // Its JSON pointer in the file ("/steps/3"), for what the player reports.
    std::string Pointer;
    std::string Scene;   // waitScene; ifObject's "unlessScene" (may be empty)
    std::string Object;  // waitObject, type, press, ifObject
    std::string Text;    // type
    std::string Name;    // screenshot: the image's file name without ".bmp"
    std::vector<std::string> Objects;  // screenshot: the sidecar's objects
    std::string Scenario;              // play: the scenario file in the content folder
    int32_t Seed = 0;                  // pinSeed
    // waitScene, waitObject, press, type, play: the timeout; pause: how long;
    // ifObject: "within".
    double Seconds = 0;
    std::vector<RoadStep> Then;  // ifObject
    bool Gone = false;           // waitObject: until the object is no longer shown
    // press: the screen point to tap, as fractions from the top-left corner.
    std::optional<std::pair<double, double>> At;
};

struct RoadScript {
    static constexpr std::size_t MaxBytes = std::size_t{64} << 10;
    static constexpr std::size_t MaxSteps = 96;
    static constexpr std::size_t MaxTextBytes = 64;
    // Object paths, scene names and screenshot names.
    static constexpr std::size_t MaxNameBytes = 256;
    // A screenshot makes "<name>.bmp" and its sidecar "<name>.bmp.json": the
    // longer must fit the system's limit on a file name.
    static constexpr const char* ShotExtension = ".bmp";
    static constexpr const char* SidecarSuffix = ".json";
    static constexpr std::size_t MaxShotNameBytes =
        NAME_MAX - std::char_traits<char>::length(ShotExtension) - std::char_traits<char>::length(SidecarSuffix);
    static constexpr std::size_t MaxShotObjects = 32;
    // Longest timeout or pause, in seconds.
    static constexpr double MaxSeconds = 600;
    static constexpr double DefaultPressTimeout = 5;

    std::string File;
    std::vector<RoadStep> Steps;

    // Reads `text`; `file` names it in errors.
    static RoadScript Parse(std::string_view text, const std::string& file);
    // Reads the file at `path` (a missing or unreadable file is refused too).
    static RoadScript Read(const std::string& path);
};

// The largest offset up to `at` that starts a UTF-8 character of `text` (or
// its end): where a text can be cut without splitting one.
std::size_t Utf8Boundary(std::string_view text, std::size_t at) noexcept;

}  // namespace Varnik::App
