# The browser build's libraries: static WebAssembly builds of SDL2, SDL2_ttf
# (with FreeType), SDL2_image, libpng (with zlib), libjpeg, giflib and libexif that
# scripts/web.sh makes from Debian's sources, found through
# CMAKE_PREFIX_PATH. An imported target stands in for the desktop's
# pkg-config one, so every module links SDL the same way.
find_package(JPEG REQUIRED)
find_package(PNG REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE
  SDL2_ttf::SDL2_ttf-static SDL2_image::SDL2_image-static SDL2::SDL2-static)
# libexif has no CMake files: its library and headers in the prefix.
find_library(VELMORA_WEB_EXIF_LIBRARY exif REQUIRED)
find_path(VELMORA_WEB_EXIF_INCLUDE libexif/exif-data.h REQUIRED)
add_library(PkgConfig::EXIF INTERFACE IMPORTED)
target_link_libraries(PkgConfig::EXIF INTERFACE ${VELMORA_WEB_EXIF_LIBRARY})
target_include_directories(PkgConfig::EXIF INTERFACE ${VELMORA_WEB_EXIF_INCLUDE})
