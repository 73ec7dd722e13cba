"""The browser game in Debian's headless chromium, emulated as a phone.

  python3 tests/web/test_browser.py WEB-DIR SHOTS-DIR

WEB-DIR holds the built page (tools/web/build); the phone's screens are
written to SHOTS-DIR for the eye. The purchases are paid against the sandbox
named by $PIPFOLD_SANDBOX, which then serves the page.
"""
import json
import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

WEB_DIR = None
SHOTS_DIR = None
SANDBOX = None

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

# A controller of the browser's Gamepad API with the standard mapping, as a page
# sees one once a button of it is pressed: here given to the page, as no pad is
# plugged in. pipfoldTestPad(button, down) presses or lets go of a button.
TEST_PAD = """(() => {
  const pad = {id: 'Test Pad (STANDARD GAMEPAD)', index: 0, mapping: 'standard',
               connected: true, timestamp: performance.now(), axes: [0, 0, 0, 0],
               buttons: Array.from({length: 17}, () => ({pressed: false, touched: false,
                                                         value: 0}))};
  Object.defineProperty(navigator, 'getGamepads', {configurable: true, value: () => [pad]});
  window.pipfoldTestPad = (button, down) => {
    pad.buttons[button] = {pressed: down, touched: down, value: down ? 1 : 0};
    pad.timestamp = performance.now();
  };
  const connected = new Event('gamepadconnected');
  connected.gamepad = pad;
  window.dispatchEvent(connected);
  return true;
})()"""
PAD_A = 0
PAD_RIGHT_SHOULDER = 5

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


# The menu is up: its yellow title on its dark ground (the start-up logo's dice are
# yellow too, but on white).
MENU_SHOWN = ("(%s > 5000 && Array.from(document.getElementById('canvas').getContext('2d')"
              ".getImageData(20, 20, 1, 1).data).slice(0, 3).every(v => v < 100))"
              % yellow_in_band(*TITLE_BAND))


def pixel(browser, x, y):
    return browser.evaluate(
        "Array.from(document.getElementById('canvas').getContext('2d')"
        ".getImageData(%d, %d, 1, 1).data)" % (x, y))


class ServedFolder(unittest.TestCase):
    def test_the_served_folder_holds_the_pages_files_alone(self):
        page = {"index.html", "manifest.webmanifest", "pipfold-page.js", "service-worker.js",
                "icon-192.png", "icon-512.png"}
        page |= {"pipfold.%s%s" % (kind, gz) for kind in ("js", "wasm", "data")
                 for gz in ("", ".gz")}
        self.assertEqual(set(), set(os.listdir(WEB_DIR)) - page, "the build's own files")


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
        self.browser.wait_for(MENU_SHOWN)
        r, g, b, _ = pixel(self.browser, *PLAY_BUTTON)
        self.assertGreater(g, r + 60, "PLAY is green")
        self.assertGreater(g, b + 60, "PLAY is green")
        self.shot("menu")

    def test_the_start_up_logo_is_drawn_by_the_game_before_the_menu(self):
        self.start()
        # The movie's picture without the movie: the game's dice on the movie's white
        # (a die's colour is far from grey; the menu's is dark).
        saturated = ("(() => { const p = %s; return Math.max(...p.slice(0, 3)) -"
                     " Math.min(...p.slice(0, 3)); })()")
        die = saturated % ("Array.from(document.getElementById('canvas').getContext('2d')"
                           ".getImageData(440, 860, 1, 1).data)")
        corner = ("Array.from(document.getElementById('canvas').getContext('2d')"
                  ".getImageData(20, 20, 1, 1).data).slice(0, 3).every(v => v > 240)")
        self.browser.wait_for("%s && %s > 80" % (corner, die), timeout=5)
        self.shot("start-up-logo")
        self.assertFalse(self.browser.evaluate(MENU_SHOWN), "not the menu yet")
        self.browser.wait_for(MENU_SHOWN, timeout=10)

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
        self.browser.wait_for(MENU_SHOWN)
        self.assertLess(self.browser.evaluate(yellow_in_band(*TUTORIAL_TITLE_BAND)), 500)
        # Browsers hold sound back until the player's first touch, which starts it.
        self.assertEqual("suspended", self.browser.evaluate(AUDIO_STATE))
        self.tap(*PLAY_BUTTON)
        self.browser.wait_for(yellow_in_band(*TUTORIAL_TITLE_BAND) + " > 3000")
        self.browser.wait_for(AUDIO_STATE + " === 'running'")
        self.shot("tutorial")

    def test_a_game_controller_starts_a_game_as_the_keys_do(self):
        """The right shoulder is Tab, A is Enter: the focus goes to PLAY and presses it."""
        self.start()
        self.browser.wait_for(MENU_SHOWN)
        self.assertTrue(self.browser.evaluate(TEST_PAD))
        # The game opens the pad at its next frame; each press lasts some frames.
        time.sleep(0.5)
        for button in (PAD_RIGHT_SHOULDER, PAD_RIGHT_SHOULDER, PAD_A):
            for down in (True, False):
                self.browser.evaluate("pipfoldTestPad(%d, %s)" % (button, str(down).lower()))
                time.sleep(0.3)
        self.browser.wait_for(yellow_in_band(*TUTORIAL_TITLE_BAND) + " > 3000")
        self.shot("pad-tutorial")

    def test_a_piece_dragged_by_touch_is_kept_across_a_reload(self):
        self.start()
        self.browser.wait_for(MENU_SHOWN)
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
        self.browser.wait_for(MENU_SHOWN)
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
        self.browser.wait_for(MENU_SHOWN)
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
        self.browser.wait_for(MENU_SHOWN)
        self.shot("offline")

    def test_switching_away_and_back_reaches_the_game_as_a_pause_and_a_return(self):
        self.start()
        self.browser.wait_for(MENU_SHOWN)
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
        self.browser.wait_for(MENU_SHOWN)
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


