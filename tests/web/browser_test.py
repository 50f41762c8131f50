#!/usr/bin/python3
"""The web build played in headless Chromium, driven over the DevTools protocol.

Serves the web build's folder on 127.0.0.1 and plays it twice: on a phone (2400 x 1080
pixels, touch, no mouse) with real touch events, and on a desktop with the mouse and the
keyboard. Each run waits for the main menu, starts Play, walks and looks around in the level,
pauses, and takes a screenshot at each step; it checks through the game's state dump that
the player moved and turned, that no frame is black and that the page logged no error. The
desktop run also turns the sound off in the settings first, and after a reload of the page
finds it still off.

usage: browser_test.py WEB_BUILD_DIR [--out DIR]   (screenshots: WEB_BUILD_DIR/browser-test)
Chromium is found on PATH, or given by $CHROMIUM.
"""
import argparse
import base64
import functools
import http.server
import json
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

import websocket  # Debian's python3-websocket

PHONE = {"width": 800, "height": 360, "scale": 3, "touch": True}  # 2400 x 1080 pixels
DESKTOP = {"width": 1280, "height": 720, "scale": 1, "touch": False}
LOAD_SECONDS = 120  # a cold start on two busy cores, in software WebGL
MENU = "Scene_MainMenu"


class Failure(Exception):
    pass


# ---- the page's server and the browser ---------------------------------------------------


def serve(folder):
    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def chromium_path():
    path = os.environ.get("CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")
    if not path:
        raise Failure("no chromium on PATH (scripts/install-deps.sh test installs Debian's)")
    return path


def start_browser(profile):
    args = [chromium_path(), "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            "--remote-debugging-port=0", "--user-data-dir=" + profile, "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-quic",
            "about:blank"]
    # Chromium's sandbox refuses to run as root; users are never root.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        args.insert(1, "--no-sandbox")
    browser = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    port_file = os.path.join(profile, "DevToolsActivePort")
    deadline = time.time() + 30
    while time.time() < deadline:
        if os.path.exists(port_file):
            lines = open(port_file).read().split()
            if len(lines) == 2:
                return browser, "ws://127.0.0.1:%s%s" % (lines[0], lines[1])
        if browser.poll() is not None:
            raise Failure("chromium exited at once (code %s)" % browser.returncode)
        time.sleep(0.1)
    browser.kill()
    raise Failure("chromium opened no DevTools port in 30 s")


class DevTools:
    """One page of the browser, over the flattened DevTools protocol."""

    def __init__(self, url):
        self.socket = websocket.create_connection(url, timeout=None)
        self.next_id = 0
        self.replies = {}
        self.problems = []  # the page's errors: exceptions, console errors, failed loads
        self.console = []
        self.lock = threading.Condition()
        threading.Thread(target=self._read, daemon=True).start()
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        self.session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        for domain in ("Page", "Runtime", "Log"):
            self.call(domain + ".enable", session=True)

    def _read(self):
        while True:
            try:
                message = json.loads(self.socket.recv())
            except (websocket.WebSocketException, OSError, ValueError):
                return
            if "id" in message:
                with self.lock:
                    self.replies[message["id"]] = message
                    self.lock.notify_all()
            else:
                self._event(message.get("method"), message.get("params", {}))

    def _event(self, method, params):
        if method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            self.problems.append("exception: " + details.get("exception", {}).get("description", details["text"]))
        elif method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
            self.console.append(text)
            if params["type"] == "error":
                self.problems.append("console error: " + text)
        elif method == "Log.entryAdded" and params["entry"]["level"] == "error":
            entry = params["entry"]
            self.problems.append("browser error: %s %s" % (entry["text"], entry.get("url", "")))

    def call(self, method, session=False, timeout=60, **params):
        with self.lock:
            self.next_id += 1
            ident = self.next_id
        message = {"id": ident, "method": method, "params": params}
        if session:
            message["sessionId"] = self.session
        self.socket.send(json.dumps(message))
        with self.lock:
            if not self.lock.wait_for(lambda: ident in self.replies, timeout):
                raise Failure("%s: no answer in %d s" % (method, timeout))
            reply = self.replies.pop(ident)
        if "error" in reply:
            raise Failure("%s: %s" % (method, reply["error"].get("message")))
        return reply["result"]

    def page(self, method, **params):
        return self.call(method, session=True, **params)

    def evaluate(self, expression):
        result = self.page("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise Failure("%s: %s" % (expression, details.get("exception", {}).get("description", details["text"])))
        return result["result"].get("value")

    def close(self):
        self.socket.close()


# ---- what a player sees --------------------------------------------------------------------


def png_pixels(data):
    """The rows of an 8-bit RGB or RGBA PNG, as bytes per row, and the bytes per pixel."""
    width, height, depth, kind = struct.unpack(">IIBB", data[16:26])
    if depth != 8 or kind not in (2, 6):
        raise Failure("unexpected screenshot format (depth %d, colour type %d)" % (depth, kind))
    step = 3 if kind == 2 else 4
    compressed, at = b"", 8
    while at < len(data):
        length, name = struct.unpack(">I4s", data[at:at + 8])
        if name == b"IDAT":
            compressed += data[at + 8:at + 8 + length]
        at += 12 + length
    raw = zlib.decompress(compressed)
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind_of_filter, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - step] if x >= step else 0
            up, corner = previous[x], previous[x - step] if x >= step else 0
            if kind_of_filter == 1:
                line[x] = (line[x] + left) & 255
            elif kind_of_filter == 2:
                line[x] = (line[x] + up) & 255
            elif kind_of_filter == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind_of_filter == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return rows, step


