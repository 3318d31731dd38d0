# Installs the build into a fresh prefix and runs the installed program once
# without a window: the test of the install target.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DAPP_ID=... -P CheckInstall.cmake
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
set(expected bin/velmora share/velmora/fonts/DejaVuSans.ttf share/velmora/catalogue/catalogue.json
             share/velmora/catalogue/catalogue.pack share/applications/${APP_ID}.desktop
             share/metainfo/${APP_ID}.metainfo.xml share/doc/velmora/copyright)
foreach(size 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(file ${expected})
  if(NOT EXISTS ${WORK_DIR}/prefix/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
set(entry_file ${WORK_DIR}/prefix/share/applications/${APP_ID}.desktop)
file(READ ${entry_file} entry)
if(NOT entry MATCHES "\nExec=${WORK_DIR}/prefix/bin/velmora\n" OR NOT entry MATCHES "\nIcon=${APP_ID}\n")
  message(FATAL_ERROR "the desktop entry does not start the installed program with its icon:\n${entry}")
endif()
execute_process(COMMAND desktop-file-validate ${entry_file} RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT status EQUAL 0 OR NOT report STREQUAL "")
  message(FATAL_ERROR "the desktop entry is not valid:\n${report}")
endif()
file(WRITE ${WORK_DIR}/script.txt "wait 100\nshot ${WORK_DIR}/menu.png\n")
execute_process(COMMAND ${WORK_DIR}/prefix/bin/velmora --headless --data-dir ${WORK_DIR}/data --script ${WORK_DIR}/script.txt
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK_DIR}/menu.png)
  message(FATAL_ERROR "the installed program did not run: ${status}\n${errors}")
endif()
if(errors MATCHES "font|Font")
  message(FATAL_ERROR "the installed program found no fonts:\n${errors}")
endif()
