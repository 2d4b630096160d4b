#!/usr/bin/env bash
# Builds wobble, chain and elastica-trace for 64-bit Windows, and what a
# Windows user downloads: build-windows/elastica-VERSION-windows-x86_64.zip
# and build-windows/elastica-VERSION-setup.exe (an installer: Program Files,
# Start menu entries, an uninstaller).
#
# Everything comes from Debian: mingw-w64, nsis, and Qt for Windows, built
# here from Debian's own qt6-base source (the version of this machine's Qt
# tools) as DLLs. That Qt is built once, into
# ~/.cache/elastica/qt-VERSION-mingw-x86_64-shared (XDG_CACHE_HOME is
# honoured), and reused after: it takes minutes the first time, a few
# seconds later. Where apt has no source line for Debian's archive, one is
# added beside the machine's own, for the same archive.
# Usage: scripts/build-windows.sh [--qt-only]
#   --qt-only  builds (or finds) the cached Qt and stops
# Runs apt-get as root, or through sudo for a normal user.
set -euo pipefail
source "$(dirname "$0")/script_help.sh"
root=$(cd "$(dirname "$0")/.." && pwd)
qt_only=no
case ${1:-} in
  "") ;;
  --qt-only) qt_only=yes ;;
  *) echo "usage: scripts/build-windows.sh [--qt-only]" >&2; exit 2 ;;
esac

"$root/scripts/install-deps.sh" --windows
as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
apt_get=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "$root/scripts/apt-get-waiting.sh")
jobs=$(nproc)
triplet=x86_64-w64-mingw32
out=$root/build-windows
mkdir -p "$out"

# The mingw-w64 compilers with POSIX threads, which Qt's threads need.
cat >"$out/toolchain.cmake" <<TOOLCHAIN
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $triplet-gcc-posix)
set(CMAKE_CXX_COMPILER $triplet-g++-posix)
set(CMAKE_RC_COMPILER $triplet-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$triplet)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TOOLCHAIN

# A cross-built Qt needs host tools of exactly its own version: the cache is
# keyed by the Debian version of this machine's tools, their source's (a
# rebuild of the same source may add to the binaries' version).
qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)
qt=${XDG_CACHE_HOME:-$HOME/.cache}/elastica/qt-$qt_version-mingw-x86_64-shared

