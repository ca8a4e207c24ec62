#!/usr/bin/env bash
# Builds the game's Debian package from a build configured for it, into OUT_DIR, and has lintian
# check it (any error fails). Debian's games layout: programs in /usr/games, the resources (the
# same on every architecture) in /usr/share/games/com.roadmend.game.
#   packaging/make-deb.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)
log() { printf '[package] %s\n' "$*" >&2; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
stage=$build/deb-root
rm -rf "$stage"
log "installing into the package's tree"
DESTDIR=$stage cmake --install "$build" --strip >/dev/null

doc=$stage/usr/share/doc/roadmend
# Debian compresses manual pages and changelogs, without names or dates (reproducible).
gzip -9n "$stage"/usr/share/man/man6/*.6
gzip -9n -c "$src/packaging/changelog" >"$doc/changelog.gz"
rm -f "$doc/LICENSE"  # the copyright file holds the same text

# The libraries the programs link, as dependencies with their versions; libcurl is loaded when
# the first request goes out, so it is named by hand.
shlibs=$(mktemp -d)
trap 'rm -rf "$shlibs"' EXIT
mkdir -p "$shlibs/debian"
printf 'Source: roadmend\n\nPackage: roadmend\nArchitecture: any\n' >"$shlibs/debian/control"
depends=$(cd "$shlibs" && dpkg-shlibdeps -O -e"$stage/usr/games/roadmend" \
    -e"$stage/usr/games/roadmend-levels" | sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { log "dpkg-shlibdeps found no libraries"; exit 1; }

mkdir -p "$stage/DEBIAN"
cat >"$stage/DEBIAN/control" <<CONTROL
Package: roadmend
Version: $version
Architecture: $arch
Maintainer: The Roadmend developers <roadmend@fenwold.com>
Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)
Depends: $depends, libcurl4, fonts-dejavu-core
Recommends: fonts-nanum
Section: games
Priority: optional
Homepage: https://www.fenwold.com
Description: puzzle game: turn the road tiles and get the car home
 A car waits at the start of a board of road tiles. Turn the tiles, a tap at
 a time, so that the road reaches the end before the car drives off it: ten
 episodes of stages, cars to collect in the garage, and a level tool that
 checks, solves and generates stages.
CONTROL

deb=$out/roadmend_${version}_${arch}.deb
fakeroot dpkg-deb --build --root-owner-group "$stage" "$deb" >/dev/null
log "built $deb ($(du -h "$deb" | cut -f1))"
log "lintian:"
lintian --fail-on error "$deb" >&2
log "lintian found no errors"
echo "$deb"
