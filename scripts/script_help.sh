# Sourced by the project's scripts before they do anything: --help (or -h)
# prints the script's opening comment, which says what it does, what it
# takes and what it writes, and ends with status 0.
if [[ "${1:-}" == --help || "${1:-}" == -h ]]; then
  sed -n '2,/^[^#]/{/^#/!d;s/^# \{0,1\}//;p}' "$0"
  exit 0
fi

# no_arguments "$@": a script that takes none refuses any, with status 2,
# before it changes anything.
no_arguments() {
  if (( $# > 0 )); then
    echo "$(basename "$0"): takes no arguments, not '$1' (--help says what it does)" >&2
    exit 2
  fi
}
