"""The browser game in Debian's headless chromium, emulated as a phone.

  python3 tests/web/test_browser.py WEB-DIR SHOTS-DIR

WEB-DIR holds the built page (tools/web/build); the phone's screens are
written to SHOTS-DIR for the eye.
"""
import json
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

WEB_DIR = None
SHOTS_DIR = None

# Design pixels of the menu and the tutorial (canvas rows counted from the top).
TITLE_BAND = (250, 420)        # "PIPFOLD" in yellow on the menu
PLAY_BUTTON = (540, 1309)      # the green PLAY button's middle
TUTORIAL_TITLE_BAND = (560, 700)  # "How to play" in yellow once a game starts
CONTINUE_BUTTON = (540, 1191)  # above PLAY once a game is kept
PIECE = (540, 1395)            # the dealt piece, a pair side by side
# Dropped here (the piece rides above the finger), the pair lands on the fourth
# row's second and third tiles; a spot of each die clear of its pips.
DROP_AT = (453, 1075)
LANDED = [(326, 942), (579, 862)]
EMPTY_TILE = (194, 383)

AUDIO_STATE = "(Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none')"
CANVAS_RECT = "JSON.stringify(document.getElementById('canvas').getBoundingClientRect())"


def yellow_in_band(top, bottom):
    """A page expression: the pixels of the title yellow (red and green high, blue
    low) in canvas rows top..bottom."""
    return ("(() => { const c = document.getElementById('canvas');"
            " const d = c.getContext('2d').getImageData(0, %d, c.width, %d).data; let n = 0;"
            " for (let i = 0; i < d.length; i += 4)"
            "   if (d[i] > 200 && d[i + 1] > 150 && d[i + 2] < 110) ++n;"
            " return n; })()" % (top, bottom - top))


def pixel(browser, x, y):
    return browser.evaluate(
        "Array.from(document.getElementById('canvas').getContext('2d')"
        ".getImageData(%d, %d, 1, 1).data)" % (x, y))


