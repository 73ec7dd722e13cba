#!/bin/sh
# Plays a drive script against a sandbox of its own whose PayPal launches
# complete at once: RunDriveWithSandbox.sh PIPFOLD SANDBOX SCRIPT WORKDIR
set -eu
pipfold=$1 sandbox=$2 script=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
cat >"$work/secrets.local.json" <<'JSON'
{"payCenterAppSecret":"e2e-secret-0123456789abcdef01234","messageEncryptKey":"e2e-encrypt-key!","authKey":"e2e-auth-key-for-the-store-run"}
JSON
write_config() {
  cat >"$work/pipfold.json" <<JSON
{"payCenterUrl":"$1","payCenterAppKey":"pipfold-e2e","buildCode":"1","isPayCenter":true,
 "isOpenMessageEncrypt":false,"serverEmail":"support@pipfold.example","startSandbox":false,
 "links":{},"adsType":"MEDIATION","primaryAds":{"latencySeconds":0.2,"adSeconds":1},
 "secondaryAds":{"latencySeconds":0.2,"adSeconds":1}}
JSON
}
write_config "http://127.0.0.1:9"
"$sandbox" --port 0 --db "$work/orders.sqlite" --config "$work/pipfold.json" --paypal-complete \
  >"$work/sandbox.out" 2>"$work/sandbox.err" &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
tries=0
until grep -q "^listening on " "$work/sandbox.out" 2>/dev/null; do
  tries=$((tries + 1))
  if [ "$tries" -gt 100 ] || ! kill -0 "$server" 2>/dev/null; then
    echo "the sandbox did not start:" >&2
    cat "$work/sandbox.err" >&2
    exit 3
  fi
  sleep 0.1
done
address=$(sed -n 's/^listening on //p' "$work/sandbox.out" | head -n 1)
write_config "http://$address"
"$pipfold" drive "$script" --data-dir "$work/data" --config "$work/pipfold.json"
