#pragma once

#include "platform/core/color.h"
#include "platform/core/raster.h"

namespace velmora {

// Simple line icons drawn by the program, in one colour on a clear square.
enum class IconKind {
  Back,       // arrow to the left
  Close,      // a cross
  Check,
  Plus,
  Minus,
  Menu,       // three lines
  Home,
  Gallery,    // picture frame with a hill and the sun
  Camera,
  Bucket,     // flood fill
  Wand,       // magic fill
  ZoomIn,
  ZoomOut,
  Play,       // a video (triangle in a circle)
  Lock,
  Share,
  Save,       // arrow down into a tray
  Trash,
  Star,
  Palette,
  Brush,
  Info,
  Find,       // a target: where the next cell to paint is
  Fullscreen, // four corners pointing out
  Settings,   // a cog wheel
  Flame,      // a streak of days
  Calendar,
};

namespace Icons {
// An RGBA raster of size x size pixels, already applied. Each icon is drawn
// once per run and shared by every caller asking for it, so its pixels are
// never to be changed.
RasterPtr Make(IconKind kind, int size, const Color& color);
}  // namespace Icons

}  // namespace velmora
