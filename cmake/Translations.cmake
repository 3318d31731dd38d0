# Translations, with GNU gettext's tools: po/LANG.po for each language of
# po/LINGUAS is compiled by msgfmt (which also checks that every placeholder
# of a text is kept) into assets/locale/LANG/LC_MESSAGES/velmora.mo, and
# xgettext collects every text marked in the code into po/velmora.pot of the
# build folder. `cmake --build build --target velmora_update_po` merges a new
# template into the .po files (msgmerge; unwrapped, sources named without line
# numbers, so that moving code elsewhere leaves them alone).
find_program(VELMORA_MSGFMT msgfmt)
find_program(VELMORA_XGETTEXT xgettext)
find_program(VELMORA_MSGMERGE msgmerge)
find_program(VELMORA_MSGCAT msgcat)
if(NOT VELMORA_MSGFMT OR NOT VELMORA_XGETTEXT OR NOT VELMORA_MSGMERGE OR NOT VELMORA_MSGCAT)
  message(FATAL_ERROR "msgfmt, xgettext, msgmerge or msgcat is missing: install Debian's package gettext "
                      "(bash scripts/install-deps.sh installs it).")
endif()

file(STRINGS ${PROJECT_SOURCE_DIR}/po/LINGUAS VELMORA_LANGUAGES REGEX "^[a-zA-Z_]+$")
set(VELMORA_MO_FILES)
foreach(language ${VELMORA_LANGUAGES})
  set(po ${PROJECT_SOURCE_DIR}/po/${language}.po)
  set(mo ${CMAKE_BINARY_DIR}/assets/locale/${language}/LC_MESSAGES/velmora.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/assets/locale/${language}/LC_MESSAGES
    COMMAND ${VELMORA_MSGFMT} --check --output-file=${mo} ${po}
    DEPENDS ${po}
    COMMENT "Compiling the ${language} translation"
    VERBATIM)
  list(APPEND VELMORA_MO_FILES ${mo})
endforeach()
add_custom_target(velmora_translations ALL DEPENDS ${VELMORA_MO_FILES})

