#!/usr/bin/env python3
"""The browser game's size and speed, as a report (not a test).

  bench/web/web-bench.py [WEB-DIR] [--loads N]

WEB-DIR is the built page (tools/web/build; default build-web/page).
Reports the download (each file raw and gzip -9), the first frame after
navigation over N fresh loads of Debian's headless chromium as a phone, and
the frames the browser shows per second at rest on the menu and while a merge
chain plays out (software drawing: chromium runs with --disable-gpu), and what
a frame costs there in clears of the whole frame (drawing it, and drawing and
putting it on the canvas) next to the desktop's drawing in clears, measured by
game_draw_bench in the same run.
"""
import argparse
import gzip
import json
import os
import statistics
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "tests", "web"))
import cdp  # noqa: E402


def spread(values):
    return "median %.0f, min %.0f, max %.0f (n=%d)" % (
        statistics.median(values), min(values), max(values), len(values))


def quantile(values, q):
    ordered = sorted(values)
    return ordered[int(q * (len(ordered) - 1))]


def clears(costs, clear_ms):
    """Frames' costs in clears: median and the 10th to 90th percentile."""
    values = [c / clear_ms for c in costs]
    return "median %.2f, p10 %.2f, p90 %.2f (n=%d)" % (
        statistics.median(values), quantile(values, 0.1), quantile(values, 0.9), len(values))


def desktop_clears(binary):
    """The desktop's drawing of a frame in clears, from game_draw_bench (run now)."""
    out = subprocess.run([binary, "--benchmark_format=json",
                          "--benchmark_filter=BM_FrameDrawAtRest/menu$|"
                          "BM_GameFrameDrawDuringMergeChain/changed"],
                         check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    found = {}
    for b in json.loads(out)["benchmarks"]:
        found[b["name"]] = "median %.2f, p99 %.2f" % (b["clears_median"], b["clears_p99"])
    return found


def collect_costs(b, seconds):
    """The page's frame costs over `seconds`: [draw ms, put ms] per frame."""
    b.evaluate("Module.pipfoldFrameCosts = [], 0")
    time.sleep(seconds)
    return b.evaluate("JSON.stringify(Module.pipfoldFrameCosts.splice(0))")


def frames_per_second(seconds):
    """A page expression: the frames the browser showed per second over `seconds`."""
    return ("new Promise(done => { let n = 0; const t0 = performance.now();"
            " const tick = () => { ++n; if (performance.now() - t0 < %d)"
            " requestAnimationFrame(tick); else done(n * 1000 / (performance.now() - t0)); };"
            " requestAnimationFrame(tick); })" % (seconds * 1000))


def touch(b, points):
    rect = b.evaluate("JSON.stringify(document.getElementById('canvas').getBoundingClientRect())")
    import json
    r = json.loads(rect)
    return [{"x": r["left"] + x * r["width"] / 1080, "y": r["top"] + y * r["height"] / 1920}
            for x, y in points]


def tap(b, x, y):
    b.page("Input.dispatchTouchEvent", type="touchStart", touchPoints=touch(b, [(x, y)]))
    b.page("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


def drag(b, start, end, steps=10):
    b.page("Input.dispatchTouchEvent", type="touchStart", touchPoints=touch(b, [start]))
    for i in range(1, steps + 1):
        at = (start[0] + (end[0] - start[0]) * i / steps, start[1] + (end[1] - start[1]) * i / steps)
        b.page("Input.dispatchTouchEvent", type="touchMove", touchPoints=touch(b, [at]))
    b.page("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


def main():
    p = argparse.ArgumentParser()
    p.add_argument("web_dir", nargs="?", default=os.path.join(here, "..", "..", "build-web",
                                                               "page"))
    p.add_argument("--loads", type=int, default=10)
    p.add_argument("--desktop-bench", default=os.path.join(here, "..", "..", "build-ci", "bench",
                                                           "game", "game_draw_bench"))
    args = p.parse_args()
    if not cdp.chromium_path():
        print("web-bench: no chromium on this machine")
        return 1
    total_raw = total_gz = 0
    print("download:")
    for name in ("pipfold.wasm", "pipfold.data", "pipfold.js", "pipfold-page.js", "index.html"):
        data = open(os.path.join(args.web_dir, name), "rb").read()
        packed = len(gzip.compress(data, 9))
        total_raw += len(data)
        total_gz += packed
        print("  %-16s %9d bytes, %9d gzip -9" % (name, len(data), packed))
    print("  %-16s %9d bytes, %9d gzip -9 (%.2f MB)" % ("all", total_raw, total_gz,
                                                         total_gz / 1e6))
    server = cdp.serve(args.web_dir)
    url = "http://127.0.0.1:%d/index.html?seed=1" % server.server_address[1]
    firsts, rest, chain = [], [], []
    costs = {"rest": [], "chain": []}
    clear_ms = []
    for _ in range(args.loads):
        with cdp.Browser() as b:
            b.navigate(url)
            firsts.append(b.wait_for("window.Module && Module.pipfoldFirstFrameAt", 60))
            if len(rest) < 3:
                b.wait_for("(() => { const c = document.getElementById('canvas');"
                           " const d = c.getContext('2d').getImageData(540, 1309, 1, 1).data;"
                           " return d[1] > d[0] + 60; })()")
                rest.append(b.evaluate(frames_per_second(2)))
                costs["rest"] += json.loads(collect_costs(b, 2))
                # The seed deals three pairs that merge in a chain when stacked
                # (as the phone check plays them): frames while it plays out.
                tap(b, 540, 1309)
                time.sleep(1)
                tap(b, 540, 1000)
                time.sleep(1)
                for y in (1075, 902):
                    drag(b, (540, 1395), (453, y))
                    time.sleep(0.8)
                b.evaluate("Module.pipfoldFrameCosts = [], 0")
                drag(b, (540, 1395), (453, 729))
                chain.append(b.evaluate(frames_per_second(1.5)))
                costs["chain"] += json.loads(b.evaluate(
                    "JSON.stringify(Module.pipfoldFrameCosts.splice(0))"))
                clear_ms.append(b.evaluate("Module._pipfold_clear_ms(101)"))
    print("first frame after navigation, ms:", spread(firsts))
    print("frames per second at rest on the menu:", spread(rest))
    print("frames per second during a merge chain:", spread(chain))
    clear = statistics.median(clear_ms)
    print("a clear of the whole frame in the browser: %.2f ms (median of %d loads)"
          % (clear, len(clear_ms)))
    desktop = desktop_clears(args.desktop_bench) if os.path.exists(args.desktop_bench) else {}
    for name, key, bench in (("at rest on the menu", "rest", "BM_FrameDrawAtRest/menu"),
                             ("during a merge chain", "chain",
                              "BM_GameFrameDrawDuringMergeChain/changed")):
        frames = costs[key]
        print("a frame %s, in clears:" % name)
        print("  browser, drawn:            ", clears([d for d, _ in frames], clear))
        print("  browser, drawn and put:    ", clears([d + p for d, p in frames], clear))
        print("  desktop, drawn:            ", desktop.get(bench, "no " + args.desktop_bench))
    server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
