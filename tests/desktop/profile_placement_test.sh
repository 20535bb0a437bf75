#!/usr/bin/env bash
# The profile window on a real screen with a window manager (Xvfb and openbox), at the screen size
# and scale given: opened with F6 from the dive list, it lies beside the list, or, where even its
# least size finds no room there, over the list but off its buttons and not kept on top, so that a
# click on the list brings the list before it. Arguments: the screen (1366x768), the scale (2),
# "beside" or "over", the yaro and yaro-sim executables.
set -euo pipefail

screen=$1
scale=$2
expected=$3
yaro=$4
sim=$5
source "$(dirname "$0")/window_manager.sh"
require_window_tools xdotool xprop

source "$(dirname "$0")/private_display.sh"
private_display "$screen"
start_window_manager

# The frame of a window as the window manager placed it: left top right bottom.
frame_of() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y $((X + WIDTH)) $((Y + HEIGHT))"
}

overlap() {
  local a b
  read -ra a <<<"$1"
  read -ra b <<<"$2"
  [ "${a[0]}" -lt "${b[2]}" ] && [ "${b[0]}" -lt "${a[2]}" ] &&
    [ "${a[1]}" -lt "${b[3]}" ] && [ "${b[1]}" -lt "${a[3]}" ]
}

kept_on_top() {
  xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE
}

mkdir "$work/program" "$work/locks"
cp "$yaro" "$work/program/yaro"
export YARO_LOCK_FOLDER="$work/locks"
mkfifo "$work/diver"
"$sim" --fast <"$work/diver" >"$work/sim.txt" 2>"$work/sim.log" &
pids+=($!)
exec 4>"$work/diver"
eventually test -s "$work/sim.txt" || fail "yaro-sim did not start: $(cat "$work/sim.log")"
ln -s "$(head -n 1 "$work/sim.txt")" "$work/program/COM1"
printf '%s\r\n\r\n1\r\n' "$work/neu.log" >"$work/program/YARO.CFG"
QT_SCALE_FACTOR=$scale "$work/program/yaro" >"$work/yaro.log" 2>&1 &
pids+=($!)

main=$(window "YARO\$")
xdotool windowactivate --sync "$main" key Return
window "Daten" >/dev/null
echo >&4
dives=$(window "Neues Logbuch")
xdotool windowactivate --sync "$dives" key F6
profile=$(window "Profil")
sleep 0.3
list_frame=$(frame_of "$dives")
profile_frame=$(frame_of "$profile")
read -ra screen_size <<<"${screen/x/ }"
read -ra p <<<"$profile_frame"
[ "${p[0]}" -ge 0 ] && [ "${p[1]}" -ge 0 ] && [ "${p[2]}" -le "${screen_size[0]}" ] &&
  [ "${p[3]}" -le "${screen_size[1]}" ] || fail "the profile window ($profile_frame) leaves the screen"

case $expected in
  beside)
    overlap "$profile_frame" "$list_frame" &&
      fail "the profile window ($profile_frame) covers the dive list ($list_frame)"
    kept_on_top "$profile" || fail "the profile window beside the list is not kept on top"
    ;;
  over)
    overlap "$profile_frame" "$list_frame" ||
      fail "the profile window ($profile_frame) found room beside the list ($list_frame)"
    kept_on_top "$profile" && fail "the profile window over the list is kept on top"
    ;;
esac
echo "PASSED: the list at $list_frame, the profile at $profile_frame"
