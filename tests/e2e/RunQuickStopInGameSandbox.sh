#!/bin/sh
# A run with the game's own sandbox whose script fails at its second step ends
# at once: the sandbox is stopped right after its start, and that stop must not
# be lost. RunQuickStopInGameSandbox.sh PIPFOLD SCRIPT WORKDIR
set -eu
pipfold=$1 script=$2 work=$3
rm -rf "$work"
mkdir -p "$work/xdg"
export XDG_DATA_HOME="$work/xdg"
. "$(dirname "$0")/e2e-lib.sh"
write_secrets
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
write_config "http://127.0.0.1:$port" true
for run in 1 2 3 4 5; do
  status=0
  timeout 60 "$pipfold" drive "$script" --data-dir "$work/data" --config "$work/pipfold.json" \
    >"$work/drive.out" 2>&1 || status=$?
  if [ "$status" -eq 124 ]; then
    echo "run $run did not end (the game's sandbox was never stopped)" >&2
    exit 1
  fi
  if [ "$status" -ne 1 ]; then
    echo "run $run: expected exit 1 at the failed step, got $status" >&2
    cat "$work/drive.out" >&2
    exit 1
  fi
done
