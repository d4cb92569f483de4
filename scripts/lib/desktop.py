"""A virtual desktop for Monvela and what a screen reader sees of it.

Shared by scripts/a11y-check and scripts/screenshots: the Debian packages they
need, a virtual X screen (Xvfb), and the program's windows and controls read
through AT-SPI, the accessibility bus a screen reader uses.
"""

import os
import shutil
import socket
import subprocess
import sys
import time


def ensure_packages(packages, python_modules=(), script="desktop"):
    """Installs the Debian packages whose programs (or files) are missing.

    packages: program name or path -> Debian package;
    python_modules: module name -> Debian package."""
    missing = []
    for program, package in packages.items():
        if not (shutil.which(program) or os.path.exists(program)):
            missing.append(package)
    for module, package in dict(python_modules).items():
        try:
            __import__(module)
        except ImportError:
            missing.append(package)
    missing = sorted(set(missing))
    if not missing:
        return
    if os.geteuid() != 0:
        sys.exit("%s: install %s" % (script, " ".join(missing)))
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(["apt-get", "update", "-qq"], check=False, env=env)
    subprocess.run(["apt-get", "install", "-y", "-qq", "--no-install-recommends"] + missing,
                   check=True, env=env)


def wait_for_display(display, wait=10.0):
    """Until the X server takes connections (the accessibility registry
    gives up at once when it cannot reach the display)."""
    path = "/tmp/.X11-unix/X" + display
    deadline = time.monotonic() + wait
    while time.monotonic() < deadline:
        try:
            with socket.socket(socket.AF_UNIX) as probe:
                probe.connect(path)
            time.sleep(0.5)
            return
        except OSError:
            time.sleep(0.1)
    sys.exit("Xvfb did not start")


def start_xvfb(width, height):
    """A virtual screen of this size; returns the server and its display number."""
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
                             "%dx%dx24" % (width, height), "-nolisten", "tcp", "-noreset"],
                            pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
    os.close(write_fd)
    # The server writes its number, then a newline: both are read before the
    # pipe closes, or the server stops.
    display = b""
    while not display.endswith(b"\n"):
        chunk = os.read(read_fd, 16)
        if not chunk:
            break
        display += chunk
    os.close(read_fd)
    display = display.decode().strip()
    wait_for_display(display)
    return xvfb, display


def stop(process, wait=10):
    """Ends a process this script started, and waits for it."""
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(wait)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def find_app(name, wait=30.0):
    """The program on the accessibility bus, once it shows a window."""
    import pyatspi
    deadline = time.monotonic() + wait
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and (app.name or "").lower() == name.lower():
                if app.childCount > 0:
                    return app
        time.sleep(0.5)
    return None


def find(acc, role, name):
    """The first object with this role and name below acc, menus included;
    a name of None matches any name."""
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is None:
            continue
        if child.getRoleName() == role and (name is None or child.name == name):
            return child
        found = find(child, role, name)
        if found is not None:
            return found
    return None


def act(acc):
    """Runs the object's own action (press, click, activate)."""
    action = acc.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("press", "click", "activate", "Press", "Trigger"):
            action.doAction(i)
            return True
    if action.nActions:
        action.doAction(0)
        return True
    return False


def press(app, *path):
    """Presses a menu item by its path of captions (the "&" left out), or a
    push button of that name when the path is ("button", name)."""
    if path[0] == "button":
        item = find(app, "push button", path[1])
        if item is None:
            print("no button %r" % path[1])
            return False
        return act(item)
    item = app
    for caption in path:
        found = None
        for role in ("menu item", "menu"):
            found = find(item, role, caption)
            if found is not None:
                break
        if found is None:
            print("no menu item %r" % caption)
            return False
        item = found
    return act(item)