# The marked texts: the game's code and the catalogue's category names.
file(GLOB_RECURSE VELMORA_TRANSLATED_SOURCES CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
  ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h
  ${PROJECT_SOURCE_DIR}/app/*.cpp ${PROJECT_SOURCE_DIR}/app/*.h
  ${PROJECT_SOURCE_DIR}/tools/catalogue_builder/*.cpp)
list(FILTER VELMORA_TRANSLATED_SOURCES EXCLUDE REGEX "^src/platform/core/i18n/")
list(SORT VELMORA_TRANSLATED_SOURCES)
set(VELMORA_POT ${CMAKE_BINARY_DIR}/po/velmora.pot)
set(VELMORA_CODE_POT ${CMAKE_BINARY_DIR}/po/code.pot)
add_custom_command(OUTPUT ${VELMORA_CODE_POT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/po
  COMMAND ${VELMORA_XGETTEXT} --language=C++ --from-code=UTF-8 --keyword= --keyword=Tr --keyword=TrContext:1c,2
          --keyword=TrPlural:1,2 --keyword=N_ --keyword=NC_:1c,2 --add-comments=TRANSLATORS: --force-po --package-name=Velmora
          --package-version=${PROJECT_VERSION} --msgid-bugs-address=${VELMORA_HOMEPAGE_URL} --output=${VELMORA_CODE_POT}
          ${VELMORA_TRANSLATED_SOURCES}
  DEPENDS ${VELMORA_TRANSLATED_SOURCES}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Collecting the texts to translate"
  VERBATIM)
# The desktop build also makes the catalogue, whose category names join the
# template (the browser build takes the catalogue and the .mo files as they are),
# and installs a desktop entry and AppStream metadata, whose texts join it too:
# xgettext knows the entry's keys, and AppStream's rules for gettext (Debian's
# appstream) say which of the metadata's elements are texts. cmake/Install.cmake
# merges their translations back with msgfmt.
if(TARGET velmora_catalogue_asset)
  set(VELMORA_GETTEXT_DATA_DIR /usr/share/gettext CACHE PATH "Folder whose its/ holds AppStream's metainfo.its")
  if(NOT EXISTS ${VELMORA_GETTEXT_DATA_DIR}/its/metainfo.its)
    message(FATAL_ERROR "AppStream's translation rules ${VELMORA_GETTEXT_DATA_DIR}/its/metainfo.its are missing: install "
                        "Debian's package appstream (bash scripts/install-deps.sh installs it).")
  endif()
  set(VELMORA_PACKAGING_TEXTS packaging/velmora.desktop.in packaging/velmora.metainfo.xml.in)
  set(VELMORA_PACKAGING_POT ${CMAKE_BINARY_DIR}/po/packaging.pot)
  add_custom_command(OUTPUT ${VELMORA_PACKAGING_POT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/po
    COMMAND ${CMAKE_COMMAND} -E env GETTEXTDATADIRS=${VELMORA_GETTEXT_DATA_DIR}
            ${VELMORA_XGETTEXT} --from-code=UTF-8 --force-po --output=${VELMORA_PACKAGING_POT} ${VELMORA_PACKAGING_TEXTS}
    DEPENDS ${VELMORA_PACKAGING_TEXTS}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Collecting the desktop entry's and the metadata's texts to translate"
    VERBATIM)
  set(VELMORA_CATALOGUE_POT ${CMAKE_BINARY_DIR}/po/catalogue.pot)
  add_custom_command(OUTPUT ${VELMORA_CATALOGUE_POT}
    COMMAND ${CMAKE_COMMAND} -DCATALOGUE=${CMAKE_BINARY_DIR}/assets/catalogue/catalogue.json
            -DOUTPUT=${VELMORA_CATALOGUE_POT} -P ${PROJECT_SOURCE_DIR}/cmake/CatalogueTexts.cmake
    DEPENDS ${CMAKE_BINARY_DIR}/assets/catalogue/catalogue.json ${PROJECT_SOURCE_DIR}/cmake/CatalogueTexts.cmake
    COMMENT "Collecting the catalogue's texts to translate"
    VERBATIM)
  add_custom_command(OUTPUT ${VELMORA_POT}
    COMMAND ${VELMORA_MSGCAT} --use-first --output-file=${VELMORA_POT} ${VELMORA_CODE_POT} ${VELMORA_CATALOGUE_POT}
            ${VELMORA_PACKAGING_POT}
    # No creation date: merging the same texts leaves the .po files as they are.
    COMMAND sed -i /^.POT-Creation-Date:/d ${VELMORA_POT}
    DEPENDS ${VELMORA_CODE_POT} ${VELMORA_CATALOGUE_POT} ${VELMORA_PACKAGING_POT}
    VERBATIM)
  add_custom_target(velmora_pot ALL DEPENDS ${VELMORA_POT})
endif()

set(VELMORA_UPDATE_PO_COMMANDS)
foreach(language ${VELMORA_LANGUAGES})
  list(APPEND VELMORA_UPDATE_PO_COMMANDS COMMAND ${VELMORA_MSGMERGE} --quiet --update --backup=none --no-fuzzy-matching --no-wrap --add-location=file
       ${PROJECT_SOURCE_DIR}/po/${language}.po ${VELMORA_POT})
endforeach()
# The names of the emoji pictures in each language, from CLDR's annotations
# (Debian's unicode-cldr-core), and of the clip art named in English as an
# emoji is, made by the desktop build; the browser build
# takes them from there (VELMORA_WEB_PICTURE_NAMES, cmake/WebBuild.cmake).
if(TARGET velmora_catalogue_asset)
  set(VELMORA_CLDR_DIR /usr/share/unicode/cldr/common CACHE PATH "CLDR's common folder (annotations)")
  if(NOT EXISTS ${VELMORA_CLDR_DIR}/annotations/de.xml)
    message(FATAL_ERROR "CLDR's emoji annotations are missing from ${VELMORA_CLDR_DIR}: install Debian's package "
                        "unicode-cldr-core (bash scripts/install-deps.sh installs it).")
  endif()
  add_library(velmora_cldr_names STATIC ${PROJECT_SOURCE_DIR}/tools/picture_names/cldr_annotations.cpp)
  target_include_directories(velmora_cldr_names PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(velmora_cldr_names PUBLIC velmora_catalogue_builder_core)
  add_executable(velmora_picture_names ${PROJECT_SOURCE_DIR}/tools/picture_names/main.cpp)
  target_link_libraries(velmora_picture_names PRIVATE velmora_cldr_names)
  set(VELMORA_PICTURE_NAME_FILES)
  foreach(language ${VELMORA_LANGUAGES})
    string(REGEX REPLACE "_BR$" "" cldr_locale ${language})  # CLDR's pt is Brazilian Portuguese
    set(po ${CMAKE_BINARY_DIR}/po/pictures/${language}.po)
    set(mo ${CMAKE_BINARY_DIR}/assets/locale/${language}/LC_MESSAGES/velmora-pictures.mo)
    add_custom_command(OUTPUT ${mo}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/po/pictures
              ${CMAKE_BINARY_DIR}/assets/locale/${language}/LC_MESSAGES
      COMMAND velmora_picture_names ${VELMORA_CLDR_DIR} ${cldr_locale} ${po}
              ${CMAKE_BINARY_DIR}/assets/catalogue/catalogue.json
      COMMAND ${VELMORA_MSGFMT} --output-file=${mo} ${po}
      DEPENDS velmora_picture_names ${VELMORA_CLDR_DIR}/annotations/${cldr_locale}.xml
              ${VELMORA_CLDR_DIR}/annotationsDerived/${cldr_locale}.xml
              ${VELMORA_CLDR_DIR}/annotations/en.xml ${VELMORA_CLDR_DIR}/annotationsDerived/en.xml
              ${CMAKE_BINARY_DIR}/assets/catalogue/catalogue.json
      COMMENT "Naming the pictures in ${language}"
      VERBATIM)
    list(APPEND VELMORA_PICTURE_NAME_FILES ${mo})
  endforeach()
  add_custom_target(velmora_picture_names_mo ALL DEPENDS ${VELMORA_PICTURE_NAME_FILES})
  add_dependencies(velmora_translations velmora_picture_names_mo)
endif()

if(TARGET velmora_pot)
  add_custom_target(velmora_update_po ${VELMORA_UPDATE_PO_COMMANDS} DEPENDS ${VELMORA_POT}
    COMMENT "Merging the template into po/*.po")
endif()
