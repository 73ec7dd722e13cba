#!/bin/sh
# Plays drive scripts that buy coins by card, one after the other on one data
# folder, against a sandbox of their own, then checks what they left behind:
#   RunCardPurchase.sh PIPFOLD SANDBOX WORKDIR [options] SCRIPT[@SCENE]...
#   --in-game        the game starts the sandbox itself, so its lines reach the
#                    game's log; a stand-in browser on PATH records each address
#                    it is asked to open and pays the sandbox's page like a buyer
#   --set NAME=VALUE @NAME@ in the scripts becomes VALUE
#   --count TEXT=N   exactly N lines of the game's log contain TEXT
#   --opened N       the browser was asked to open exactly N addresses
#   --private TEXT   TEXT (something the buyer typed) appears in no log and no
#                    drive output, as a whole word
set -eu
pipfold=$1 sandbox=$2 work=$3
shift 3
in_game=false sets="" counts="" opened="" privates="" scripts=""
nl='
'
while [ $# -gt 0 ]; do
  case $1 in
    --in-game) in_game=true ;;
    --set) sets="$sets$2$nl"; shift ;;
    --count) counts="$counts$2$nl"; shift ;;
    --opened) opened=$2; shift ;;
    --private) privates="$privates$2$nl"; shift ;;
    *) scripts="$scripts$1$nl" ;;
  esac
  shift
done
rm -rf "$work"
mkdir -p "$work/bin" "$work/xdg"
# The sandbox keeps its orders under the data home: this run's, not the user's.
export XDG_DATA_HOME="$work/xdg"
cat >"$work/secrets.local.json" <<'JSON'
{"payCenterAppSecret":"e2e-secret-0123456789abcdef01234","messageEncryptKey":"e2e-encrypt-key!","authKey":"e2e-auth-key-for-the-card-runs!"}
JSON
write_config() {
  cat >"$work/pipfold.json" <<JSON
{"payCenterUrl":"$1","payCenterAppKey":"pipfold-e2e","buildCode":"1","isPayCenter":true,
 "isOpenMessageEncrypt":false,"serverEmail":"support@pipfold.example","startSandbox":$2,
 "links":{},"adsType":"MEDIATION","primaryAds":{"latencySeconds":0.2,"adSeconds":1},
 "secondaryAds":{"latencySeconds":0.2,"adSeconds":1}}
JSON
}

cat >"$work/bin/xdg-open" <<SH
#!/bin/sh
echo "\$1" >>"$work/opened.txt"
page=\$(curl -sf "\$1") || exit 1
token=\$(printf '%s' "\$page" | sed -n 's/.*name="form_token" value="\([^"]*\)".*/\1/p' | head -n 1)
curl -sf -o /dev/null --data-urlencode "form_token=\$token" "\$1/pay"
SH
chmod +x "$work/bin/xdg-open"
PATH="$work/bin:$PATH"
export PATH

if $in_game; then
  # A port another run holds makes the game's sandbox serve a free one instead.
  write_config "http://127.0.0.1:$((20000 + $$ % 20000))" true
else
  write_config "http://127.0.0.1:9" false
  "$sandbox" --port 0 --db "$work/orders.sqlite" --config "$work/pipfold.json" \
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
  write_config "http://$(sed -n 's/^listening on //p' "$work/sandbox.out" | head -n 1)" false
fi

failed=0
run=0
echo "$scripts" | while IFS= read -r script; do
  [ -n "$script" ] || continue
  run=$((run + 1))
  scene=Start
  case $script in *@*) scene=${script##*@} script=${script%@*} ;; esac
  cp "$script" "$work/script-$run.json"
  echo "$sets" | while IFS= read -r set; do
    [ -n "$set" ] || continue
    name=${set%%=*} value=${set#*=}
    sed -i "s|@$name@|$value|g" "$work/script-$run.json"
  done
  status=0
  "$pipfold" drive "$work/script-$run.json" --scene "$scene" --data-dir "$work/data" \
    --config "$work/pipfold.json" >"$work/drive-$run.out" 2>"$work/drive-$run.err" || status=$?
  echo "$script: exit $status"
  cat "$work/drive-$run.out" "$work/drive-$run.err"
  [ "$status" -eq 0 ] || exit 1
done || failed=1
[ "$failed" -eq 0 ] || { echo "a run failed" >&2; exit 1; }

log="$work/data/pipfold.log"
echo "$counts" | while IFS= read -r count; do
  [ -n "$count" ] || continue
  text=${count%=*} want=${count##*=}
  got=$(grep -cF -- "$text" "$log" || true)
  if [ "$got" -ne "$want" ]; then
    echo "the log has $got lines with \"$text\", not $want:" >&2
    grep -F -- "$text" "$log" >&2 || true
    exit 1
  fi
done
if [ -n "$opened" ]; then
  got=$(cat "$work/opened.txt" 2>/dev/null | wc -l)
  if [ "$got" -ne "$opened" ]; then
    echo "the browser was asked to open $got addresses, not $opened" >&2
    exit 1
  fi
fi
echo "$privates" | while IFS= read -r private; do
  [ -n "$private" ] || continue
  for file in "$log" "$work"/drive-*.out "$work"/drive-*.err "$work"/sandbox.*; do
    [ -f "$file" ] || continue
    if grep -qwF -- "$private" "$file"; then
      echo "$(basename "$file") carries something the buyer typed:" >&2
      grep -nwF -- "$private" "$file" >&2
      exit 1
    fi
  done
done
