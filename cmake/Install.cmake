# `cmake --install build --prefix PREFIX`: the program, its assets, a desktop
# entry, the AppStream metadata software centres read, and icons that the
# program draws itself once it is built. cmake/Package.cmake makes a Debian
# package of the same files.
include(GNUInstallDirs)

# One name for the desktop entry, the icon and the AppStream component. The
# addresses, the licence and the maintainer are cache variables of the top
# CMakeLists.txt.
set(VELMORA_APP_ID org.velmora.Velmora)
set(VELMORA_RELEASE_DATE 2027-01-05)

set(VELMORA_ICON_SIZES 48 64 128 256)
set(VELMORA_ICONS)
foreach(size ${VELMORA_ICON_SIZES})
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}/${VELMORA_APP_ID}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND velmora icon ${icon} --size ${size}
    DEPENDS velmora
    COMMENT "Drawing the program's icon at ${size} px"
    VERBATIM)
  list(APPEND VELMORA_ICONS ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(velmora_icon ALL DEPENDS ${VELMORA_ICONS})

set(VELMORA_DESKTOP_ID ${VELMORA_APP_ID}.desktop)
set(VELMORA_ICON_NAME ${VELMORA_APP_ID})
# The entry and the metadata carry the texts of every language of po/LINGUAS,
# merged by msgfmt from the .po files (the entry's template keeps its
# @VELMORA_EXEC@, filled at install time).
set(VELMORA_METAINFO ${CMAKE_BINARY_DIR}/${VELMORA_APP_ID}.metainfo.xml)
set(VELMORA_METAINFO_ENGLISH ${CMAKE_BINARY_DIR}/packaging/${VELMORA_APP_ID}.metainfo.xml)
set(VELMORA_DESKTOP_TEMPLATE ${CMAKE_BINARY_DIR}/packaging/${VELMORA_DESKTOP_ID}.in)
configure_file(${PROJECT_SOURCE_DIR}/packaging/velmora.metainfo.xml.in ${VELMORA_METAINFO_ENGLISH} @ONLY)
set(VELMORA_PO_FILES ${PROJECT_SOURCE_DIR}/po/LINGUAS)
foreach(language ${VELMORA_LANGUAGES})
  list(APPEND VELMORA_PO_FILES ${PROJECT_SOURCE_DIR}/po/${language}.po)
endforeach()
add_custom_command(OUTPUT ${VELMORA_METAINFO}
  COMMAND ${CMAKE_COMMAND} -E env GETTEXTDATADIRS=${VELMORA_GETTEXT_DATA_DIR}
          ${VELMORA_MSGFMT} --xml --template=${VELMORA_METAINFO_ENGLISH} -d ${PROJECT_SOURCE_DIR}/po
          --output-file=${VELMORA_METAINFO}
  DEPENDS ${VELMORA_METAINFO_ENGLISH} ${VELMORA_PO_FILES}
  COMMENT "Translating the AppStream metadata"
  VERBATIM)
add_custom_command(OUTPUT ${VELMORA_DESKTOP_TEMPLATE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND ${VELMORA_MSGFMT} --desktop --template=${PROJECT_SOURCE_DIR}/packaging/velmora.desktop.in
          -d ${PROJECT_SOURCE_DIR}/po --output-file=${VELMORA_DESKTOP_TEMPLATE}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/velmora.desktop.in ${VELMORA_PO_FILES}
  COMMENT "Translating the desktop entry"
  VERBATIM)
add_custom_target(velmora_packaging_texts ALL DEPENDS ${VELMORA_METAINFO} ${VELMORA_DESKTOP_TEMPLATE})

# The program finds its assets at this path from its own folder.
file(RELATIVE_PATH VELMORA_INSTALLED_ASSETS
  ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/velmora)
target_compile_definitions(velmora_app PRIVATE VELMORA_INSTALLED_ASSETS="${VELMORA_INSTALLED_ASSETS}")

# A package uses the system's fonts (it depends on their package); an
# install into any other prefix takes copies along.
option(VELMORA_LINK_SYSTEM_FONTS "Install the fonts as links to the system's DejaVu fonts" OFF)
install(TARGETS velmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(VELMORA_LINK_SYSTEM_FONTS)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora PATTERN fonts EXCLUDE)
  install(CODE "
    set(fonts \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/velmora/fonts\")
    file(MAKE_DIRECTORY \"\${fonts}\")
    foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
      file(CREATE_LINK /usr/share/fonts/truetype/dejavu/\${font} \"\${fonts}/\${font}\" SYMBOLIC)
    endforeach()
  ")
else()
  install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora)
endif()
install(FILES ${VELMORA_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Written at install time, so that the entry names the prefix given to --install.
# The icon goes by its name: the desktop finds it in the icon theme of the
# same prefix, as it finds the entry itself.
install(CODE "
  set(prefix \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(VELMORA_EXEC \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/velmora\")
  set(VELMORA_ICON_NAME ${VELMORA_ICON_NAME})
  file(READ \"${VELMORA_DESKTOP_TEMPLATE}\" template)
  string(CONFIGURE \"\${template}\" entry @ONLY)
  file(MAKE_DIRECTORY \"\${prefix}/${CMAKE_INSTALL_DATADIR}/applications\")
  file(WRITE \"\${prefix}/${CMAKE_INSTALL_DATADIR}/applications/${VELMORA_DESKTOP_ID}\" \"\${entry}\")
  message(STATUS \"Installing: \${prefix}/${CMAKE_INSTALL_DATADIR}/applications/${VELMORA_DESKTOP_ID}\")
")

if(VELMORA_BUILD_TESTS)
  add_test(NAME InstallTarget.InstalledProgramRunsFromItsPrefix
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DWORK_DIR=${CMAKE_BINARY_DIR}/install-check
                   -DAPP_ID=${VELMORA_APP_ID} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/CheckInstall.cmake)
  # What software centres and desktop menus read passes their own validators.
  add_test(NAME InstallTarget.AppStreamMetadataValidates
           COMMAND appstreamcli validate --no-net --strict --explain ${VELMORA_METAINFO})
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
