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

# The icon theme's sizes are drawn by the asset generator (Icon/hicolor/N.png); they go to the theme
# only.
set(ROADMEND_ICON_SIZES 16 22 24 32 48 64 128 256)
install(DIRECTORY ${ROADMEND_RESOURCES}/ DESTINATION ${ROADMEND_RESOURCES_INSTALL_DIR}
        PATTERN hicolor EXCLUDE)
foreach(size ${ROADMEND_ICON_SIZES})
    install(FILES ${ROADMEND_RESOURCES}/Icon/hicolor/${size}.png
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${ROADMEND_APP_ID}.png)
endforeach()

# AppStream metainfo: what software centres show. Its screenshots are made by the game itself
# (the screenshots target, below) and published at ROADMEND_SCREENSHOT_URL.
set(ROADMEND_HOMEPAGE "https://www.fenwold.com" CACHE STRING "the game's home page (metainfo)")
set(ROADMEND_SCREENSHOT_URL "${ROADMEND_HOMEPAGE}/roadmend/screenshots" CACHE STRING
    "where the screenshots the game makes (build/<preset>/screenshots) are published")
configure_file(${CMAKE_SOURCE_DIR}/packaging/com.roadmend.game.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${ROADMEND_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${ROADMEND_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)

# Manual pages (section 6, games), the licence and the third-party notices.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/roadmend.6 ${CMAKE_SOURCE_DIR}/packaging/roadmend-levels.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
set(ROADMEND_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/roadmend)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/packaging/copyright
        DESTINATION ${ROADMEND_DOCDIR})

# The metainfo's screenshots, made by the game itself headless from a fresh data folder.
if(TARGET roadmend)
    set(shots ${CMAKE_BINARY_DIR}/screenshots)
    set(shot_run ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy $<TARGET_FILE:roadmend> --headless
                 --offline --seed 1)
    add_custom_command(
        OUTPUT ${shots}/main-menu.png ${shots}/stage.png
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${shots}/data
        COMMAND ${shot_run} --data-dir ${shots}/data/menu --seconds 4
                --screenshot-at-exit ${shots}/main-menu.png
        COMMAND ${shot_run} --data-dir ${shots}/data/stage --scene GameScene --seconds 6
                --screenshot-at-exit ${shots}/stage.png
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${shots}/data
        DEPENDS roadmend resources
        COMMENT "The game takes its own screenshots into screenshots/"
        VERBATIM)
    add_custom_target(screenshots DEPENDS ${shots}/main-menu.png ${shots}/stage.png)
endif()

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
                     -DROOT=${CMAKE_BINARY_DIR}/install-test "-DICON_SIZES=${ROADMEND_ICON_SIZES}"
                     "-DEXTRA_FILES=share/metainfo/${ROADMEND_APP_ID}.metainfo.xml;share/man/man6/roadmend.6;share/man/man6/roadmend-levels.6;share/doc/roadmend/copyright;share/doc/roadmend/LICENSE"
                     -P ${CMAKE_SOURCE_DIR}/cmake/InstallCheck.cmake)
    set_tests_properties(install.tree PROPERTIES LABELS install ENVIRONMENT "SDL_AUDIODRIVER=dummy")
    add_test(NAME install.games_layout
             COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                     -DWORK_DIR=${CMAKE_BINARY_DIR}/games-layout-check
                     -P ${CMAKE_SOURCE_DIR}/cmake/GamesLayoutCheck.cmake)
    set_tests_properties(install.games_layout PROPERTIES LABELS install)
endif()
