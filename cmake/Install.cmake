# Installing the game into a prefix (cmake --install BUILD --prefix P, or ./run install [P]): the
# programs into P/<bindir>, their resources into P/<datadir>/com.roadmend.game (never the player's
# data folder, ~/.local/share/roadmend, even when P is ~/.local), and a desktop entry, metainfo,
# icons and man pages in the XDG and FHS places under P/<datarootdir>, which the games layout
# (CMAKE_INSTALL_DATADIR=share/games, CMAKE_INSTALL_BINDIR=games) leaves where menus look.

include(GNUInstallDirs)

set(ROADMEND_APP_ID com.roadmend.game)
set(ROADMEND_RESOURCES_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/${ROADMEND_APP_ID})

# The program finds its resources from its own folder: a relative path when both folders are
# inside the prefix (the tree can be moved whole), else the absolute one.
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${ROADMEND_RESOURCES_INSTALL_DIR}")
    set(ROADMEND_INSTALLED_RESOURCES ${CMAKE_INSTALL_PREFIX}/${ROADMEND_RESOURCES_INSTALL_DIR})
    if(IS_ABSOLUTE "${ROADMEND_RESOURCES_INSTALL_DIR}")
        set(ROADMEND_INSTALLED_RESOURCES ${ROADMEND_RESOURCES_INSTALL_DIR})
    endif()
else()
    file(RELATIVE_PATH ROADMEND_INSTALLED_RESOURCES /${CMAKE_INSTALL_BINDIR}
         /${ROADMEND_RESOURCES_INSTALL_DIR})
endif()
if(TARGET roadmend)
    set_property(SOURCE ${CMAKE_SOURCE_DIR}/apps/roadmend/main.cpp APPEND PROPERTY
                 COMPILE_DEFINITIONS ROADMEND_INSTALLED_RESOURCES="${ROADMEND_INSTALLED_RESOURCES}")
endif()

foreach(program roadmend roadmend-levels)
    if(TARGET ${program})
        install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
endforeach()

install(DIRECTORY ${ROADMEND_RESOURCES}/ DESTINATION ${ROADMEND_RESOURCES_INSTALL_DIR})
install(FILES ${ROADMEND_RESOURCES}/Icon/roadmend.png
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/256x256/apps
        RENAME ${ROADMEND_APP_ID}.png
        OPTIONAL)

# The entry names the program by its full installed path (a prefix need not be on PATH); the prefix
# is the one given at install time.
install(CODE "
    set(ROADMEND_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    set(ROADMEND_APP_ID ${ROADMEND_APP_ID})
    configure_file(${CMAKE_SOURCE_DIR}/cmake/roadmend.desktop.in
                   ${CMAKE_BINARY_DIR}/${ROADMEND_APP_ID}.desktop @ONLY)")
install(FILES ${CMAKE_BINARY_DIR}/${ROADMEND_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)

# Last of all: the list of what was installed, kept with the resources, so that
# `cmake -DPREFIX=P -P cmake/Uninstall.cmake` (./run uninstall) removes exactly that. A staged
# install (DESTDIR, a package) has its own bookkeeping and gets none.
install(CODE "
    if(NOT \"\$ENV{DESTDIR}\")
        set(manifest \"\${CMAKE_INSTALL_PREFIX}/${ROADMEND_RESOURCES_INSTALL_DIR}/install_manifest.txt\")
        list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${manifest}\")
        list(JOIN CMAKE_INSTALL_MANIFEST_FILES \"\\n\" lines)
        file(WRITE \"\${manifest}\" \"\${lines}\\n\")
    endif()")

# Installed as a player's ./run install would be: played from elsewhere, reset, validated and
# uninstalled (into a HOME inside the build folder).
if(BUILD_TESTING AND TARGET roadmend)
    add_test(NAME install.tree
             COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                     -DROOT=${CMAKE_BINARY_DIR}/install-test "-DICON_SIZES=256"
                     -P ${CMAKE_SOURCE_DIR}/cmake/InstallCheck.cmake)
    set_tests_properties(install.tree PROPERTIES LABELS install ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endif()
