# The browser build (emcmake): the game as index.html + .js + .wasm + .data in
# the build folder. The runtime files (fonts, catalogue, pictures) are packed
# into the data file under /assets.
set(VELMORA_WEB_DIR ${PROJECT_SOURCE_DIR}/src/platform/web)
velmora_module(platform_web platform/web DEPS velmora_platform_device velmora_platform_core)

add_executable(velmora app/main_web.cpp)
target_link_libraries(velmora PRIVATE velmora_app velmora_platform_web)
set_target_properties(velmora PROPERTIES OUTPUT_NAME index SUFFIX .html)
target_link_options(velmora PRIVATE
  -fexceptions
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  # Debian's emscripten 3.1.6 fails minifying the page; it is small anyway.
  -sMINIFY_HTML=0
  -sEXPORTED_RUNTIME_METHODS=['ccall']
  -lidbfs.js
  --pre-js ${VELMORA_WEB_DIR}/web_page.js
  --shell-file ${VELMORA_WEB_DIR}/shell.html
  --preload-file ${CMAKE_BINARY_DIR}/assets@/assets)
set_property(TARGET velmora APPEND PROPERTY LINK_DEPENDS
  ${VELMORA_WEB_DIR}/web_page.js ${VELMORA_WEB_DIR}/shell.html)
