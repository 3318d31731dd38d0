/*
 * Passes the wish for text input on to the page's script, as a number that the script side turns
 * back into a boolean.
 */
#include "platform/web/web_keyboard.h"

#include <emscripten.h>

namespace velmora::WebKeyboard {
namespace {
EM_JS(void, PageFollow, (int wanted), { Module['velmoraKeyboard'].follow(wanted !== 0); });
}  // namespace

void Follow(bool textWanted) { PageFollow(textWanted ? 1 : 0); }

}  // namespace velmora::WebKeyboard
