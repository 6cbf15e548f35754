#!/usr/bin/python3
"""Reads the start menu the way a screen reader does, over the AT-SPI bus, and prints what it
heard as "key=value" lines for the end-to-end test to compare: the objects met by Tab (role and
name), a link's place against its pane's, whether a link below the view shows before and after
Tab brings it in, the actions of a button and of a link, and what a page load announces.

Usage: atspi_reader.py PID TABS   (Tab is pressed with xdotool on $DISPLAY)"""
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

WAIT = 10.0  # seconds for anything the menu should do at once, on a loaded machine
warnings.filterwarnings("ignore", category=DeprecationWarning)  # the action names keep their old call here
events = []


def say(key, value):
    print(f"{key}={value}", flush=True)


def pump(seconds):
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(test, seconds=WAIT):
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        found = test()
        if found:
            return found
        time.sleep(0.02)
    return None


def find_application(pid):
    def look():
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == pid and app.get_child_count() > 0:
                return app
        return None
    return wait_for(look, 30.0)


def walk(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


def find(app, role, name):
    for node in walk(app):
        if node.get_role_name() == role and node.get_name() == name:
            return node
    return None


def extents(node):
    e = node.get_extents(Atspi.CoordType.SCREEN)
    return (e.x, e.y, e.width, e.height)


def showing(node):
    return 1 if node.get_state_set().contains(Atspi.StateType.SHOWING) else 0


def inside(inner, outer):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return 1 if w > 0 and h > 0 and x >= ox and y >= oy and x + w <= ox + ow and y + h <= oy + oh else 0


def pane_of(node):
    while node is not None and node.get_role_name() != "panel":
        node = node.get_parent()
    return node


def actions(node):
    return ",".join(node.get_action_name(i) for i in range(node.get_n_actions()))


def listen(kind):
    listener = Atspi.EventListener.new(lambda event: events.append((kind, event)))
    listener.register({"focus": "object:state-changed:focused", "name": "object:property-change:accessible-name",
                       "children": "object:children-changed"}[kind])
    return listener


def next_focus():
    def look():
        while events:
            kind, event = events.pop(0)
            if kind == "focus" and event.detail1 == 1:
                return event.source
        return None
    return wait_for(look)


def tab_through(app, tabs):
    far = find(app, "link", "Far link")
    say("far.showing.before", showing(far) if far else "missing")
    for _ in range(tabs):
        subprocess.run(["xdotool", "key", "Tab"], check=True)
        node = next_focus()
        say("focus", f"{node.get_role_name()}|{node.get_name()}" if node else "none")
        if node is None:
            continue
        if node.get_name() == "Read me":
            say("link.inside.pane", inside(extents(node), extents(pane_of(node))))
        if node.get_name() == "Far link":
            shown = wait_for(lambda: showing(node) == 1 and inside(extents(node), extents(pane_of(node))))
            say("far.shown.after.tab", 1 if shown else 0)


def load_by_button(app, button, expected):
    """Presses the button through its action and reports the pane's announcements."""
    node = find(app, "push button", button)
    if node is None:
        say("button.missing", button)
        return
    say("button.actions", actions(node))
    events.clear()
    node.do_action(0)
    heard = wait_for(lambda: [e for k, e in events if k == "name" and e.source.get_role_name() == "panel"
                              and e.source.get_name() == expected])
    say("pane.name.announced", heard[0].source.get_name() if heard else "none")
    pump(0.5)
    say("pane.children.announced", 1 if any(k == "children" for k, e in events) else 0)


def main():
    pid, tabs = int(sys.argv[1]), int(sys.argv[2])
    listeners = [listen(kind) for kind in ("focus", "name", "children")]
    app = find_application(pid)
    if app is None:
        say("error", "the menu never appeared on the accessibility bus")
        return 1
    tab_through(app, tabs)
    for name in ("Read me", "Area one"):
        link = find(app, "link", name)
        say("link.actions", actions(link) if link else "missing")
        if link:
            link.do_action(0)
    pump(0.5)
    load_by_button(app, "Русская", "Русская страница")
    load_by_button(app, "Win", "Страница 1251")
    hint = wait_for(lambda: find(app, "link", "Подсказка"))
    say("cp1251.link", hint.get_name() if hint else "none")
    del listeners
    return 0


if __name__ == "__main__":
    sys.exit(main())
