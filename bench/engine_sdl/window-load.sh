#!/bin/sh
# The game in a real window on a private Xvfb (no direct rendering, so SDL's
# software renderer): frames a second and the share of one core it takes,
# on the main menu left alone, during a game, on the board left alone after a
# drop and on the pause panel left alone, in the steady state.
# Each scene is run twice, SHORT and SHORT+SPAN seconds long (a screen left
# alone, or a game of one drop a second; SPAN at most 12 drops);
# the differences of the two runs' frame counts and CPU times over SPAN
# seconds leave start-up out (per second of the difference of their wall times).
#   bench/engine_sdl/window-load.sh [PIPFOLD_BINARY] [SPAN] [SCENES]
set -eu
bin=${1:-build/src/app/pipfold}
span=${2:-10}
scenes=${3:-menu game rest pause}
short=2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

menu() {
    printf '[{"until": {"active": "MainMenu"}}, {"wait": %s}]\n' "$1"
}
# A game: one drop a second (a half-second drag, then half a second to merge),
# each on the next tile of the lowest rows.
game() {
    printf '[{"until": {"active": "MainMenu"}}, {"tap": "PlayButton"}, {"tap": "Tutorial"},
      {"until": {"inactive": "Tutorial"}}'
    i=0
    while [ "$i" -lt "$1" ]; do
        printf ', {"drag": {"from": "DiceCompound/Dice", "to": "GridRows/Row_%d/Tile_%d", "seconds": 0.5}}, {"wait": 0.5}' \
            $((i / 5)) $((i % 5))
        i=$((i + 1))
    done
    printf ']\n'
}

# A game after one drop, then the board left alone, or the pause panel.
started() {
    printf '[{"until": {"active": "MainMenu"}}, {"tap": "PlayButton"}, {"tap": "Tutorial"},
      {"until": {"inactive": "Tutorial"}},
      {"drag": {"from": "DiceCompound/Dice", "to": "GridRows/Row_0/Tile_0", "seconds": 0.5}},
      {"wait": 1}'
}
rest() {
    started
    printf ', {"wait": %s}]\n' "$1"
}
pause() {
    started
    printf ', {"tap": "HUD/PauseButton"}, {"until": {"active": "PausePanel"}}, {"wait": %s}]\n' "$1"
}

# Prints "frames cpu_seconds wall_seconds" of one run.
run() {
    "$1" "$2" > "$work/script.json"
    xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/time -f "%U %S %e" -o "$work/time" \
        "$bin" drive "$work/script.json" --window > "$work/out" 2>&1
    frames=$(tail -n 1 "$work/out" | sed 's/.*"frames":\([0-9]*\).*/\1/')
    awk -v f="$frames" '{ print f, $1 + $2, $3 }' "$work/time"
}

for scene in $scenes; do
    set -- $(run $scene "$short")
    f0=$1 c0=$2 w0=$3
    set -- $(run $scene "$((short + span))")
    awk -v s="$scene" -v f0="$f0" -v c0="$c0" -v w0="$w0" -v f1="$1" -v c1="$2" -v w1="$3" \
        'BEGIN { printf "%s: %.1f frames a second, %.1f %% of one core\n", s, (f1 - f0) / (w1 - w0), 100 * (c1 - c0) / (w1 - w0) }'
done
