#!/bin/sh
# Two builds measured in one run, so that a busy shared machine weighs on both
# alike: their benchmark programs run in turn, ROUNDS times, pinned to one
# core, and each counter is printed for both with its median, range and the
# ratio new / old. With "window" the real window's share of a core is
# measured in turn too (bench/engine_sdl/window-load.sh, under Xvfb).
#   bench/side-by-side.sh OLD_BUILD_DIR NEW_BUILD_DIR [ROUNDS] [CORE] [window]
set -eu
old=$1
new=$2
rounds=${3:-3}
core=${4:-0}
window=${5:-}
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# program;filter;counters
set_of() {
    echo "bench/game/game_draw_bench;BM_GameFrameDrawDuringMergeChain/changed|BM_FrameDrawAtRest;clears,clears_median,clears_p99,frame_us_median"
    echo "bench/game/game_bench;BM_MergeChainFrames;frame_median_us,frame_p99_us,worst_frame_us,frame_max_us"
}

i=0
while [ "$i" -lt "$rounds" ]; do
    for side in old new; do
        dir=$old
        [ "$side" = new ] && dir=$new
        set_of | while IFS=';' read -r prog filter counters; do
            taskset -c "$core" "$dir/$prog" --benchmark_filter="$filter" --benchmark_format=json \
                2>/dev/null >"$work/out.json" || continue
            python3 - "$work/out.json" "$side" "$counters" >>"$work/rows" <<'EOF'
import json, sys
data = json.load(open(sys.argv[1]))
for b in data["benchmarks"]:
    for k in sys.argv[3].split(","):
        if k in b:
            print(json.dumps({"side": sys.argv[2], "name": b["name"], "counter": k, "value": b[k]}))
EOF
        done
        if [ -n "$window" ]; then
            "$here/engine_sdl/window-load.sh" "$dir/src/app/pipfold" 6 | while read -r line; do
                scene=${line%%:*}
                share=$(echo "$line" | sed 's/.*, \([0-9.]*\) % of one core/\1/')
                printf '{"side": "%s", "name": "window %s", "counter": "core_percent", "value": %s}\n' \
                    "$side" "$scene" "$share" >>"$work/rows"
            done
        fi
    done
    i=$((i + 1))
done

python3 - "$work/rows" <<'EOF'
import collections, json, statistics, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
by = collections.defaultdict(lambda: {"old": [], "new": []})
for r in rows:
    by[(r["name"], r["counter"])][r["side"]].append(r["value"])
def show(v):
    return f"{statistics.median(v):.4g} [{min(v):.4g}..{max(v):.4g}]" if v else "-"
for (name, counter), sides in sorted(by.items()):
    o, n = sides["old"], sides["new"]
    ratio = f"{statistics.median(n) / statistics.median(o):.3f}" if o and n and statistics.median(o) else "-"
    print(f"{name} {counter}: old {show(o)}  new {show(n)}  new/old {ratio}  (n={len(o)},{len(n)})")
EOF