# Where the store's screens put their controls: design rectangles [x, y, w, h] with y
# counted from the bottom, as `pipfold drive` dumps them.
SHOP = [365, 95, 150, 150]
PACK_500 = [600, 1246, 340, 96]
PAYPAL = [190, 815, 700, 130]
CREDIT_CARD = [190, 655, 700, 130]
CARD_FIELDS = [[140, 1418, 800, 96], [140, 1218, 800, 96], [140, 1018, 800, 96],
               [140, 818, 800, 96], [140, 618, 800, 96], [140, 418, 800, 96]]
CARD_PAY = [240, 205, 600, 130]
PAGE_CLOSE = [925, 1770, 150, 100]  # the payment page's toolbar, top right

# Known to the sandbox only; the page must never see them.
SECRETS = {"payCenterAppSecret": "web-test-app-secret-0123456789ab",
           "messageEncryptKey": "web-test-msg-k16",
           "authKey": "web-test-auth-key-never-in-a-page"}


class PhoneStore(unittest.TestCase):
    """The page served by the sandbox, with secrets only the sandbox knows, and the
    steps of buying in it."""

    @classmethod
    def setUpClass(cls):
        if not SANDBOX:
            raise unittest.SkipTest("no sandbox to pay against (set PIPFOLD_SANDBOX)")
        cls.secrets = os.path.join(SHOTS_DIR, "sandbox-secrets.json")
        os.makedirs(SHOTS_DIR, exist_ok=True)
        with open(cls.secrets, "w") as f:
            json.dump(SECRETS, f)
        cls.sandbox = cdp.Sandbox(SANDBOX, WEB_DIR, ["--secrets", cls.secrets])
        cls.url = cls.sandbox.url + "/index.html?seed=1"

    @classmethod
    def tearDownClass(cls):
        cls.sandbox.close()

    def setUp(self):
        self.browser = cdp.Browser()
        self.addCleanup(self.browser.close)

    def shot(self, name):
        self.browser.screenshot(os.path.join(SHOTS_DIR, name + ".png"))

    def tap(self, rect):
        x, y, w, h = rect
        r = json.loads(self.browser.evaluate(CANVAS_RECT))
        at = {"x": r["left"] + (x + w / 2) * r["width"] / 1080,
              "y": r["top"] + (1920 - y - h / 2) * r["height"] / 1920}
        self.browser.page("Input.dispatchTouchEvent", type="touchStart", touchPoints=[at])
        time.sleep(0.1)
        self.browser.page("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        time.sleep(0.4)

    def count(self, text):
        self.browser.evaluate("0")  # reads the console lines that came meanwhile
        return sum(text in line for line in self.browser.console())

    def until_logged(self, text, times=1, timeout=20):
        deadline = time.monotonic() + timeout
        while self.count(text) < times:
            if time.monotonic() > deadline:
                self.shot("timed-out")
                self.fail("never logged: " + text)
            time.sleep(0.1)

    def logged_value(self, prefix):
        """What follows `prefix` on the last console line holding it."""
        lines = [line for line in self.browser.console() if prefix in line]
        self.assertTrue(lines, "never logged: " + prefix)
        return lines[-1].split(prefix, 1)[1].split()[0].rstrip("<")

    def start(self):
        before = self.count("pending orders:")
        self.browser.navigate(self.url)
        self.browser.wait_for("window.Module && Module.pipfoldFirstFrameAt", timeout=60)
        # The store is up once it has asked about the orders left open.
        self.until_logged("pending orders:", before + 1)
        self.browser.wait_for(MENU_SHOWN)

    def open_pack(self, channel):
        self.tap(SHOP)
        self.tap(PACK_500)
        self.tap(channel)

    def pay_by_card(self, number):
        """Types the card into the form as a phone's keyboard does: each field, once
        tapped, hands the focus to the page's hidden input, which takes the text. iOS
        opens its keyboard only for a focus given inside the touch's own handler: the
        input has the focus by the time the touch's end reaches the window."""
        self.browser.evaluate(
            "(() => { let inTouch = false; window.focusInTouch = null;"
            " window.addEventListener('touchend', () => { inTouch = true; }, true);"
            " window.addEventListener('touchend', () => { inTouch = false; });"
            " document.addEventListener('focusin', (e) => {"
            "   if (e.target.id === 'pipfold-keyboard' && window.focusInTouch === null)"
            "     window.focusInTouch = inTouch; }); return 0; })()")
        for i, (field, text) in enumerate(zip(CARD_FIELDS, [number, "1231", "123", "Quill",
                                                            "Harrow", "q@example.net"])):
            self.tap(field)
            if i == 0:
                self.assertIs(True, self.browser.evaluate("window.focusInTouch"),
                              "the keyboard's input was first focused inside the touch's end")
            self.assertEqual("pipfold-keyboard", self.browser.evaluate(
                "document.activeElement && document.activeElement.id"),
                "the on-screen keyboard's input has the focus")
            self.browser.page("Input.insertText", text=text)
        time.sleep(0.3)
        self.assertEqual("", self.browser.evaluate(
            "document.getElementById('pipfold-keyboard').value"), "nothing typed stays in the page")
        self.shot("card-form-filled")
        self.tap(CARD_PAY)

    def order(self, order_no):
        return self.sandbox.control("orders/" + order_no)

    def frame(self, script):
        return self.browser.evaluate(
            "(() => { const f = document.querySelector('iframe');"
            " return f ? f.contentWindow.eval(%s) : null; })()" % json.dumps(script))



class PhonePurchase(PhoneStore):
    """Buying coins in the page, which signs with the key of its visit."""

    def test_a_card_pack_is_bought_and_credited_once_across_a_reload(self):
        self.start()
        self.open_pack(CREDIT_CARD)
        self.pay_by_card("4242 4242 4242 4242")
        self.until_logged("toast: 500 coins added")
        self.shot("card-paid")
        order_no = self.logged_value("OnConfirm_PayC.order_no => ")
        self.assertEqual(3, self.order(order_no)["status"])
        self.assertEqual(1, self.count("OnChargeSuccess"))
        # The keyboard goes with the form.
        self.assertNotEqual("pipfold-keyboard", self.browser.evaluate(
            "document.activeElement && document.activeElement.id"))
        self.start()
        self.assertEqual(1, self.count("OnChargeSuccess"), "credited once, reload or not")

    def test_a_declined_card_credits_nothing(self):
        self.start()
        self.open_pack(CREDIT_CARD)
        self.pay_by_card("4000 0000 0000 0002")
        self.until_logged("The card was declined")
        self.shot("card-declined")
        self.assertEqual(0, self.count("OnChargeSuccess"))

    def test_paypal_paid_in_the_payment_page_is_credited_once_and_a_closed_one_not(self):
        self.start()
        self.open_pack(PAYPAL)
        url = self.browser.wait_for(
            "(() => { const f = document.querySelector('iframe');"
            " return f && f.contentDocument.getElementById('pay') && f.contentWindow.location.href; })()")
        self.assertTrue(url.startswith(self.sandbox.url + "/checkout/"), url)
        self.shot("paypal-page")
        self.frame("document.getElementById('pay').click()")
        self.until_logged("toast: 500 coins added")
        self.assertEqual(3, self.order(url.rsplit("/", 1)[1])["status"])
        self.browser.wait_for("!document.querySelector('iframe')")
        self.shot("paypal-paid")

        # A second one, left by the page's Close: cancelled, nothing credited.
        self.open_pack(PAYPAL)
        url = self.browser.wait_for(
            "(() => { const f = document.querySelector('iframe');"
            " return f && f.contentDocument.getElementById('pay') && f.contentWindow.location.href; })()")
        self.tap(PAGE_CLOSE)
        self.browser.wait_for("!document.querySelector('iframe')")
        order_no = url.rsplit("/", 1)[1]
        deadline = time.monotonic() + 10
        while self.order(order_no)["status"] != 9 and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(9, self.order(order_no)["status"])
        time.sleep(1)
        self.assertEqual(1, self.count("OnChargeSuccess"))

    def test_an_order_paid_while_the_page_reloads_is_credited_once(self):
        self.start()
        self.open_pack(PAYPAL)
        url = self.browser.wait_for(
            "(() => { const f = document.querySelector('iframe');"
            " return f && f.contentDocument.getElementById('pay') && f.contentWindow.location.href; })()")
        order_no = url.rsplit("/", 1)[1]
        # Paid where the game does not see it, then the page goes before it could.
        self.sandbox.control("orders/%s/status" % order_no, {"status": 3})
        self.start()
        self.until_logged("toast: 500 coins added")
        self.shot("recovered-after-reload")
        self.start()
        time.sleep(1)
        self.assertEqual(1, self.count("OnChargeSuccess"), "credited once over two reloads")

    def test_a_card_paid_in_another_tab_is_credited_when_the_game_is_back(self):
        self.start()
        game = self.browser.session
        self.open_pack(CREDIT_CARD)
        self.pay_by_card("4000 0000 0000 3063")  # its page opens in the browser's own tab
        deadline = time.monotonic() + 20
        tab = None
        while tab is None and time.monotonic() < deadline:
            for t in self.browser.call("Target.getTargets")["targetInfos"]:
                if t["type"] == "page" and "/checkout/" in t["url"]:
                    tab = t
            time.sleep(0.1)
        self.assertIsNotNone(tab, "the payment page opened in a tab of its own")
        self.browser.wait_for("document.visibilityState === 'hidden'")
        self.browser.session = self.browser.call("Target.attachToTarget", targetId=tab["targetId"],
                                                 flatten=True)["sessionId"]
        self.browser.page("Runtime.enable")
        self.browser.wait_for("!!document.getElementById('pay')")
        self.browser.evaluate("document.getElementById('pay').click()")
        self.browser.wait_for("location.pathname === '/checkout/return/paid'")
        self.assertEqual(0, self.count("OnChargeSuccess"), "nothing credited while away")
        self.browser.call("Target.closeTarget", targetId=tab["targetId"])
        self.browser.session = game
        self.browser.wait_for("document.visibilityState === 'visible'")
        self.until_logged("toast: 500 coins added")
        self.assertEqual(1, self.count("OnChargeSuccess"))
        self.shot("card-paid-in-another-tab")

    def test_the_page_holds_no_secret_and_a_request_without_its_visit_is_refused(self):
        bodies = []

        def collect():
            for e in list(self.browser.events):
                if e.get("method") == "Network.responseReceived":
                    request = e["params"]["requestId"]
                    try:
                        body = self.browser.page("Network.getResponseBody", requestId=request)
                    except cdp.CdpError:
                        continue
                    bodies.append((e["params"]["response"]["url"], body))

        self.start()
        self.open_pack(CREDIT_CARD)
        self.pay_by_card("4242 4242 4242 4242")
        self.until_logged("toast: 500 coins added")
        collect()
        urls = {url.split("?")[0].rsplit("/", 1)[-1] for url, _ in bodies}
        for needed in ("pipfold.wasm", "pipfold.data", "pipfold.js", "visit-key", "credit_card"):
            self.assertIn(needed, urls)
        import base64
        for url, body in bodies:
            data = base64.b64decode(body["body"]) if body.get("base64Encoded") else \
                body["body"].encode()
            for name, secret in SECRETS.items():
                self.assertNotIn(secret.encode(), data, "%s in %s" % (name, url))
        # Anything the folder could serve, compressed copies opened.
        import gzip
        for folder, _, names in os.walk(WEB_DIR):
            for name in names:
                with open(os.path.join(folder, name), "rb") as f:
                    data = f.read()
                if name.endswith(".gz"):
                    data = gzip.decompress(data)
                for secret in SECRETS.values():
                    self.assertNotIn(secret.encode(), data, name)

        # Without the visit's cookie the page's key signs nothing.
        self.browser.page("Network.deleteCookies", name="pipfold_visit", url=self.sandbox.url)
        self.open_pack(CREDIT_CARD)
        self.pay_by_card("4242 4242 4242 4242")
        self.until_logged("error_code=40005")
        self.assertEqual(1, self.count("OnChargeSuccess"))


E2E_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e")


class PhoneDrive(PhoneStore):
    """The desktop's `pipfold drive` scripts played by the runner compiled into the page
    (?drive), through the page's own backend and the browser's network."""

    # script, scene, what the script's @NAME@ stand for
    RUNS = [
        ("whole-game.json", "LastDrop", {}),
        ("buy-pack-by-card.json", "", {"PACK": "Buy1000Coins", "COINS": "500", "HUD": "520",
                                       "PRICE": "$5", "LABEL": "500"}),
    ]

    def open_drive_page(self):
        self.browser.navigate(self.sandbox.url + "/index.html?drive")
        self.browser.wait_for("window.Module && Module.pipfoldDriveReady === true", timeout=60)

    def drive(self, script, scene=""):
        """The page's report of `script` (text): its status, JSON lines and shots."""
        try:
            report = self.browser.evaluate("Module.pipfoldDrive(%s, %s)" % (
                json.dumps(script), json.dumps(scene)), timeout=120)
        except cdp.CdpError:
            self.shot("drive-timed-out")
            # The steps' lines reach the console as they end.
            self.fail("the script did not end; the page's last lines:\n" +
                      "\n".join(self.browser.console()[-12:]))
        report["lines"] = [json.loads(line) if line.startswith("{") else line
                           for line in report["lines"]]
        return report

    def test_desktop_scripts_play_the_page(self):
        for name, scene, values in self.RUNS:
            with self.subTest(script=name):
                with open(os.path.join(E2E_DIR, name)) as f:
                    script = f.read()
                for key, value in values.items():
                    script = script.replace("@%s@" % key, value)
                steps = json.loads(script)
                self.open_drive_page()
                report = self.drive(script, scene)
                lines = report["lines"]
                self.shot("drive-" + name.replace(".json", ""))
                self.assertEqual([], [line for line in lines if line.get("ok") is False], name)
                self.assertEqual({"steps": len(steps), "failed": 0},
                                 {k: lines[-1][k] for k in ("steps", "failed")})
                self.assertEqual(0, report["status"])

    def test_a_phone_in_chinese_shows_the_game_in_chinese(self):
        # The page takes the browser's language as the desktop takes LANG.
        agent = self.browser.call("Browser.getVersion")["userAgent"]
        self.browser.page("Emulation.setUserAgentOverride", userAgent=agent,
                          acceptLanguage="zh-CN")
        self.open_drive_page()
        script = [{"until": {"active": "MainMenu"}, "timeout": 10},
                  {"expect": {"text": "MainMenu/Tips/Content/Page1", "equals": "拖动骰子块\n放到棋盘上"}},
                  {"shot": "menu-zh.png"},
                  {"tap": "SettingsButton"},
                  {"until": {"active": "SettingsPanel"}},
                  {"expect": {"text": "SettingsPanel/Title", "equals": "设置"}},
                  {"shot": "settings-zh.png"}]
        report = self.drive(json.dumps(script))
        self.assertEqual(0, report["status"], report["lines"])
        import base64
        for name, png in report["shots"].items():
            with open(os.path.join(SHOTS_DIR, "drive-" + name), "wb") as f:
                f.write(base64.b64decode(png))
        self.count("")  # the console's lines so far
        self.assertEqual([], [line for line in self.browser.console()
                              if "no font with Chinese characters" in line], "the font is there")

    def test_a_failed_step_and_a_shot_come_back_in_the_report(self):
        self.open_drive_page()
        script = [{"until": {"active": "MainMenu"}, "timeout": 10},
                  {"shot": "menu.png"},
                  {"tap": "MainMenu/NoSuchButton"},
                  {"tap": "PlayButton"}]
        report = self.drive(json.dumps(script))
        lines = report["lines"]
        self.assertEqual(1, report["status"])
        self.assertEqual([True, True, False], [line["ok"] for line in lines[:3]])
        self.assertIn("no object", lines[2]["reason"])
        self.assertEqual({"steps": 3, "failed": 1}, {k: lines[3][k] for k in ("steps", "failed")})
        import base64
        png = base64.b64decode(report["shots"]["menu.png"])
        self.assertEqual(b"\x89PNG", png[:4])
        self.assertEqual((1080, 1920), (int.from_bytes(png[16:20], "big"),
                                        int.from_bytes(png[20:24], "big")))
        with open(os.path.join(SHOTS_DIR, "drive-menu.png"), "wb") as f:
            f.write(png)
        # The menu's title shows in the shot as on the page: the picture is the frame.
        self.assertGreater(self.browser.evaluate(yellow_in_band(*TITLE_BAND)), 5000)
        # A malformed script is refused before anything plays.
        with open(os.path.join(E2E_DIR, "bad-drag-seconds.json")) as f:
            bad = self.drive(f.read())
        self.assertEqual(2, bad["status"])
        self.assertIn("steps[3].drag.seconds", bad["lines"][0])


class PhoneOverTheNetwork(PhoneStore):
    """The page as a phone on the same network opens it: under a name that is not this
    machine's own (mapped to loopback in the browser, so nothing leaves the machine).
    Card details then go over HTTPS only."""

    NAME = "pipfold.test"

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.sandbox.url = cls.sandbox.url.replace("127.0.0.1", cls.NAME)
        cls.cert = os.path.join(SHOTS_DIR, "tls-test.pem")
        cls.key = os.path.join(SHOTS_DIR, "tls-test.key")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                        "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj",
                        "/CN=" + cls.NAME, "-addext", "subjectAltName=DNS:" + cls.NAME,
                        "-keyout", cls.key, "-out", cls.cert],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        der = subprocess.run("openssl x509 -pubkey -noout -in '%s' | openssl pkey -pubin "
                             "-outform der" % cls.cert, shell=True, check=True,
                             stdout=subprocess.PIPE).stdout
        import base64
        import hashlib
        cls.spki = base64.b64encode(hashlib.sha256(der).digest()).decode()
        cls.https = cdp.Sandbox(SANDBOX, WEB_DIR, ["--secrets", cls.secrets, "--cert", cls.cert,
                                                   "--key", cls.key], name=cls.NAME)

    @classmethod
    def tearDownClass(cls):
        cls.https.close()
        super().tearDownClass()

    def setUp(self):
        # The test's own certificate is the only one taken on trust.
        self.browser = cdp.Browser(extra_args=[
            "--host-resolver-rules=MAP %s 127.0.0.1" % self.NAME,
            "--ignore-certificate-errors-spki-list=" + self.spki])
        self.addCleanup(self.browser.close)

    def test_card_details_go_over_https_and_never_over_plain_http(self):
        self.url = self.sandbox.url + "/index.html?seed=1"
        self.browser.navigate(self.url)
        self.browser.wait_for("window.Module && Module.pipfoldFirstFrameAt", timeout=60)
        self.browser.wait_for(MENU_SHOWN)
        time.sleep(1)
        self.open_pack(CREDIT_CARD)
        self.pay_by_card("4242 4242 4242 4242")
        self.until_logged("card details go only over HTTPS")
        self.assertEqual(0, self.count("OnConfirm_PayC.order_no"), "no order was made")
        self.shot("card-refused-over-http")

        self.url = self.https.url + "/index.html?seed=1"
        self.assertTrue(self.url.startswith("https://%s:" % self.NAME))
        self.start()
        self.open_pack(CREDIT_CARD)
        self.pay_by_card("4242 4242 4242 4242")
        self.until_logged("toast: 500 coins added")
        self.assertEqual(1, self.count("OnChargeSuccess"))
        self.shot("card-paid-over-https")


if __name__ == "__main__":
    WEB_DIR, SHOTS_DIR = sys.argv[1], sys.argv[2]
    SANDBOX = os.environ.get("PIPFOLD_SANDBOX", "")
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[3:])