def brightness(data):
    """The mean brightness (0-255) of a PNG and the share of its pixels that are not black. The
    house is dark by design: a frame counts as drawn when a few per cent of it shows anything."""
    rows, step = png_pixels(data)
    total, lit, count = 0, 0, 0
    for row in rows:
        for x in range(0, len(row), step):
            value = (row[x] + row[x + 1] + row[x + 2]) / 3
            total += value
            lit += value > 8
            count += 1
    return total / count, lit / count


class Player:
    """One run of the game in a page of the given shape."""

    def __init__(self, tools, url, shape, out, name):
        self.tools, self.url, self.shape, self.out, self.name = tools, url, shape, out, name
        self.shots = 0

    def open(self):
        s = self.shape
        self.tools.page("Emulation.setDeviceMetricsOverride", width=s["width"], height=s["height"],
                        deviceScaleFactor=s["scale"], mobile=s["touch"], screenWidth=s["width"],
                        screenHeight=s["height"])
        self.tools.page("Emulation.setTouchEmulationEnabled", enabled=s["touch"], maxTouchPoints=5 if s["touch"] else 1)
        self.reload()

    def reload(self):
        self.tools.page("Page.navigate", url=self.url)
        self.wait("the game started", lambda: self.tools.evaluate(
            "typeof Module !== 'undefined' && typeof Module._gravemoor_dump === 'function' && "
            "(Module.dump() || {}).frame > 2"), LOAD_SECONDS)

    def dump(self):
        return self.tools.evaluate("Module.dump()")

    def wait(self, what, condition, seconds=60):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if condition():
                return
            time.sleep(0.25)
        self.screenshot("timeout")
        raise Failure("%s: waited %d s for %s" % (self.name, seconds, what))

    def wait_for_level(self, level=None):
        """Until `level` runs, or with none any level but the main menu (whichever Play loads)."""
        def running():
            name = self.dump()["level"]
            return name == level if level else name not in ("", MENU)
        self.wait("level " + (level or "after the menu"), running, LOAD_SECONDS)

    def screenshot(self, step):
        data = base64.b64decode(self.tools.page("Page.captureScreenshot", format="png")["data"])
        self.shots += 1
        path = os.path.join(self.out, "%s-%d-%s.png" % (self.name, self.shots, step))
        with open(path, "wb") as f:
            f.write(data)
        small = base64.b64decode(self.tools.page(
            "Page.captureScreenshot", format="png",
            clip={"x": 0, "y": 0, "width": self.shape["width"], "height": self.shape["height"], "scale": 0.1})["data"])
        mean, lit = brightness(small)
        print("  %s: %s (mean brightness %.0f, %.0f%% of pixels lit)" % (self.name, path, mean, 100 * lit))
        if lit < 0.03:
            raise Failure("%s: the frame at '%s' is black (%s)" % (self.name, step, path))
        return path

    # -- input, in CSS pixels ------------------------------------------------------------

    def touch(self, kind, points):
        self.tools.page("Input.dispatchTouchEvent", type=kind,
                        touchPoints=[{"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4} for i, (x, y) in points])

    def tap(self, x, y):
        self.touch("touchStart", [(0, (x, y))])
        time.sleep(0.15)
        self.touch("touchEnd", [])

    def mouse(self, kind, x, y, button="none", buttons=0):
        self.tools.page("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button, buttons=buttons,
                        clickCount=1 if kind != "mouseMoved" else 0)

    def click(self, x, y):
        self.mouse("mouseMoved", x, y)
        self.mouse("mousePressed", x, y, "left", 1)
        time.sleep(0.1)
        self.mouse("mouseReleased", x, y, "left", 0)

    def key(self, kind, code, key, key_code):
        self.tools.page("Input.dispatchKeyEvent", type=kind, code=code, key=key, windowsVirtualKeyCode=key_code,
                        nativeVirtualKeyCode=key_code)


def player_pose(dump):
    for o in dump["objects"]:
        if o["tag"] == "Player" and o["active"]:
            return o["position"], o["rotation"][1]
    raise Failure("the level has no active object tagged Player")


def turned(before, after):
    return abs((after - before + 180) % 360 - 180)


def find(dump, path):
    return next((o for o in dump["objects"] if o["path"] == path), None)


def widget(run, name):
    """The centre, in CSS pixels, of the drawn image of the object `name` (or of its first
    drawn child image): the dump gives images' rectangles in canvas pixels from the lower left."""
    for image in run.dump().get("images", []):
        parts = image["path"].split("/")
        if name in parts:
            x0, y0, x1, y1 = image["rect"]
            scale = run.shape["scale"]
            return (x0 + x1) / 2 / scale, run.shape["height"] - (y0 + y1) / 2 / scale
    raise Failure("%s: no drawn image of %s" % (run.name, name))


def press_widget(run, name, press):
    x, y = widget(run, name)
    press(x, y)


def past_the_brightness(run, press):
    """The game's first start asks for the brightness over the menu: Done keeps it as it is."""
    if not (find(run.dump(), "MenuCanvas/Panel_Brightness") or {}).get("active"):
        return
    press_widget(run, "Button_Done", press)
    run.wait("the brightness stored", lambda: not find(run.dump(), "MenuCanvas/Panel_Brightness")["active"], 10)


# ---- the two runs --------------------------------------------------------------------------


def start_play(run, press):
    """From the main menu, Play (pressed by `press` at the button's place) loads the level."""
    run.wait_for_level(MENU)
    run.wait("the main menu", lambda: (find(run.dump(), "MenuCanvas/Panel_MainMenu/Button_Play") or {}).get("active"))
    time.sleep(1)
    past_the_brightness(run, press)
    run.screenshot("menu")
    press_widget(run, "Button_Play", press)
    started = time.time()
    run.wait("the loaded house", lambda: any(o["name"] == "ButtonStart" and o["active"] for o in run.dump()["objects"]),
             LOAD_SECONDS)
    print("  %s: the house loaded in %.1f s" % (run.name, time.time() - started))
    press_widget(run, "ButtonStart", press)
    run.wait_for_level()
    run.wait("the player", lambda: any(o["tag"] == "Player" and o["active"] for o in run.dump()["objects"]))
    time.sleep(2)
    run.screenshot("level")


def walk_and_look(run, walk, look):
    """`walk` holds the walk until `done` says the player went far enough; `look` likewise."""
    start, _ = player_pose(run.dump())
    walk(lambda: math.dist(start, player_pose(run.dump())[0]) >= WALK_METRES)
    moved, yaw = player_pose(run.dump())
    print("  %s: walked %.2f m" % (run.name, math.dist(start, moved)))
    if math.dist(start, moved) < WALK_METRES:
        raise Failure("%s: the player walked %.2f m, not %.1f" % (run.name, math.dist(start, moved), WALK_METRES))
    run.screenshot("walked")
    look(lambda: turned(yaw, player_pose(run.dump())[1]) >= TURN_DEGREES)
    angle = turned(yaw, player_pose(run.dump())[1])
    print("  %s: turned %.1f degrees" % (run.name, angle))
    if angle < TURN_DEGREES:
        raise Failure("%s: the player turned %.1f degrees, not %d" % (run.name, angle, TURN_DEGREES))
    run.screenshot("looked")


def hold(done, step, seconds=40):
    """Calls `step` until `done` (or the time is up), so a slow machine only takes longer.
    `done` reads the whole dump, which is slow: it is asked after every fourth step."""
    deadline = time.time() + seconds
    while not done() and time.time() < deadline:
        for _ in range(4):
            step()


def pause(run, press):
    """`press` opens the pause menu; pressed again while the game was busy (a demon's grip)."""
    for _ in range(3):
        press()
        deadline = time.time() + 8
        while time.time() < deadline:
            if run.dump()["timeScale"] == 0:
                run.screenshot("paused")
                return
            time.sleep(0.25)
    run.screenshot("timeout")
    raise Failure("%s: three presses did not pause the game" % run.name)


WALK_METRES = 1.0
TURN_DEGREES = 10



def phone_run(run):
    run.open()
    start_play(run, run.tap)
    sound = run.tools.evaluate("Module.soundState()")
    if "running" not in sound:
        raise Failure("phone: the tap did not unlock the sound (%s)" % sound)
    w, h = run.shape["width"], run.shape["height"]
    stick = (w * 0.06, h * 0.72)

    def walk(done):  # a thumb on the left half, pushed up past the stick's range
        run.touch("touchStart", [(0, stick)])
        for step in range(1, 6):
            run.touch("touchMove", [(0, (stick[0], stick[1] - 8 * step))])
            time.sleep(0.05)
        hold(done, lambda: time.sleep(0.2))

    def look(done):  # the stick held, a second finger drags on the right half
        held = (stick[0], stick[1] - 40)
        pad = [w * 0.55, h * 0.45]
        run.touch("touchStart", [(0, held), (1, tuple(pad))])

        def drag():  # at the edge of the screen the fingers lift and come down again
            if pad[0] + 10 > w - 10:
                run.touch("touchEnd", [])
                pad[0] = w * 0.55
                run.touch("touchStart", [(0, held), (1, tuple(pad))])
            pad[0] += 10
            run.touch("touchMove", [(0, held), (1, tuple(pad))])
            time.sleep(0.1)
        hold(done, drag)
        run.touch("touchEnd", [])

    walk_and_look(run, walk, look)
    pause(run, lambda: press_widget(run, "Button_Pause", run.tap))


def desktop_run(run):
    run.open()
    sound_off_in_the_settings(run)
    start_play(run, run.click)
    w, h = run.shape["width"], run.shape["height"]

    def walk(done):
        run.key("rawKeyDown", "KeyW", "w", 87)
        hold(done, lambda: time.sleep(0.2))
        run.key("keyUp", "KeyW", "w", 87)

    def look(done):
        x = [w / 2]

        def move():
            x[0] = min(x[0] + 20, w - 1)
            run.mouse("mouseMoved", x[0], h / 2)
            time.sleep(0.1)
        hold(done, move)

    walk_and_look(run, walk, look)

    def escape():
        run.key("rawKeyDown", "Escape", "Escape", 27)
        run.key("keyUp", "Escape", "Escape", 27)
    pause(run, escape)
    run.reload()
    sound_is_off_in_the_settings(run)


TOGGLE = "MenuCanvas/Panel_Settings/Page_General/Toggle_SoundFX"


def open_settings(run):
    run.wait_for_level(MENU)
    run.wait("the main menu", lambda: (find(run.dump(), "MenuCanvas/Panel_MainMenu/Button_Play") or {}).get("active"))
    past_the_brightness(run, run.click)
    press_widget(run, "Button_Settings", run.click)
    run.wait("the settings", lambda: (find(run.dump(), TOGGLE) or {}).get("active"))


def sound_on(run):
    toggle = find(run.dump(), TOGGLE)
    return next(c["fields"]["isOn"] for c in toggle["components"] if c["kind"] == "Toggle")


def sound_off_in_the_settings(run):
    open_settings(run)
    if not sound_on(run):
        raise Failure("desktop: a new profile starts with the sound off")
    press_widget(run, "Toggle_SoundFX", run.click)
    run.wait("the sound toggled off", lambda: not sound_on(run), 10)
    run.screenshot("sound-off")
    press_widget(run, "Button_Close", run.click)


def sound_is_off_in_the_settings(run):
    """The setting made before the reload is there again: the preferences outlived the page."""
    open_settings(run)
    if sound_on(run):
        raise Failure("desktop: the sound is on again after a reload: the preferences were lost")
    run.screenshot("reloaded-settings")
    print("  desktop: the settings outlived a reload")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("web_build")
    parser.add_argument("--out")
    args = parser.parse_args()
    folder = os.path.abspath(args.web_build)
    if not os.path.exists(os.path.join(folder, "gravemoor.wasm")):
        print("browser test: %s holds no web build (make web)" % folder)
        return 1
    out = args.out or os.path.join(folder, "browser-test")
    os.makedirs(out, exist_ok=True)
    server = serve(folder)
    url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
    passed, failed = 0, 0
    for name, shape, body in (("phone", PHONE, phone_run), ("desktop", DESKTOP, desktop_run)):
        started = time.time()
        profile = tempfile.mkdtemp(prefix="gravemoor-browser-")
        browser, endpoint = start_browser(profile)
        tools = None
        try:
            tools = DevTools(endpoint)
            run = Player(tools, url, shape, out, name)
            body(run)
            if tools.problems:
                raise Failure("the page logged errors:\n  " + "\n  ".join(tools.problems))
            passed += 1
            print("browser test %s: passed in %.0f s" % (name, time.time() - started))
        except Failure as failure:
            failed += 1
            print("browser test %s: FAILED: %s" % (name, failure))
            if tools:
                print("  the page's console:\n    " + "\n    ".join(tools.console[-40:]))
        finally:
            if tools:
                tools.close()
            browser.terminate()
            browser.wait(10)
            shutil.rmtree(profile, ignore_errors=True)
    server.shutdown()
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
