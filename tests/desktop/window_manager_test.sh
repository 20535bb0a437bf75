#!/usr/bin/env bash
# The desktop program under a real X server with a window manager (Xvfb and openbox), where the
# stacking and the minimising happen: the windows over the main window stay above it when the
# main window is clicked, a minimised progress window comes back at once with the main window, a
# first start's disclaimer cannot be minimised away, and the profile window stays above the dive
# list and the main window. Arguments: the yaro and yaro-sim executables.
set -euo pipefail

yaro=$1
sim=$2
source "$(dirname "$0")/window_manager.sh"
require_window_tools xdotool xprop xmessage

source "$(dirname "$0")/private_display.sh"
# The screen has room for the profile window beside the dive list.
private_display 1920x1080
start_window_manager

mkdir "$work/program"
cp "$yaro" "$work/program/yaro"

hex() {
  printf '0x%x' "$1"
}

state() {
  xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'
}

is_state() {
  [ "$(state "$1")" = "$2" ]
}

title_has() {
  xdotool getwindowname "$1" | grep -q "$2"
}

# The window manager's stacking order lists the windows from the bottom up.
is_above() {
  local order
  order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
  local upper lower position=0 window
  for window in $order; do
    position=$((position + 1))
    [ "$window" = "$(hex "$1")" ] && upper=$position
    [ "$window" = "$(hex "$2")" ] && lower=$position
  done
  [ -n "${upper:-}" ] && [ -n "${lower:-}" ] && [ "$upper" -gt "$lower" ]
}

transient_for() {
  xprop -id "$1" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p'
}

# First start: no settings, so the disclaimer comes before the main window. Minimised, it would
# leave an empty screen.
"$work/program/yaro" >"$work/yaro1.log" 2>&1 &
pids+=($!)
disclaimer=$(window "YARO - Haftungsaus")
xdotool windowminimize "$disclaimer"
sleep 0.2
eventually is_state "$disclaimer" Normal || fail "the minimised disclaimer stays away"
end_process "${pids[-1]}"
unset 'pids[-1]'

# Second start: COM1 leads to the simulated dive computer, which sends once it is told to. The
# port consults a lock folder of the test's own, away from the other programs' lock files.
mkdir "$work/locks"
export YARO_LOCK_FOLDER="$work/locks"
mkfifo "$work/diver"
"$sim" --fast <"$work/diver" >"$work/sim.txt" 2>"$work/sim.log" &
pids+=($!)
exec 4>"$work/diver"
eventually test -s "$work/sim.txt" || fail "yaro-sim did not start: $(cat "$work/sim.log")"
ln -s "$(head -n 1 "$work/sim.txt")" "$work/program/COM1"
printf '%s\r\n\r\n1\r\n' "$work/neu.log" >"$work/program/YARO.CFG"
"$work/program/yaro" >"$work/yaro2.log" 2>&1 &
pids+=($!)

main=$(window "YARO\$")
xdotool windowactivate --sync "$main" key Return
progress=$(window "Daten")
[ "$(transient_for "$progress")" = "$(hex "$main")" ] ||
  fail "the progress window does not belong to the main window"
eventually is_active "$progress" || fail "the progress window is not the active one"

# A click on the main window where the progress window does not cover it.
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove "$((X + 5))" "$((Y + 5))" click 1
sleep 0.3
is_above "$progress" "$main" || fail "a click on the main window buries the progress window"
eventually is_active "$progress" || fail "after a click on the main window the keys go there"

# Openbox has no task bar: minimised with the main window, nothing would be left on the screen.
xdotool windowminimize "$progress"
sleep 0.3
eventually is_state "$progress" Normal || fail "the minimised progress window stays away"
eventually is_state "$main" Normal || fail "the main window stays minimised with the progress window"
eventually is_above "$progress" "$main" || fail "back from minimising, the progress window is below"

# The diver starts the transfer; the dive list belongs to the main window as well.
echo >&4
dives=$(window "Neues Logbuch")
[ "$(transient_for "$dives")" = "$(hex "$main")" ] ||
  fail "the dive list does not belong to the main window"
xdotool mousemove "$((X + 5))" "$((Y + 5))" click 1
sleep 0.3
is_above "$dives" "$main" || fail "a click on the main window buries the dive list"
main_x=$X
main_y=$Y

# The profile of the newest dive, its line clicked and Ctrl+P pressed; it belongs to the list.
eval "$(xdotool getwindowgeometry --shell "$dives")"
list_x=$X
list_y=$Y
xdotool mousemove "$((list_x + 100))" "$((list_y + 120))" click 1
xdotool key ctrl+p
profile=$(window "Profil")
[ "$(transient_for "$profile")" = "$(hex "$dives")" ] ||
  fail "the profile window does not belong to the dive list"
eval "$(xdotool getwindowgeometry --shell "$profile")"
# OK and Abbruch lie 120 to 317 px from the list's left, 296 to 321 px down.
if [ "$X" -lt "$((list_x + 317))" ] && [ "$((X + WIDTH))" -gt "$((list_x + 120))" ] &&
  [ "$Y" -lt "$((list_y + 321))" ] && [ "$((Y + HEIGHT))" -gt "$((list_y + 296))" ]; then
  fail "the profile window covers OK and Abbruch"
fi
[ "$X" -ge "$((list_x + 419))" ] || fail "the profile window is not beside the list"

# The list keeps the keys: the profile follows its arrow keys (an Escape meant for the profile
# would otherwise cancel the download). F6 takes the keys to the profile and back.
sleep 0.3
is_active "$dives" || fail "the profile window took the keys from the dive list"
# The line clicked is dive 7, the one below it dive 6.
title_has "$profile" "Tauchgang 7" || fail "the profile shows $(xdotool getwindowname "$profile")"
xdotool key Down
eventually title_has "$profile" "Tauchgang 6" ||
  fail "the profile does not follow the arrow keys: $(xdotool getwindowname "$profile")"
xdotool key F6
eventually is_active "$profile" || fail "F6 does not take the keys to the profile window"
xdotool key F6
eventually is_active "$dives" || fail "F6 in the profile window does not give the keys back"

# A click on the next line, then on the main window: the profile window stays above both.
xdotool mousemove "$((list_x + 100))" "$((list_y + 136))" click 1
sleep 0.3
is_above "$profile" "$dives" || fail "a click on a line of the list buries the profile window"
xdotool mousemove "$((main_x + 5))" "$((main_y + 5))" click 1
sleep 0.3
is_above "$profile" "$dives" || fail "a click on the main window buries the profile under the list"
is_above "$profile" "$main" || fail "a click on the main window buries the profile window"

# Above the other programs only while YARO is the active one.
xmessage -title "Anderes Programm" "Ein anderes Programm" >"$work/xmessage.log" 2>&1 &
pids+=($!)
other=$(window "Anderes Programm")
xdotool windowactivate "$other"
eventually is_above "$other" "$profile" || fail "the profile window stays above the other programs"
xdotool windowactivate "$dives"
eventually is_above "$profile" "$other" || fail "back in YARO, the profile window is below the other program"
eventually is_above "$profile" "$dives" || fail "back in YARO, the profile window is below the list"
echo "PASSED"
