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
#   --browser-delay S the stand-in browser takes S seconds before it loads the
#                    page, as a buyer would
#   --private TEXT   TEXT (something the buyer typed) appears in no log and no
#                    drive output, as a whole word
set -eu
pipfold=$1 sandbox=$2 work=$3
shift 3
in_game=false sets="" counts="" opened="" privates="" scripts="" browser_delay=0
nl='
'
while [ $# -gt 0 ]; do
  case $1 in
    --in-game) in_game=true ;;
    --set) sets="$sets$2$nl"; shift ;;
    --count) counts="$counts$2$nl"; shift ;;
    --opened) opened=$2; shift ;;
    --browser-delay) browser_delay=$2; shift ;;
    --private) privates="$privates$2$nl"; shift ;;
    *) scripts="$scripts$1$nl" ;;
  esac
  shift
done
rm -rf "$work"
mkdir -p "$work/bin" "$work/xdg"
# The sandbox keeps its orders under the data home: this run's, not the user's.
export XDG_DATA_HOME="$work/xdg"
. "$(dirname "$0")/e2e-lib.sh"
write_secrets

cat >"$work/bin/xdg-open" <<SH
#!/bin/sh
echo "\$1" >>"$work/opened.txt"
sleep $browser_delay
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
  start_sandbox "$sandbox"
  trap 'kill "$sandbox_pid" 2>/dev/null || true' EXIT
  write_config "http://$sandbox_address" false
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
