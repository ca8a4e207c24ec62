# The browser build (configured by emcmake, see ./run web): the same layers as the desktop's, with
# the browser's platform files (web/ folders) in place of the desktop-only ones named here. The
# libraries come from ROADMEND_WEB_PREFIX, built from Debian's source packages by
# tools/web/build-libs.sh; the page is roadmend.html with its .js, .wasm and .data beside it.
set(ROADMEND_WEB_PREFIX "" CACHE PATH "Where tools/web/build-libs.sh installed the libraries")
set(ROADMEND_WEB_RESOURCES "" CACHE PATH "The desktop build's generated Resources folder")
set(ROADMEND_WEB_FONTS "" CACHE PATH "The fonts cut for the page (tools/web/cut-fonts.sh)")
foreach(var ROADMEND_WEB_PREFIX ROADMEND_WEB_RESOURCES ROADMEND_WEB_FONTS)
    if(NOT IS_DIRECTORY "${${var}}")
        message(FATAL_ERROR "${var} must name a folder (./run web sets it)")
    endif()
endforeach()

set(RM_PLATFORM_SKIP
    "/(engine/backend/sdl/FontFinder|platform/http/(CurlLibrary|HttpRequestTransport|HttpTransfer|HttpWorker)|platform/host/HostSignature)\\.cpp$")
list(APPEND CMAKE_FIND_ROOT_PATH ${ROADMEND_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${ROADMEND_WEB_PREFIX})

# The code throws and catches (readers report bad files that way).
add_compile_options(-fexceptions)
# This toolchain's libc++ has coroutines only in std::experimental (engine/core/Sequence.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)
# Ours, not the SDL port description in emscripten's own sysroot (which would download SDL).
set(SDL2_DIR ${ROADMEND_WEB_PREFIX}/lib/cmake/SDL2 CACHE PATH "" FORCE)
find_package(SDL2 REQUIRED CONFIG)
if(NOT TARGET SDL2::SDL2)
    add_library(SDL2::SDL2 INTERFACE IMPORTED)
    target_link_libraries(SDL2::SDL2 INTERFACE SDL2::SDL2-static)
endif()
find_package(freetype REQUIRED CONFIG)
# SDL2_image reads PNG with its built-in stb_image here, yet its CMake file still asks for libpng.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
# The static builds name their targets NAME-static.
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
    if(NOT TARGET ${lib}::${lib})
        add_library(${lib}::${lib} INTERFACE IMPORTED)
        target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
    endif()
endforeach()

# Header-only libraries, copied from Debian's packages into the prefix.
foreach(lib nlohmann_json::nlohmann_json CLI11::CLI11)
    add_library(${lib} INTERFACE IMPORTED)
    target_include_directories(${lib} INTERFACE ${ROADMEND_WEB_PREFIX}/include)
endforeach()
# What the browser has no use for: no threads (the page has none), no libcurl (fetch carries the
# requests), no OpenSSL (nothing to sign), no fontconfig (the fonts come in the package). The
# names link nothing, so the layer list stays the desktop's. Nor is the asset generator (and its
# Vorbis encoder) built for the page: the desktop build's resources are staged instead.
foreach(lib Threads::Threads CURL::libcurl OpenSSL::Crypto Fontconfig::Fontconfig PkgConfig::VORBIS)
    add_library(${lib} INTERFACE IMPORTED)
endforeach()

# rm_web_page(TARGET): links TARGET as the page: its shell, start-up script, package and the
# settings the browser needs.
function(rm_web_page target)
    set(web ${CMAKE_SOURCE_DIR}/tools/web)
    set_target_properties(${target} PROPERTIES SUFFIX ".html")
    target_link_options(${target} PRIVATE
        "SHELL:--shell-file ${web}/shell.html" "SHELL:--pre-js ${web}/pre.js" -sMINIFY_HTML=0
        # The game's loop keeps its stack while the browser draws a frame.
        -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
        -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
        -sFORCE_FILESYSTEM=1 -lidbfs.js
        # SDL's audio needs two page helpers (the library names them).
        "SHELL:--js-library ${web}/library.js" -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=roadmend_audio_helpers
        -sEXIT_RUNTIME=0
        "SHELL:--preload-file ${ROADMEND_WEB_RESOURCES}@/Resources"
        "SHELL:--preload-file ${ROADMEND_WEB_FONTS}@/fonts")
    # The package is made at link time: staging the data again relinks.
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/shell.html ${web}/pre.js ${web}/library.js
                 ${ROADMEND_WEB_RESOURCES}/../stamp)
endfunction()
