#!/bin/sh
# Runs a test program on a virtual X display managed by openbox, as a user's desktop would be:
# the window manager, not the program, decides where the focus goes after each window closes.
set -u
for tool in Xvfb openbox; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing: scripts/test installs it" >&2; exit 1; }
done
own=$(mktemp -d "${TMPDIR:-/tmp}/tallyvane-wm-XXXXXX") || exit 1
xvfb=""
wm_pid=""
cleanup() {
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
sleep 1
QT_QPA_PLATFORM=xcb "$@"
