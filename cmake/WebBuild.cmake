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

# The two DejaVu fonts cut down to the characters the game can show: Latin-1,
# Latin Extended-A and Cyrillic (the translations' alphabets), punctuation,
# the euro, numero and trade mark signs and the replacement character. The
# pair kerning stays; the layout tables SDL_ttf does not read go.
# Debian's python3-fonttools, run by Debian's own Python.
find_program(VELMORA_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(VELMORA_WEB_FONT_CHARACTERS "U+0020-007E,U+00A0-017F,U+0400-04FF,U+2010-2027,U+2030-203A,U+20AC,U+2116,U+2122,U+FFFD")
set(VELMORA_WEB_FONTS)
foreach(font DejaVuSans DejaVuSans-Bold)
  set(subset ${CMAKE_BINARY_DIR}/assets/fonts/${font}.ttf)
  add_custom_command(OUTPUT ${subset}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/assets/fonts
    COMMAND ${VELMORA_SYSTEM_PYTHON} -m fontTools.subset /usr/share/fonts/truetype/dejavu/${font}.ttf
            --unicodes=${VELMORA_WEB_FONT_CHARACTERS} --drop-tables+=MATH,GSUB,GPOS,GDEF,FFTM --legacy-kern
            --output-file=${subset}
    DEPENDS /usr/share/fonts/truetype/dejavu/${font}.ttf
    COMMENT "Subsetting ${font} for the browser" VERBATIM)
  list(APPEND VELMORA_WEB_FONTS ${subset})
endforeach()
add_custom_target(velmora_web_fonts DEPENDS ${VELMORA_WEB_FONTS})

add_executable(velmora app/main_web.cpp)
add_dependencies(velmora velmora_web_fonts)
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
  ${VELMORA_WEB_DIR}/web_page.js ${VELMORA_WEB_DIR}/web_audio_deps.js ${VELMORA_WEB_DIR}/shell.html ${VELMORA_WEB_CATALOGUE_FILES}
  ${VELMORA_WEB_FONTS})
