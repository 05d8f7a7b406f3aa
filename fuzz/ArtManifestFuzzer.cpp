// The art catalogues' manifest reader over arbitrary bytes, as one manifest
// read by the sprite, font and sound catalogues in turn (each takes its own
// section), with BMP and WAV paths starting in the sample content. Whatever
// a catalogue accepts must stay within its budgets and hand out every entry
// it lists, placeholder pixels included.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/render/Catalogues.h"

using namespace Platform::Render;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text = Varnik::Fuzz::AsText(data, size);
    const std::string content = FUZZ_CONTENT_ROOT;
    SpriteCatalogue sprites;
    if (!Varnik::Fuzz::Refused([&] { sprites.LoadManifest(text, "fuzz.json", content); })) {
        int64_t pixels = 0;
        for (int32_t t = 0; t < sprites.Count(); ++t) {
            const SpriteEntry& e = sprites.Entry(t);
            if (e.Image.Width != e.Width || e.Image.Height != e.Height ||
                e.Image.Rgba.size() != static_cast<size_t>(e.Width) * static_cast<size_t>(e.Height) * 4)
                std::abort();
            if (t != SpriteCatalogue::MissingTexture) pixels += static_cast<int64_t>(e.Width) * e.Height;
        }
        if (pixels > SpritePixelBudget) std::abort();
    }
    FontCatalogue fonts;
    Varnik::Fuzz::Refused([&] { fonts.LoadManifest(text, "fuzz.json", content); });
    SoundCatalogue sounds;
    SoundCatalogue again;
    if (!Varnik::Fuzz::Refused([&] { sounds.LoadManifest(text, "fuzz.json", content); })) {
        // Loaded twice into one catalogue, a manifest replaces its own entries
        // and spends no more of the tone budget.
        if (Varnik::Fuzz::Refused([&] {
                again.LoadManifest(text, "fuzz.json", content);
                again.LoadManifest(text, "fuzz.json", content);
            }))
            std::abort();
    }
    return 0;
}
