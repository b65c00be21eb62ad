"""Helpers for the network page's tests: the sample page written into a
scratch directory, the page read by html5lib, PNG pixels, and a headless
Chromium driven through its DevTools protocol over the debugging pipe
(file descriptors 3 and 4, NUL-separated JSON), which needs no websocket."""

import json
import os
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SAMPLE_TOOL = os.environ.get("KOVA_HTMLREPORT_SAMPLE", "")
SHOTS_DIR = os.environ.get("KOVA_HTMLREPORT_SHOTS", "")
SKIP = 77  # ctest's SKIP_RETURN_CODE for these tests

# The sample's own stations, in the order run: (name as shown, outcome word,
# records, days, check errors/warnings/notes or None).
SAMPLE_STATIONS = [
    ("north farm.csv", "ok", 168, 7, None),
    ("<script>alert(1)</script>.csv", "ok", 48, 2, None),
    ('a"b&c.csv', "record error", 55, 2, None),
    ("50%#1?.csv", "start-up error", 0, 0, None),
    ("St\u00e4dt \u263a.csv", "ok", 72, 3, (0, 0, 0)),
    ("checked <b>bold</b>.csv", "ok", 120, 5, (2, 20, 3)),
    ("stopped.csv", "interrupted", 30, 1, None),
    ("full disk.csv", "file error", 96, 4, None),
]


def require_html5lib():
    try:
        import html5lib  # noqa: F401
    except ImportError:
        print("python3-html5lib is not installed: the page's parser tests are skipped")
        sys.exit(SKIP)


def chromium_path():
    return shutil.which("chromium") or shutil.which("chromium-browser")


def require_chromium():
    if chromium_path() is None:
        print("chromium is not installed: the page's browser tests are skipped")
        sys.exit(SKIP)


class Sample:
    """The sample network's page and its linked files in a scratch directory."""

    def __init__(self, generated=0):
        if not SAMPLE_TOOL:
            raise RuntimeError("KOVA_HTMLREPORT_SAMPLE names no program")
        self.dir = tempfile.mkdtemp(prefix="kova-htmlreport-")
        subprocess.run([SAMPLE_TOOL, self.dir, str(generated)], check=True)
        self.page = os.path.join(self.dir, "report.html")
        self.url = "file://" + self.page
        self.stations = len(SAMPLE_STATIONS) + generated
        with open(self.page, "rb") as f:
            self.bytes = f.read()

    def close(self):
        shutil.rmtree(self.dir, ignore_errors=True)


def parse(data, strict=True):
    """The page as an element tree; strict: raises html5lib's ParseError at
    the first parse error."""
    import html5lib
    parser = html5lib.HTMLParser(strict=strict, namespaceHTMLElements=False)
    return parser.parse(data)


def text_of(element):
    return "".join(element.itertext())


def summary_rows(document):
    table = document.find(".//table[@id='stations']")
    return table.findall("./tbody/tr")


def png_pixels(path):
    """(width, height, rows of RGB tuples) of an 8-bit, non-interlaced RGB or
    RGBA PNG, as Chromium writes its screenshots."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + " is no PNG")
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError("unexpected PNG format %r" % (header,))
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def keep_shot(path, name):
    """Copies a screenshot where a person can look at it, when asked to."""
    if SHOTS_DIR:
        os.makedirs(SHOTS_DIR, exist_ok=True)
        shutil.copyfile(path, os.path.join(SHOTS_DIR, name))


def end_group(process):
    """Ends the browser and every process it started (they share its process
    group), so that none still writes to the profile when it is removed."""
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    process.wait()


def chromium_command(*arguments):
    """Chromium's command line output, run headless on its own profile."""
    profile = tempfile.mkdtemp(prefix="kova-chromium-")
    process = subprocess.Popen(
        [chromium_path(), "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
         "--no-first-run", "--user-data-dir=" + profile] + list(arguments),
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        output, _ = process.communicate(timeout=120)
        if process.returncode != 0:
            raise subprocess.CalledProcessError(process.returncode, "chromium", output)
        return output
    finally:
        end_group(process)
        shutil.rmtree(profile)


class Browser:
    """A headless Chromium with one page, driven through the DevTools protocol."""

    def __init__(self, width=1280, height=900):
        self.profile = tempfile.mkdtemp(prefix="kova-chromium-")
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()

        def give_pipes():
            read_end, write_end = os.dup(to_browser_r), os.dup(from_browser_w)
            os.dup2(read_end, 3)
            os.dup2(write_end, 4)

        self.process = subprocess.Popen(
            [chromium_path(), "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
             "--no-first-run", "--remote-debugging-pipe", "--user-data-dir=" + self.profile, "about:blank"],
            preexec_fn=give_pipes, close_fds=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._buffer = b""
        self._next_id = 0
        self.events = []
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        self.session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        for domain in ("Page.enable", "Runtime.enable", "Log.enable"):
            self.call(domain, session=self.session)
        self.call("Emulation.setDeviceMetricsOverride", session=self.session,
                  width=width, height=height, deviceScaleFactor=1, mobile=False)

    def close(self):
        end_group(self.process)
        os.close(self._to_browser)
        os.close(self._from_browser)
        shutil.rmtree(self.profile)

    def _message(self, deadline):
        while b"\0" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self._from_browser], [], [], left)[0]:
                raise TimeoutError("chromium did not answer")
            chunk = os.read(self._from_browser, 1 << 16)
            if not chunk:
                raise RuntimeError("chromium closed its debugging pipe")
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, session=None, timeout=60, **params):
        self._next_id += 1
        request = {"id": self._next_id, "method": method, "params": params}
        if session:
            request["sessionId"] = session
        os.write(self._to_browser, json.dumps(request).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            message = self._message(deadline)
            if message.get("id") == self._next_id:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self.events.append(message)

    def page(self, method, **params):
        return self.call(method, session=self.session, **params)

    def wait_event(self, method, timeout=60):
        deadline = time.monotonic() + timeout
        while True:
            for i, event in enumerate(self.events):
                if event.get("method") == method:
                    return self.events.pop(i)
            self.events.append(self._message(deadline))

    def open(self, url):
        self.page("Page.navigate", url=url)
        self.wait_event("Page.loadEventFired")

    def evaluate(self, expression):
        result = self.page("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("script failed: %r" % (result["exceptionDetails"],))
        return result["result"].get("value")

    def click(self, selector):
        """A real mouse click at the middle of the element, brought into view."""
        box = self.evaluate(
            "(() => { const e = document.querySelector(%s); e.scrollIntoView({block: 'center', inline: 'center'});"
            " const r = e.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()"
            % json.dumps(selector))
        for kind in ("mousePressed", "mouseReleased"):
            self.page("Input.dispatchMouseEvent", type=kind, x=box[0], y=box[1], button="left", clickCount=1)

    def screenshot(self, path):
        import base64
        data = self.page("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def problems(self):
        """Console errors and warnings and log entries that the page caused."""
        found = []
        for event in self.events:
            if event.get("method") == "Log.entryAdded":
                entry = event["params"]["entry"]
                if entry.get("level") in ("error", "warning"):
                    found.append(entry.get("text", ""))
            elif event.get("method") == "Runtime.consoleAPICalled":
                if event["params"].get("type") in ("error", "warning"):
                    found.append(repr(event["params"].get("args")))
            elif event.get("method") == "Runtime.exceptionThrown":
                found.append(repr(event["params"]))
        return found
