#!/bin/sh
# Runs a test program on a virtual X display managed by openbox, as a user's desktop would be:
# the window manager, not the program, decides where the focus goes after each window closes.
set -u
for tool in Xvfb openbox dbus-daemon; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing: scripts/test installs it" >&2; exit 1; }
done
own=$(mktemp -d "${TMPDIR:-/tmp}/tallyvane-wm-XXXXXX") || exit 1
xvfb=""
wm_pid=""
bus_pid=""
cleanup() {
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$own"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
# The server picks a free display itself and writes its number once it accepts clients, so
# programs that start displays at the same time never take the same one.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$own/display" >/dev/null 2>&1 &
xvfb=$!
i=0
until [ -s "$own/display" ] || [ $i -ge 300 ] || ! kill -0 "$xvfb" 2>/dev/null; do sleep 0.1; i=$((i + 1)); done
number=$(tr -dc '0-9' <"$own/display")
[ -n "$number" ] || { echo "Xvfb did not start a display" >&2; exit 1; }
export DISPLAY=":$number"
openbox >/dev/null 2>&1 &
wm_pid=$!
# A session bus of its own: with none given under a display, the D-Bus library tries to start one
# for the display and leaves what it read behind when it cannot.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$own/bus" >/dev/null 2>&1 &
bus_pid=$!
i=0
until [ -s "$own/bus" ] || [ $i -ge 300 ]; do sleep 0.1; i=$((i + 1)); done
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$own/bus")
[ -n "$DBUS_SESSION_BUS_ADDRESS" ] || { echo "the session bus did not start" >&2; exit 1; }
export DBUS_SESSION_BUS_ADDRESS TV_OWN_SESSION_BUS=1
sleep 1
QT_QPA_PLATFORM=xcb "$@"
