#!/usr/bin/env bash
# Builds the browser build's libraries (zlib, SDL2, SDL2_image, FreeType, SDL2_ttf, SDL2_mixer,
# SQLite)
# from Debian's source packages with emscripten into a cache outside the checkout:
#   CACHE/src      the unpacked source packages (apt-get source)
#   CACHE/prefix   the installed static libraries, headers and CMake files
# The prefix is rebuilt only when a source package's version or emscripten's version changes; its
# .versions file records what it was built from. Prints the prefix on standard output.
set -euo pipefail

CACHE=${ROADMEND_WEB_CACHE:-$HOME/.cache/roadmend-web}
JOBS=${ROADMEND_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}
SOURCES=(zlib libsdl2 libsdl2-image freetype libsdl2-ttf libsdl2-mixer sqlite3)
SRC=$CACHE/src
PREFIX=$CACHE/prefix
WORK=$CACHE/work

log() { printf '[web] %s\n' "$*" >&2; }
fail() { log "ERROR: $*"; exit 1; }
# Fails with the end of the log file $1 shown, then the message that follows.
fail_log() {
    local file=$1
    shift
    tail -n 25 "$file" >&2 || true
    fail "$* (the whole log: $file)"
}

# The version apt-get source would fetch for source package $1.
source_version() {
    local dsc
    dsc=$(apt-get source --print-uris -qq "$1" 2>/dev/null | grep -o "'[^']*\.dsc'" | head -1) ||
        true
    [ -n "$dsc" ] || fail "no source package $1 (are deb-src lines configured?)"
    dsc=${dsc//\'/}
    dsc=${dsc##*/}
    dsc=${dsc#*_}
    printf '%s\n' "${dsc%.dsc}" | sed 's/%2[bB]/+/g; s/%3[aA]/:/g; s/%7[eE]/~/g'

}

# Debian's source directory of package $1 at version $2 (upstream part, without the revision).
source_dir() {
    local upstream=${2%-*}
    upstream=${upstream#*:}
    printf '%s/%s-%s\n' "$SRC" "$1" "$upstream"
}

fetch_sources() {
    mkdir -p "$SRC"
    local p v
    for p in "${SOURCES[@]}"; do
        v=$(source_version "$p")
        if [ ! -d "$(source_dir "$p" "$v")" ]; then
            log "fetching source package $p $v"
            (cd "$SRC" && apt-get source -qq "$p" >"$SRC/$p.log" 2>&1) ||
                fail_log "$SRC/$p.log" "apt-get source $p failed (is the mirror reachable?)"
        fi
    done
}

versions_wanted() {
    printf 'emscripten %s\n' "$(emcc -dumpversion 2>/dev/null)"
    local p
    for p in "${SOURCES[@]}"; do printf '%s %s\n' "$p" "$(source_version "$p")"; done
}

# emcmake configure, build and install of the CMake project in $1, with the options that follow.
cmake_lib() {
    local name=$1 dir=$2
    shift 2
    log "building $name"
    rm -rf "$WORK/$name"
    emcmake cmake -S "$dir" -B "$WORK/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
        -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" \
        >"$WORK/$name.log" 2>&1 || fail_log "$WORK/$name.log" "configuring $name failed"
    cmake --build "$WORK/$name" -j "$JOBS" >>"$WORK/$name.log" 2>&1 ||
        fail_log "$WORK/$name.log" "building $name failed"
    cmake --install "$WORK/$name" >>"$WORK/$name.log" 2>&1 ||
        fail_log "$WORK/$name.log" "installing $name failed"
}

# SQLite's amalgamation is generated with the host's compiler and tclsh, then compiled with emcc:
# no threads (the page has none) and no loadable extensions.
build_sqlite() {
    local dir=$1
    log "building sqlite3"
    rm -rf "$WORK/sqlite3"
    mkdir -p "$WORK/sqlite3" "$PREFIX/lib" "$PREFIX/include"
    (cd "$WORK/sqlite3" && "$dir/configure" --disable-tcl >/dev/null && make -j "$JOBS" sqlite3.c \
        >/dev/null) >"$WORK/sqlite3.log" 2>&1 ||
        fail_log "$WORK/sqlite3.log" "making SQLite's amalgamation failed"
    emcc -O2 -c "$WORK/sqlite3/sqlite3.c" -o "$WORK/sqlite3/sqlite3.o" -DSQLITE_THREADSAFE=0 \
        -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 >>"$WORK/sqlite3.log" 2>&1 ||
        fail_log "$WORK/sqlite3.log" "compiling SQLite failed"
    emar rcs "$PREFIX/lib/libsqlite3.a" "$WORK/sqlite3/sqlite3.o"
    cp "$WORK/sqlite3/sqlite3.h" "$WORK/sqlite3/sqlite3ext.h" "$PREFIX/include/"
}

# zlib's few C files, compiled straight with emcc (its CMake project wants a shared library).
build_zlib() {
    local dir=$1 out=$WORK/zlib f
    log "building zlib"
    mkdir -p "$out" "$PREFIX/lib" "$PREFIX/include"
    cp "$dir/zconf.h.in" "$out/zconf.h"
    for f in "$dir"/*.c; do
        emcc -O2 -DHAVE_UNISTD_H -I"$out" -I"$dir" -c "$f" -o "$out/$(basename "$f" .c).o" >>"$WORK/zlib.log" 2>&1 ||
            fail_log "$WORK/zlib.log" "compiling zlib failed"
    done
    emar rcs "$PREFIX/lib/libz.a" "$out"/*.o
    cp "$dir/zlib.h" "$out/zconf.h" "$PREFIX/include/"
}

build_all() {
    rm -rf "$PREFIX" "$WORK"
    mkdir -p "$PREFIX" "$WORK"
    local v
    v=$(source_version zlib)
    build_zlib "$(source_dir zlib "$v")"
    v=$(source_version libsdl2)
    cmake_lib sdl2 "$(source_dir libsdl2 "$v")" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_PTHREADS=OFF
    v=$(source_version libsdl2-image)
    cmake_lib sdl2-image "$(source_dir libsdl2-image "$v")" -DSDL2IMAGE_SAMPLES=OFF \
        -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
        -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_LBM=OFF \
        -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
        -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
    v=$(source_version freetype)
    cmake_lib freetype "$(source_dir freetype "$v")" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    v=$(source_version libsdl2-ttf)
    cmake_lib sdl2-ttf "$(source_dir libsdl2-ttf "$v")" -DSDL2TTF_SAMPLES=OFF \
        -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
    v=$(source_version libsdl2-mixer)
    cmake_lib sdl2-mixer "$(source_dir libsdl2-mixer "$v")" -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF \
        -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
    v=$(source_version sqlite3)
    build_sqlite "$(source_dir sqlite3 "$v")"
    # Header-only libraries, from this machine's Debian packages.
    cp -r /usr/include/nlohmann /usr/include/CLI "$PREFIX/include/"
}

command -v emcc >/dev/null || fail "emcc not found (install emscripten)"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# One build of the cache at a time: checkouts on one machine share it.
mkdir -p "$CACHE"
exec 9>"$CACHE/.lock"
if ! flock -n 9; then
    log "waiting for another build of the libraries in $CACHE"
    flock 9
fi
fetch_sources
wanted=$(versions_wanted)
if [ -f "$PREFIX/.versions" ] && [ "$(cat "$PREFIX/.versions")" = "$wanted" ]; then
    log "libraries up to date in $PREFIX"
else
    start=$(date +%s)
    build_all
    printf '%s\n' "$wanted" >"$PREFIX/.versions"
    log "libraries built into $PREFIX in $(($(date +%s) - start)) s"
fi
printf '%s\n' "$PREFIX"
