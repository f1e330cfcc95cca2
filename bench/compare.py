#!/usr/bin/env python3
"""Pelto Browser against a bare engine program: start-up, memory, and 200 pages.

  python3 bench/compare.py BUILD_DIR [--runs N] [--mem-runs N] [--variants a,b]
                           [--pages-bench-variants a,b] [--skip-startup] [--skip-memory] [--steps]

BUILD_DIR must hold bin/pelto-browser, bin/pelto_bench_minimal_view and bin/pelto_bench_pages
(configure with -DPELTO_BUILD_BENCH=ON). Without DISPLAY the script starts its own Xvfb.

The baseline is bench/minimal_view.cpp run in the same script: one web view as the window for
start-up and one page, a bare page area (QMdiArea) of ten views for ten pages, each frameless
over the whole area as the browser's pages are in their own maximised state. It keeps its engine
profile on disk the way the browser does.

Start-up is the time from spawning the process to
  (a) the page's onload handler requesting /loaded from the local server, and
  (b) the page's title appearing in the caption of a top-level X window.
(b) is seen through the X server itself: a watcher thread connected to the display (libX11
through ctypes) listens on the root window for new top-level windows and, on each, for property
changes; _NET_WM_NAME (or WM_NAME) is read when it changes. Nothing polls: the thread sleeps in
select() on the X connection and stamps each change as it arrives, so it costs the measured
programs nothing but the server sending a few events to one more client. A window manager is not
needed (Xvfb runs without one), and none is used, so both programs are treated alike.
Each run uses a fresh set of XDG folders (fresh profile), or the folders of a first run that is
not counted (warm profile; the browser's saved pages are removed between runs so that it opens
only the page it is given). The runs of the two programs alternate, so load from other work on
the machine falls on both.

Memory is the proportional set size (PSS, /proc/PID/smaps_rollup) summed over the program and
every process below it (the engine's zygotes, renderers and utility processes), two seconds after
the last page's onload: one page; ten pages of one site (127.0.0.1, paths /0.html../9.html);
ten pages of ten sites. The engine tells sites apart by scheme and registrable domain, an IP
address being a site of its own, never by port: the ten sites are ten loopback addresses
127.0.0.1..127.0.0.10 with a server each (ten ports of 127.0.0.1 would be one site). By default
every page gets a renderer of its own whatever its site; the site matters with the flags of the
per-site and isolated variants below.
The browser gets its first page on its command line and the other nine by second starts handing
them over; the baseline gets all ten on its command line.

The 200-page figures come from bench/pages_bench.cpp (Google Benchmark), run here: per page,
the time to open, until the 180 quick pages show their titles, to switch to with Ctrl+Tab (the
browser) or the page area's next-window step (the bare views), and Close All, as the command
returns and until the last page is destroyed.

Variants are sets of Chromium flags given through QTWEBENGINE_CHROMIUM_FLAGS, with some further
environment; most give both programs the same, the first three set the browser as it ships (no
flags from outside: it adds its own and picks its drawing path) beside a baseline:
  shipped              baseline: quiet (below). The goals for start-up, one page and ten sites.
  shipped-vs-isolated  baseline: isolated (below), one renderer per site. The goal for ten pages
                       of one site.
  shipped-vs-software  baseline: isolated, drawing as the browser does without a graphics card
                       (Qt Quick's software scene graph): the stricter figures on such a machine.
  gpu-off   --disable-gpu (no GPU under Xvfb)
  quiet     gpu-off + --disable-background-networking --disable-component-update
            (what scripts/env.sh gives the tests and scripts/run)
  per-site  quiet + --process-per-site: pages of one site share a renderer instead of one each.
            Site isolation is off by default in this engine, so sites that need no isolation
            share the default site instance: the ten loopback sites end up in one renderer too.
  isolated  per-site + --site-per-process: one renderer per site, ten for the ten sites
  software  quiet, and QT_QUICK_BACKEND=software: the views draw through Qt Quick's software
            scene graph instead of OpenGL, which under Xvfb is Mesa's llvmpipe on the CPU
The browser adds its own flags to those it is given (see src/core/system/render_choice.cpp), so
in the shared variants it always runs with one renderer per site.
"""
import argparse
import ctypes
import ctypes.util
import http.server
import json
import os
import select
import shutil
import signal
import socketserver
import subprocess
import sys
import tempfile
import threading
import time

