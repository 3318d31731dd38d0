# The browser build's SDL2, SDL2_ttf (with FreeType) and SDL2_image: static
# WebAssembly libraries that scripts/web.sh builds from Debian's sources,
# found through CMAKE_PREFIX_PATH. They stand in for the desktop's
# pkg-config target, so every module links them the same way.
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
# SDL2_image decodes PNG and JPEG with its built-in stb_image here, but its
# package file still asks for libjpeg and libpng unless their targets exist:
# empty ones answer it.
foreach(unused JPEG::JPEG PNG::PNG)
  if(NOT TARGET ${unused})
    add_library(${unused} INTERFACE IMPORTED)
  endif()
endforeach()
find_package(SDL2_image CONFIG REQUIRED)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE
  SDL2_ttf::SDL2_ttf-static SDL2_image::SDL2_image-static SDL2::SDL2-static)
