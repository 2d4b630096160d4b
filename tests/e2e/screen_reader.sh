# A real screen reader for the end-to-end tests, sourced inside a private
# session bus (dbus-run-session) on an X server of the caller's: the
# accessibility bus, a window manager, a speech server that speaks into a
# null sound card, and the screen reader, whose debug log says what it
# would have spoken.

# Skips the calling test (status 77, saying so as NAME) where the screen
# reader, its speech server or the window manager is not installed, and
# runs the calling script again, with the same arguments, inside a private
# session bus: screen_reader_session NAME "$@".
screen_reader_session() {
  local name=$1
  shift
  for command in orca speech-dispatcher openbox; do
    command -v "$command" >/dev/null || { echo "$name: skipped, no $command"; exit 77; }
  done
  if [[ -z "${ELASTICA_PRIVATE_BUS:-}" ]]; then
    # The bus's own chatter goes nowhere; the test's errors go on fd 3, which
    # becomes its stderr again inside. (A filter process beside the session
    # could still be writing a failure's message when the caller reads it.)
    ELASTICA_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$@" 3>&2 2>/dev/null
  fi
  exec 2>&3 3>&-
}

# Starts them all, with their files in WORK; sets screen_reader_log.
start_screen_reader() {
  local work=$1
  mkdir -p "$work/home" "$work/prefs" "$work/speech-log"
  # Speech with no sound card: the synthesiser's module dies without one,
  # and the screen reader then waits on it after its first word.
  export HOME=$work/home
  printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
  cp -r /etc/speech-dispatcher "$work/speech"
  sed -i 's/^#* *AudioOutputMethod .*/AudioOutputMethod "alsa"/' "$work/speech/speechd.conf"
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.out" 2>&1 &
  screen_reader_pids=$!
  openbox >/dev/null 2>&1 &
  screen_reader_pids+=" $!"
  speech-dispatcher -s -t 0 -C "$work/speech" -L "$work/speech-log" \
    >"$work/speech.out" 2>&1 &
  screen_reader_pids+=" $!"
  screen_reader_log=$work/orca.log
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/run_orca.py" "$screen_reader_log" "$work/prefs" >"$work/orca.out" 2>&1 &
  screen_reader_pids+=" $!"
  spoken 'Screen reader on' 30 || fail "the screen reader did not start: $(tail -n 5 "$work/orca.out")"
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

stop_screen_reader() {
  # shellcheck disable=SC2086
  kill $screen_reader_pids 2>/dev/null || true
}

# Waits up to SECONDS for the screen reader to have said something that
# matches the extended regular expression PATTERN, after line FROM of its log
# (speech_mark) or at all.
spoken() {
  local pattern=$1 seconds=$2 from=${3:-0}
  for _ in $(seq 1 $((seconds * 5))); do
    # Not grep -q: stopping at the first match would leave tail writing
    # into a closed pipe, which pipefail counts as a miss.
    tail -n "+$((from + 1))" "$screen_reader_log" 2>/dev/null |
      grep -E "SPEECH OUTPUT: ['\"].*$pattern" >/dev/null && return 0
    sleep 0.2
  done
  return 1
}

# Where the log ends now, for spoken's FROM.
speech_mark() {
  wc -l <"$screen_reader_log"
}

# What it said, one utterance a line, for a failure's message.
said() {
  sed -nE "s/.*SPEECH OUTPUT: ['\"](.*)['\"] ?\{.*/\1/p" "$screen_reader_log" | tail -n "${1:-12}"
}
