#!/usr/bin/env bash
# Builds the headless trace tool for other architectures with Debian's cross
# compilers and plain toolchain files (the system, the compilers and a static
# link, nothing more), and for 64-bit Windows with mingw-w64; runs the scripts
# beside this file, the examples and the web check's error scripts under
# qemu-user or wine, and requires every output, its error lines and its exit
# status to be byte for byte the native build's. On each target the recorder
# also writes a fixed session (recording-check) to a file and to a pipe, byte
# for byte as natively.
# Usage: tests/cross/cross_check.sh [TARGET...]   (default: all of them:
#        aarch64 i686 s390x riscv64 powerpc64le windows)
# Needs qemu-user, g++-ARCH-linux-gnu, g++-mingw-w64-x86-64-posix and wine
# (scripts/install-deps.sh --test).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$root/build-cross

# Debian's target triplet prefix, and the program that runs its executables.
wine=/usr/lib/wine/wine64
[[ -x $wine ]] || wine=$(command -v wine64 || command -v wine || echo wine64)
declare -A runner=([aarch64]=qemu-aarch64 [i686]=qemu-i386 [s390x]=qemu-s390x
                   [riscv64]=qemu-riscv64 [powerpc64le]=qemu-ppc64le [windows]=$wine)
arches=("$@")
[[ ${#arches[@]} -gt 0 ]] || arches=(aarch64 i686 s390x riscv64 powerpc64le windows)

configure() {
  local dir=$1
  shift
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DELASTICA_GUI=OFF \
    -DELASTICA_TESTS=OFF -DELASTICA_BENCH=OFF "$@" >"$dir.log" 2>&1 &&
    cmake --build "$dir" --target elastica-trace recording-check >>"$dir.log" 2>&1 ||
    { echo "cross-check: building $(basename "$dir") failed:" >&2; tail -n 20 "$dir.log" >&2; return 1; }
}

# A plain toolchain file: the system, the compilers and a static link.
toolchain() {
  local arch=$1
  if [[ $arch == windows ]]; then
    command -v x86_64-w64-mingw32-g++-posix >/dev/null ||
      { echo "cross-check: x86_64-w64-mingw32-g++-posix is not installed" >&2; exit 1; }
    cat <<TOOLCHAIN
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
TOOLCHAIN
    return
  fi
  command -v "$arch-linux-gnu-g++" >/dev/null ||
    { echo "cross-check: $arch-linux-gnu-g++ is not installed" >&2; exit 1; }
  cat <<TOOLCHAIN
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR $arch)
set(CMAKE_C_COMPILER $arch-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER $arch-linux-gnu-g++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
TOOLCHAIN
}

# A target's executable, run as the native one would be.
run_on() {
  local arch=$1 program=$2
  shift 2
  local suffix=
  [[ $arch == windows ]] && suffix=.exe
  "${runner[$arch]}" "$out/$arch/$program$suffix" "$@"
}

mkdir -p "$out"
pids=()
configure "$out/native" & pids+=($!)
for arch in "${arches[@]}"; do
  [[ -n "${runner[$arch]:-}" ]] || { echo "cross-check: unknown target $arch" >&2; exit 2; }
  toolchain "$arch" >"$out/$arch.cmake"
  configure "$out/$arch" -DCMAKE_TOOLCHAIN_FILE="$out/$arch.cmake" & pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
[[ $status -eq 0 ]] || exit 1

# Wine keeps its own Windows in a folder of this run's, made before the
# first run so that its words on making it stay out of the outputs.
export WINEPREFIX=$out/wine WINEDEBUG=-all
if [[ " ${arches[*]} " == *" windows "* ]]; then
  rm -rf "$WINEPREFIX"
  run_on windows bin/elastica-trace --version >"$out/wine.log" 2>&1 ||
    { cat "$out/wine.log" >&2; echo "cross-check: wine cannot run the Windows build" >&2; exit 1; }
fi

failed=0
# The desktop's own Windows files: Debian has no Qt for mingw, so the
# windows are not built for Windows here; those of the files that need no
# Qt are compiled for it (Qt's headers of one platform do not stand in for
# another's).
if [[ " ${arches[*]} " == *" windows "* ]]; then
  for file in "$root"/desktop/*_windows.cpp; do
    grep -q '^#include <Q' "$file" && continue
    x86_64-w64-mingw32-g++-posix -std=c++20 -fsyntax-only -Wall -Wextra -Wconversion -Werror \
      -I"$root" "$file" ||
      { echo "cross-check: FAIL: $(basename "$file") does not compile for Windows" >&2; failed=1; }
  done
fi
differs() {
  echo "cross-check: FAIL: $1 differs from the native build on $2:" >&2
  diff "$3" "$4" | head -n 6 >&2 || true
  failed=1
}
scripts=("$here"/scripts/*.txt "$root"/examples/*.txt "$root"/tests/web/scripts/*.txt)
for script in "${scripts[@]}"; do
  name=$(basename "$script" .txt)
  scene=${name%%-*}
  # The masses, and the energies, in bit patterns and in shortest texts;
  # every quantity in bit patterns; the moments, and a period's figures.
  for form in hex shortest energy-hex energy columns-hex events period; do
    flags=()
    [[ $form == *hex ]] && flags=(--hex)
    [[ $form == energy* ]] && flags+=(--energy)
    [[ $form == columns* ]] && flags+=(--columns all)
    [[ $form == events ]] && flags+=(--events --csv)
    [[ $form == period ]] && flags+=(--period m1.x)
    expected=$out/$name.$form.native
    status=0
    "$out/native/bin/elastica-trace" "${flags[@]}" "$scene" "$script" >"$expected" 2>&1 || status=$?
    echo "exit status $status" >>"$expected"
    for arch in "${arches[@]}"; do
      got=$out/$name.$form.$arch
      status=0
      run_on "$arch" bin/elastica-trace "${flags[@]}" "$scene" "$script" >"$got" 2>&1 || status=$?
      echo "exit status $status" >>"$got"
      if cmp -s "$expected" "$got"; then
        rm -f "$got"
      else
        differs "$arch" "$name ($form)" "$expected" "$got"
      fi
    done
  done
done

# The recorder: into a file, written at its offsets, and into a pipe.
for scene in wobble chain; do
  "$out/native/tests/cross/recording-check" "$scene" "$out/$scene-recording.native"
  "$out/native/tests/cross/recording-check" "$scene" - | cat >"$out/$scene-piped.native"
  for form in recording piped; do
    "$out/native/bin/elastica-trace" "$scene" "$out/$scene-$form.native" >/dev/null ||
      { echo "cross-check: FAIL: the native $scene recording ($form) does not replay" >&2; failed=1; }
  done
  for arch in "${arches[@]}"; do
    for form in recording piped; do
      got=$out/$scene-$form.$arch
      rm -f "$got"
      if [[ $form == recording ]]; then
        run_on "$arch" tests/cross/recording-check "$scene" "$got" || true
      else
        run_on "$arch" tests/cross/recording-check "$scene" - | cat >"$got" || true
      fi
      if cmp -s "$out/$scene-$form.native" "$got"; then
        rm -f "$got"
      else
        differs "$arch" "the $scene recording ($form)" "$out/$scene-$form.native" "$got"
      fi
    done
  done
done

[[ $failed -eq 0 ]] || exit 1
echo "cross-check: ${arches[*]} agree byte for byte with $(uname -m) on ${#scripts[@]} scripts" \
     "and the recorder's files and pipes"
