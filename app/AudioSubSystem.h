#pragma once
// The client's music and sounds. Screens, the board and scripts never touch
// audio: they fire the registry's audio actions with a clip name, and this
// module plays the clip from the content's "Music/" or "Audio2/" folder. The
// two stored switches are the computed "Audio.BGMEnabled" and
// "Audio.SoundEnabled", which the settings window writes.
//
// Every binding is made with the module; the objects that play belong to the
// scene that is current and end with it.
#include <memory>
#include <string>

#include "app/AppNamespace.h"
#include "app/BgMusicManager.h"
#include "app/SoundManager.h"
#include "framework/ludra/LudraDezApplication.h"
#include "model/definitions/DefinitionEnums.h"

namespace Varnik::App {

class AudioSubSystem final : public Tessil::LudraDez::DezModule {
    TESSIL_CLASS(AudioSubSystem, Tessil::LudraDez::DezModule)

    static constexpr int32_t UiTracks = 4;
    static constexpr int32_t GameTracks = 4;
    // The random game track is one of the first three; the last is reached by id.
    static constexpr int32_t RandomGameTracks = 3;

    // The clips come from the lookup (the window's sound catalogue, whose
    // unlisted clips are missing). ArgumentNullException for a missing one.
    explicit AudioSubSystem(ClipLookup clips);

    // "Music_UI" 1 to 4, drawn by the engine's random source.
    void PlayBGM_UI();
    // "Music_Game" 1 to 3, drawn.
    void PlayBGM_Game();
    // Below 1 as the draw above; else "Music_Game" with min(id, 4).
    void PlayBGM_Game(int32_t id);
    void EnableBGM(bool value);
    // Every sound stops, whichever the value.
    void EnableSound(bool value);
    static std::string RareSound(Model::RareValue rare);

    BgMusicManager& Music() noexcept { return *_bgmManager; }
    SoundManager& Sounds() noexcept { return *_soundManager; }

private:
    std::unique_ptr<BgMusicManager> _bgmManager;
    std::unique_ptr<SoundManager> _soundManager;
};

}  // namespace Varnik::App
