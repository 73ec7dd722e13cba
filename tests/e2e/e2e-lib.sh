# Shared by the e2e runners; sourced, not run. Needs $work.

# The secrets both sides sign with, beside the game's configuration.
write_secrets() {
  cat >"$work/secrets.local.json" <<'JSON'
{"payCenterAppSecret":"e2e-secret-0123456789abcdef01234","messageEncryptKey":"e2e-encrypt-key!","authKey":"e2e-auth-key-for-the-store-run"}
JSON
}

# write_config URL [START_SANDBOX]: the game's configuration for a run.
write_config() {
  cat >"$work/pipfold.json" <<JSON
{"payCenterUrl":"$1","payCenterAppKey":"pipfold-e2e","buildCode":"1","isPayCenter":true,
 "isOpenMessageEncrypt":false,"serverEmail":"support@pipfold.example","startSandbox":${2:-false},
 "links":{},"adsType":"MEDIATION","primaryAds":{"latencySeconds":0.2,"adSeconds":1},
 "secondaryAds":{"latencySeconds":0.2,"adSeconds":1}}
JSON
}

# wait_listening FILE WHAT PID: until FILE says "listening on ADDRESS" (10 s at
# most, or until PID ends); prints ADDRESS.
wait_listening() {
  tries=0
  until grep -q "^listening on " "$1" 2>/dev/null; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$3" 2>/dev/null; then
      echo "the $2 did not start:" >&2
      cat "$work/sandbox.err" >&2 2>/dev/null || true
      exit 3
    fi
    sleep 0.1
  done
  sed -n 's/^listening on //p' "$1" | head -n 1
}

# start_sandbox SANDBOX [OPTIONS...]: a sandbox of the run's own on a free port,
# reading the run's configuration; sets sandbox_pid and sandbox_address.
start_sandbox() {
  bin=$1
  shift
  "$bin" --port 0 --db "$work/orders.sqlite" --config "$work/pipfold.json" "$@" \
    >"$work/sandbox.out" 2>"$work/sandbox.err" &
  sandbox_pid=$!
  sandbox_address=$(wait_listening "$work/sandbox.out" sandbox "$sandbox_pid")
}