QUIET = "--disable-gpu --disable-background-networking --disable-component-update"
ISOLATED = QUIET + " --process-per-site --site-per-process"
SHIPPED = ("", {})  # the browser with no flags from outside: the flags and drawing path it picks itself
VARIANTS = {  # name: (QTWEBENGINE_CHROMIUM_FLAGS, further environment), or per program
    "shipped": {"baseline": (QUIET, {}), "browser": SHIPPED},
    "shipped-vs-isolated": {"baseline": (ISOLATED, {}), "browser": SHIPPED},
    "shipped-vs-software": {"baseline": (ISOLATED, {"QT_QUICK_BACKEND": "software"}), "browser": SHIPPED},
    "gpu-off": ("--disable-gpu", {}),
    "quiet": (QUIET, {}),
    "per-site": (QUIET + " --process-per-site", {}),
    "isolated": (ISOLATED, {}),
    "software": (QUIET, {"QT_QUICK_BACKEND": "software"}),
}


def setup(variant, kind):
    """The (flags, environment) a program runs with in the variant."""
    return variant[kind] if isinstance(variant, dict) else variant
PAGE = b"""<!doctype html><html><head><title>Bench page %d</title></head>
<body onload="fetch('/loaded?n=%d')"><h1>Page %d</h1><p>%s</p></body></html>"""
SITES = ["127.0.0.%d" % k for k in range(1, 11)]
SETTLE_S = 2.0
TIMEOUT_S = 90.0


# ----------------------------------------------------------------------------- the X watcher

class _CreateEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("parent", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("override_redirect", ctypes.c_int)]


class _PropertyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("atom", ctypes.c_ulong),
                ("time", ctypes.c_ulong), ("state", ctypes.c_int)]


class _Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("create", _CreateEvent), ("property", _PropertyEvent),
                ("pad", ctypes.c_long * 24)]


_CREATE_NOTIFY = 16
_PROPERTY_NOTIFY = 28
_SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
_PROPERTY_CHANGE_MASK = 1 << 22
_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


class TitleWatcher:
    """Stamps every caption a top-level window of the display takes, as the X server reports it."""

    def __init__(self):
        x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_Event)]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
            ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.POINTER(ctypes.c_ubyte))]
        x.XSetErrorHandler.argtypes = [_ERROR_HANDLER]
        self._x = x
        # A window may be gone before it is looked at; the default handler would end the script.
        self._on_error = _ERROR_HANDLER(lambda display, error: 0)
        x.XSetErrorHandler(self._on_error)
        self._display = x.XOpenDisplay(None)
        if not self._display:
            raise RuntimeError("cannot open the X display %s" % os.environ.get("DISPLAY"))
        self._net_wm_name = x.XInternAtom(self._display, b"_NET_WM_NAME", 0)
        self._wm_name = x.XInternAtom(self._display, b"WM_NAME", 0)
        x.XSelectInput(self._display, x.XDefaultRootWindow(self._display), _SUBSTRUCTURE_NOTIFY_MASK)
        x.XFlush(self._display)
        self._titles = []  # (monotonic time, window, caption)
        self._changed = threading.Condition()
        self._stop = False
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()

    def _caption(self, window):
        x = self._x
        for atom in (self._net_wm_name, self._wm_name):
            kind, form = ctypes.c_ulong(), ctypes.c_int()
            count, after = ctypes.c_ulong(), ctypes.c_ulong()
            data = ctypes.POINTER(ctypes.c_ubyte)()
            if x.XGetWindowProperty(self._display, window, atom, 0, 1024, 0, 0, ctypes.byref(kind),
                                    ctypes.byref(form), ctypes.byref(count), ctypes.byref(after),
                                    ctypes.byref(data)) != 0:
                return None
            if data:
                text = ctypes.string_at(data, count.value).decode("utf-8", "replace") if form.value == 8 else None
                x.XFree(data)
                if text is not None:
                    return text
        return None

    def _record(self, when, window):
        caption = self._caption(window)
        if caption is not None:
            with self._changed:
                self._titles.append((when, window, caption))
                self._changed.notify_all()

    def _run(self):
        x, display = self._x, self._display
        event = _Event()
        fd = x.XConnectionNumber(display)
        while not self._stop:
            while x.XPending(display):
                x.XNextEvent(display, ctypes.byref(event))
                when = time.monotonic()
                if event.type == _CREATE_NOTIFY:
                    window = event.create.window
                    x.XSelectInput(display, window, _PROPERTY_CHANGE_MASK)
                    self._record(when, window)  # a caption set before the selection took hold
                elif event.type == _PROPERTY_NOTIFY and event.property.atom in (self._net_wm_name, self._wm_name):
                    self._record(when, event.property.window)
            select.select([fd], [], [], 0.5)

    def wait(self, prefix, since, timeout=TIMEOUT_S):
        """The time of the first caption beginning with prefix at or after since; None on time-out."""
        deadline = time.monotonic() + timeout
        with self._changed:
            while True:
                for when, _, caption in self._titles:
                    if when >= since and caption.startswith(prefix):
                        return when
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                self._changed.wait(left)

    def forget(self):
        with self._changed:
            self._titles.clear()


