#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the editor and the tool for 64-bit Windows on Debian 12, from Debian's
# own sources: a static Qt (qt6-base) and libspectrum cross-built once with
# mingw-w64 into a cache, then fuzelon-editor.exe and fuzelon-tool.exe in
# build-windows/bin/, the installer and the portable zip in build-windows/.
#
#   tools/windows-build.sh            build what is missing, reuse the cache
#   tools/windows-build.sh --clean    rebuild Qt and libspectrum too
#   tools/windows-build.sh --deps     only the cached Qt and libspectrum
#
# The cache is $FUZELON_WINDOWS_CACHE, by default ~/.cache/fuzelon-windows,
# one folder per source version and configure line. Needs root (or sudo) the
# first time: it installs packages and adds a deb-src entry to apt.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD

clean=0 deps_only=0
for arg in "$@"; do
  case $arg in
    --clean) clean=1 ;;
    --deps) deps_only=1 ;;
    *) echo "Usage: tools/windows-build.sh [--clean] [--deps]" >&2; exit 2 ;;
  esac
done

jobs=${FUZELON_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}
cache=${FUZELON_WINDOWS_CACHE:-$HOME/.cache/fuzelon-windows}
build=$source_dir/build-windows
SUDO=; [ "$(id -u)" -ne 0 ] && SUDO=sudo

tools/install-deps.sh cmake ninja-build qt6-base-dev qt6-base-dev-tools googletest g++-mingw-w64-x86-64-posix \
  libz-mingw-w64-dev dpkg-dev autoconf automake libtool pkg-config librsvg2-bin icoutils nsis zip git xz-utils

# apt-get source needs a deb-src entry: the same archive and suite as the
# machine's own Debian entry.
need_src() { ! apt-cache showsrc "$1" 2>/dev/null | grep -q '^Package:'; }
if need_src qt6-base || need_src libspectrum; then
  . /etc/os-release
  uri=$(grep -hsE '^URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '{print $2}' |
        grep -vE 'security|updates' | grep -m1 debian || true)
  [ -n "$uri" ] || uri=$(grep -hsE '^deb +(\[[^]]*\] +)?https?://[^ ]*debian[^ ]* +'"$VERSION_CODENAME"' ' \
                         /etc/apt/sources.list | grep -v security | awk '{print ($2 ~ /^\[/) ? $3 : $2}' | head -n1 || true)
  [ -n "$uri" ] || uri=http://deb.debian.org/debian
  echo "Adding a deb-src entry for $uri $VERSION_CODENAME to apt."
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$uri" "$VERSION_CODENAME" | $SUDO tee /etc/apt/sources.list.d/fuzelon-deb-src.sources >/dev/null
  $SUDO apt-get update
fi

src_version() { apt-cache showsrc "$1" | awk '/^Version:/ {print $2}' | sort -V | tail -n1; }
qt_version=$(src_version qt6-base)
spectrum_version=$(src_version libspectrum)
host_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev)
compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)

# Fetches and unpacks a source package into the cache once; prints its folder.
fetch_source() {
  local package=$1 version=$2 dir=$cache/src/$1-$2
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get source -q "$package=$version" >&2)
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1
}

mkdir -p "$cache/logs"
# The toolchain file the Qt build records; kept in the cache, so the cached
# Qt does not point into one worktree.
mkdir -p "$cache/toolchain"
cmp -s cmake/mingw-w64-x86_64.cmake "$cache/toolchain/mingw-w64-x86_64.cmake" ||
  cp cmake/mingw-w64-x86_64.cmake "$cache/toolchain/mingw-w64-x86_64.cmake"

qt_options=(
  -G Ninja -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_TOOLCHAIN_FILE="$cache/toolchain/mingw-w64-x86_64.cmake"
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++
  -DBUILD_SHARED_LIBS=OFF -DFEATURE_static_runtime=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF -DFEATURE_dbus=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=OFF -DFEATURE_opengl=OFF
  -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_glib=OFF -DFEATURE_pkg_config=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_png=ON -DFEATURE_jpeg=ON -DFEATURE_gif=ON -DFEATURE_ico=ON
  # Debian's tarball leaves out the tablet headers the Windows plugin includes.
  -DFEATURE_tabletevent=OFF
)
spectrum_options=(--host=x86_64-w64-mingw32 --enable-static --disable-shared --with-fake-glib
                  --without-libgcrypt --without-bzip2 --without-libaudiofile)

key() { printf '%s\n' "$@" "$compiler" "$(cat cmake/mingw-w64-x86_64.cmake)" | sha256sum | cut -c1-12; }
qt_prefix=$cache/qtbase-$qt_version-$(key "${qt_options[@]}" "$host_qt")
spectrum_prefix=$cache/libspectrum-$spectrum_version-$(key "${spectrum_options[@]}")
if [ "$clean" = 1 ]; then rm -rf "$qt_prefix" "$spectrum_prefix" "$cache/build"; fi

