#!/usr/bin/env bash
# The web build held to the native one, and the page in a real browser:
#   - the float texts' digest, natively the library's, in wasm our own
#     replacements', over every subnormal, every exponent's edges and
#     millions of floats and texts: the same;
#   - the trace tool in wasm under node against the native one, byte for
#     byte, output, errors and exit status, on tests/cross/scripts, examples
#     and the scripts beside this file, --hex and shortest;
#   - everything the page loads, at most 150 KB gzipped;
#   - the page's server under hostile requests (serve_page_test.mjs);
#   - page_test.mjs in Debian's chromium, and engines_test.mjs, the page's
#     main paths, in Firefox ESR and WebKitGTK;
#   - what a real screen reader says of the page (screen_reader_test.sh).
# Usage: tests/web/web_check.sh NATIVE_BUILD WEB_BUILD
# (after scripts/install-deps.sh --test, scripts/build-web.sh and a native build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
[[ $# -eq 2 ]] || { echo "usage: tests/web/web_check.sh NATIVE_BUILD WEB_BUILD" >&2; exit 2; }
native=$(cd "$1" && pwd)
web=$(cd "$2" && pwd)
out=$web/web-check
rm -rf "$out"
mkdir -p "$out"
failed=0
fail() {
  echo "web-check: FAIL: $*" >&2
  failed=1
}

# The longest part, on a core of its own meanwhile.
node "$web/tests/web/float_text_digest.js" >"$out/digest.wasm" 2>&1 &
digest_pid=$!
"$native/tests/web/float_text_digest" >"$out/digest.native"

# With a few of its own, for the reader's errors (an exception in wasm too)
# and the float range's edges.
scripts=("$root"/tests/cross/scripts/*.txt "$root"/examples/*.txt "$here"/scripts/*.txt)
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
    status=0
    "$native/bin/elastica-trace" "${flags[@]}" "$scene" "$script" >"$out/$name.$form.native" 2>&1 ||
      status=$?
    echo "exit status $status" >>"$out/$name.$form.native"
    status=0
    node "$web/bin/elastica-trace.js" "${flags[@]}" "$scene" "$script" >"$out/$name.$form.wasm" 2>&1 ||
      status=$?
    echo "exit status $status" >>"$out/$name.$form.wasm"
    if ! cmp -s "$out/$name.$form.native" "$out/$name.$form.wasm"; then
      fail "the wasm trace tool differs from the native one on $name ($form):"
      diff "$out/$name.$form.native" "$out/$name.$form.wasm" | head -n 6 >&2 || true
    fi
  done
done
[[ $failed -eq 0 ]] &&
  echo "web-check: the wasm trace tool agrees byte for byte with the native one on ${#scripts[@]} scripts"

limit=$((150 * 1000))
total=0
for file in "$web"/page/*; do
  total=$((total + $(gzip -9c "$file" | wc -c)))
done
if (( total > limit )); then
  fail "the page loads $total bytes gzipped, more than $limit"
else
  echo "web-check: the page loads $total bytes gzipped (at most $limit)"
fi

# The driver of the browser, as its lock file pins it; no browser is fetched.
export PUPPETEER_SKIP_DOWNLOAD=1
npm ci --prefix "$here" --no-audit --no-fund --loglevel=error >"$out/npm.log" 2>&1 ||
  { cat "$out/npm.log" >&2; fail "npm ci"; }
node --test "$here/serve_page_test.mjs" >"$out/serve-test.log" 2>&1 ||
  { cat "$out/serve-test.log" >&2; fail "the page's server"; }
grep -E '^# (pass|fail)' "$out/serve-test.log" | sed 's/^# /web-check: server tests: /'
node "$here/page_test.mjs" --page "$web/page" --trace "$native/bin/elastica-trace" \
  --out "$out/page-test" >"$out/page-test.log" 2>&1 ||
  { cat "$out/page-test.log" >&2; fail "the page in chromium"; }
grep -E '^# (tests|pass|fail)' "$out/page-test.log" | sed 's/^# /web-check: page tests: /'
# The other engines, WebKit's on an X server of its own.
"$root/tests/e2e/with_xvfb.sh" 1400x1100 node "$here/engines_test.mjs" --page "$web/page" \
  --trace "$native/bin/elastica-trace" --out "$out/engines-test" >"$out/engines-test.log" 2>&1 ||
  { cat "$out/engines-test.log" >&2; fail "the page in Firefox ESR and WebKitGTK"; }
grep -E '^# (pass|fail)' "$out/engines-test.log" | sed 's/^# /web-check: Firefox ESR and WebKitGTK: /'
# What a real screen reader says of the page, in chromium on a display.
status=0
"$root/tests/e2e/with_xvfb.sh" 1280x1024 "$here/screen_reader_test.sh" "$web/page" \
  "$out/screen-reader" >"$out/screen-reader.log" 2>&1 || status=$?
case $status in
  0) grep -E '^screen reader' "$out/screen-reader.log" | sed 's/^/web-check: /' ;;
  77) echo "web-check: the screen reader's test is skipped: $(tail -n 1 "$out/screen-reader.log")" ;;
  *) cat "$out/screen-reader.log" >&2; fail "the page with a screen reader" ;;
esac

wait "$digest_pid" || fail "the wasm float digest ended with an error"
if cmp -s "$out/digest.native" "$out/digest.wasm"; then
  echo "web-check: the float texts in wasm agree with the library's: $(cut -d' ' -f1,2 "$out/digest.native" | paste -sd' ')"
else
  fail "the float texts in wasm differ from the library's:"
  diff "$out/digest.native" "$out/digest.wasm" >&2 || true
fi
exit $failed
