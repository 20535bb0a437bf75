"""The value changes a screen reader hears from a program's progress bars, read through AT-SPI.

Arguments: the program's name on the accessibility bus, a file to create once the listener hears,
the bar's maximum, the seconds to listen at most, and the most changes allowed within a second.
Listens until a bar reports its maximum (and half a second more for any change after it) or the
time is up, then prints each change's time and value; exits 1 when more changes came within a
second than allowed or the last value is not the maximum, 2 when no change came at all.
"""
import sys
import time

import pyatspi
from gi.repository import GLib

# Qt reports a value change as a property change; other toolkits as value-changed.
EVENTS = ("object:property-change:accessible-value", "object:value-changed")


def main():
    program, ready_file = sys.argv[1], sys.argv[2]
    maximum, seconds, allowed = int(sys.argv[3]), float(sys.argv[4]), int(sys.argv[5])
    changes = []

    def heard(event):
        source = event.source
        try:
            if source.getRoleName() != "progress bar" or source.getApplication().name != program:
                return
            value = source.queryValue().currentValue
        except Exception:  # the bar went while it was asked
            return
        changes.append((time.monotonic(), value))
        if value >= maximum:
            GLib.timeout_add(500, stop)

    def stop():
        pyatspi.Registry.stop()
        return False

    def listening():
        open(ready_file, "w").close()
        return False

    pyatspi.Registry.registerEventListener(heard, *EVENTS)
    GLib.idle_add(listening)
    GLib.timeout_add(int(seconds * 1000), stop)
    pyatspi.Registry.start()

    if not changes:
        print("no value change came from a progress bar")
        return 2
    start = changes[0][0]
    for moment, value in changes:
        print(f"{moment - start:8.3f} s  {value:g}")
    most = max(sum(1 for other, _ in changes if moment <= other < moment + 1.0)
               for moment, _ in changes)
    print(f"changes: {len(changes)}, the most within one second: {most}")
    if most > allowed:
        print(f"FAILED: {most} value changes within one second, more than {allowed}")
        return 1
    if changes[-1][1] != maximum:
        print(f"FAILED: the last value heard is {changes[-1][1]:g}, not {maximum}")
        return 1
    return 0


sys.exit(main())
