#!/usr/bin/env bash
# Recordings as a hostile user meets them, in the real programs: an early
# SIGTERM, a disk that is full, a reader that goes, a kill during a burst of
# input, two recorders on one file, a pipe, a cut file, another program's
# recording, a file cut short or a link to nothing, a replay that would keep
# the window busy, the window destroyed from outside, a reader that stops
# reading, /dev/null, a file written over by another program, a seek of
# four thousand million ticks. Nothing hangs,
# nothing is lost silently, and no failure is reported as success.
# Usage: recording_faults_e2e.sh WOBBLE CHAIN TRACE   (under with_xvfb.sh)
set -euo pipefail
here=$(dirname "$0")
source "$here/lib.sh"
wobble=$1 chain=$2 trace=$3
work=$(mktemp -d)
pid=
trap 'kill -KILL $pid 2>/dev/null || true; rm -rf "$work"' EXIT

# expect_status STATUS PATTERN COMMAND...: the command ends within 10 s
# with STATUS and a line of stderr matching PATTERN.
expect_status() {
  local status=$1 pattern=$2 got=0
  shift 2
  timeout 10 "$@" 2>"$work/err" >/dev/null || got=$?
  (( got == status )) || fail "$* ended with $got, not $status: $(cat "$work/err")"
  grep -qE "$pattern" "$work/err" || fail "$* said: $(cat "$work/err"); expected: $pattern"
}

