# ctest: Debian's games layout (CMAKE_INSTALL_BINDIR=games, CMAKE_INSTALL_DATADIR=share/games) is
# honoured at install time and at run time, checked on a configure of the project in that layout
# (no build): the resources go to share/games/com.roadmend.game and the program is compiled to look
# there from games/; the entry, metainfo and icons stay under share/, where menus look.
# (install.tree installs, starts and uninstalls a built tree in the default layout.)
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -P GamesLayoutCheck.cmake

file(REMOVE_RECURSE ${WORK_DIR})
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR} -G Ninja -DBUILD_TESTING=OFF
            -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games
            -DCMAKE_INSTALL_DATADIR=share/games
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "configuring the games layout failed:\n${out}${err}")
endif()

file(READ ${WORK_DIR}/build.ninja ninja)
if(NOT ninja MATCHES "ROADMEND_INSTALLED_RESOURCES=\\\\\"\\.\\./share/games/com\\.roadmend\\.game\\\\\"")
    string(REGEX MATCH "ROADMEND_INSTALLED_RESOURCES=[^ ]*" seen "${ninja}")
    message(FATAL_ERROR "the program does not look for its resources in the games layout: ${seen}")
endif()

file(READ ${WORK_DIR}/cmake_install.cmake script)
set(places
    "share/games/com.roadmend.game\" TYPE DIRECTORY"
    "games\" TYPE EXECUTABLE"
    "share/applications\" TYPE FILE"
    "share/metainfo\" TYPE FILE"
    "share/icons/hicolor/48x48/apps\" TYPE FILE"
    "share/man/man6\" TYPE FILE")
foreach(place ${places})
    string(FIND "${script}" "DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${place}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the games layout installs nothing to ${place}")
    endif()
endforeach()
foreach(wrong share/games/applications share/games/icons share/games/metainfo)
    string(FIND "${script}" "\${CMAKE_INSTALL_PREFIX}/${wrong}" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "the games layout puts menu files where no menu looks: ${wrong}")
    endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
message(STATUS "the games layout installs and finds its resources under share/games")
