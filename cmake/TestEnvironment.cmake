# The one environment every test runs in (GoogleTest cases, scripts, replays, the install check,
# autoplay, soak): each outside host that the build settings or a user configuration can name
# points at a closed loopback port, the player's own configuration file is not read, and the HTTP
# client refuses any address that is not loopback (ROADMEND_NETWORK=loopback). A test that sets a
# variable of its own keeps its value.
set(RM_TEST_ENVIRONMENT
    SDL_AUDIODRIVER=dummy
    ROADMEND_NETWORK=loopback
    ROADMEND_AD_LOG_DEV_HOST=127.0.0.1:9
    ROADMEND_AD_LOG_SERVICE_HOST=127.0.0.1:9
    ROADMEND_SLACK_API_HOST=127.0.0.1:9
    XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config)

# rm_test_environment(): gives the environment to every test of this directory. Call it once, after
# the last test is added. GoogleTest cases are listed only when ctest runs, so an include file read
# after their discovery gives it to them.
function(rm_test_environment)
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test ${tests})
        get_test_property(${test} ENVIRONMENT own)
        if(NOT own)
            set(own)
        endif()
        set_tests_properties(${test} PROPERTIES ENVIRONMENT "${RM_TEST_ENVIRONMENT};${own}")
    endforeach()

    get_property(targets GLOBAL PROPERTY RM_TEST_TARGETS)
    set(file ${CMAKE_CURRENT_BINARY_DIR}/rm_test_environment.cmake)
    set(text "set(rm_environment [==[${RM_TEST_ENVIRONMENT}]==])\n")
    foreach(target ${targets})
        string(APPEND text "if(${target}_TESTS)\n"
            "  set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT \"\${rm_environment}\")\n"
            "endif()\n")
    endforeach()
    file(WRITE ${file} "${text}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()
