# Sourced by the window tests that need a real X server: a scratch folder ($work) removed at the
# end with every process started into $pids, fail and eventually, and an X server of its own
# (Xvfb names the first free display) of the size given, e.g. `private_display 1280x1024`.
# Nothing comes from the user's own settings, nothing is written into the home folder.

work=$(mktemp -d -t yaro-display.XXXXXX)
chmod 700 "$work"
pids=()
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# Waits up to five seconds for the command to succeed.
eventually() {
  local _
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

# Without -noreset the server starts afresh each time its last client leaves, and a program that
# connects just then finds no display.
private_display() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  eventually test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n 1 "$work/display")"
  eventually xprop -root >/dev/null 2>&1 ||
    fail "the display $DISPLAY does not answer: $(cat "$work/xvfb.log")"
  export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work"
  export QT_QPA_PLATFORM=xcb
}
