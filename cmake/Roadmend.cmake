set(RM_PLATFORM_SKIP "/web/")

# Build helpers: every subsystem folder is one library made of the .cpp files in it (recursively,
# minus main.cpp), so adding a source file needs no edit here.

function(rm_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                             -Wno-missing-field-initializers)
    # g++ 12 reports overlaps and overflows inside std::string's own inlined copies at -O2
    # (GCC bugs 105329/105651); they are not in our code and hide real warnings.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict -Wno-stringop-overflow)
    endif()
endfunction()

# rm_library(NAME DIR [ONLY regex] [EXCLUDE regex] [LINK deps...])
function(rm_library name dir)
    cmake_parse_arguments(ARG "" "ONLY;EXCLUDE" "LINK" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
    # Sources of the other platform: the desktop leaves out web/ folders, the browser build the
    # desktop-only files it names in RM_PLATFORM_SKIP (cmake/Web.cmake).
    # (matched against the path inside the source tree, from its leading "/").
    set(kept)
    foreach(src ${srcs})
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
        if(NOT "/${rel}" MATCHES "${RM_PLATFORM_SKIP}")
            list(APPEND kept ${src})
        endif()
    endforeach()
    set(srcs ${kept})
    if(ARG_ONLY)
        list(FILTER srcs INCLUDE REGEX "${ARG_ONLY}")
    endif()
    if(ARG_EXCLUDE)
        list(FILTER srcs EXCLUDE REGEX "${ARG_EXCLUDE}")
    endif()
    if(srcs)
        add_library(${name} STATIC ${srcs})
        target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARG_LINK})
        rm_warnings(${name})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_LINK})
    endif()
endfunction()

# rm_executable(NAME DIR [LINK deps...]) builds DIR/main.cpp when it exists.
function(rm_executable name dir)
    cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
    if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/main.cpp)
        add_executable(${name} ${CMAKE_SOURCE_DIR}/${dir}/main.cpp)
        target_link_libraries(${name} PRIVATE ${ARG_LINK})
        rm_warnings(${name})
    endif()
endfunction()

# rm_tests(NAME DIR [ONLY regex] [EXCLUDE regex] [LABELS l...] [LINK deps...]): one GoogleTest
# binary per test folder.
function(rm_tests name dir)
    cmake_parse_arguments(ARG "" "ONLY;EXCLUDE" "LINK;LABELS" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
    if(ARG_ONLY)
        list(FILTER srcs INCLUDE REGEX "${ARG_ONLY}")
    endif()
    if(ARG_EXCLUDE)
        list(FILTER srcs EXCLUDE REGEX "${ARG_EXCLUDE}")
    endif()
    if(NOT srcs)
        return()
    endif()
    # A build without one of the imported libraries (the libc++ build has no cpp-httplib, whose
    # Debian library is made for libstdc++) leaves out the tests that need it, and says so.
    foreach(dep ${ARG_LINK})
        if(dep MATCHES "::" AND NOT TARGET ${dep})
            message(STATUS "${name} left out: ${dep} is not available in this build")
            return()
        endif()
    endforeach()
    add_executable(${name} ${srcs})
    target_link_libraries(${name} PRIVATE ${ARG_LINK} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_definitions(${name} PRIVATE
        ROADMEND_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ROADMEND_BINARY_DIR="${CMAKE_BINARY_DIR}")
    rm_warnings(${name})
    # One label per target: gtest_discover_tests flattens a list value into separate arguments, so
    # a second label would be read as a property name. A target with its own label is not "unit".
    set(labels unit)
    if(ARG_LABELS)
        set(labels ${ARG_LABELS})
    endif()
    # The environment comes from rm_test_environment (TestEnvironment.cmake).
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS "${labels}")
    set_property(GLOBAL APPEND PROPERTY RM_TEST_TARGETS ${name})
endfunction()

# rm_bench(NAME DIR [EXCLUDE regex] [LINK deps...])
function(rm_bench name dir)
    cmake_parse_arguments(ARG "" "EXCLUDE" "LINK" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/${dir}/*.cpp)
    if(ARG_EXCLUDE)
        list(FILTER srcs EXCLUDE REGEX "${ARG_EXCLUDE}")
    endif()
    if(NOT srcs)
        return()
    endif()
    add_executable(${name} ${srcs})
    target_link_libraries(${name} PRIVATE ${ARG_LINK} benchmark::benchmark benchmark::benchmark_main)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_definitions(${name} PRIVATE
        ROADMEND_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ROADMEND_BINARY_DIR="${CMAKE_BINARY_DIR}")
    rm_warnings(${name})
endfunction()