# ----------------------------------------------------------------------------- the local sites

class _Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A program stopped in the middle of a request; nothing to report.
        if not isinstance(sys.exc_info()[1], (ConnectionError, BrokenPipeError)):
            super().handle_error(request, client_address)


class Sites:
    """One server per loopback address; onload requests are stamped as they arrive."""

    def __init__(self, hosts):
        self._loaded = []  # (monotonic time, host, page number)
        self._changed = threading.Condition()
        self.servers = {}
        for host in hosts:
            server = _Server((host, 0), self._handler(host))
            threading.Thread(target=server.serve_forever, daemon=True).start()
            self.servers[host] = server

    def url(self, host, n):
        return "http://%s:%d/%d.html" % (host, self.servers[host].server_address[1], n)

    def _handler(self, host):
        sites = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                if self.path.startswith("/loaded"):
                    when = time.monotonic()
                    with sites._changed:
                        sites._loaded.append((when, host, int(self.path.split("n=")[1])))
                        sites._changed.notify_all()
                    self._answer(200, b"ok")
                    return
                name = self.path.strip("/").split(".")[0]
                if not name.isdigit():
                    self._answer(404, b"")
                    return
                n = int(name)
                self._answer(200, PAGE % (n, n, n, b"lorem ipsum " * 200))

            def _answer(self, status, body):
                self.send_response(status)
                self.send_header("Content-Type", "text/html")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
        return Handler

    def wait(self, count, since, timeout=TIMEOUT_S):
        """The time of the count-th onload at or after since; None on time-out."""
        deadline = time.monotonic() + timeout
        with self._changed:
            while True:
                seen = [when for when, _, _ in self._loaded if when >= since]
                if len(seen) >= count:
                    return sorted(seen)[count - 1]
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                self._changed.wait(left)

    def shutdown(self):
        for server in self.servers.values():
            server.shutdown()


# ----------------------------------------------------------------------------- processes

def process_tree(pid):
    parents = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            parents.setdefault(int(fields[1]), []).append(int(entry))
        except (OSError, IndexError):
            pass
    tree, todo = [], [pid]
    while todo:
        p = todo.pop()
        tree.append(p)
        todo.extend(parents.get(p, []))
    return tree


def pss_kib(pid):
    total, count = 0, 0
    for p in process_tree(pid):
        try:
            with open("/proc/%d/smaps_rollup" % p) as f:
                for line in f:
                    if line.startswith("Pss:"):
                        total += int(line.split()[1])
                        count += 1
        except OSError:
            pass
    return total, count


class Profile:
    """XDG folders for one program: fresh, or kept from run to run (warm)."""

    def __init__(self, variant):
        flags, extra = variant
        self.home = tempfile.mkdtemp(prefix="pelto-bench-")
        env = {key: value for key, value in os.environ.items() if key != "QT_QUICK_BACKEND"}
        for name in ("data", "config", "runtime", "cache"):
            os.makedirs(os.path.join(self.home, name))
        os.chmod(os.path.join(self.home, "runtime"), 0o700)
        env.update(XDG_DATA_HOME=os.path.join(self.home, "data"), XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                   XDG_RUNTIME_DIR=os.path.join(self.home, "runtime"), XDG_CACHE_HOME=os.path.join(self.home, "cache"),
                   HOME=self.home, QTWEBENGINE_CHROMIUM_FLAGS=flags, **extra)
        if os.getuid() == 0:
            env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"  # the engine's sandbox refuses root
        # The quiet update check at start stays on this machine (a port where nothing listens).
        env["PELTO_UPDATE_SITE"] = "http://127.0.0.1:9"
        self.env = env
        # A user who has answered the default-browser question and seen the tips and the donation
        # appeal: the runs measure the start every day brings, not the one-off dialogs.
        folder = os.path.join(self.home, "data", "Pelto Browser")
        os.makedirs(folder)
        with open(os.path.join(folder, "pbrowser.ini"), "w") as ini:
            ini.write("[Pelto Browser Settings]\nCheckDefault=no\nShowTips=no\nTipVersion=2.0\nShowDonations=no\n"
                      "DonateVerion=800200101\nDFlag=ok\n")

    def forget_pages(self):
        # The browser would restore the pages of the run before and load more than one page.
        for saved in ("pages.dat", "recents.dat"):
            try:
                os.remove(os.path.join(self.env["XDG_DATA_HOME"], "Pelto Browser", saved))
            except OSError:
                pass

    def remove(self):
        shutil.rmtree(self.home, ignore_errors=True)


