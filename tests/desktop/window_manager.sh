# Sourced after private_display.sh by the window tests that need a window manager: openbox on the
# private display, and the shown windows found by their titles through xdotool.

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