class PhoneGame(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = cdp.serve(WEB_DIR)
        # Seeded: the same pieces are dealt on every run.
        cls.url = "http://127.0.0.1:%d/index.html?seed=1" % cls.server.server_address[1]

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()

    def setUp(self):
        self.browser = cdp.Browser()
        self.addCleanup(self.browser.close)

    def tearDown(self):
        thrown = [e["params"]["exceptionDetails"] for e in self.browser.events
                  if e.get("method") == "Runtime.exceptionThrown"]
        self.assertEqual([], [t.get("exception", {}).get("description", t.get("text"))
                              for t in thrown], "the page threw")

    def start(self):
        self.browser.navigate(self.url)
        at = self.browser.wait_for("window.Module && Module.pipfoldFirstFrameAt", timeout=60)
        print("first frame %.0f ms after navigation" % at)
        return at

    def shot(self, name):
        os.makedirs(SHOTS_DIR, exist_ok=True)
        self.browser.screenshot(os.path.join(SHOTS_DIR, name + ".png"))

    def tap(self, design_x, design_y):
        rect = json.loads(self.browser.evaluate(CANVAS_RECT))
        x = rect["left"] + design_x * rect["width"] / 1080
        y = rect["top"] + design_y * rect["height"] / 1920
        self.browser.page("Input.dispatchTouchEvent", type="touchStart",
                          touchPoints=[{"x": x, "y": y}])
        time.sleep(0.1)
        self.browser.page("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def drag(self, start, end, steps=15):
        """One finger from `start` to `end` (design pixels), as a phone's touch events."""
        rect = json.loads(self.browser.evaluate(CANVAS_RECT))

        def point(x, y):
            return {"x": rect["left"] + x * rect["width"] / 1080,
                    "y": rect["top"] + y * rect["height"] / 1920}

        self.browser.page("Input.dispatchTouchEvent", type="touchStart",
                          touchPoints=[point(*start)])
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i / steps
            y = start[1] + (end[1] - start[1]) * i / steps
            time.sleep(0.03)
            self.browser.page("Input.dispatchTouchEvent", type="touchMove",
                              touchPoints=[point(x, y)])
        self.browser.page("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def wait_until(self, predicate, what, timeout=15):
        deadline = time.monotonic() + timeout
        while not predicate():
            if time.monotonic() > deadline:
                self.shot("timed-out")
                self.fail("timed out waiting until " + what)
            time.sleep(0.05)

    def bright(self, at):
        """Whether a die covers the spot: a tile alone is a dark blue-grey."""
        return max(pixel(self.browser, *at)[:3]) > 200

    def test_first_frame_is_the_menu_letterboxed_in_the_phone(self):
        self.start()
        rect = json.loads(self.browser.evaluate(CANVAS_RECT))
        # 9:16 across the whole width of the 390 x 844 phone, bars above and below alike.
        self.assertEqual(390, rect["width"])
        self.assertAlmostEqual(rect["width"] * 16 / 9, rect["height"], delta=1)
        self.assertAlmostEqual(rect["top"], 844 - rect["bottom"], delta=1)
        # The title is drawn in its own colour (a channel swap would turn it blue).
        self.browser.wait_for(yellow_in_band(*TITLE_BAND) + " > 5000")
        r, g, b, _ = pixel(self.browser, *PLAY_BUTTON)
        self.assertGreater(g, r + 60, "PLAY is green")
        self.assertGreater(g, b + 60, "PLAY is green")
        self.shot("menu")

    def test_letterbox_follows_a_turn_to_landscape(self):
        self.start()
        self.browser.page("Emulation.setDeviceMetricsOverride", width=844, height=390,
                          deviceScaleFactor=3, mobile=True)
        rect = json.loads(self.browser.wait_for(
            "(() => { const r = %s; return JSON.parse(r).height === 390 ? r : null; })()"
            % CANVAS_RECT))
        self.assertAlmostEqual(390 * 9 / 16, rect["width"], delta=1)
        self.assertAlmostEqual(rect["left"], 844 - rect["right"], delta=1)
        self.shot("landscape")

    def test_a_tap_by_touch_starts_a_game_with_the_tutorial(self):
        self.start()
        self.browser.wait_for(yellow_in_band(*TITLE_BAND) + " > 5000")
        self.assertLess(self.browser.evaluate(yellow_in_band(*TUTORIAL_TITLE_BAND)), 500)
        # Browsers hold sound back until the player's first touch, which starts it.
        self.assertEqual("suspended", self.browser.evaluate(AUDIO_STATE))
        self.tap(*PLAY_BUTTON)
        self.browser.wait_for(yellow_in_band(*TUTORIAL_TITLE_BAND) + " > 3000")
        self.browser.wait_for(AUDIO_STATE + " === 'running'")
        self.shot("tutorial")

    def test_a_piece_dragged_by_touch_is_kept_across_a_reload(self):
        self.start()
        self.browser.wait_for(yellow_in_band(*TITLE_BAND) + " > 5000")
        self.tap(*PLAY_BUTTON)
        self.browser.wait_for(yellow_in_band(*TUTORIAL_TITLE_BAND) + " > 3000")
        self.tap(540, 1000)  # "Tap anywhere to play"
        self.browser.wait_for(yellow_in_band(*TUTORIAL_TITLE_BAND) + " < 100")
        self.assertEqual([False, False], [self.bright(at) for at in LANDED])
        flushed = self.browser.evaluate("Module.pipfoldFlushedAt || 0")
        self.drag(PIECE, DROP_AT)
        deadline = time.monotonic() + 10
        while not all(self.bright(at) for at in LANDED) and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertEqual([True, True], [self.bright(at) for at in LANDED], "the pair landed")
        dice = [pixel(self.browser, *at) for at in LANDED]
        self.shot("placed")
        # The settled move reaches the browser's store without a pause or a close.
        self.browser.wait_for("(Module.pipfoldFlushedAt || 0) > %f" % flushed)

        self.start()
        self.browser.wait_for(yellow_in_band(*TITLE_BAND) + " > 5000")
        self.shot("menu-with-continue")
        self.tap(*CONTINUE_BUTTON)
        deadline = time.monotonic() + 10
        while not all(self.bright(at) for at in LANDED) and time.monotonic() < deadline:
            time.sleep(0.05)
        again = [pixel(self.browser, *at) for at in LANDED]
        for before, after in zip(dice, again):
            for a, b in zip(before[:3], after[:3]):
                self.assertAlmostEqual(a, b, delta=8, msg="the same dice after the reload")
        self.assertFalse(self.bright(EMPTY_TILE))
        self.shot("continued")

    def test_a_second_tab_says_the_game_is_open_and_leaves_it_alone(self):
        self.start()
        self.browser.wait_for(yellow_in_band(*TITLE_BAND) + " > 5000")
        first = self.browser.session
        second = self.browser.open_tab()
        self.browser.session = second
        self.browser.navigate(self.url)
        text = self.browser.wait_for(
            "window.pipfoldSecondCopy && document.getElementById('status').textContent")
        self.assertIn("already open in another tab", text)
        self.assertFalse(self.browser.evaluate("!!(window.Module && Module.pipfoldFirstFrameAt)"))
        self.shot("second-tab")
        # The first tab plays on once it is in front again.
        self.browser.close_tab(second)
        self.browser.session = first
        self.tap(*PLAY_BUTTON)
        self.browser.wait_for(yellow_in_band(*TUTORIAL_TITLE_BAND) + " > 3000")

    def test_the_game_starts_without_a_network_once_it_was_played(self):
        server = cdp.serve(WEB_DIR)
        url = "http://127.0.0.1:%d/index.html?seed=1" % server.server_address[1]
        try:
            self.browser.navigate(url)
            self.browser.wait_for("window.Module && Module.pipfoldFirstFrameAt", timeout=60)
            # Kept once the service worker is installed and in charge of the page.
            self.browser.wait_for(
                "navigator.serviceWorker.ready.then(r => !!r.active &&"
                " caches.keys().then(k => k.some(n => n.startsWith('pipfold-'))))")
            manifest = self.browser.evaluate(
                "fetch('manifest.webmanifest').then(r => r.json())")
            self.assertEqual(("Pipfold", "standalone", "portrait"),
                             (manifest["name"], manifest["display"], manifest["orientation"]))
        finally:
            server.shutdown()
            server.server_close()
        # The server is gone: nothing answers on its port any more.
        self.browser.navigate(url)
        self.browser.wait_for("window.Module && Module.pipfoldFirstFrameAt", timeout=60)
        self.assertTrue(self.browser.evaluate("!!navigator.serviceWorker.controller"),
                        "the page came from the service worker")
        self.browser.wait_for(yellow_in_band(*TITLE_BAND) + " > 5000")
        self.shot("offline")

    def test_switching_away_and_back_reaches_the_game_as_a_pause_and_a_return(self):
        self.start()
        self.browser.wait_for(yellow_in_band(*TITLE_BAND) + " > 5000")
        game = self.browser.session

        def asked():
            # The store asks about unfinished orders at start and on every return.
            return sum("pending orders:" in line for line in self.browser.console())

        self.browser.wait_for("new Promise(r => setTimeout(() => r(true), 300))")
        before = asked()
        self.assertGreaterEqual(before, 1)
        other = self.browser.open_tab()  # another app in front: the game's page is hidden
        self.browser.wait_for("document.visibilityState === 'hidden'")
        self.browser.wait_for("new Promise(r => setTimeout(() => r(true), 300))")
        self.assertEqual(before, asked(), "nothing asked while away")
        self.browser.close_tab(other)
        self.browser.session = game
        self.browser.wait_for("document.visibilityState === 'visible'")
        deadline = time.monotonic() + 10
        while asked() == before and time.monotonic() < deadline:
            self.browser.wait_for("new Promise(r => setTimeout(() => r(true), 100))")
        self.assertEqual(before + 1, asked(), "asked once on the return")

    def test_three_pairs_dropped_by_touch_merge_in_a_chain(self):
        self.start()
        self.browser.wait_for(yellow_in_band(*TITLE_BAND) + " > 5000")
        self.tap(*PLAY_BUTTON)
        self.browser.wait_for(yellow_in_band(*TUTORIAL_TITLE_BAND) + " > 3000")
        self.tap(540, 1000)
        self.browser.wait_for(yellow_in_band(*TUTORIAL_TITLE_BAND) + " < 100")
        # The seed deals three pairs of a 1 and a 2: stacked on the fourth, third and
        # second rows, the three 1s make a 2, and the four 2s then make a 3.
        dealt = (413, 1435)  # the waiting pair's left die, clear of its pip
        for drop_y in (1075, 902, 729):
            self.wait_until(lambda: self.bright(dealt), "a pair is dealt")
            self.drag(PIECE, (DROP_AT[0], drop_y))
            if drop_y != 729:  # the last drop starts the chain
                self.wait_until(lambda y=drop_y: self.bright((326, y - 173 + 40)),
                                "the pair landed")
        three = (326, 596)  # the second row's second tile, clear of the pips
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            r, g, b, _ = pixel(self.browser, *three)
            if r > 200 and g > 150 and b < 110 and not any(self.bright(at) for at in LANDED):
                break
            time.sleep(0.1)
        r, g, b, _ = pixel(self.browser, *three)
        self.assertTrue(r > 200 and g > 150 and b < 110, "a yellow 3 where the chain ended")
        self.assertEqual([False, False], [self.bright(at) for at in LANDED],
                         "the merged dice left their tiles")
        self.shot("merged")


if __name__ == "__main__":
    WEB_DIR, SHOTS_DIR = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0], "-v"])