if [ ! -f "$qt_prefix/.done" ]; then
  echo "Building static Qt $qt_version for Windows into $qt_prefix (a few minutes)..."
  qt_source=$(fetch_source qt6-base "$qt_version")
  work=$cache/build/qtbase
  rm -rf "$work" "$qt_prefix"
  mkdir -p "$cache/logs"
  log=$cache/logs/qtbase.log
  { cmake -S "$qt_source" -B "$work" -DCMAKE_INSTALL_PREFIX="$qt_prefix" "${qt_options[@]}" &&
    cmake --build "$work" -j "$jobs" && cmake --install "$work"; } >"$log" 2>&1 ||
    { grep -E -A5 '^FAILED|CMake Error' "$log" | head -n 40; echo "The Qt build failed; see $log." >&2; exit 1; }
  rm -rf "$work"
  touch "$qt_prefix/.done"
fi

if [ ! -f "$spectrum_prefix/.done" ]; then
  echo "Building static libspectrum $spectrum_version for Windows into $spectrum_prefix..."
  spectrum_source=$(fetch_source libspectrum "$spectrum_version")
  work=$cache/build/libspectrum
  rm -rf "$work" "$spectrum_prefix"
  cp -a "$spectrum_source" "$work"
  (
    cd "$work"
    autoreconf -fi >/dev/null 2>&1
    ./configure "${spectrum_options[@]}" --prefix="$spectrum_prefix" \
      CC=x86_64-w64-mingw32-gcc-posix CPPFLAGS=-I/usr/x86_64-w64-mingw32/include \
      LDFLAGS=-L/usr/x86_64-w64-mingw32/lib >configure.out 2>&1 || { tail -n 30 config.log; exit 1; }
    make -j "$jobs" >/dev/null
    make install >/dev/null
  )
  # A static link: no dllimport in the header, and zlib named for the linker.
  sed -i -e 's/^Cflags:\(.*\)$/Cflags:\1 -DLIBSPECTRUM_EXPORTS/' -e 's/^Libs:\(.*\)$/Libs:\1 -lz/' \
    "$spectrum_prefix/lib/pkgconfig/libspectrum.pc"
  rm -rf "$work"
  touch "$spectrum_prefix/.done"
fi
echo "Qt: $qt_prefix"
echo "libspectrum: $spectrum_prefix"
[ "$deps_only" = 1 ] && exit 0

# The programs and the tests: the project's own CMakeLists with Qt's
# toolchain file, which chains to cmake/mingw-w64-x86_64.cmake.
export PKG_CONFIG_LIBDIR=$spectrum_prefix/lib/pkgconfig PKG_CONFIG_PATH=
version=$(sed -nE 's/^project\(FuzelonEditor VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
commit=$(git rev-parse --short=12 HEAD 2>/dev/null || echo unknown)
source_archive=fuzelon-editor-$version-source-$commit.tar.gz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_ADDITIONAL_PACKAGES_PREFIX_PATH="$spectrum_prefix" \
  -DFUZELON_BENCH=OFF -DFUZELON_TEST_PATH_PREFIX=Z: \
  -DFUZELON_SOURCE_ARCHIVE="$source_archive" -DFUZELON_SOURCE_COMMIT="$(git rev-parse HEAD 2>/dev/null || echo unknown)" \
  >"$cache/logs/configure.log" 2>&1 || { tail -n 40 "$cache/logs/configure.log"; exit 1; }
cmake --build "$build" -j "$jobs"
echo "Built: $build/bin/fuzelon-editor.exe, $build/bin/fuzelon-tool.exe"

# The packages, each with the exact source it was built from: the commit's
# archive, beside them and inside them.
if git rev-parse HEAD >/dev/null 2>&1; then
  git archive --format=tar.gz --prefix="fuzelon-editor-$version/" -o "$build/$source_archive" HEAD
  [ -z "$(git status --porcelain --untracked-files=no)" ] ||
    echo "Note: the work tree has changes that are not committed; $source_archive holds the last commit only."
else
  tar -czf "$build/$source_archive" --exclude='./build*' --exclude=./.git --transform "s|^\.|fuzelon-editor-$version|" .
fi
rm -f "$build"/fuzelon-editor-*-windows-x64-*.{exe,zip}
(cd "$build" && cpack -G "NSIS;ZIP") >"$cache/logs/cpack.log" 2>&1 || { tail -n 40 "$cache/logs/cpack.log"; exit 1; }
echo "Packages:"
ls -1 "$build"/fuzelon-editor-*-windows-x64-*.{exe,zip} "$build/$source_archive" | sed 's/^/  /'
