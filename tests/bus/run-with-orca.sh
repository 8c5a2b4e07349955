#!/bin/sh
# Runs a test program with the Orca screen reader listening, on the bus run-on-bus.sh made:
#   tests/bus/run-on-bus.sh tests/bus/run-with-orca.sh <program> [arguments]
# Orca speaks to a speech server whose sound goes to ALSA's "null" device (with no sound device
# the server waits on one, and Orca with it). What Orca said is printed afterwards, one line of
# speech each, from its debug log ("SPEECH OUTPUT"). TV_ORCA_DEBUG_FILE names the log as it grows:
# a test reads what Orca has said from it (on a busy machine Orca falls seconds behind the program,
# and hears nothing of a window before it has taken in its activation).
set -u
# Orca refuses to start beside any other Orca of this user anywhere on the machine (it asks pgrep
# for processes named orca): a developer's own screen reader, or another suite's. So it runs in a
# PID namespace of its own with a /proc of its own, where it sees only what this script starts;
# the namespace's processes end with it, however this script ends.
if [ -z "${TV_ORCA_NAMESPACE:-}" ]; then
  if refused=$(unshare --pid --fork --mount-proc true 2>&1); then
    TV_ORCA_NAMESPACE=1 exec unshare --pid --fork --mount-proc --kill-child "$0" "$@"
  fi
  if pgrep -u "$(id -u)" -x orca >/dev/null 2>&1; then
    echo "Skipped: another Orca of this user runs, and Orca cannot be given a PID namespace of its own" >&2
    echo "to start beside it (unshare --pid --fork --mount-proc refused: $refused)." >&2
    exit 77
  fi
  echo "Orca runs without a PID namespace of its own (unshare refused: $refused)." >&2
fi
for tool in orca speech-dispatcher; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing (orca, speech-dispatcher-espeak-ng)" >&2; exit 1; }
done
own=$(mktemp -d "${TMPDIR:-/tmp}/tallyvane-orca-XXXXXX") || exit 1
orca_pid=""
cleanup() {
  [ -n "$orca_pid" ] && kill -KILL "$orca_pid" 2>/dev/null
  rm -rf "$own"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
export HOME="$own/home" XDG_CONFIG_HOME="$own/home/.config" XDG_DATA_HOME="$own/home/.local/share"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$own/prefs"
cp -r /etc/speech-dispatcher "$XDG_CONFIG_HOME/speech-dispatcher"
cat >>"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AudioOutputMethod "alsa"
AudioALSADevice "null"
DefaultModule espeak-ng
CONF
# Orca writes its debug log through a buffer of its own; started here with the log written line
# by line, so that what it has done can be read while it runs. No braille display is looked for
# (with none, Orca's wait for one held it up).
/usr/bin/python3 - "$own/orca.log" "$own/prefs" >"$own/orca.out" 2>&1 <<'ORCA' &
import builtins, runpy, sys
log, prefs = sys.argv[1], sys.argv[2]
plain_open = builtins.open
def open_line_by_line(file, mode="r", buffering=-1, *args, **kwargs):
    if file == log and "w" in mode:
        buffering = 1
    return plain_open(file, mode, buffering, *args, **kwargs)
builtins.open = open_line_by_line
sys.argv = ["orca", "--debug-file", log, "-u", prefs, "-d", "braille"]
runpy.run_path("/usr/bin/orca", run_name="__main__")
ORCA
orca_pid=$!
# Orca is ready once it has presented itself; one that ends first (it found another Orca) is told
# of. The two minutes are only a backstop.
i=0
until grep -q "SPEECH OUTPUT" "$own/orca.log" 2>/dev/null || ! kill -0 "$orca_pid" 2>/dev/null || [ $i -ge 1200 ]; do
  sleep 0.1
  i=$((i + 1))
done
if ! grep -q "SPEECH OUTPUT" "$own/orca.log" 2>/dev/null; then
  echo "Orca did not start:" >&2
  cat "$own/orca.out" >&2
  exit 1
fi
TV_ORCA_RUNNING=1 TV_ORCA_DEBUG_FILE="$own/orca.log" "$@"
code=$?
# Orca writes its log out as it ends; one that does not end in time is killed.
kill -TERM "$orca_pid" 2>/dev/null
i=0
while kill -0 "$orca_pid" 2>/dev/null && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
kill -KILL "$orca_pid" 2>/dev/null
orca_pid=""
echo "--- what Orca said:"
grep "SPEECH OUTPUT" "$own/orca.log" | sed 's/^.*SPEECH OUTPUT: //'
[ -n "${TV_ORCA_LOG:-}" ] && cp "$own/orca.log" "$TV_ORCA_LOG"
exit $code
