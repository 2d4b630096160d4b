#!/usr/bin/env bash
# Builds the headless trace tool for other architectures with Debian's cross
# compilers and plain toolchain files (the system, the compilers and a static
# link, nothing more), runs the scripts beside this file under qemu-user, and
# requires every output to be byte for byte the native build's.
# Usage: tests/cross/cross_check.sh [ARCH...]   (default: all of them)
# Needs qemu-user and g++-ARCH-linux-gnu (scripts/install-deps.sh --test).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$root/build-cross

# Debian's target triplet prefix, and the qemu-user program that runs it.
declare -A qemu=([aarch64]=qemu-aarch64 [i686]=qemu-i386 [s390x]=qemu-s390x
                 [riscv64]=qemu-riscv64 [powerpc64le]=qemu-ppc64le)
arches=("$@")
[[ ${#arches[@]} -gt 0 ]] || arches=(aarch64 i686 s390x riscv64 powerpc64le)

configure() {
  local dir=$1
  shift
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DELASTICA_GUI=OFF \
    -DELASTICA_TESTS=OFF -DELASTICA_BENCH=OFF "$@" >"$dir.log" 2>&1 &&
    cmake --build "$dir" --target elastica-trace >>"$dir.log" 2>&1 ||
    { echo "cross-check: building $(basename "$dir") failed:" >&2; tail -n 20 "$dir.log" >&2; return 1; }
}

mkdir -p "$out"
pids=()
configure "$out/native" & pids+=($!)
for arch in "${arches[@]}"; do
  [[ -n "${qemu[$arch]:-}" ]] || { echo "cross-check: unknown architecture $arch" >&2; exit 2; }
  command -v "$arch-linux-gnu-g++" >/dev/null ||
    { echo "cross-check: $arch-linux-gnu-g++ is not installed" >&2; exit 1; }
  cat >"$out/$arch.cmake" <<TOOLCHAIN
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR $arch)
set(CMAKE_C_COMPILER $arch-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER $arch-linux-gnu-g++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
TOOLCHAIN
  configure "$out/$arch" -DCMAKE_TOOLCHAIN_FILE="$out/$arch.cmake" & pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
[[ $status -eq 0 ]] || exit 1

failed=0
for script in "$here"/scripts/*.txt; do
  name=$(basename "$script" .txt)
  scene=${name%%-*}
  for form in hex shortest; do
    flags=()
    [[ $form == hex ]] && flags=(--hex)
    expected=$out/$name.$form.native
    "$out/native/bin/elastica-trace" "${flags[@]}" "$scene" "$script" >"$expected" 2>&1
    for arch in "${arches[@]}"; do
      got=$out/$name.$form.$arch
      "${qemu[$arch]}" "$out/$arch/bin/elastica-trace" "${flags[@]}" "$scene" "$script" \
        >"$got" 2>&1 || true
      if cmp -s "$expected" "$got"; then
        rm -f "$got"
      else
        echo "cross-check: FAIL: $arch differs from the native build on $name ($form):" >&2
        diff "$expected" "$got" | head -n 6 >&2 || true
        failed=1
      fi
    done
  done
done
[[ $failed -eq 0 ]] || exit 1
echo "cross-check: ${arches[*]} agree byte for byte with $(uname -m) on $(ls "$here"/scripts/*.txt | wc -l) scripts"
