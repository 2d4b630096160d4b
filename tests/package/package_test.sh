#!/usr/bin/env bash
# Builds the Debian package from a build tree, installs it into a scratch
# root and checks what it installed.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
for tool in cpack dpkg-deb desktop-file-validate appstreamcli lintian; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A package directory of its own, so that the build tree is left as it was.
(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >/dev/null)
deb=$(ls "$scratch"/out/elastica_*.deb)
# Whole outputs are read before grep: grep -q stops early, and a writer cut
# off by it would fail the pipeline.
info=$(dpkg-deb --info "$deb")
grep -q '^ Package: elastica$' <<<"$info" || { echo "FAIL: not the elastica package" >&2; exit 1; }
dpkg-deb -x "$deb" "$scratch/tree"

usr=$scratch/tree/usr
expected=(
  bin/wobble bin/chain bin/elastica-trace
  share/applications/org.elastica.wobble.desktop share/applications/org.elastica.chain.desktop
  share/icons/hicolor/scalable/apps/org.elastica.wobble.svg
  share/icons/hicolor/scalable/apps/org.elastica.chain.svg
  share/metainfo/org.elastica.wobble.metainfo.xml share/metainfo/org.elastica.chain.metainfo.xml
  share/man/man1/wobble.1.gz share/man/man1/chain.1.gz share/man/man1/elastica-trace.1.gz
  share/doc/elastica/copyright share/doc/elastica/changelog.gz
  share/doc/elastica/examples/wobble-fling.txt share/doc/elastica/examples/chain-swing.txt
  share/doc/elastica/examples/chain-pull.txt
)
for file in "${expected[@]}"; do
  [[ -f "$usr/$file" ]] || { echo "FAIL: the package does not install /usr/$file" >&2; exit 1; }
done
for program in wobble chain elastica-trace; do
  [[ -x "$usr/bin/$program" ]] || { echo "FAIL: /usr/bin/$program is not executable" >&2; exit 1; }
done
desktop-file-validate "$usr"/share/applications/*.desktop
# The examples it ships play to the bit with the trace tool it ships.
for example in wobble:wobble-fling chain:chain-swing chain:chain-pull; do
  "$usr/bin/elastica-trace" "${example%%:*}" "$usr/share/doc/elastica/examples/${example#*:}.txt" \
    >/dev/null || { echo "FAIL: the packaged example ${example#*:}.txt does not play" >&2; exit 1; }
done
# Each manual page has the sections a reader looks for, and formats
# without a warning.
for program in wobble chain elastica-trace; do
  page=$(zcat "$usr/share/man/man1/$program.1.gz")
  sections=(NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" EXAMPLES "SEE ALSO")
  [[ $program == elastica-trace ]] || sections+=(KEYS ENVIRONMENT)
  for section in "${sections[@]}"; do
    grep -qx "\.SH $section" <<<"$page" ||
      { echo "FAIL: the manual page of $program has no $section" >&2; exit 1; }
  done
  warnings=$(LC_ALL=C.UTF-8 groff -ww -z -man <<<"$page" 2>&1)
  [[ -z "$warnings" ]] || { echo "FAIL: the manual page of $program: $warnings" >&2; exit 1; }
done
grep -q 'Ctrl+R' <<<"$(zcat "$usr/share/man/man1/wobble.1.gz")" ||
  { echo "FAIL: the manual page of wobble does not name Ctrl+R" >&2; exit 1; }
# Errors fail; the tags that remain are listed in docs/maintaining.md.
findings=$(lintian --tag-display-limit 0 "$deb" 2>/dev/null || true)
if grep -q '^E:' <<<"$findings"; then
  echo "FAIL: lintian finds errors in the package:" >&2
  grep '^E:' <<<"$findings" >&2
  exit 1
fi
appstreamcli validate --no-net "$usr"/share/metainfo/*.metainfo.xml >/dev/null
trace=$(printf 'tick\n' | "$usr/bin/elastica-trace" --hex wobble)
grep -q '^1 0 3F800000 3F8CCCCD ' <<<"$trace" \
  || { echo "FAIL: the installed elastica-trace does not run" >&2; exit 1; }
echo "package: ok ($(basename "$deb"))"
