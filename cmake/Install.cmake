# `cmake --install build --prefix PREFIX`: the program, its assets, a desktop
# entry and an icon that the program draws itself once it is built.
include(GNUInstallDirs)

set(VELMORA_ICON ${CMAKE_BINARY_DIR}/velmora-icon.png)
add_custom_command(OUTPUT ${VELMORA_ICON}
  COMMAND velmora icon ${VELMORA_ICON} --size 256
  DEPENDS velmora
  COMMENT "Drawing the program's icon"
  VERBATIM)
add_custom_target(velmora_icon ALL DEPENDS ${VELMORA_ICON})

# The program finds its assets at this path from its own folder.
file(RELATIVE_PATH VELMORA_INSTALLED_ASSETS
  ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/velmora)
target_compile_definitions(velmora_app PRIVATE VELMORA_INSTALLED_ASSETS="${VELMORA_INSTALLED_ASSETS}")

install(TARGETS velmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora)
install(FILES ${VELMORA_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME velmora.png)
# Written at install time, so that the entry names the prefix given to --install.
install(CODE "
  set(prefix \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(entry \"[Desktop Entry]\nType=Application\nName=Velmora\nGenericName=Colour by number\n\")
  string(APPEND entry \"Comment=Colour pixel pictures by number\n\")
  string(APPEND entry \"Exec=\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/velmora\n\")
  string(APPEND entry \"Icon=\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps/velmora.png\n\")
  string(APPEND entry \"Terminal=false\nCategories=Game;LogicGame;\nKeywords=paint;pixel;puzzle;colouring;\n\")
  file(MAKE_DIRECTORY \"\${prefix}/${CMAKE_INSTALL_DATADIR}/applications\")
  file(WRITE \"\${prefix}/${CMAKE_INSTALL_DATADIR}/applications/velmora.desktop\" \"\${entry}\")
  message(STATUS \"Installing: \${prefix}/${CMAKE_INSTALL_DATADIR}/applications/velmora.desktop\")
")

if(VELMORA_BUILD_TESTS)
  add_test(NAME InstallTarget.InstalledProgramRunsFromItsPrefix
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DWORK_DIR=${CMAKE_BINARY_DIR}/install-check
                   -P ${CMAKE_CURRENT_LIST_DIR}/CheckInstall.cmake)
endif()
