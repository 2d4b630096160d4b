#!/usr/bin/env bash
# Installs the Debian packages that building Elastica needs, skipping those
# already present; each option adds what one more job needs, and options add
# up, in any order:
#   --package  the Debian package (scripts/package.sh)
#   --web      the web page's build (scripts/build-web.sh): emscripten, node;
#              alone, only that
#   --test     the whole test suite (scripts/test.sh), packaging, the web
#              page with its browser tests and the Windows build included
#   --animate  the GIF encoder of scripts/animate.sh
#   --windows  the Windows build (scripts/build-windows.sh): mingw-w64, nsis,
#              wine and what builds Qt from Debian's source
#   --fresh-check  the fresh-machine check (tests/fresh/fresh_machine_check.sh);
#              alone, only that
#   --print    prints the packages the other options name, one a line, and
#              installs nothing
# Runs apt-get as root, or through sudo for a normal user.
# Usage: scripts/install-deps.sh [OPTION...]
set -euo pipefail
source "$(dirname "$0")/script_help.sh"

# libxkbcommon-dev only so that configuring finds what Qt's files look for.
build_tools=(g++ cmake ninja-build pkg-config qt6-base-dev libxcb1-dev libxkbcommon-dev fonts-dejavu-core
             libfmt-dev)
package_tools=(dpkg-dev file)
test_tools=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick
            weston qt6-wayland at-spi2-core python3-pyatspi dbus
            orca speech-dispatcher espeak-ng openbox
            clang libclang-rt-dev clang-format clang-tidy valgrind
            desktop-file-utils appstream lintian groff-base git
            qemu-user g++-aarch64-linux-gnu g++-i686-linux-gnu g++-s390x-linux-gnu
            g++-riscv64-linux-gnu g++-powerpc64le-linux-gnu g++-mingw-w64-x86-64-posix wine wine64)
web_tools=(cmake ninja-build emscripten nodejs libfmt-dev terser)
# The page's tests drive Debian's own chromium, Firefox ESR and WebKitGTK's
# MiniBrowser; npm fetches the driver of the first two.
web_test_tools=(chromium firefox-esr webkit2gtk-driver npm)
animate_tools=(ffmpeg)
windows_tools=(cmake ninja-build qt6-base-dev dpkg-dev g++-mingw-w64-x86-64-posix nsis zip unzip
               librsvg2-bin imagemagick wine wine64)
fresh_check_tools=(mmdebstrap xvfb xdotool git curl)
wanted=()
# The build's own packages, but where only the jobs that need none of them
# (the web page's build, the fresh check) are asked for.
build=yes
only_jobs_of_their_own=yes
print=no
for option in "$@"; do
  case $option in
    --package) wanted+=("${package_tools[@]}") ;;
    --web) wanted+=("${web_tools[@]}") ;;
    --test) wanted+=("${package_tools[@]}" "${test_tools[@]}" "${web_tools[@]}" "${web_test_tools[@]}"
                     "${windows_tools[@]}") ;;
    --animate) wanted+=("${animate_tools[@]}") ;;
    --windows) wanted+=("${windows_tools[@]}") ;;
    --fresh-check) wanted+=("${fresh_check_tools[@]}") ;;
    --print) print=yes; continue ;;
    *) echo "install-deps: unknown option $option (--package, --web, --test, --animate, --windows, --fresh-check, --print)" >&2
       exit 2 ;;
  esac
  [[ $option == --web || $option == --fresh-check ]] || only_jobs_of_their_own=no
done
[[ ${#wanted[@]} -gt 0 && $only_jobs_of_their_own == yes ]] && build=no
packages=()
[[ $build == yes ]] && packages+=("${build_tools[@]}")
packages+=("${wanted[@]}")
# Each package once, in the order first named.
mapfile -t packages < <(printf '%s\n' "${packages[@]}" | awk '!seen[$0]++')
if [[ $print == yes ]]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

# A node from elsewhere (NodeSource's, say) brings its own npm, and its
# package conflicts with Debian's: an npm on the PATH will do.
missing=()
for p in "${packages[@]}"; do
  [[ $p == npm ]] && command -v npm >/dev/null && continue
  if [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" != "install ok installed" ]]; then
    missing+=("$p")
  fi
done
if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi
echo "install-deps: installing ${missing[*]}"
# Another apt at work (a new machine's own upgrades at boot) is waited for.
apt_get=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "$(dirname "$0")/apt-get-waiting.sh")
"${apt_get[@]}" update -qq
"${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
