# ctest: installs the build into a fresh prefix, checks the XDG places, then starts the installed
# program headless from another folder and fails if it did not find its resources.
#   cmake -DBUILD_DIR=... -DPREFIX=... -P InstallCheck.cmake

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${rc})")
endif()

foreach(f bin/roadmend share/applications/com.roadmend.game.desktop
          share/icons/hicolor/256x256/apps/com.roadmend.game.png
          share/roadmend/Resources/static.json)
    if(NOT EXISTS ${PREFIX}/${f})
        message(FATAL_ERROR "the installed tree has no ${f}")
    endif()
endforeach()
file(READ ${PREFIX}/share/applications/com.roadmend.game.desktop entry)
if(NOT entry MATCHES "Exec=${PREFIX}/bin/roadmend")
    message(FATAL_ERROR "the desktop entry does not start the installed program:\n${entry}")
endif()

file(MAKE_DIRECTORY ${PREFIX}/elsewhere)
execute_process(COMMAND ${PREFIX}/bin/roadmend --headless --frames 60 --data-dir ${PREFIX}/data
                WORKING_DIRECTORY ${PREFIX}/elsewhere
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the installed program failed (${rc}):\n${out}${err}")
endif()
if("${out}${err}" MATCHES "no resources folder|Resources: nothing at")
    message(FATAL_ERROR "the installed program did not find its resources:\n${out}${err}")
endif()
message(STATUS "installed into ${PREFIX}; the program found its resources")
