# Sourced by the window tests that need a window manager: the tools they need, openbox on the
# private display (after private_display.sh), and the shown windows found by their titles through
# xdotool.

# Skipped (77) where Xvfb or openbox is missing; failed where one of the tools given is.
require_window_tools() {
  local tool
  for tool in Xvfb openbox; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIPPED: $tool is not installed (Debian packages xvfb and openbox)"
      exit 77
    fi
  done
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "FAILED: $tool is not installed" >&2; exit 1; }
  done
}

# Starts openbox and waits until it manages the screen.
start_window_manager() {
  openbox >"$work/openbox.log" 2>&1 &
  pids+=($!)
  eventually managed || fail "openbox did not start: $(cat "$work/openbox.log")"
}

managed() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

shown_titles() {
  local id
  for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    printf '"%s" ' "$(xdotool getwindowname "$id")"
  done
}

# The id of the shown window whose title starts with this text (titles matched in ASCII). A
# search fails outright when a window goes while it looks, so it is tried again.
found() {
  { xdotool search --onlyvisible --name "^$1" 2>/dev/null || true; } | tail -n 1 | grep .
}
window() {
  local id _
  for _ in $(seq 200); do
    id=$(found "$1") && break
    sleep 0.05
  done
  [ -n "$id" ] || fail "no window \"$1\"; shown: $(shown_titles)"
  echo "$id"
}

is_active() {
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}
