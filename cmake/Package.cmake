# `cmake --build build --target package`: a Debian package of what
# cmake --install installs, into /usr. scripts/package.sh builds it with the
# system's fonts linked (VELMORA_LINK_SYSTEM_FONTS) and checks it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Velmora developers")
set(CPACK_PACKAGE_CONTACT "${VELMORA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour-by-number puzzle game with pixel pictures")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "colour-by-number puzzle game with pixel pictures
 Velmora shows a small pixel picture in grey with a number on every pixel:
 pick a colour from the palette and paint the pixels that carry its number.
 Well over a thousand built-in pictures in many categories, photos turned
 into puzzles, flood and magic fill, and a replay of every finished picture.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VELMORA_HOMEPAGE_URL})
if(VELMORA_HOMEPAGE_URL MATCHES "example\\.org" OR VELMORA_MAINTAINER MATCHES "example\\.org")
  message(STATUS "The package names placeholder addresses (${VELMORA_HOMEPAGE_URL}, ${VELMORA_MAINTAINER}): "
                 "set VELMORA_HOMEPAGE_URL, VELMORA_SCREENSHOT_URL and VELMORA_MAINTAINER for a release (README).")
endif()
# The shared libraries the program links (SDL2, SDL2_ttf, SDL2_image, libpng,
# libjpeg, giflib, libexif, libv4l2, the C++ runtime) as dpkg-shlibdeps finds
# them, and the fonts it draws with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# Share hands the picture to xdg-open; the gallery button opens the desktop's
# file chooser where there is one, else the game's own picker.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "zenity | kdialog")
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
include(CPack)
