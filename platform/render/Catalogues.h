#pragma once
// What the window draws and plays, by key, from one JSON manifest each in the
// content's art folder: sprites (size, pivot, pixels per unit and pixels: a
// placeholder generated at load, or a small BMP), fonts (file and face) and
// sounds (a WAV or OGG file, or a tone generated to WAV bytes). A key that is
// not listed is missing: it is warned about once and listed, a sprite draws
// magenta, a font falls back to "default", a sound stays silent.
//
// Manifests come from content: at most 1 MiB and 32 levels deep, every path
// inside the content folder (fonts also under /usr/share/fonts), every error
// naming the file and the key. What a manifest may cost:
// - loading any manifest: time and memory linear in its bytes (the parsed
//   JSON, about 10 times them), plus the files it names, each within its cap;
// - sprite placeholders: made when first asked for, not at load, within a
//   catalogue's pixel budget (SpritePixelBudget, 64 MiB of RGBA in all), in
//   time linear in their pixels, and let go again once the window has its
//   own copy of them;
// - generated tones: at most MaxToneBytes each and ToneBudgetBytes for a
//   catalogue's tones together, checked before any is made.
// Past a budget the manifest is refused whole, naming the entry.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"

namespace Platform::Render {

inline constexpr size_t MaxManifestBytes = 1u << 20;
inline constexpr int32_t MaxManifestDepth = 32;
inline constexpr int32_t MaxSpriteSide = 4096;
// All sprites of a catalogue together, in pixels (64 MiB of RGBA): one
// sprite of the largest side, or the sample content's five times over.
inline constexpr int64_t SpritePixelBudget = 16ll << 20;
inline constexpr size_t MaxBmpBytes = 16u << 20;
inline constexpr size_t MaxSoundFileBytes = 32u << 20;
inline constexpr int32_t MaxToneMilliseconds = 60000;
// The WAV bytes of one generated tone (about 5 s at 96 kHz stereo, 47 s at
// 22050 Hz mono), and of all of a catalogue's tones together.
inline constexpr int64_t MaxToneBytes = 2ll << 20;
inline constexpr int64_t ToneBudgetBytes = 8ll << 20;

// RGBA, 8 bits a channel, rows from the top.
struct Pixels {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t> Rgba;
};

enum class PlaceholderShape : uint8_t { Rect, RoundRect, Circle, Diamond };

struct SpriteEntry {
    std::string Key;
    int32_t Texture = 0;  // this entry's index in the catalogue
    int32_t Width = 0, Height = 0;
    Vector2 Pivot = Vector2(0.5f, 0.5f);
    float PixelsPerUnit = 100.0f;
    std::string Label;  // drawn over the placeholder by the window, in the default font
    Color LabelColor = Color::Black();
    // The label's font size as a share of the sprite's height: digit sprites
    // drawn a few pixels high need their glyphs to fill the cell.
    float LabelSize = 0.45f;
    Pixels Image;
};

class SpriteCatalogue {
public:
    // Texture 0: the magenta of missing sprites.
    static constexpr int32_t MissingTexture = 0;

    SpriteCatalogue();
    // Reads a manifest (`{"sprites": {key: entry}, "materials": {key: entry}}`);
    // `fileName` names it in errors, `contentRoot` is where BMP paths start.
    // Entries add to (or replace) what is loaded. Throws DataException on
    // bad input.
    void LoadManifest(std::string_view json, const std::string& fileName, const std::string& contentRoot);
    void LoadManifestFile(const std::string& path, const std::string& contentRoot);

