// Feeds arbitrary text to the headless script parser. Any input must end in
// commands or one error with a line number inside the text; every command
// parsed keeps within the limits (screen sides, wait frames).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/headless/headless_backend.h"
#include "platform/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace velmora;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ParsedScript parsed = ParseScript(text);
  std::size_t lines = 1;
  for (const char c : text) lines += c == '\n';
  if (parsed.error) {
    if (!parsed.commands.empty() || parsed.error->message.empty()) std::abort();
    if (parsed.error->line < 1 || static_cast<std::size_t>(parsed.error->line) > lines) std::abort();
    return 0;
  }
  for (const ScriptCommand& c : parsed.commands) {
    if (c.line < 1 || static_cast<std::size_t>(c.line) > lines) std::abort();
    if (c.kind == ScriptCommand::Kind::Wait && (c.frames < 0 || c.frames > kMaxWaitFrames)) std::abort();
    if (c.kind == ScriptCommand::Kind::Screen &&
        (c.width < 1 || c.height < 1 || c.width > kLargestScreenSide || c.height > kLargestScreenSide))
      std::abort();
  }
  return 0;
}
