#!/usr/bin/env bash
# Builds the page: the libraries (cached, tools/web/build-libs.sh), the desktop build's generated
# resources staged for the page (tools/web/stage-data.sh), then the game with emscripten into
# build/web/bin (roadmend.html, .js, .wasm, .data). Run from the checkout; ./run web calls it.
set -euo pipefail
log() { printf '[web] %s\n' "$*" >&2; }
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

prefix=$(tools/web/build-libs.sh)
tools/web/stage-data.sh build/release/bin/Resources . build/web-data
# A build configured against another cache (another ROADMEND_WEB_CACHE or home) is configured again.
if [ -f build/web/build.ninja ] &&
    ! grep -qxF "ROADMEND_WEB_PREFIX:PATH=$prefix" build/web/CMakeCache.txt 2>/dev/null; then
    log "build/web was configured against other libraries: configuring it again"
    rm -rf build/web
fi
if [ ! -f build/web/build.ninja ]; then
    log "configuring build/web"
    emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DROADMEND_WEB_PREFIX="$prefix" -DROADMEND_WEB_RESOURCES="$PWD/build/web-data/Resources" \
        -DROADMEND_WEB_FONTS="$PWD/build/web-data/fonts" >build/web-configure.log 2>&1 ||
        { tail -30 build/web-configure.log >&2; exit 1; }
fi
log "building build/web"
cmake --build build/web --target roadmend -j "${ROADMEND_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}"
ls -l build/web/bin/roadmend.* >&2
