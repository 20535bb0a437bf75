#!/usr/bin/env bash
# A message box gives the keys back to the window it was shown for, under a real window manager
# (Xvfb and openbox), walked by keyboard only: the Tauchbuch saves the whole history as UDDF, the
# box that says so is closed with Enter, and the next Enter stays in the Tauchbuch; it must not
# start a transfer from the main window hidden behind it. Arguments: the yaro and
# make-sample-archive executables.
set -euo pipefail

yaro=$1
make_archive=$2
source "$(dirname "$0")/window_manager.sh"
require_window_tools xdotool

source "$(dirname "$0")/private_display.sh"
private_display 1280x1024
start_window_manager

"$make_archive" "$XDG_DATA_HOME/yaro/archive" >"$work/archive.log" 2>&1 ||
  fail "no archive: $(cat "$work/archive.log")"
mkdir "$work/program" "$work/locks"
export YARO_LOCK_FOLDER="$work/locks"
cp "$yaro" "$work/program/yaro"
printf '%s\r\n\r\n1\r\n' "$work/neu.log" >"$work/program/YARO.CFG"
"$work/program/yaro" >"$work/yaro.log" 2>&1 &
pids+=($!)

main=$(window "YARO\$")
eventually is_active "$main" || fail "the main window is not the active one"
# "Optionen" → "Tauchbuch…" by its keys.
xdotool key alt+o t
logbook=$(window "Tauchbuch")
eventually is_active "$logbook" || fail "the Tauchbuch is not the active window"
# A line chosen, then Tab to "Als UDDF speichern…": past "Profil", to the button.
xdotool key Down Tab Tab space
dialog=$(window "Als UDDF")
eventually is_active "$dialog" || fail "the file dialog is not the active window"
xdotool type --delay 5 "$work/alle.uddf"
xdotool key Return
eventually test -s "$work/alle.uddf" || fail "no UDDF file written"
# The box that says so: active, and kept above the Tauchbuch it belongs to.
box_of_the_logbook() {
  local active
  active=$(xdotool getactivewindow 2>/dev/null) || return 1
  xprop -id "$active" WM_TRANSIENT_FOR | grep -q "# $(printf '0x%x' "$logbook")\$"
}
eventually box_of_the_logbook ||
  fail "the active window is $(xdotool getwindowname "$(xdotool getactivewindow)")," \
    "not a box of the Tauchbuch"
xdotool key Return
eventually is_active "$logbook" ||
  fail "after the box the keys went to $(xdotool getwindowname "$(xdotool getactivewindow)")"
xdotool key Return
sleep 0.5
! found "Daten" >/dev/null || fail "an Enter after the box started a transfer"
echo "PASSED"
