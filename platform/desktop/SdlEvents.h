#pragma once
// SDL's events as the input model's window records. Real events and those
// pushed with SDL_PushEvent take this one path.
#include <SDL.h>

#include <optional>

#include "platform/render/InputModel.h"

namespace Platform::Desktop {

// The engine's key for an SDL key; KeyCode::None for keys the game has no name for.
KeyCode KeyFromSdl(SDL_Keycode key);

// The window record of an event, or none for events the model does not take
// (window size and state changes are read by the window itself and given
// here as `windowWidth`/`windowHeight` to scale touch coordinates).
std::optional<Render::WindowEvent> Translate(const SDL_Event& e, int32_t windowWidth, int32_t windowHeight);

}  // namespace Platform::Desktop