    // The entry of `key`, or null. Its placeholder's pixels are made here
    // on the first call (as by Entry): the catalogue is the window thread's.
    const SpriteEntry* Find(std::string_view key) const;
    // The texture of `key`; a missing key gives MissingTexture, warned once.
    int32_t TextureOf(std::string_view key);
    // The texture of `key` when the catalogue has it, without a look at its
    // pixels or a warning.
    std::optional<int32_t> IndexOf(std::string_view key) const {
        auto it = _byKey.find(key);
        return it == _byKey.end() ? std::nullopt : std::optional<int32_t>(it->second);
    }
    const SpriteEntry& Entry(int32_t texture) const;
    // The width and height of `texture`'s picture, known without making its
    // pixels (0 × 0 for none).
    std::pair<int32_t, int32_t> SizeOf(int32_t texture) const {
        if (texture < 0 || static_cast<size_t>(texture) >= _entries.size()) return {0, 0};
        const SpriteEntry& e = _entries[static_cast<size_t>(texture)];
        return {e.Width, e.Height};
    }
    // Lets a generated placeholder's pixels go once the window holds its own
    // copy of them (its texture): the next Entry makes them again. False,
    // keeping them, for a BMP's pixels or pixels not made.
    bool ReleasePixels(int32_t texture) const;
    // A generated placeholder whose pixels are not made now (the next Entry
    // makes them).
    bool PixelsWaiting(int32_t texture) const {
        if (texture < 0 || static_cast<size_t>(texture) >= _entries.size()) return false;
        const auto at = static_cast<size_t>(texture);
        return _pending[at].has_value() && !_made[at];
    }
    int32_t Count() const noexcept { return static_cast<int32_t>(_entries.size()); }
    // The engine's sprite object of `key` (its size, pivot and pixels per
    // unit), or null when the key is missing.
    std::shared_ptr<Sprite> MakeSprite(std::string_view key);
    // The engine's material of `key` from the manifest's "materials" section
    // (`{"Materials/Gray": {"color": "#808080"}}`), or null.
    std::shared_ptr<Material> MakeMaterial(std::string_view key) const;
    // Sorted.
    std::vector<std::string> MissingKeys() const { return {_missing.begin(), _missing.end()}; }
    const std::vector<std::string>& Warnings() const noexcept { return _warnings; }
    // The engine's sprite loads answer from this catalogue from now on; it
    // must outlive the engine's use of it.
    void Install(Engine& engine);

private:
    void NoteMissing(std::string_view key);
    // A placeholder not drawn yet: its pixels wait for the first look at them.
    struct PendingShape {
        PlaceholderShape Shape = PlaceholderShape::Rect;
        Color Fill, Border;
        float BorderWidth = 0;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    // Pixels are filled in on first use, from const look-ups too.
    mutable std::vector<SpriteEntry> _entries;
    mutable std::vector<std::optional<PendingShape>> _pending;  // by texture, kept to make the pixels again
    mutable std::vector<bool> _made;                            // by texture: its pixels are there
    // Looked up for every sprite of every frame.
    std::unordered_map<std::string, int32_t, KeyHash, std::equal_to<>> _byKey;
    std::set<std::string, std::less<>> _missing;
    std::vector<std::string> _warnings;
    int64_t _pixels = 0;
    // Material colours by key.
    std::map<std::string, Color, std::less<>> _materials;
};

struct FontEntry {
    std::string Key;
    std::string File;
    int32_t Face = 0;
};

class FontCatalogue {
public:
    static constexpr const char* DefaultFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    // Knows "default" before any manifest.
    FontCatalogue();
    // `{"fonts": {key: {"file": path, "face": n}}}`; a path is inside the
    // content folder or under /usr/share/fonts.
    void LoadManifest(std::string_view json, const std::string& fileName, const std::string& contentRoot);
    void LoadManifestFile(const std::string& path, const std::string& contentRoot);
    const FontEntry* Find(std::string_view key) const;
    // The font of `key`; an empty key is "default", a missing one "default"
    // too, warned once.
    const FontEntry& Resolve(std::string_view key);
    std::vector<std::string> MissingKeys() const { return {_missing.begin(), _missing.end()}; }
    const std::vector<std::string>& Warnings() const noexcept { return _warnings; }

private:
    std::map<std::string, FontEntry, std::less<>> _fonts;
    std::set<std::string, std::less<>> _missing;
    std::vector<std::string> _warnings;
};

enum class Waveform : uint8_t { Sine, Square, Triangle, Sawtooth, Noise };

struct ToneSpec {
    float Hz = 440;
    int32_t Milliseconds = 100;
    Waveform Wave = Waveform::Sine;
    int32_t SampleRate = 22050;
    int32_t Channels = 1;
    float Volume = 0.5f;
};

// 16-bit PCM WAV bytes of a tone; its sample frames are rate × ms / 1000.
std::vector<uint8_t> MakeToneWav(const ToneSpec& tone);
// The size of MakeToneWav's bytes for `tone`, without making them.
int64_t ToneWavBytes(const ToneSpec& tone);
// The length in seconds of MakeToneWav's bytes for `tone` (WavLength of them),
// without making them.
double ToneSeconds(const ToneSpec& tone);
// The length in seconds of WAV bytes, or a negative number when they are not a PCM WAV.
double WavLength(const std::vector<uint8_t>& wav);

struct SoundEntry {
    std::string Key;
    std::string File;  // a WAV or OGG file; empty for a tone
    // A tone's sound, made into WAV bytes on first use: most of a catalogue's
    // tones are never played in a session, and making them all cost a third
    // of the layouts' load.
    std::optional<ToneSpec> Tone;
    float Length = 0;  // seconds; 0 when unknown (an OGG without a stated length)

