/*
 * Builds SDL events by hand and queues them: text is split to fit a text event's fixed buffer, a
 * key becomes a down and an up event.
 */
#include "platform/sdl/sdl_text_events.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace velmora::SdlTextEvents {
namespace {

// Whether byte i of UTF-8 text starts a character.
bool StartsCharacter(std::string_view text, std::size_t i) {
  // UTF-8 continuation bytes have the top bits 10: in C3 A9, A9 & C0 is 80, so only C3 starts a
  // character.
  return (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
}

}  // namespace

void PushTypedText(std::string_view utf8) {
  constexpr std::size_t kMost = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;  // and its terminating zero
  while (!utf8.empty()) {
    std::size_t size = std::min(utf8.size(), kMost);
    while (size < utf8.size() && size > 0 && !StartsCharacter(utf8, size)) --size;
    // No character starts within reach of the cut, so the text is malformed; the rest is dropped,
    // as the loop could not advance.
    if (size == 0) return;
    // Zeroed, so the copied bytes end in a zero.
    SDL_Event event{};
    event.text.type = SDL_TEXTINPUT;
    event.text.timestamp = SDL_GetTicks();
    std::memcpy(event.text.text, utf8.data(), size);
    SDL_PushEvent(&event);
    utf8.remove_prefix(size);
  }
}

void PushEditKey(EditKey key) {
  const SDL_Keycode code = key == EditKey::Backspace ? SDLK_BACKSPACE : key == EditKey::Enter ? SDLK_RETURN : SDLK_ESCAPE;
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{};
    event.key.type = type;
    event.key.timestamp = SDL_GetTicks();
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = code;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(code);
    SDL_PushEvent(&event);
  }
}

}  // namespace velmora::SdlTextEvents
