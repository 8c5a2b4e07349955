#!/bin/sh
# Runs a test program on a virtual X display managed by openbox, as a user's desktop would be:
# the window manager, not the program, decides where the focus goes after each window closes.
set -u
for tool in Xvfb openbox; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing: scripts/test installs it" >&2; exit 1; }
done
display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT INT TERM
export DISPLAY="$display"
# The server is ready when its socket is there.
i=0
until [ -e "/tmp/.X11-unix/X${display#:}" ] || [ $i -ge 100 ]; do sleep 0.1; i=$((i + 1)); done
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 1
QT_QPA_PLATFORM=xcb "$@"
