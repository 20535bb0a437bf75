# Sourced by the tests that read the program as a screen reader does: the tools they need, and a
# session bus of the test's own with the AT-SPI bus on it (after private_display.sh).

# Skipped (77) where the session bus, the AT-SPI bus or Python's AT-SPI bindings are missing.
require_accessibility_tools() {
  if ! command -v dbus-daemon >/dev/null || [ ! -x "$accessibility_launcher" ]; then
    echo "SKIPPED: dbus-daemon or the AT-SPI bus is not installed (dbus, at-spi2-core)"
    exit 77
  fi
  # Debian's own Python, which has the AT-SPI bindings.
  if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "SKIPPED: the AT-SPI bindings for Python are not installed (python3-pyatspi)"
    exit 77
  fi
}

# Starts the session bus and the AT-SPI bus on it, for this test and the programs it starts.
start_accessibility_bus() {
  dbus-daemon --session --nofork --address="unix:path=$work/session-bus" >"$work/bus.log" 2>&1 &
  pids+=($!)
  eventually test -S "$work/session-bus" || fail "the session bus did not start: $(cat "$work/bus.log")"
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/session-bus"
  "$accessibility_launcher" --launch-immediately >"$work/at-spi.log" 2>&1 &
  pids+=($!)
}

accessibility_launcher=/usr/libexec/at-spi-bus-launcher
