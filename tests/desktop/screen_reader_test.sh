#!/usr/bin/env bash
# The main window as a screen reader reads it: the program under Xvfb with its accessibility on,
# its tree read through AT-SPI on a session bus of the test's own; every control the keys reach
# has a name. Argument: the yaro executable.
set -euo pipefail

yaro=$1
launcher=/usr/libexec/at-spi-bus-launcher
if ! command -v Xvfb >/dev/null || ! command -v dbus-daemon >/dev/null || [ ! -x "$launcher" ]; then
  echo "SKIPPED: Xvfb, dbus-daemon or the AT-SPI bus is not installed (xvfb, dbus, at-spi2-core)"
  exit 77
fi
# Debian's own Python, which has the AT-SPI bindings.
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
  echo "SKIPPED: the AT-SPI bindings for Python are not installed (python3-pyatspi)"
  exit 77
fi

source "$(dirname "$0")/private_display.sh"
private_display 1280x1024
dbus-daemon --session --nofork --address="unix:path=$work/session-bus" >"$work/bus.log" 2>&1 &
pids+=($!)
eventually test -S "$work/session-bus" || fail "the session bus did not start: $(cat "$work/bus.log")"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/session-bus"
"$launcher" --launch-immediately >"$work/at-spi.log" 2>&1 &
pids+=($!)

mkdir "$work/program"
cp "$yaro" "$work/program/yaro"
# Settings read, as at any start but the first: the path fields then hold only their paths.
printf '%s\r\n%s\r\n1\r\n' "$work/neu.log" /usr/bin/true >"$work/program/YARO.CFG"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$work/program/yaro" >"$work/yaro.log" 2>&1 &
pids+=($!)

/usr/bin/python3 "$(dirname "$0")/unnamed_controls.py" yaro YARO
echo "PASSED"
