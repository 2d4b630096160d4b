#!/usr/bin/env bash
# The README's promises for a fresh machine, checked on brand-new Debian 12
# and Debian 13 roots (apt, git and sudo only) made with mmdebstrap from the
# Debian registry this machine's apt uses. In each, side by side: the
# project cloned as a user would, the README's run command until its window
# shows on an Xvfb display outside, the web page's command until it serves
# the page, the README's "$ " commands on the tree
# the run command built, the README's test command, then the package
# command and an install of the package.
# Usage: tests/fresh/fresh_machine_check.sh [RELEASE...]
#   RELEASE: bookworm (Debian 12), trixie (Debian 13); the default is both.
# As root. The roots' tarballs are kept in ELASTICA_FRESH_CACHE (default
# /var/cache/elastica-fresh) for a week, so later runs skip making them.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cache=${ELASTICA_FRESH_CACHE:-/var/cache/elastica-fresh}
run_command=scripts/run-wobble.sh
test_command=scripts/test.sh
web_command=scripts/run-web.sh
package_command=scripts/package.sh
window_timeout=900

[[ $(id -u) -eq 0 ]] || { echo "fresh-check: needs root (chroot, mount)" >&2; exit 1; }
for command in $run_command $test_command $package_command $web_command; do
  grep -qE "^ *$command\$" "$root/README.md" ||
    { echo "fresh-check: the README no longer gives $command" >&2; exit 1; }
