#!/bin/sh
# Plays a drive script that buys through a payment page, against a sandbox of
# its own whose PayPal launches answer with the page:
#   RunDriveWithPaymentPage.sh PIPFOLD SANDBOX SCRIPT WORKDIR MODE CONFIRMATIONS
# MODE "scripted-left" or "scripted-paid": headless, the page scripted by the
#   rules in SCRIPT with .page.json for .json. A scripted page reaches no
#   server; for "paid" PayOnConfirm.py pays the order on the sandbox when the
#   game confirms it as paid, as the real page's Pay would have.
# MODE "browser": the real browser over the game's window on a private X
#   server; exit 77 (skipped) when no X server or no browser can start there.
# CONFIRMATIONS: how many confirmations the game must have sent, and the
#   sandbox received, at the end.
set -eu
pipfold=$1 sandbox=$2 script=$3 work=$4 mode=$5 confirmations=$6
rm -rf "$work"
mkdir -p "$work/data"
. "$(dirname "$0")/e2e-lib.sh"
write_secrets
pids=""
trap 'for p in $pids; do kill "$p" 2>/dev/null || true; done' EXIT

if [ "$mode" = browser ]; then
  command -v Xvfb >/dev/null 2>&1 || { echo "skipped: no Xvfb"; exit 77; }
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" 2>"$work/xvfb.err" &
  pids="$pids $!"
  tries=0
  until [ -s "$work/display" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then echo "skipped: Xvfb did not start"; exit 77; fi
    sleep 0.1
  done
  DISPLAY=":$(head -n 1 "$work/display")"
  export DISPLAY
fi

write_config "http://127.0.0.1:9"
start_sandbox "$sandbox" --control-token e2e-page-token
pids="$pids $sandbox_pid"
address=$sandbox_address
if [ "$mode" = scripted-paid ]; then
  python3 "$(dirname "$0")/PayOnConfirm.py" "$address" e2e-page-token >"$work/relay.out" &
  relay=$!
  pids="$pids $relay"
  address=$(wait_listening "$work/relay.out" relay "$relay")
fi
write_config "http://$address"

log="$work/data/pipfold.log"
status=0
if [ "$mode" != browser ]; then
  rules="${script%.json}.page.json"
  "$pipfold" drive "$script" --data-dir "$work/data" --config "$work/pipfold.json" \
    --web-page "$rules" >"$work/drive.out" 2>&1 || status=$?
else
  "$pipfold" drive "$script" --window --data-dir "$work/data" --config "$work/pipfold.json" \
    >"$work/drive.out" 2>&1 || status=$?
fi
cat "$work/drive.out"
if [ "$mode" = browser ] && grep -q "The payment page cannot open here" "$log"; then
  echo "skipped: the browser cannot start here"
  exit 77
fi
[ "$status" = 0 ] || exit "$status"
[ -f "$work/relay.out" ] && cat "$work/relay.out"
sent=$(grep -c "WebViewCanvas: confirming order" "$log" || true)
reached=$(grep -c "GET client/orders/query" "$work/sandbox.err" || true)
if [ "$sent" != "$confirmations" ] || [ "$reached" != "$confirmations" ]; then
  echo "expected $confirmations confirmation(s): the game sent $sent, the sandbox had $reached" >&2
  exit 1
fi