# A deb-src line for each of the machine's own lines of Debian's archive, in
# a file of its own, when apt has none: deb822 stanzas and one-line lists.
add_source_lines() {
  if grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return
  fi
  local stanzas one_line
  stanzas=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*deb/ && /(^|\n)URIs:[^\n]*debian/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' || true)
  one_line=$({ grep -hsE '^deb [^#]*debian' /etc/apt/sources.list /etc/apt/sources.list.d/*.list || true; } |
    sed 's/^deb /deb-src /')
  [[ -n "$stanzas$one_line" ]] ||
    { echo "build-windows: apt has no line for Debian's archive to take a source line from" >&2; exit 1; }
  echo "build-windows: adding apt source lines for Debian's source packages (/etc/apt/sources.list.d/elastica-source.*)"
  [[ -z "$stanzas" ]] ||
    "${as_root[@]}" tee /etc/apt/sources.list.d/elastica-source.sources <<<"$stanzas" >/dev/null
  [[ -z "$one_line" ]] ||
    "${as_root[@]}" tee /etc/apt/sources.list.d/elastica-source.list <<<"$one_line" >/dev/null
  "${apt_get[@]}" update -qq
}

build_qt() {
  add_source_lines
  local work
  work=$(mktemp -d "${TMPDIR:-/tmp}/elastica-qt.XXXXXX")
  # The source (about 50 MB) and the build tree (about 2 GB) go once Qt is in.
  trap 'rm -rf "$work"' EXIT
  echo "build-windows: building Qt $qt_version for Windows once, into $qt (minutes)"
  (cd "$work" && apt-get source -qq "qt6-base=$qt_version" >/dev/null 2>"$work/source.log") ||
    { cat "$work/source.log" >&2; echo "build-windows: apt-get source qt6-base failed" >&2; exit 1; }
  local source
  source=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
  # Qt's bundled libraries only, so nothing of the Linux host is linked in.
  # Debian's source lacks wintab.h, which tablet events need; the windows
  # plugin calls the DirectWrite font database that direct2d brings, and
  # OpenGL's context, so both stay on.
  cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$out/toolchain.cmake" -DCMAKE_INSTALL_PREFIX="$qt.new" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_vulkan=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_textmarkdownreader=OFF \
    -DFEATURE_system_libb2=OFF >"$work/configure.log" 2>&1 ||
    { tail -n 30 "$work/configure.log" >&2; echo "build-windows: configuring Qt failed" >&2; exit 1; }
  cmake --build "$work/build" -j "$jobs" >"$work/build.log" 2>&1 ||
    { grep -m 20 -B 2 -A 8 'error:' "$work/build.log" >&2 || tail -n 30 "$work/build.log" >&2
      echo "build-windows: building Qt failed" >&2; exit 1; }
  rm -rf "$qt.new"
  cmake --install "$work/build" >/dev/null
  # The licences and where the source is, for the folder a user gets.
  mkdir -p "$qt.new/licenses"
  cp "$source"/LICENSES/*.txt "$qt.new/licenses/"
  echo "$qt_version" >"$qt.new/debian-version"
  rm -rf "$qt"
  mv "$qt.new" "$qt"
  rm -rf "$work"
  trap - EXIT
}

[[ -f "$qt/debian-version" ]] || build_qt
echo "build-windows: Qt for Windows: $qt"
[[ $qt_only == yes ]] && exit 0

# The programs, against that Qt: the toolchain's search takes Qt's folder too.
version=$(sed -n 's/^project(Elastica VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
{
  echo "include($out/toolchain.cmake)"
  echo "list(APPEND CMAKE_FIND_ROOT_PATH $qt)"
} >"$out/programs.cmake"
cmake -S "$root" -B "$out/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$out/programs.cmake" -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr \
  -DELASTICA_TESTS=OFF -DELASTICA_BENCH=OFF >"$out/configure.log" 2>&1 ||
  { tail -n 30 "$out/configure.log" >&2; echo "build-windows: configuring failed" >&2; exit 1; }
cmake --build "$out/build" -j "$jobs" --target wobble chain elastica-trace >"$out/build.log" 2>&1 ||
  { grep -m 20 -B 2 -A 8 'error:' "$out/build.log" >&2 || tail -n 30 "$out/build.log" >&2
    echo "build-windows: building the programs failed" >&2; exit 1; }

# The folder a user unpacks or installs: the programs, Qt as DLLs beside
# them (which a user may replace with a Qt of their own, as the LGPL asks),
# the compiler's runtime, the examples, the licences and a read-me.
stage=$out/elastica-$version
rm -rf "$stage"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/examples" "$stage/licenses/Qt"
for program in wobble chain elastica-trace; do
  $triplet-strip -o "$stage/$program.exe" "$out/build/bin/$program.exe"
done
for dll in Qt6Core Qt6Gui Qt6Widgets; do cp "$qt/bin/$dll.dll" "$stage/"; done
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt"/plugins/styles/*.dll "$stage/styles/"
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
  found=$($triplet-g++-posix -print-file-name="$dll")
  [[ -f "$found" ]] || found=$(find /usr/lib/gcc/$triplet /usr/$triplet -name "$dll" -path '*posix*' | head -n 1)
  [[ -f "$found" ]] || found=$(find /usr/$triplet -name "$dll" | head -n 1)
  [[ -f "$found" ]] || { echo "build-windows: $dll of mingw-w64 not found" >&2; exit 1; }
  cp "$found" "$stage/"
done
# Their debugging symbols are more than half of what a user would download.
find "$stage" -name '*.dll' -exec $triplet-strip --strip-unneeded {} +
cp "$root"/examples/*.txt "$stage/examples/"
sed 's/$/\r/' "$root/LICENSE" >"$stage/LICENSE.txt"
cp "$qt"/licenses/*.txt "$stage/licenses/Qt/"
sed -e "s/@VERSION@/$version/g" -e "s/@QT_VERSION@/$qt_version/g" "$root/data/windows/read-me.txt" |
  sed 's/$/\r/' >"$stage/README.txt"

# The zip, its files under one folder.
zip_file=$out/elastica-$version-windows-x86_64.zip
rm -f "$zip_file"
(cd "$out" && zip -q -r -X "$zip_file" "elastica-$version")

# The installer; its uninstaller removes the files it put there, by name,
# and the folders they were in once empty.
{
  (cd "$stage" && find . -type f | sort) | sed 's|^\./||; s|/|\\|g; s|.*|  Delete "$INSTDIR\\&"|'
  (cd "$stage" && find . -mindepth 1 -type d | sort -r) | sed 's|^\./||; s|/|\\|g; s|.*|  RMDir "$INSTDIR\\&"|'
} >"$out/uninstall-files.nsh"
setup=$out/elastica-$version-setup.exe
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DFILES="$out/uninstall-files.nsh" \
  -DICON="$out/build/apps/windows/wobble/wobble.ico" -DOUTFILE="$setup" \
  "$root/data/windows/installer.nsi" >"$out/installer.log" 2>&1 ||
  { cat "$out/installer.log" >&2; echo "build-windows: making the installer failed" >&2; exit 1; }
echo "$zip_file"
echo "$setup"
