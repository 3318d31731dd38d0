# Translations, with GNU gettext's tools: po/LANG.po for each language of
# po/LINGUAS is compiled by msgfmt (which also checks that every placeholder
# of a text is kept) into assets/locale/LANG/LC_MESSAGES/velmora.mo, and
# xgettext collects every text marked in the code into po/velmora.pot of the
# build folder. `cmake --build build --target velmora_update_po` merges a new
# template into the .po files (msgmerge).
find_program(VELMORA_MSGFMT msgfmt)
find_program(VELMORA_XGETTEXT xgettext)
find_program(VELMORA_MSGMERGE msgmerge)
if(NOT VELMORA_MSGFMT OR NOT VELMORA_XGETTEXT OR NOT VELMORA_MSGMERGE)
  message(FATAL_ERROR "msgfmt, xgettext and msgmerge are missing: install Debian's package gettext "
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
add_custom_command(OUTPUT ${VELMORA_POT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/po
  COMMAND ${VELMORA_XGETTEXT} --language=C++ --from-code=UTF-8 --keyword= --keyword=Tr --keyword=TrContext:1c,2
          --keyword=TrPlural:1,2 --keyword=N_ --add-comments=TRANSLATORS: --force-po --package-name=Velmora
          --package-version=${PROJECT_VERSION} --msgid-bugs-address=${VELMORA_HOMEPAGE_URL} --output=${VELMORA_POT}
          ${VELMORA_TRANSLATED_SOURCES}
  DEPENDS ${VELMORA_TRANSLATED_SOURCES}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Collecting the texts to translate"
  VERBATIM)
add_custom_target(velmora_pot ALL DEPENDS ${VELMORA_POT})

set(VELMORA_UPDATE_PO_COMMANDS)
foreach(language ${VELMORA_LANGUAGES})
  list(APPEND VELMORA_UPDATE_PO_COMMANDS COMMAND ${VELMORA_MSGMERGE} --quiet --update --backup=none --no-fuzzy-matching
       ${PROJECT_SOURCE_DIR}/po/${language}.po ${VELMORA_POT})
endforeach()
add_custom_target(velmora_update_po ${VELMORA_UPDATE_PO_COMMANDS} DEPENDS ${VELMORA_POT}
  COMMENT "Merging the template into po/*.po")
