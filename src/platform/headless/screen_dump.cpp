/*
 * Describes the current screen as JSON, from the listed screen objects and the collected screen
 * report, and writes it to a file as indented text.
 */
#include "platform/headless/screen_dump.h"

#include "platform/core/files.h"
#include "platform/scene/engine.h"
#include "platform/ui/screen_objects.h"
#include "platform/ui/screen_report.h"

namespace velmora {

nlohmann::json DumpScreen(Engine& engine) {
  nlohmann::json objects = nlohmann::json::array();
  for (const ScreenObject& o : ListScreenObjects(engine)) {
    nlohmann::json entry = {{"name", o.name},
                            {"rect", {o.rect.x, o.rect.y, o.rect.width, o.rect.height}},
                            {"interactable", o.interactable}};
    // Objects without a text or an active state lack the key altogether, rather than holding null.
    if (o.text) entry["text"] = *o.text;
    if (o.active) entry["active"] = *o.active;
    objects.push_back(std::move(entry));
  }
  nlohmann::json dump = ScreenReport::Collect();
  // Set after the report is collected, so these two keys replace any of the same name in it.
  dump["scene"] = engine.activeScene().name();
  dump["objects"] = std::move(objects);
  return dump;
}

std::string WriteScreenDump(Engine& engine, const std::filesystem::path& file) {
  const std::string text = DumpScreen(engine).dump(1) + "\n";
  const std::string error =
      Files::WriteOutputFile(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  // Returns an empty string on success, otherwise the reason with the file's name.
  return error.empty() ? error : "cannot write the dump " + file.string() + " (" + error + ")";
}

}  // namespace velmora
