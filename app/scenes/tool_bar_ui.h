#pragma once

namespace velmora {

class Scene;

// The game scene's tools: find and the flood-fill and magic-fill buttons
// with their counts, above the palette's strip (or in a row at the top of
// its column on a landscape screen), and the two refill popups (with the
// info box that reports a refill) on a popup canvas.
namespace ToolBarUI {

void Build(Scene& scene);

}  // namespace ToolBarUI

}  // namespace velmora
