# ctest: installs the build the way `./run install` does, into ROOT/home/.local with ROOT/home as
# HOME, so that the program files and the player's data folder share one share/ folder. Then:
# the XDG places are filled; the installed program, started from another folder with no
# --data-dir, finds its resources and keeps its data apart from them and its log in the state
# folder; deleting the data folder resets the game and leaves it playable; the validators that are
# installed pass the desktop entry and metainfo; uninstalling removes exactly what was installed.
#   cmake -DBUILD_DIR=... -DROOT=... -DSOURCE_DIR=... -P InstallCheck.cmake

set(HOME ${ROOT}/home)
set(PREFIX ${HOME}/.local)
set(DATA ${PREFIX}/share/roadmend)
set(STATE ${PREFIX}/state/roadmend)
set(RESOURCES ${PREFIX}/share/com.roadmend.game)
set(ENTRY ${PREFIX}/share/applications/com.roadmend.game.desktop)
file(REMOVE_RECURSE ${ROOT})
file(MAKE_DIRECTORY ${ROOT}/elsewhere)

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT (rc EQUAL 0))
    message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
file(STRINGS ${RESOURCES}/install_manifest.txt installed)

set(expected bin/roadmend bin/roadmend-levels share/applications/com.roadmend.game.desktop
    share/com.roadmend.game/static.json share/com.roadmend.game/install_manifest.txt)
foreach(size ${ICON_SIZES})
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/com.roadmend.game.png)
endforeach()
foreach(f ${expected} ${EXTRA_FILES})
    if(NOT (EXISTS ${PREFIX}/${f}))
        message(FATAL_ERROR "the installed tree has no ${f}")
    endif()
    list(FIND installed ${PREFIX}/${f} at)
    if(NOT (at GREATER -1))
        message(FATAL_ERROR "the install manifest does not list ${f}")
    endif()
endforeach()
foreach(f ${installed})
    string(FIND "${f}" "${DATA}/" at)
    if(at EQUAL 0)
        message(FATAL_ERROR "a program file is installed in the player's data folder: ${f}")
    endif()
endforeach()
file(READ ${ENTRY} entry)
if(NOT (entry MATCHES "Exec=${PREFIX}/bin/roadmend"))
    message(FATAL_ERROR "the entry does not start the program:\n${entry}")
endif()

# The installed program, as a player starts it: from another folder, with the player's own HOME.
function(play what)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env HOME=${HOME} --unset=XDG_DATA_HOME --unset=XDG_STATE_HOME
                --unset=XDG_CONFIG_HOME ROADMEND_AD_LOG_DEV_HOST=127.0.0.1:9
                ROADMEND_AD_LOG_SERVICE_HOST=127.0.0.1:9
                ${PREFIX}/bin/roadmend --headless --offline --frames 60
        WORKING_DIRECTORY ${ROOT}/elsewhere
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT (rc EQUAL 0))
        message(FATAL_ERROR "${what}: the installed program failed (${rc}):\n${out}${err}")
    endif()
    if("${out}${err}" MATCHES "no resources folder|Resources: nothing at|\\[Error\\]")
        message(FATAL_ERROR "${what}: the installed program did not run cleanly:\n${out}${err}")
    endif()
endfunction()

play("first start")
if(NOT (EXISTS ${DATA}/settings.db))
    message(FATAL_ERROR "no settings.db in the data folder ${DATA}")
endif()
if(NOT (EXISTS ${STATE}/roadmend.log))
    message(FATAL_ERROR "no log in the state folder ${STATE}")
endif()
if(NOT (NOT EXISTS ${DATA}/static.json))
    message(FATAL_ERROR "the data folder holds resources")
endif()
if(NOT (NOT EXISTS ${DATA}/roadmend.log))
    message(FATAL_ERROR "the data folder holds the log")
endif()

file(REMOVE_RECURSE ${DATA})
play("start after the data folder was deleted")
if(NOT (EXISTS ${DATA}/settings.db))
    message(FATAL_ERROR "the reset data folder was not made again")
endif()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
    execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${ENTRY}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(said "${out}${err}")
    if(NOT rc EQUAL 0 OR NOT said STREQUAL "")
        message(FATAL_ERROR "desktop-file-validate finds fault with the entry:\n${said}")
    endif()
else()
    message(STATUS "desktop-file-validate is not installed: the entry is not validated")
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI AND EXISTS ${PREFIX}/share/metainfo/com.roadmend.game.metainfo.xml)
    execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --pedantic
                            ${PREFIX}/share/metainfo/com.roadmend.game.metainfo.xml
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT (rc EQUAL 0))
        message(FATAL_ERROR "appstreamcli finds fault with the metainfo:\n${out}${err}")
    endif()
elseif(NOT APPSTREAMCLI)
    message(STATUS "appstreamcli is not installed: the metainfo is not validated")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -DPREFIX=${PREFIX} -P ${SOURCE_DIR}/cmake/Uninstall.cmake
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT (rc EQUAL 0))
    message(FATAL_ERROR "uninstalling failed:\n${out}${err}")
endif()
foreach(f ${installed})
    if(NOT (NOT EXISTS ${f}))
        message(FATAL_ERROR "uninstalling left ${f}")
    endif()
endforeach()
if(NOT (NOT EXISTS ${RESOURCES}))
    message(FATAL_ERROR "uninstalling left the resources folder")
endif()
if(NOT (EXISTS ${DATA}/settings.db))
    message(FATAL_ERROR "uninstalling took the player's data")
endif()
message(STATUS "installed into ${PREFIX}, played, reset, validated and uninstalled")
