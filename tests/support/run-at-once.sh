#!/bin/sh
# Runs several copies of a test program at once, as a busy machine runs the suite's programs, and
# fails when any copy fails, showing what that copy wrote. Usage: run-at-once.sh COUNT PROGRAM [ARGS...]
set -u
count=$1
shift
own=$(mktemp -d "${TMPDIR:-/tmp}/tallyvane-at-once-XXXXXX") || exit 1
trap 'rm -rf "$own"' EXIT
trap 'exit 1' HUP INT TERM PIPE
i=1
pids=""
while [ "$i" -le "$count" ]; do
  "$@" >"$own/$i.log" 2>&1 &
  pids="$pids $!"
  i=$((i + 1))
done
status=0
i=1
for pid in $pids; do
  if ! wait "$pid"; then
    echo "copy $i of $count failed:"
    cat "$own/$i.log"
    status=1
  fi
  i=$((i + 1))
done
exit $status
