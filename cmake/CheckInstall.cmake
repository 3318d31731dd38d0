# Installs the build into a fresh prefix and runs the installed program once
# without a window: the test of the install target.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -P CheckInstall.cmake
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(file bin/velmora share/velmora/fonts/DejaVuSans.ttf share/velmora/catalogue/catalogue.json
             share/applications/velmora.desktop
             share/icons/hicolor/256x256/apps/velmora.png)
  if(NOT EXISTS ${WORK_DIR}/prefix/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(READ ${WORK_DIR}/prefix/share/applications/velmora.desktop entry)
if(NOT entry MATCHES "Exec=${WORK_DIR}/prefix/bin/velmora\n")
  message(FATAL_ERROR "the desktop entry does not start the installed program:\n${entry}")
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
