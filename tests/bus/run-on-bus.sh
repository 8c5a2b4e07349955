#!/bin/sh
# Runs a test program as a screen reader's user runs the program: on a virtual X display of its
# own under a window manager, with a private session bus and the accessibility bus, accessibility
# turned on. Everything
# started here is ended here, the accessibility bus's own daemon and registry included.
set -u
# In a process group of its own, so that what the bus launcher starts in turn ends with it.
if [ -z "${TV_BUS_GROUP:-}" ]; then
  TV_BUS_GROUP=1 exec setsid -w "$0" "$@"
fi
for tool in Xvfb openbox dbus-daemon /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing: scripts/test installs it" >&2; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "python3-pyatspi is missing: scripts/test installs it" >&2; exit 1; }
own=$(mktemp -d "${TMPDIR:-/tmp}/tallyvane-bus-XXXXXX") || exit 1
pids=""
cleanup() {
  for pid in $pids; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  # The launcher's accessibility bus and registry, should either outlive it.
  trap '' TERM
  kill -TERM 0 2>/dev/null
  rm -rf "$own"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
# The server picks a free display itself and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$own/display" >/dev/null 2>&1 &
pids="$!"
i=0
until [ -s "$own/display" ] || [ $i -ge 300 ]; do sleep 0.1; i=$((i + 1)); done
number=$(tr -dc '0-9' <"$own/display")
[ -n "$number" ] || { echo "Xvfb did not start a display" >&2; exit 1; }
export DISPLAY=":$number"
openbox >/dev/null 2>&1 &
pids="$! $pids"
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$own/bus" >/dev/null 2>&1 &
pids="$! $pids"
i=0
until [ -s "$own/bus" ] || [ $i -ge 300 ]; do sleep 0.1; i=$((i + 1)); done
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$own/bus")
[ -n "$DBUS_SESSION_BUS_ADDRESS" ] || { echo "the session bus did not start" >&2; exit 1; }
export DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR="$own"
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids="$! $pids"
# The launcher has the accessibility bus once it answers for it on the session bus.
i=0
until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 \
      || [ $i -ge 100 ]; do sleep 0.1; i=$((i + 1)); done
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
"$@"