done
releases=("$@")
[[ ${#releases[@]} -gt 0 ]] || releases=(bookworm trixie)
declare -A debian=([bookworm]=12 [trixie]=13)
for release in "${releases[@]}"; do
  [[ -n "${debian[$release]:-}" ]] || { echo "fresh-check: unknown release $release" >&2; exit 2; }
done

"$root/scripts/install-deps.sh" --fresh-check

# The one-line sources of RELEASE, from the mirrors this machine's apt
# uses: each of its suites with this machine's release name swapped.
sources_of() {
  local release=$1 host
  host=$(. /etc/os-release && echo "$VERSION_CODENAME")
  awk -v host="$host" -v release="$1" '
    /^URIs:/ {uri = $2}
    /^Suites:/ {for (i = 2; i <= NF; i++) {s = $i; sub("^" host, release, s); print "deb " uri " " s " main"}}' \
    /etc/apt/sources.list.d/debian.sources
}

# Makes the root's tarball unless a recent one is cached; prints its path.
tarball_of() {
  local release=$1 tarball=$cache/$1-root.tar
  if [[ ! -f "$tarball" ]] || [[ -n "$(find "$tarball" -mtime +7)" ]]; then
    mkdir -p "$cache"
    local sources
    mapfile -t sources < <(sources_of "$release")
    # mmdebstrap makes a tarball of a name that ends in .tar, a folder otherwise.
    mmdebstrap --quiet --variant=apt --include=ca-certificates,git,sudo "$release" \
      "$cache/$release-root.new.tar" "${sources[@]}" >&2
    mv "$cache/$release-root.new.tar" "$tarball"
  fi
  echo "$tarball"
}

# One release, start to end; its own root, display and log lines.
check_release() {
  # Not local: the exit trap of the subshell that runs this still needs them.
  release=$1 name="Debian ${debian[$1]}" xvfb_pid= step_start=$SECONDS
  step() {
    echo "fresh-check: $name: $1 ($((SECONDS - step_start)) s)"
    step_start=$SECONDS
  }
  failed() {
    echo "fresh-check: $name: FAIL: $1:" >&2
    tail -n 40 "$2" >&2
    exit 1
  }
  local tarball
  tarball=$(tarball_of "$release")
  step "root ready"
  dir=$(mktemp -d "/var/tmp/elastica-fresh-$release.XXXXXX")
  logs=$(mktemp -d)
  # Ends what runs inside the root, and nothing else.
  end_root_processes() {
    local pid link
    for link in /proc/[0-9]*/root; do
      pid=${link#/proc/}
      pid=${pid%/root}
      if [[ "$(readlink "$link" 2>/dev/null)" == "$dir" ]]; then kill -KILL "$pid" 2>/dev/null || true; fi
    done
  }
  cleanup() {
    end_root_processes
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    for mount in tmp/.X11-unix dev proc; do
      if mountpoint -q "$dir/$mount"; then umount -R "$dir/$mount" || umount -R -l "$dir/$mount"; fi
    done
    if ! findmnt -R "$dir" >/dev/null; then rm -rf --one-file-system "$dir"; fi
    rm -rf "$logs"
  }
  trap cleanup EXIT

  tar -xf "$tarball" -C "$dir"
  mount -t proc proc "$dir/proc"
  mount --rbind /dev "$dir/dev"
  mount --make-rslave "$dir/dev"
  cp /etc/resolv.conf "$dir/etc/"
  # Where this machine reaches the registries through a proxy of its own
  # network, the new root trusts that proxy's certificate as the machine
  # does (npm fetches the browser tests' driver over HTTPS).
  if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
    mkdir -p "$dir/usr/local/share/ca-certificates"
    cp /usr/local/share/ca-certificates/*.crt "$dir/usr/local/share/ca-certificates/"
    cp /etc/ssl/certs/ca-certificates.crt "$dir/etc/ssl/certs/ca-certificates.crt"
  fi
  # Into root's home inside the new root, as a user would clone it there.
  local checkout=elastica
  git clone --quiet "$root" "$dir/root/$checkout"

  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$logs/display" 2>"$logs/xvfb" &
  xvfb_pid=$!
  for _ in $(seq 1 100); do [[ -s "$logs/display" ]] && break; sleep 0.1; done
  local display
  display=:$(cat "$logs/display")
  mkdir -p "$dir/tmp/.X11-unix"
  mount --bind /tmp/.X11-unix "$dir/tmp/.X11-unix"
  step "unpacked the root and cloned the project"

  # As a user would type it, in a clean environment.
  in_root() {
    chroot "$dir" /usr/bin/env -i HOME=/root TERM=dumb DISPLAY="$display" \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      /bin/bash -c "cd ~/$checkout && $1"
  }

  in_root "$run_command" >"$logs/run" 2>&1 &
  local run_pid=$! found=
  for _ in $(seq 1 $((window_timeout * 2))); do
    if DISPLAY=$display xdotool search --name '^Elastica 1$' >/dev/null 2>&1; then
      found=yes
      break
    fi
    kill -0 "$run_pid" 2>/dev/null || break
    sleep 0.5
  done
  [[ -n "$found" ]] || failed "$run_command showed no window captioned 'Elastica 1'" "$logs/run"
  step "$run_command installed, built and showed the window"
  end_root_processes
  wait "$run_pid" 2>/dev/null || true

  # The web page's command, until the page and its module are served.
  in_root "$web_command 0" >"$logs/web" 2>&1 &
  local web_pid=$! address=
  for _ in $(seq 1 $((window_timeout * 2))); do
    address=$(grep -oE '^http://127\.0\.0\.1:[0-9]+/$' "$logs/web" | head -n 1 || true)
    [[ -n "$address" ]] && break
    kill -0 "$web_pid" 2>/dev/null || break
    sleep 0.5
  done
  [[ -n "$address" ]] || failed "$web_command printed no address" "$logs/web"
  for file in "" elastica.js elastica.wasm page.js page.css; do
    curl -fsS -o /dev/null "$address$file" >>"$logs/web" 2>&1 ||
      failed "$web_command served no $address$file" "$logs/web"
  done
  step "$web_command installed, built and served the page"
  end_root_processes
  wait "$web_pid" 2>/dev/null || true

  in_root "tests/readme/readme_commands_test.sh ." >"$logs/readme" 2>&1 ||
    failed "the README's commands on the tree that $run_command built" "$logs/readme"
  step "the README's commands ran on that tree"

  in_root "$test_command" >"$logs/test" 2>&1 || failed "$test_command" "$logs/test"
  step "$test_command passed: $(grep -E 'tests passed' "$logs/test" | tr '\n' ';')"

  in_root "$package_command --install \
           && printf 'tick\n' | elastica-trace --hex wobble | grep -q '^1 0 3F800000 3F8CCCCD '" \
    >"$logs/package" 2>&1 || failed "$package_command, or installing its package" "$logs/package"
  step "$package_command made the package, and it installed and ran"
  echo "fresh-check: $name: ok"
}

pids=()
for release in "${releases[@]}"; do
  (check_release "$release") & pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
if [[ $status -eq 0 ]]; then
  echo "fresh-check: ok on ${releases[*]}"
else
  echo "fresh-check: FAIL" >&2
fi
exit $status
