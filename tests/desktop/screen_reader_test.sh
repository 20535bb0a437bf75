#!/usr/bin/env bash
# The main window as a screen reader reads it: the program under Xvfb with its accessibility on,
# its tree read through AT-SPI on a session bus of the test's own; every control the keys reach
# has a name. Argument: the yaro executable.
set -euo pipefail

yaro=$1
if ! command -v Xvfb >/dev/null; then
  echo "SKIPPED: Xvfb is not installed (xvfb)"
  exit 77
fi
source "$(dirname "$0")/accessibility_bus.sh"
require_accessibility_tools

source "$(dirname "$0")/private_display.sh"
private_display 1280x1024
start_accessibility_bus

mkdir "$work/program"
cp "$yaro" "$work/program/yaro"
# Settings read, as at any start but the first: the path fields then hold only their paths.
printf '%s\r\n%s\r\n1\r\n' "$work/neu.log" /usr/bin/true >"$work/program/YARO.CFG"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$work/program/yaro" >"$work/yaro.log" 2>&1 &
pids+=($!)

/usr/bin/python3 "$(dirname "$0")/unnamed_controls.py" yaro YARO
echo "PASSED"
