#!/usr/bin/python3
"""Window mode from exec to a viewable, painted main window, against xmessage and `zenity --info`
under the same private Xvfb (no window manager), with the power log backend and a scratch hive.

  bench/program/window_bench.py [BUILD_DIR] [--runs N] [--idle SECONDS]

For each command: the median time from exec until its first top-level window is viewable and shows
at least two colours, over N runs taken in turns (after one warm-up run each), and the ratios of the
program's median to the references; xmessage also once more in a UTF-8 locale, as on a desktop. Then, for one more start of the program left idle: its peak resident
memory (VmHWM) and the context switches of all its threads over the idle seconds. Targets: below
xmessage's time, under 20 MiB resident, and while idle no work beyond the start-up thread's 10 ms
poll (about 100 switches a second).
"""

import argparse
import ctypes
import ctypes.util
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time


class XImage(ctypes.Structure):
    _fields_ = [('width', ctypes.c_int), ('height', ctypes.c_int), ('xoffset', ctypes.c_int),
                ('format', ctypes.c_int), ('data', ctypes.POINTER(ctypes.c_uint8)),
                ('byte_order', ctypes.c_int), ('bitmap_unit', ctypes.c_int),
                ('bitmap_bit_order', ctypes.c_int), ('bitmap_pad', ctypes.c_int), ('depth', ctypes.c_int),
                ('bytes_per_line', ctypes.c_int), ('bits_per_pixel', ctypes.c_int)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [('x', ctypes.c_int), ('y', ctypes.c_int), ('width', ctypes.c_int), ('height', ctypes.c_int),
                ('border_width', ctypes.c_int), ('depth', ctypes.c_int), ('visual', ctypes.c_void_p),
                ('root', ctypes.c_ulong), ('class_', ctypes.c_int), ('bit_gravity', ctypes.c_int),
                ('win_gravity', ctypes.c_int), ('backing_store', ctypes.c_int),
                ('backing_planes', ctypes.c_ulong), ('backing_pixel', ctypes.c_ulong),
                ('save_under', ctypes.c_int), ('colormaps', ctypes.c_ulong), ('map_installed', ctypes.c_int),
                ('map_state', ctypes.c_int), ('all_event_masks', ctypes.c_long),
                ('your_event_mask', ctypes.c_long), ('do_not_propagate_mask', ctypes.c_long),
                ('override_redirect', ctypes.c_int), ('screen', ctypes.c_void_p)]


IS_VIEWABLE = 2
Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF


class Screen:
    """The X server as this script watches it: the top-level windows and their pixels."""

    def __init__(self, display):
        self.x = ctypes.CDLL(ctypes.util.find_library('X11'))
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                      ctypes.POINTER(ctypes.c_ulong),
                                      ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                      ctypes.POINTER(ctypes.c_uint)]
        self.x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
        self.x.XGetImage.restype = ctypes.POINTER(XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                     ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x.XSetErrorHandler.argtypes = [ctypes.c_void_p]
        # Windows vanish between the query and the look at them; their errors are expected.
        self.handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
        self.x.XSetErrorHandler(self.handler)
        self.display = self.x.XOpenDisplay(display.encode())
        if not self.display:
            sys.exit(f'cannot open display {display}')
        self.root = self.x.XDefaultRootWindow(self.display)

    def windows(self):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.display, self.root, ctypes.byref(root), ctypes.byref(parent),
                                 ctypes.byref(children), ctypes.byref(count)):
            return []
        found = [children[i] for i in range(count.value)]
        if children:
            self.x.XFree(children)
        return found

    def painted(self, window):
        """Viewable and showing at least two colours: the window has been drawn, not only mapped."""
        attributes = XWindowAttributes()
        if not self.x.XGetWindowAttributes(self.display, window, ctypes.byref(attributes)):
            return False
        if attributes.map_state != IS_VIEWABLE or attributes.width < 8 or attributes.height < 8:
            return False
        image = self.x.XGetImage(self.display, window, 0, 0, attributes.width, attributes.height, ALL_PLANES,
                                 Z_PIXMAP)
        if not image:
            return False
        img = image.contents
        raw = ctypes.string_at(img.data, img.bytes_per_line * img.height)
        unit = 4 if img.bits_per_pixel == 32 else 1
        self.x.XDestroyImage(image)
        # Compared in one go rather than pixel by pixel in Python: the look must not slow down the
        # bigger window more than the smaller one.
        return raw != raw[:unit] * (len(raw) // unit)


def start_xvfb():
    read, write = os.pipe()
    server = subprocess.Popen(['Xvfb', '-displayfd', str(write), '-nolisten', 'tcp', '-screen', '0', '1024x768x24'],
                              pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b''
    while not number.endswith(b'\n'):
        chunk = os.read(read, 16)
        if not chunk:
            sys.exit('Xvfb did not start')
        number += chunk
    os.close(read)
    return server, ':' + number.decode().strip()


def time_to_painted(screen, argv, env, limit=20.0):
    """Seconds from exec until a new top-level window is painted; the process is then ended."""
    before = set(screen.windows())
    started = time.perf_counter()
    process = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while time.perf_counter() - started < limit:
            # What the server shows is what it held when asked: the time counts from the asking.
            asked = time.perf_counter() - started
            for window in screen.windows():
                if window not in before and screen.painted(window):
                    return asked, (process, window)
            time.sleep(0.0005)
        sys.exit(f'{" ".join(argv)} showed no painted window within {limit} s')
    except BaseException:
        process.kill()
        raise


def end(screen, started):
    """Kills the process and waits until the server has dropped its window: a new client may be given
    the same window ids, which would otherwise look old to the next run."""
    process, window = started
    process.send_signal(signal.SIGKILL)
    process.wait()
    for _ in range(2000):
        if window not in screen.windows():
            return
        time.sleep(0.001)


def median_times(screen, commands, runs):
    """The median time of each (argv, env), the commands taking turns so that a change in the
    machine's load falls on all of them alike."""
    for argv, env in commands:
        end(screen, time_to_painted(screen, argv, env)[1])  # warm-up: page cache, dynamic loader, fonts
    times = [[] for _ in commands]
    for _ in range(runs):
        for i, (argv, env) in enumerate(commands):
            seconds, started = time_to_painted(screen, argv, env)
            times[i].append(seconds)
            end(screen, started)
    return [statistics.median(t) for t in times]


def thread_switches(pid):
    total = 0
    for task in os.listdir(f'/proc/{pid}/task'):
        try:
            with open(f'/proc/{pid}/task/{task}/status') as status:
                for line in status:
                    if line.startswith(('voluntary_ctxt_switches', 'nonvoluntary_ctxt_switches')):
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass
    return total


def peak_resident_kib(pid):
    with open(f'/proc/{pid}/status') as status:
        for line in status:
            if line.startswith('VmHWM:'):
                return int(line.split()[1])
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('build', nargs='?', default='build')
    parser.add_argument('--runs', type=int, default=15)
    parser.add_argument('--idle', type=float, default=10.0)
    args = parser.parse_args()

    vesper = os.path.abspath(os.path.join(args.build, 'bin', 'vesper'))
    if not os.access(vesper, os.X_OK):
        sys.exit(f'{vesper} is not built')
    references = [(name, shutil.which(argv[0]), argv) for name, argv in
                  (('xmessage', ['xmessage', 'Vesper']), ('zenity --info', ['zenity', '--info', '--text=Vesper']))]

    scratch = tempfile.mkdtemp(prefix='vesper-window-bench-')
    server, display = start_xvfb()
    try:
        env = {k: v for k, v in os.environ.items() if k not in ('DBUS_SYSTEM_BUS_ADDRESS', 'VESPER_WINVER')}
        # No session bus and no accessibility bridge: zenity would otherwise start a bus and its
        # accessibility services at each run, which outlive it and load the machine for the runs after.
        env.update({'DISPLAY': display, 'VESPER_DISPLAY': 'x11', 'LC_ALL': 'en_US.UTF-8',
                    'DBUS_SESSION_BUS_ADDRESS': 'disabled:', 'NO_AT_BRIDGE': '1', 'GTK_A11Y': 'none',
                    'VESPER_REGISTRY': os.path.join(scratch, 'hive.db'),
                    'VESPER_POWER_LOG': os.path.join(scratch, 'power.log'),
                    'VESPER_RUNTIME_DIR': os.path.join(scratch, 'run'),
                    # The warm-up run writes the font matches here, as a first start on a desktop does.
                    'XDG_CACHE_HOME': os.path.join(scratch, 'cache')})
        screen = Screen(display)
        commands = [('vesper', [vesper], env)]
        for name, path, argv in references:
            if path:
                commands.append((name, [path] + argv[1:], env))
        # The locale named above is seldom installed, so xmessage runs in the C locale, its fastest
        # case. Desktops run in a UTF-8 locale, which Xt programs pay for at start: shown beside it.
        if references[0][1]:
            commands.append(('xmessage, UTF-8', [references[0][1], 'Vesper'], dict(env, LC_ALL='C.UTF-8')))
        medians = median_times(screen, [(argv, e) for _, argv, e in commands], args.runs)
        results = [(name, seconds) for (name, _, _), seconds in zip(commands, medians)]

        _, started = time_to_painted(screen, [vesper], env)
        process = started[0]
        time.sleep(0.5)
        switches_before = thread_switches(process.pid)
        time.sleep(args.idle)
        switches = thread_switches(process.pid) - switches_before
        peak = peak_resident_kib(process.pid)
        end(screen, started)
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(scratch, ignore_errors=True)

    print(f'{"command":<16} {"median ms":>10}   (exec to a painted window, {args.runs} runs each, taking turns)')
    for name, seconds in results:
        print(f'{name:<16} {seconds * 1000:10.2f}')
    ours = results[0][1]
    for name, seconds in results[1:]:
        target = '   (target < 1)' if name == 'xmessage' else ''
        print(f'ratio vesper / {name + ":":<17} {ours / seconds:6.2f}{target}')
    print(f'vesper peak RSS:               {peak / 1024:6.2f} MiB (target < 20 MiB)')
    print(f'vesper context switches idle:  {switches} in {args.idle:.0f} s '
          f'({switches / args.idle:.0f}/s; the 10 ms poll alone makes about 100/s)')


if __name__ == '__main__':
    main()
