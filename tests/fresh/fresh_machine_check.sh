#!/usr/bin/env bash
# The README's promise for a fresh Debian 12 machine, checked on one: a
# brand-new root (apt, git and sudo only) made with mmdebstrap from the
# Debian registry this machine's apt uses, the project cloned into it, and
# there the README's run command until its window shows on an Xvfb display
# outside, then the package command and an install of the package.
# Usage: tests/fresh/fresh_machine_check.sh   (as root; a few minutes)
# The root's tarball is kept in ELASTICA_FRESH_CACHE (default
# /var/cache/elastica-fresh) for a week, so later runs skip making it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cache=${ELASTICA_FRESH_CACHE:-/var/cache/elastica-fresh}
run_command=scripts/run-wobble.sh
package_command=scripts/package.sh
window_timeout=900

[[ $(id -u) -eq 0 ]] || { echo "fresh-check: needs root (chroot, mount)" >&2; exit 1; }
for command in $run_command $package_command; do
  grep -qE "^ *$command\$" "$root/README.md" ||
    { echo "fresh-check: the README no longer gives $command" >&2; exit 1; }
done

step_start=$SECONDS
step() {
  echo "fresh-check: $1 ($((SECONDS - step_start)) s)"
  step_start=$SECONDS
}

"$root/scripts/install-deps.sh" --fresh-check
step "host tools ready"

# The suites of every apt source this machine uses, as one-line sources.
mirrors() {
  awk '/^URIs:/ {uri = $2} /^Suites:/ {for (i = 2; i <= NF; i++) print "deb " uri " " $i " main"}' \
    /etc/apt/sources.list.d/debian.sources
}
tarball=$cache/bookworm-root.tar
if [[ ! -f "$tarball" ]] || [[ -n "$(find "$tarball" -mtime +7)" ]]; then
  mkdir -p "$cache"
  mapfile -t sources < <(mirrors)
  mmdebstrap --quiet --variant=apt --include=ca-certificates,git,sudo bookworm "$cache/bookworm-root.new.tar" \
    "${sources[@]}"
  mv "$cache/bookworm-root.new.tar" "$tarball"
  step "made a new Debian 12 root"
fi

dir=$(mktemp -d /var/tmp/elastica-fresh.XXXXXX)
logs=$(mktemp -d)
xvfb_pid=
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
# Into root's home inside the new root, as a user would clone it there.
checkout=elastica
git clone --quiet "$root" "$dir/root/$checkout"
step "unpacked the root and cloned the project"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$logs/display" 2>"$logs/xvfb" &
xvfb_pid=$!
for _ in $(seq 1 100); do [[ -s "$logs/display" ]] && break; sleep 0.1; done
display=:$(cat "$logs/display")
mkdir -p "$dir/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$dir/tmp/.X11-unix"

# As a user would type it, in a clean environment.
in_root() {
  chroot "$dir" /usr/bin/env -i HOME=/root TERM=dumb DISPLAY="$display" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c "cd ~/$checkout && $1"
}

in_root "$run_command" >"$logs/run" 2>&1 &
run_pid=$!
found=
for _ in $(seq 1 $((window_timeout * 2))); do
  if DISPLAY=$display xdotool search --name '^Elastica 1$' >/dev/null 2>&1; then
    found=yes
    break
  fi
  kill -0 "$run_pid" 2>/dev/null || break
  sleep 0.5
done
if [[ -z "$found" ]]; then
  echo "fresh-check: FAIL: $run_command showed no window captioned 'Elastica 1':" >&2
  tail -n 30 "$logs/run" >&2
  exit 1
fi
step "$run_command installed, built and showed the window"
end_root_processes
wait "$run_pid" 2>/dev/null || true

if ! in_root "$package_command && apt-get install -y -qq ./build-release/elastica_*.deb \
              && printf 'tick\n' | elastica-trace --hex wobble | grep -q '^1 0 3F800000 3F8CCCCD '" \
     >"$logs/package" 2>&1; then
  echo "fresh-check: FAIL: $package_command, or installing its package:" >&2
  tail -n 30 "$logs/package" >&2
  exit 1
fi
step "$package_command made the package, and it installed and ran"
echo "fresh-check: ok"
