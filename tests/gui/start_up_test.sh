#!/usr/bin/env bash
# How a window program starts and refuses to: help and version without a
# display, its options as GNU tools take them, an unknown option, no
# display, a display that does not answer, and nothing said on stderr that a
# user need not read.
# Usage: start_up_test.sh PROGRAM_BINARY
set -uo pipefail
binary=$1
program=$(basename "$binary")
out=$(mktemp)
err=$(mktemp)
failed=0

# check STATUS STREAM PATTERN ENV... -- ARGS...: runs the program with no
# display but ENV, and checks its exit status and the first line of STREAM.
check() {
  local status=$1 stream=$2 pattern=$3 env=() args=()
  shift 3
  while [[ $# -gt 0 && $1 != -- ]]; do env+=("$1"); shift; done
  shift
  args=("$@")
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${env[@]}" \
    timeout 20 "$binary" "${args[@]}" >"$out" 2>"$err" </dev/null
  local got=$?
  local first
  first=$(head -n 1 "$([[ $stream == out ]] && echo "$out" || echo "$err")")
  if [[ $got -ne $status ]] || ! grep -qE "$pattern" <<<"$first"; then
    echo "FAIL: $program ${args[*]} (${env[*]}): status $got, $stream '$first';" \
         "expected status $status and '$pattern'" >&2
    failed=1
  fi
}

check 0 out "^usage: $program \[--record FILE \[--force\] \| --replay FILE \[--at TICK\]\]$" -- --help
check 2 err "^$program: --graph: \"m9.y\" is no quantity here; the quantities are: tick t m1.x " -- --graph t:m9.y
check 2 err "^$program: --graph: \"m1.y\" is no graph: give the quantity across, a colon " -- --graph m1.y
check 0 out "^$program \(Elastica\) [0-9]+\.[0-9]+\.[0-9]+$" -- --version
check 0 out "^usage: $program " -- -h
check 2 err "^$program: --drag takes natural or classic, not 'fast'$" -- --drag fast
# A control character in a bad argument is shown, not sent to the terminal.
check 2 err "^$program: --drag takes natural or classic, not '\\\\x1B\\[2Jx'$" -- --drag $'\e[2Jx'
check 2 err "^$program: --show takes names, trails and arrows, joined by commas, not 'sparks'$" \
  -- --show sparks
check 2 err "^$program: unrecognized option '--dr\\\\x1Bag'$" -- $'--dr\eag'
check 2 err "^$program: invalid option -- '\\\\x07'$" -- $'-\a'
check 2 err "^$program: --graph: \"m9.y\" is no quantity here; the quantities are: tick t m1.x " -- --graph t:m9.y
check 2 err "^$program: --graph: \"m1.y\" is no graph: give the quantity across, a colon " -- --graph m1.y
check 0 out "^$program \(Elastica\) [0-9]+\.[0-9]+\.[0-9]+$" -- --vers
check 2 err "^$program: unrecognized option '--fast'$" -- --fast
check 2 err "^$program: unexpected argument 'extra'$" -- extra
check 2 err "^$program: unexpected argument '--force'$" -- -- --force
check 2 err "^$program: option '--re' is ambiguous; possibilities: '--record' '--replay'$" -- --re x
check 2 err "^$program: option '--force' doesn't allow an argument$" -- --force=yes
check 1 err "^$program: no display to open a window on" --
check 1 err "^$program: cannot open display ':97': no X server there accepts a connection$" DISPLAY=:97 --
check 1 err "^$program: cannot open display ':97': no X server there accepts a connection$" \
  DISPLAY=:97 QT_QPA_PLATFORM=xcb --
# A server that takes the connection and never answers: the program gives up
# after some seconds with a message, and a signal ends it at once meanwhile.
silent=$(mktemp)
python3 - "$silent" <<'PY' &
import socket, sys, time
for display in range(150, 250):
    server = socket.socket()
    try:
        server.bind(("127.0.0.1", 6000 + display))
        break
    except OSError:
        server.close()
server.listen(8)
open(sys.argv[1], "w").write(str(display))
taken = []
end = time.monotonic() + 60
server.settimeout(1)
while time.monotonic() < end:
    try:
        taken.append(server.accept()[0])
    except socket.timeout:
        pass
PY
silent_server=$!
for _ in $(seq 1 100); do [[ -s "$silent" ]] && break; sleep 0.05; done
silent_display=127.0.0.1:$(cat "$silent")
check 1 err "^$program: cannot open display '$silent_display': the X server there does not answer$" \
  DISPLAY="$silent_display" --
started=$(date +%s%N)
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$silent_display" "$binary" 2>"$err" &
waiting=$!
sleep 1
kill -TERM "$waiting"
status=0
wait "$waiting" || status=$?
elapsed=$(( ($(date +%s%N) - started) / 1000000 ))
if (( status != 0 || elapsed > 2000 )) || [[ -s "$err" ]]; then
  echo "FAIL: SIGTERM while the display did not answer: status $status after $elapsed ms: $(cat "$err")" >&2
  failed=1
fi
kill "$silent_server" 2>/dev/null
rm -f "$silent"
# The recording's files are checked before anything needs a display.
scratch=$(mktemp -d)
trap 'rm -f "$out" "$err"; rm -rf "$scratch"' EXIT
printf 'tick\njump\n' >"$scratch/bad.txt"
check 2 err "^$program: option '--record' requires an argument$" -- --record
check 2 err "^$program: option '--replay' needs a FILE$" -- --replay ""
check 2 err "^$program: option '--replay' needs a FILE$" -- --replay=
check 2 err "^$program: --record and --replay cannot be used together$" -- \
  --record "$scratch/a.txt" --replay "$scratch/bad.txt"
check 2 err "^$program: cannot write the recording $scratch/no/a.txt: No such file or directory$" \
  QT_QPA_PLATFORM=offscreen -- --record "$scratch/no/a.txt"
check 2 err "^$program: $scratch/none.txt: cannot read: No such file or directory$" \
  -- --replay "$scratch/none.txt"
check 2 err "^$program: $scratch/none.txt: cannot read: No such file or directory$" \
  -- --replay="$scratch/none.txt"
check 2 err "^$program: $scratch: cannot read: it is a directory$" -- --rep "$scratch"
check 2 err "^$program: --force goes with --record$" -- --force
check 2 err "^$program: --at goes with --replay$" -- --at 5
for tick in -1 1.5 "" 12x 99999999999999999999; do
  check 2 err "^$program: --at takes a tick, a whole number from 0, not '$tick'$" -- \
    --at="$tick" --replay "$scratch/bad.txt"
done
printf 'tick 30\n' >"$scratch/short.txt"
check 2 err "^$program: --at 31: $scratch/short.txt ends at tick 30$" -- \
  --replay "$scratch/short.txt" --at 31
# Blanks about a tick are taken, as the boxes and elastica-trace take them.
check 2 err "^$program: --at 31: $scratch/short.txt ends at tick 30$" -- \
  --replay "$scratch/short.txt" --at ' 31 '
"$binary" --help >"$out"
grep -qE '^ +\[--show LIST\]$' "$out" ||
  { echo "FAIL: the usage leaves out --show: $(head -n 4 "$out")" >&2; failed=1; }
if [[ $program == wobble ]]; then
  "$binary" --help >"$out"
  grep -qE '^ +\[--weight=W\] \[--friction=F\] \[--bounce=B\] \[--damping=D\]$' "$out" &&
    grep -q -- '--stiffness=K' "$out" ||
    { echo "FAIL: --help does not give the panel's options: $(head -n 4 "$out")" >&2; failed=1; }
  check 2 err "^$program: --damping and --replay cannot be used together: a replay types its own$" -- \
    --damping=0.1 --replay "$scratch/bad.txt"
  for text in o.05 0,05 "" abc "0.1 x"; do
    check 2 err "^$program: --damping takes a number, not '$text'$" -- --damping="$text"
  done
else
  check 2 err "^$program: --damping fills a box of wobble's options panel: chain has none$" -- \
    --damping=0.1
fi
check 2 err "^$program: /dev/null: cannot read: not a regular file \(a pipe or a device\)$" \
  -- --replay /dev/null
check 2 err "^$program: $scratch/bad.txt:2: unknown command 'jump'$" -- --replay "$scratch/bad.txt"
# A recording of the other program is not a good script of this one's.
other=$([[ $program == wobble ]] && echo "window 1 2" || echo "set")
printf 'tick\n%s\n' "$other" >"$scratch/other.txt"
check 2 err "^$program: $scratch/other.txt:2: (window|set) is a command of" -- \
  --replay "$scratch/other.txt"
check 1 err "^$program: no display to open a window on" -- --record "$scratch/a.txt"
[[ ! -e "$scratch/a.txt" ]] || { echo "FAIL: a recording was made without a window" >&2; failed=1; }
# A usage error is one line and a hint, as GNU tools give.
check 2 err "^$program: invalid option -- 'p'" -- -platform offscreen
[[ "$(cat "$err")" == "$program: invalid option -- 'p'"$'\n'"Try '$program --help' for more information." ]] ||
  { echo "FAIL: a usage error is not a line and a hint: $(cat "$err")" >&2; failed=1; }
[[ $failed -eq 0 ]] && echo "$program start-up: ok"
exit $failed
