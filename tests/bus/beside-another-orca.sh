#!/bin/sh
# Runs a command while another Orca of this user runs, as it does for a developer with a screen
# reader of their own or beside another suite: a process named orca (all that Orca looks for) that
# lives until the command ends.
set -u
own=$(mktemp -d "${TMPDIR:-/tmp}/tallyvane-other-orca-XXXXXX") || exit 1
cp "$(command -v sleep)" "$own/orca"
"$own/orca" 3600 >/dev/null 2>&1 &
other=$!
trap 'kill -KILL "$other" 2>/dev/null; rm -rf "$own"' EXIT
trap 'exit 1' INT TERM
i=0
until pgrep -u "$(id -u)" -x orca >/dev/null || [ $i -ge 100 ]; do sleep 0.1; i=$((i + 1)); done
pgrep -u "$(id -u)" -x orca >/dev/null || { echo "the other orca did not start" >&2; exit 1; }
"$@"
