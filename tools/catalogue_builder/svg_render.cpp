#include "tools/catalogue_builder/svg_render.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdint>
#include <memory>

// Fontconfig, which librsvg's text layout starts, keeps its configuration
// until the process ends, and libxml2 keeps the entity values of a few of
// the drawings; the leak checker of sanitizer builds is told so.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libxml2.so\n"; }

namespace velmora::tools {
namespace {

struct HandleDeleter {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

std::string TakeMessage(GError* error) {
  std::string message = error && error->message ? error->message : "unknown error";
  if (error) g_error_free(error);
  return message;
}

}  // namespace

std::optional<pixelart::PixelImage> RenderSvg(const std::filesystem::path& file, int side, std::string* error) {
  GError* gerror = nullptr;
  std::unique_ptr<RsvgHandle, HandleDeleter> handle(rsvg_handle_new_from_file(file.c_str(), &gerror));
  if (!handle) {
    if (error) *error = TakeMessage(gerror);
    return std::nullopt;
  }
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side));
  std::unique_ptr<cairo_t, ContextDeleter> cairo(cairo_create(surface.get()));
  const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(side), static_cast<double>(side)};
  if (!rsvg_handle_render_document(handle.get(), cairo.get(), &viewport, &gerror)) {
    if (error) *error = TakeMessage(gerror);
    return std::nullopt;
  }
  cairo_surface_flush(surface.get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    if (error) *error = cairo_status_to_string(cairo_surface_status(surface.get()));
    return std::nullopt;
  }
  // Cairo keeps premultiplied ARGB in native-endian 32-bit words, rows top
  // first; the picture's rows go bottom first.
  pixelart::PixelImage image(side, side);
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int row = 0; row < side; ++row) {
    const auto* words = reinterpret_cast<const uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride);
    for (int x = 0; x < side; ++x) {
      const uint32_t w = words[x];
      const uint32_t a = w >> 24;
      pixelart::Rgba8& p = image.at(x, side - 1 - row);
      p.a = static_cast<uint8_t>(a);
      if (a == 0) continue;
      const auto straight = [a](uint32_t c) { return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
      p.r = straight((w >> 16) & 0xFF);
      p.g = straight((w >> 8) & 0xFF);
      p.b = straight(w & 0xFF);
    }
  }
  return image;
}

}  // namespace velmora::tools
