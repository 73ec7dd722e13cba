"""A small client of Chromium's DevTools protocol over its debugging pipe.

Debian's chromium, headless, in a fresh profile; the protocol runs over file
descriptors 3 and 4 (--remote-debugging-pipe), so no port is opened. The page
is emulated as a phone: 390 x 844 CSS pixels at device scale 3, with touch.
"""
import base64
import functools
import http.server
import json
import os
import select
import shutil
import subprocess
import tempfile
import threading
import time

CHROMIUM = os.environ.get("PIPFOLD_CHROMIUM", "/usr/bin/chromium")


def chromium_path():
    """The browser to drive, or None when this machine has none."""
    return CHROMIUM if shutil.which(CHROMIUM) else None


class CdpError(RuntimeError):
    pass


class Browser:
    def __init__(self, width=390, height=844, scale=3, extra_args=()):
        self.profile = tempfile.mkdtemp(prefix="pipfold-chromium-")
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        args = [CHROMIUM, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--disable-extensions", "--mute-audio",
                "--remote-debugging-pipe", "--user-data-dir=" + self.profile,
                "--window-size=%d,%d" % (width, height)]
        if os.getuid() == 0:
            args.append("--no-sandbox")  # Chromium refuses to start its sandbox as root
        args += list(extra_args)
        args.append("about:blank")

        def child_fds():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        self.log = open(os.path.join(self.profile, "chromium.log"), "wb")
        self.proc = subprocess.Popen(args, preexec_fn=child_fds, pass_fds=(3, 4),
                                     stdin=subprocess.DEVNULL, stdout=self.log,
                                     stderr=subprocess.STDOUT, close_fds=True)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._next = 0
        self._buffer = b""
        self.events = []
        self._metrics = (width, height, scale)
        self._targets = {}
        self.session = self.open_tab()

    def open_tab(self):
        """A new tab of the same profile, emulated as the phone; returns its session
        (set `session` to talk to it)."""
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        self._targets[session] = target
        for domain in ("Page", "Runtime", "Network"):
            self.call(domain + ".enable", session=session)
        width, height, scale = self._metrics
        self.call("Emulation.setDeviceMetricsOverride", session=session, width=width,
                  height=height, deviceScaleFactor=scale, mobile=True)
        self.call("Emulation.setTouchEmulationEnabled", session=session, enabled=True,
                  maxTouchPoints=5)
        self.call("Emulation.setEmitTouchEventsForMouse", session=session, enabled=True,
                  configuration="mobile")
        return session

    def close_tab(self, session):
        self.call("Target.closeTarget", targetId=self._targets.pop(session))

    def _send(self, message):
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")

    def _read_message(self, deadline):
        while b"\0" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self._from_browser], [], [], left)[0]:
                raise CdpError("no answer from chromium in time")
            chunk = os.read(self._from_browser, 1 << 16)
            if not chunk:
                raise CdpError("chromium went away (see %s)" % self.log.name)
            self._buffer += chunk
        raw, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(raw)

    def call(self, method, session=None, timeout=30, **params):
        self._next += 1
        message = {"id": self._next, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        self._send(message)
        deadline = time.monotonic() + timeout
        while True:
            reply = self._read_message(deadline)
            if reply.get("id") == self._next:
                if "error" in reply:
                    raise CdpError("%s: %s" % (method, reply["error"]))
                return reply.get("result", {})
            if "method" in reply:
                self.events.append(reply)

    def page(self, method, timeout=30, **params):
        return self.call(method, session=self.session, timeout=timeout, **params)

    def evaluate(self, expression, timeout=30):
        """The value of a page expression (a promise is awaited)."""
        result = self.page("Runtime.evaluate", timeout=timeout, expression=expression,
                           awaitPromise=True, returnByValue=True)
        if "exceptionDetails" in result:
            raise CdpError("page script failed: %s" % json.dumps(result["exceptionDetails"]))
        return result["result"].get("value")

    def wait_for(self, expression, timeout=20):
        """Polls a page expression until it is truthy; returns its value."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(0.05)
        raise CdpError("timed out waiting for: " + expression)

    def navigate(self, url):
        self.page("Page.navigate", url=url)

    def screenshot(self, path):
        data = self.page("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def console(self):
        """The page's console lines so far."""
        lines = []
        for e in self.events:
            if e.get("method") == "Runtime.consoleAPICalled":
                lines.append(" ".join(str(a.get("value", a.get("description", "")))
                                      for a in e["params"]["args"]))
        return lines

    def close(self):
        try:
            self.call("Browser.close", timeout=5)
        except (CdpError, OSError):
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        os.close(self._to_browser)
        os.close(self._from_browser)
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def serve(directory):
    """Serves `directory` on a free loopback port until the process ends."""
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Quiet, directory=directory))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Sandbox:
    """The sandbox (payment center, game server and the page's files on one origin) on a
    free loopback port, with an order book of its own; `url` is its address (under the
    name `name`, which the browser must map to loopback) and `token` opens its control
    paths."""

    def __init__(self, binary, directory, extra=(), name="127.0.0.1"):
        self.data = tempfile.mkdtemp(prefix="pipfold-web-sandbox-")
        self.log = open(os.path.join(self.data, "sandbox.log"), "wb")
        self.proc = subprocess.Popen(
            [binary, "--port", "0", "--host", "127.0.0.1", "--web", directory,
             "--db", os.path.join(self.data, "orders.sqlite")] + list(extra),
            stdout=subprocess.PIPE, stderr=self.log, stdin=subprocess.DEVNULL)
        self.token = None
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            line = self.proc.stdout.readline().decode()
            if not line:
                break
            if line.startswith("control token "):
                self.token = line.split()[-1]
            if line.startswith("listening on "):
                self.port = int(line.rsplit(":", 1)[1])
                scheme = "https" if "--cert" in extra else "http"
                self.url = "%s://%s:%d" % (scheme, name, self.port)
                return
        self.close()
        raise RuntimeError("the sandbox did not start (see %s)" % self.log.name)

    def control(self, path, body=None):
        """A control path's answer (GET, or POST of a JSON body)."""
        import urllib.request
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request("http://127.0.0.1:%d/__sandbox/%s" % (self.port, path),
                                         data=data, method="POST" if data else "GET")
        request.add_header("X-Sandbox-Token", self.token)
        if data:
            request.add_header("Content-Type", "application/json")
        with urllib.request.urlopen(request, timeout=10) as r:
            return json.loads(r.read())

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.proc.stdout.close()
        self.log.close()
        shutil.rmtree(self.data, ignore_errors=True)
