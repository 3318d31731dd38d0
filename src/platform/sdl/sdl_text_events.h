#pragma once

#include <string_view>

// Text and editing keys that come from elsewhere than SDL's own keyboard
// (the browser page's stand-in for a phone's keyboard), put into SDL's event
// queue as SDL_TEXTINPUT and key events, so the game reads them the way it
// reads a keyboard's.
namespace velmora::SdlTextEvents {

// As SDL_TEXTINPUT events, each at most one event's bytes, cut only where a
// UTF-8 character starts.
void PushTypedText(std::string_view utf8);

enum class EditKey { Backspace, Enter, Escape };
// A press and release of the key.
void PushEditKey(EditKey key);

}  // namespace velmora::SdlTextEvents