# 1. SIGTERM at any moment of the start-up ends either program promptly,
# with status 0 and a recording that replays, or none at all. The moment is
# counted from the program's own first instruction, when it starts to catch
# the signal (before that, in the dynamic loader, the kernel's default ends
# it with 143, as any program).
# Whether process PID runs PROGRAM (the shell that started it has become
# it) and catches SIGTERM: a shell may catch it before its exec.
catches_sigterm() {
  local pid=$1 program=$2 mask
  [[ "$(readlink "/proc/$pid/exe" 2>/dev/null)" == "$(realpath "$program")" ]] || return 1
  mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$pid/status" 2>/dev/null) || return 1
  [[ -n "$mask" ]] && (( (16#$mask >> 14) & 1 ))
}
for run in $(seq 1 24); do
  program=$([[ $((run % 2)) -eq 0 ]] && echo "$wobble" || echo "$chain")
  scene=$([[ $program == "$wobble" ]] && echo wobble || echo chain)
  rm -f "$work/early.txt"
  "$program" --record "$work/early.txt" 2>"$work/err" &
  pid=$!
  for _ in $(seq 1 10000); do
    catches_sigterm "$pid" "$program" && break
    kill -0 "$pid" 2>/dev/null || fail "$(basename "$program") ended before it caught SIGTERM"
    sleep 0.001
  done
  sleep "0.0$(( RANDOM % 10 ))$(( RANDOM % 10 ))"
  kill -TERM "$pid"
  ended
  if [[ -e "$work/early.txt" ]]; then
    replays_to_the_bit "$trace" "$scene" "$work/early.txt"
  fi
done

# 2. A full disk: the window goes on, the picture says so, and the end says
# which file and why, with status 1.
program=$wobble
"$wobble" --record /dev/full 2>"$work/full.err" &
pid=$!
wid=$(wait_for_window)
sleep 0.3
kill -TERM "$pid"
ended 1
grep -q '^wobble: cannot write the recording /dev/full: No space left on device' "$work/full.err" ||
  fail "no message for /dev/full: $(cat "$work/full.err")"

# 3. A reader that goes away: SIGPIPE does not end the window; the end says why.
mkfifo "$work/out"
head -c 100 <"$work/out" >/dev/null &
"$wobble" --record /dev/stdout >"$work/out" 2>"$work/pipe.err" &
pid=$!
wid=$(wait_for_window)
sleep 0.5
kill -TERM "$pid"
ended 1
grep -q 'cannot write the recording /dev/stdout: Broken pipe' "$work/pipe.err" ||
  fail "no message for a reader that went: $(cat "$work/pipe.err")"

# 4. A kill -9 in a burst of input larger than a disk block, at a moment of
# chance: what is on disk still replays, up to the tick in progress.
for run in 1 2 3; do
  rm -f "$work/burst.txt"
  record_with() { "$wobble" --record "$work/burst.txt" & pid=$!; wid=$(wait_for_window); }
  record_with
  read -r x y < <(window_origin "$wid")
  xdotool mousemove $((x + 8 + 600)) $((y + 8 + 100))
  xdotool click --repeat 400 --delay 1 1 &
  clicks=$!
  sleep "0.$((RANDOM % 4 + 1))"
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
  wait "$clicks" 2>/dev/null || true
  status=0
  "$trace" wobble "$work/burst.txt" >/dev/null 2>"$work/burst.err" || status=$?
  (( status == 0 )) || fail "a recording killed in a burst does not replay ($status): $(cat "$work/burst.err")"
done
(( $(grep -c '^press ' "$work/burst.txt") > 0 )) || fail "the burst was not recorded"

# 5. Two recorders on one file: the second is refused, and an existing
# recording is kept unless --force says otherwise.
"$wobble" --record "$work/two.txt" &
pid=$!
wid=$(wait_for_window)
expect_status 2 "cannot write the recording $work/two.txt: another program is recording to it" \
  "$wobble" --record "$work/two.txt" --force
expect_status 2 "cannot write the recording $work/two.txt: it exists; --force overwrites it" \
  "$wobble" --record "$work/two.txt"
kill -TERM "$pid"
ended
replays_to_the_bit "$trace" wobble "$work/two.txt"

# 6. A pipe: refused at once, not waited on.
mkfifo "$work/fifo"
expect_status 2 "cannot write the recording $work/fifo: no program reads that pipe" \
  "$wobble" --record "$work/fifo"
expect_status 2 "$work/fifo: cannot read: not a regular file" "$chain" --replay "$work/fifo"

# 7. A recording cut off in its last line plays up to it, with a warning.
head -c -3 "$work/two.txt" >"$work/cut.txt"
"$wobble" --replay "$work/cut.txt" 2>"$work/cut.err" &
pid=$!
wid=$(wait_for_window)
kill -TERM "$pid"
ended
grep -q "cut.txt:[0-9]*: warning: the recording's last line was cut off" "$work/cut.err" ||
  fail "no warning for a cut recording: $(cat "$work/cut.err")"

# 8. Another program's recording is refused, naming both.
expect_status 2 "two.txt:1: a recording of wobble, not of chain" "$chain" --replay "$work/two.txt"
# 9. A file cut short by another program while it is recorded: the program
# notices, and says so at the end with status 1, instead of writing on after
# a hole of zero bytes.
"$wobble" --record "$work/short.txt" 2>"$work/short.err" &
pid=$!
wid=$(wait_for_window)
sleep 0.3
truncate -s 0 "$work/short.txt"
sleep 0.3
kill -TERM "$pid"
ended 1
grep -q "cannot write the recording $work/short.txt: another program cut the file short" \
  "$work/short.err" || fail "no message for a file cut short: $(cat "$work/short.err")"
if tr -d '\n' <"$work/short.txt" | grep -qaP '\x00'; then fail "the cut file has a hole of zeros"; fi

# 10. A link to nothing is named as such, --force or not; a directory as a
# directory.
ln -s "$work/nowhere/file.txt" "$work/dangling.txt"
for force in "" --force; do
  expect_status 2 "cannot write the recording $work/dangling.txt: it is a symbolic link to a file that does not exist" \
    "$wobble" --record "$work/dangling.txt" $force
done
expect_status 2 "$work: cannot read: it is a directory" "$wobble" --replay "$work"

# 11. A replay with a million digits in a box and a hundred thousand Sets
# before its first tick: the window answers at once, and SIGTERM ends it.
python3 -c "print('type 1 ' + '1' * 1000000); print('set\n' * 100000, end=''); print('tick 5000')" \
  >"$work/slow.txt"
"$wobble" --replay "$work/slow.txt" 2>/dev/null &
pid=$!
wid=$(wait_for_window)
sleep 0.5
started=$(date +%s%N)
kill -TERM "$pid"
ended
elapsed=$(( ($(date +%s%N) - started) / 1000000 ))
(( elapsed < 2000 )) || fail "a busy replay took $elapsed ms to end on SIGTERM"

# 12. The window destroyed from outside, as a window manager may: the
# program ends as a close ends it, the recording finished.
"$wobble" --record "$work/destroyed.txt" &
pid=$!
wid=$(wait_for_window)
sleep 0.3
xdotool windowclose "$wid"
ended
replays_to_the_bit "$trace" wobble "$work/destroyed.txt"
tail -n 1 "$work/destroyed.txt" | grep -q '^expect 3 ' || fail "the destroyed window's recording has no end"

# 13. A reader that stops reading, its pipe full from the start: the window
# opens and goes on, SIGTERM ends it within two seconds, and the end says that
# the reader stopped, with status 1.
program=$wobble
python3 - "$wobble" "$work/stopped.err" <<'PY' || fail "a reader that stopped reading held the window"
import fcntl, os, signal, subprocess, sys, time
wobble, err = sys.argv[1], sys.argv[2]
F_SETPIPE_SZ = 1031
read_end, write_end = os.pipe()
fcntl.fcntl(write_end, F_SETPIPE_SZ, 4096)
os.set_blocking(write_end, False)
try:
    while True:
        os.write(write_end, b"x" * 512)
except BlockingIOError:
    pass
os.set_blocking(write_end, True)
with open(err, "w") as errors:
    p = subprocess.Popen([wobble, "--record", "/dev/stdout"], stdout=write_end, stderr=errors)
os.close(write_end)
for _ in range(100):
    if subprocess.run(["xdotool", "search", "--pid", str(p.pid)], capture_output=True).stdout:
        break
    time.sleep(0.1)
else:
    p.kill()
    sys.exit("no window opened")
time.sleep(0.5)
started = time.monotonic()
p.send_signal(signal.SIGTERM)
try:
    status = p.wait(timeout=5)
except subprocess.TimeoutExpired:
    p.kill()
    sys.exit("SIGTERM did not end it")
elapsed = time.monotonic() - started
# The end waits half a second for the reader; the rest is the margin a
# loaded machine needs, as for the busy replay above.
if elapsed >= 2:
    sys.exit(f"SIGTERM took {elapsed:.2f} s")
if status != 1:
    sys.exit(f"it ended with status {status}, not 1")
PY
grep -q 'cannot write the recording /dev/stdout: the program reading it stopped reading' \
  "$work/stopped.err" || fail "no message for a reader that stopped: $(cat "$work/stopped.err")"

# 14. A device records as a pipe does: /dev/null takes the recording, status 0.
"$wobble" --record /dev/null 2>"$work/null.err" &
pid=$!
wid=$(wait_for_window)
sleep 0.3
kill -TERM "$pid"
ended
[[ ! -s "$work/null.err" ]] || fail "/dev/null: $(cat "$work/null.err")"

# 15. The file written over by another program while it is recorded: a
# copy of another file over it, more appended, or the same length written
# over in place. The end says so with status 1, whichever it was.
printf '# another file\ntick 5\n' >"$work/other.txt"
overwrites=(
  'cp "$work/other.txt" "$work/over.txt"'
  'head -c 3000 /dev/zero | tr "\0" x >>"$work/over.txt"'
  'printf X | dd of="$work/over.txt" bs=1 seek=2 conv=notrunc status=none'
)
for overwrite in "${overwrites[@]}"; do
  rm -f "$work/over.txt"
  "$wobble" --record "$work/over.txt" 2>"$work/over.err" &
  pid=$!
  wid=$(wait_for_window)
  sleep 0.3
  eval "$overwrite"
  sleep 0.2
  kill -TERM "$pid"
  ended 1
  grep -qE "cannot write the recording $work/over.txt: another program (wrote|cut).*; it no longer holds the recording" \
    "$work/over.err" || fail "no message after $overwrite: $(cat "$work/over.err")"
done
# 16. A seek of four thousand million ticks: the window shows at once, says
# how far it has come, and SIGTERM ends it as at any other moment.
printf 'tick 4294967295\n' >"$work/huge.txt"
"$chain" --replay "$work/huge.txt" --at 4294967295 2>"$work/huge.err" &
pid=$!
wid=$(wait_for_window)
sleep 0.5
kill -TERM "$pid"
ended
echo "recording faults: ok"
