# The browser build (emcmake): the game as index.html + .js + .wasm + .data in
# the build folder. The runtime files (fonts, catalogue, pictures) are packed
# into the data file under /assets.
set(VELMORA_WEB_DIR ${PROJECT_SOURCE_DIR}/src/platform/web)
velmora_module(platform_web platform/web DEPS velmora_platform_device velmora_platform_core)

# The program's folder cannot be read in the browser: assets are at /assets.
target_compile_definitions(velmora_app PRIVATE VELMORA_INSTALLED_ASSETS="assets")

# The picture catalogue is built by a desktop program (tools/); scripts/web.sh
# builds it in the desktop build and names its folder here.
set(VELMORA_WEB_CATALOGUE "" CACHE PATH "Folder of the built picture catalogue (catalogue.json, catalogue.pack)")
set(VELMORA_WEB_CATALOGUE_FILES)
if(VELMORA_WEB_CATALOGUE)
  set(VELMORA_WEB_CATALOGUE_FILES ${VELMORA_WEB_CATALOGUE}/catalogue.json ${VELMORA_WEB_CATALOGUE}/catalogue.pack)
  foreach(file ${VELMORA_WEB_CATALOGUE_FILES})
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "The picture catalogue file ${file} is missing: build the desktop target velmora_catalogue_asset first")
    endif()
  endforeach()
  file(COPY ${VELMORA_WEB_CATALOGUE_FILES} DESTINATION ${CMAKE_BINARY_DIR}/assets/catalogue)
endif()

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
  # Page functions that SDL's browser audio calls, brought in as this
  # library's dependencies.
  --js-library ${VELMORA_WEB_DIR}/web_audio_deps.js
  -lidbfs.js
  --pre-js ${VELMORA_WEB_DIR}/web_page.js
  --shell-file ${VELMORA_WEB_DIR}/shell.html
  --preload-file ${CMAKE_BINARY_DIR}/assets@/assets)
set_property(TARGET velmora APPEND PROPERTY LINK_DEPENDS
  ${VELMORA_WEB_DIR}/web_page.js ${VELMORA_WEB_DIR}/web_audio_deps.js ${VELMORA_WEB_DIR}/shell.html ${VELMORA_WEB_CATALOGUE_FILES})