def stop(process):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class Programs:
    def __init__(self, build):
        self.browser = os.path.join(build, "bin", "pelto-browser")
        self.minimal = os.path.join(build, "bin", "pelto_bench_minimal_view")
        self.pages = os.path.join(build, "bin", "pelto_bench_pages")

    def spawn(self, kind, urls, env, errors=None):
        command = [self.minimal] + urls if kind == "baseline" else [self.browser, urls[0]]
        return subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                                stderr=errors if errors is not None else subprocess.DEVNULL)

    def hand_over(self, kind, urls, env):
        if kind == "browser":
            for url in urls:
                try:
                    subprocess.run([self.browser, url], env=env, timeout=60,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                except subprocess.TimeoutExpired:
                    sys.stderr.write("\na second start did not end within a minute\n")


# ----------------------------------------------------------------------------- measurements

def median(values):
    values = sorted(v for v in values if v is not None)
    if not values:
        return None
    middle = len(values) // 2
    return values[middle] if len(values) % 2 else (values[middle - 1] + values[middle]) / 2


def startup_runs(programs, sites, watcher, variant, runs):
    """{(kind, profile): {"onload": [s], "title": [s]}} over the runs, the programs alternating."""
    url = sites.url(SITES[0], 0)
    results = {(kind, profile): {"onload": [], "title": []}
               for kind in ("baseline", "browser") for profile in ("fresh", "warm")}
    warm = {kind: Profile(setup(variant, kind)) for kind in ("baseline", "browser")}
    for run in range(runs + 1):  # run 0 only makes the warm profiles
        for kind in ("baseline", "browser"):
            for profile in ("fresh", "warm"):
                if profile == "fresh" and run == 0:
                    continue
                home = Profile(setup(variant, kind)) if profile == "fresh" else warm[kind]
                home.forget_pages()
                watcher.forget()
                start = time.monotonic()
                process = programs.spawn(kind, [url], home.env)
                onload = sites.wait(1, start)
                title = watcher.wait("Bench page 0", start)
                stop(process)
                if profile == "fresh":
                    home.remove()
                if run == 0:
                    continue
                results[(kind, profile)]["onload"].append(onload - start if onload else None)
                results[(kind, profile)]["title"].append(title - start if title else None)
                sys.stderr.write(".")
                sys.stderr.flush()
    for home in warm.values():
        home.remove()
    return results


def step_runs(programs, sites, watcher, variant, runs):
    """{(kind, profile): {step: [seconds after spawn]}} from the programs' PELTO_TRACE lines."""
    url = sites.url(SITES[0], 0)
    results = {}
    warm = {kind: Profile(setup(variant, kind)) for kind in ("baseline", "browser")}
    for run in range(runs + 1):
        for kind in ("baseline", "browser"):
            for profile in ("fresh", "warm"):
                if profile == "fresh" and run == 0:
                    continue
                home = Profile(setup(variant, kind)) if profile == "fresh" else warm[kind]
                home.forget_pages()
                env = dict(home.env, PELTO_TRACE="1")
                watcher.forget()
                with tempfile.TemporaryFile("w+") as errors:
                    start = time.monotonic()
                    process = programs.spawn(kind, [url], env, errors)
                    onload = sites.wait(1, start)
                    title = watcher.wait("Bench page 0", start)
                    stop(process)
                    errors.seek(0)
                    lines = errors.read().splitlines()
                if profile == "fresh":
                    home.remove()
                if run == 0:
                    continue
                steps = {}
                for line in lines:
                    if line.startswith("PELTO_TRACE "):
                        _, when, step = line.split(" ", 2)
                        steps.setdefault(step, float(when) - start)
                steps["(onload request reached the server)"] = onload - start if onload else None
                steps["(title seen in the X caption)"] = title - start if title else None
                into = results.setdefault((kind, profile), {})
                for step, when in steps.items():
                    into.setdefault(step, []).append(when)
                sys.stderr.write(".")
                sys.stderr.flush()
    for home in warm.values():
        home.remove()
    return results


def describe(name):
    def one(flags, extra):
        return "QTWEBENGINE_CHROMIUM_FLAGS=\"%s\"%s" % (flags, "".join(" %s=%s" % item for item in extra.items()))
    variant = VARIANTS[name]
    if not isinstance(variant, dict):
        return "%s: %s" % (name, one(*variant))
    return "%s: baseline %s; pelto-browser %s" % (name, one(*variant["baseline"]), one(*variant["browser"]))


def report_steps(name, steps, runs):
    print()
    print("== start-up steps, ms after spawn (median of %d runs); %s" % (runs, describe(name)))
    for profile in ("fresh", "warm"):
        for kind, name in (("baseline", "baseline"), ("browser", "pelto-browser")):
            timeline = sorted(((median(times), step) for step, times in steps.get((kind, profile), {}).items()
                               if median(times) is not None))
            print("  %s, %s profile:" % (name, profile))
            previous = 0.0
            for when, step in timeline:
                print("    %8.1f  %+8.1f  %s" % (when * 1000, (when - previous) * 1000, step))
                previous = when
    sys.stdout.flush()


def memory_runs(programs, sites, variant, runs, pages):
    """{(kind, case): [(PSS KiB, processes)]}: one page, pages of one site, pages of as many sites."""
    cases = {
        "1 page": [sites.url(SITES[0], 0)],
        "%d pages, 1 site" % pages: [sites.url(SITES[0], n) for n in range(pages)],
        "%d pages, %d sites" % (pages, pages): [sites.url(SITES[n % len(SITES)], n) for n in range(pages)],
    }
    results = {}
    for run in range(runs):
        for case, urls in cases.items():
            for kind in ("baseline", "browser"):
                home = Profile(setup(variant, kind))
                start = time.monotonic()
                process = programs.spawn(kind, urls if kind == "baseline" else urls[:1], home.env)
                measured = None
                if sites.wait(1, start):
                    programs.hand_over(kind, urls[1:], home.env)
                    if sites.wait(len(urls), start):
                        time.sleep(SETTLE_S)
                        measured = pss_kib(process.pid)
                stop(process)
                home.remove()
                results.setdefault((kind, case), []).append(measured)
                sys.stderr.write(".")
                sys.stderr.flush()
    return results, list(cases)


def pages_bench(programs, variant):
    """{(kind, counter): ms per page} from the Google Benchmark's 200-page cases."""
    home = Profile(setup(variant, "browser"))
    out = os.path.join(home.home, "pages.json")
    try:
        subprocess.run([programs.pages, "--benchmark_filter=TwoHundred", "--benchmark_format=json",
                        "--benchmark_out=" + out, "--benchmark_out_format=json"],
                       env=home.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=1800)
        with open(out) as f:
            report = json.load(f)
    except (OSError, ValueError, subprocess.TimeoutExpired) as failure:
        sys.stderr.write("\nthe pages benchmark gave no report: %s\n" % failure)
        return {}
    finally:
        home.remove()
    figures = {}
    for entry in report.get("benchmarks", []):
        if entry.get("error_occurred"):
            sys.stderr.write("\n%s: %s\n" % (entry["name"], entry.get("error_message")))
            continue
        kind = "baseline" if "BareViews" in entry["name"] else "browser"
        for counter in ("open_ms_per_page", "quick_pages_loaded_ms_per_page", "switch_ms_per_page", "close_all_command_ms_per_page",
                        "close_all_gone_ms_per_page"):
            if counter in entry:
                figures[(kind, counter)] = entry[counter]
    return figures


# ----------------------------------------------------------------------------- report

def row(name, base, mine, unit, scale=1.0, digits=0):
    def text(value):
        return "-" if value is None else "%.*f %s" % (digits, value * scale, unit)
    ratio = "-" if base is None or mine is None or base == 0 else "%.2f" % (mine / base)
    print("  %-58s %14s %14s %7s" % (name, text(base), text(mine), ratio))


def report(name, startup, memory, cases, pages, runs):
    print()
    print("== " + describe(name))
    print("  %-58s %14s %14s %7s" % ("", "baseline", "pelto-browser", "ratio"))
    if startup:
        for measure, what in (("onload", "to onload request"), ("title", "to title in caption")):
            for profile in ("fresh", "warm"):
                base = median(startup[("baseline", profile)][measure])
                mine = median(startup[("browser", profile)][measure])
                row("start-up %s, %s profile (median of %d)" % (what, profile, runs), base, mine, "ms", 1000)
    if memory:
        for case in cases:
            base = [m for m in memory[("baseline", case)] if m]
            mine = [m for m in memory[("browser", case)] if m]
            row("PSS, %s" % case, median([m[0] for m in base]), median([m[0] for m in mine]), "MiB", 1 / 1024)
            row("  processes, %s" % case, median([m[1] for m in base]), median([m[1] for m in mine]), "")
    if pages:
        for counter, what in (("open_ms_per_page", "open"),
                              ("quick_pages_loaded_ms_per_page", "until the 180 quick ones are loaded"),
                              ("switch_ms_per_page", "switch (Ctrl+Tab / next)"),
                              ("close_all_command_ms_per_page", "Close All, the command"),
                              ("close_all_gone_ms_per_page", "Close All, until destroyed")):
            row("200 pages: %s, per page" % what, pages.get(("baseline", counter)), pages.get(("browser", counter)),
                "ms", 1, 2)
    sys.stdout.flush()


def start_xvfb():
    number = 99
    while os.path.exists("/tmp/.X%d-lock" % number) or os.path.exists("/tmp/.X11-unix/X%d" % number):
        number += 1
    server = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                               "-noreset"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.exists("/tmp/.X11-unix/X%d" % number):
            break
        time.sleep(0.05)
    os.environ["DISPLAY"] = ":%d" % number
    return server


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=5, help="start-up runs per program and profile")
    parser.add_argument("--mem-runs", type=int, default=None, help="memory runs per case (default: min(runs, 3))")
    parser.add_argument("--pages", type=int, default=10, help="pages of the many-page memory cases (at most 10)")
    parser.add_argument("--variants", default="shipped,shipped-vs-isolated,shipped-vs-software",
                        help="flag sets to run, from: " + ", ".join(VARIANTS))
    parser.add_argument("--pages-bench-variants", default="quiet",
                        help="flag sets to run the 200-page benchmark with ('' for none)")
    parser.add_argument("--steps", action="store_true",
                        help="only the start-up steps: the PELTO_TRACE lines of both programs")
    parser.add_argument("--skip-startup", action="store_true")
    parser.add_argument("--skip-memory", action="store_true")
    args = parser.parse_args()
    args.pages = max(1, min(args.pages, len(SITES)))
    programs = Programs(args.build)
    for needed in (programs.browser, programs.minimal, programs.pages):
        if not os.access(needed, os.X_OK):
            parser.error("%s is missing: build with -DPELTO_BUILD_BENCH=ON" % needed)
    variants = [v for v in args.variants.split(",") if v]
    bench_variants = [v for v in args.pages_bench_variants.split(",") if v]
    for name in variants + bench_variants:
        if name not in VARIANTS:
            parser.error("unknown variant %s" % name)

    xvfb = start_xvfb() if not os.environ.get("DISPLAY") else None
    try:
        watcher = TitleWatcher()
        sites = Sites(SITES)
        print("load average at start: %s" % " ".join(open("/proc/loadavg").read().split()[:3]))
        if args.steps:
            for name in variants:
                steps = step_runs(programs, sites, watcher, VARIANTS[name], args.runs)
                sys.stderr.write("\n")
                report_steps(name, steps, args.runs)
            bench_variants, variants = [], []
        for name in dict.fromkeys(variants + bench_variants):
            variant = VARIANTS[name]
            startup = memory = pages = None
            cases = []
            if name in variants and not args.skip_startup:
                startup = startup_runs(programs, sites, watcher, variant, args.runs)
            if name in variants and not args.skip_memory:
                memory, cases = memory_runs(programs, sites, variant, args.mem_runs or min(args.runs, 3), args.pages)
            if name in bench_variants:
                pages = pages_bench(programs, variant)
            sys.stderr.write("\n")
            report(name, startup, memory, cases, pages, args.runs)
        print("load average at end: %s" % " ".join(open("/proc/loadavg").read().split()[:3]))
        sites.shutdown()
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
