# Installing the game into a prefix (cmake --install BUILD --prefix P, or ./run install [P]): the
# programs into P/bin, their resources into P/share/roadmend/Resources (where the game looks next
# to its own folder), and a desktop entry and icon in the XDG places, so the game shows up in the
# desktop's application menu.

include(GNUInstallDirs)

set(ROADMEND_APP_ID com.roadmend.game)

foreach(program roadmend roadmend-levels)
    if(TARGET ${program})
        install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
endforeach()

install(DIRECTORY ${ROADMEND_RESOURCES}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/roadmend/Resources)
install(FILES ${ROADMEND_RESOURCES}/Icon/roadmend.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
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
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# An installed tree starts and finds its resources (into a prefix inside the build folder).
if(BUILD_TESTING AND TARGET roadmend)
    add_test(NAME install.tree
             COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                     -DPREFIX=${CMAKE_BINARY_DIR}/install-test -P ${CMAKE_SOURCE_DIR}/cmake/InstallCheck.cmake)
    set_tests_properties(install.tree PROPERTIES LABELS install ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endif()