    // The WAV bytes: of a WAV file (read at load) or of the tone (made now on
    // the first call, on the thread that plays the catalogue's sounds); empty
    // for an OGG file.
    const std::vector<uint8_t>& Wav() const {
        if (Tone && Bytes.empty()) Bytes = MakeToneWav(*Tone);
        return Bytes;
    }
    // A tone's bytes go once the player has decoded its own copy of them
    // (made again by the next Wav); a WAV file's stay.
    void ReleaseWav() const {
        if (Tone) Bytes = std::vector<uint8_t>();
    }
    size_t HeldBytes() const noexcept { return Bytes.size(); }

private:
    friend class SoundCatalogue;
    mutable std::vector<uint8_t> Bytes;
};

class SoundCatalogue {
public:
    // `{"sounds": {clip path: {"file": path, "length": s} | {"tone": {...}}}}`.
    void LoadManifest(std::string_view json, const std::string& fileName, const std::string& contentRoot);
    void LoadManifestFile(const std::string& path, const std::string& contentRoot);
    const SoundEntry* Find(std::string_view key) const;
    // The entry of `key`, or null when it is missing (silent, warned once).
    const SoundEntry* Resolve(std::string_view key);
    // The engine's clip of `key` with its length, or null when missing.
    std::shared_ptr<AudioClip> MakeClip(std::string_view key);
    std::vector<std::string> MissingKeys() const { return {_missing.begin(), _missing.end()}; }
    const std::vector<std::string>& Warnings() const noexcept { return _warnings; }

private:
    std::map<std::string, SoundEntry, std::less<>> _sounds;
    std::set<std::string, std::less<>> _missing;
    std::vector<std::string> _warnings;
    int64_t _toneBytes = 0;  // the generated tones' WAV bytes held
};

// The three catalogues of a content folder, from art/sprites.json,
// art/fonts.json and art/sounds.json (each optional).
struct ArtCatalogues {
    SpriteCatalogue Sprites;
    FontCatalogue Fonts;
    SoundCatalogue Sounds;
    void LoadFolder(const std::string& contentRoot);
};

// Reads a BMP (24 or 32 bits, uncompressed) of at most MaxBmpBytes and
// MaxSpriteSide a side; `name` names it in errors.
Pixels ReadBmp(const std::vector<uint8_t>& bytes, const std::string& name);

}  // namespace Platform::Render
