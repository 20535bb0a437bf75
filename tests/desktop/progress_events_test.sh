#!/usr/bin/env bash
# The progress bar as a screen reader hears it during a transfer at the line's pace: its value
# changes reach AT-SPI a few times a second, not once for each of the 1920 bytes a second, and the
# last one is the full bar. The program runs under Xvfb and openbox with its accessibility on, on a
# session bus of the test's own. Arguments: the yaro and yaro-sim executables.
set -euo pipefail

yaro=$1
sim=$2
source "$(dirname "$0")/window_manager.sh"
require_window_tools xdotool xprop
source "$(dirname "$0")/accessibility_bus.sh"
require_accessibility_tools

source "$(dirname "$0")/private_display.sh"
private_display 1280x1024
start_window_manager
start_accessibility_bus

# COM1 leads to the simulated dive computer, which sends at 19200 baud once it is told to.
mkdir "$work/program" "$work/locks"
cp "$yaro" "$work/program/yaro"
export YARO_LOCK_FOLDER="$work/locks"
mkfifo "$work/diver"
"$sim" <"$work/diver" >"$work/sim.txt" 2>"$work/sim.log" &
pids+=($!)
exec 4>"$work/diver"
eventually test -s "$work/sim.txt" || fail "yaro-sim did not start: $(cat "$work/sim.log")"
ln -s "$(head -n 1 "$work/sim.txt")" "$work/program/COM1"
printf '%s\r\n\r\n1\r\n' "$work/neu.log" >"$work/program/YARO.CFG"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$work/program/yaro" >"$work/yaro.log" 2>&1 &
pids+=($!)
main=$(window "YARO\$")

# The listener hears from the start of the reception to its full bar (2048), within 30 s; Qt sends
# the changes only once a listener has asked the accessibility bus for them.
/usr/bin/python3 "$(dirname "$0")/value_changes.py" yaro "$work/listening" 2048 30 6 \
  >"$work/changes.txt" 2>&1 &
listener=$!
pids+=("$listener")
eventually test -e "$work/listening" || fail "the listener did not start: $(cat "$work/changes.txt")"
xdotool windowactivate --sync "$main" key Return
window "Daten" >/dev/null
echo >&4
status=0
wait "$listener" || status=$?
cat "$work/changes.txt"
[ "$status" -eq 0 ] || fail "the progress bar's value changes (listener's status $status)"
echo "PASSED"
