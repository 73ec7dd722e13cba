#!/bin/sh
# Plays a drive script against a sandbox of its own whose PayPal launches
# complete at once: RunDriveWithSandbox.sh PIPFOLD SANDBOX SCRIPT WORKDIR
set -eu
pipfold=$1 sandbox=$2 script=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
. "$(dirname "$0")/e2e-lib.sh"
write_secrets
write_config "http://127.0.0.1:9"
start_sandbox "$sandbox" --paypal-complete
trap 'kill "$sandbox_pid" 2>/dev/null || true' EXIT
write_config "http://$sandbox_address"
"$pipfold" drive "$script" --data-dir "$work/data" --config "$work/pipfold.json"
