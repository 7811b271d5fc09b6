#!/usr/bin/python3
"""A screen reader's view of one application, for the real-X tier.

Run with Debian's Python (pyatspi is a Debian package): client.py PID. It finds the application
of that process on the accessibility bus, prints one JSON line {"ready": true} (or {"error": ...}),
then answers one JSON request a line, each with one JSON line:

  {"op": "tree"}               the application's accessible tree
  {"op": "listen", "events": [...]}
                               records these events (AT-SPI event names, as "object:selection-changed")
  {"op": "keys"}               listens to every key as a screen reader does: synchronously, each key
                               seen before the application handles it, none consumed
  {"op": "set_text", "name": N, "role": R, "text": T}
                               sets the whole text of the first object so named, as an assistive
                               tool does through the EditableText interface; answers what it said
  {"op": "events"}             the events recorded since the last such request
  {"op": "quit"}

The requests are answered from the GLib main loop, so events keep arriving between them. Events
are recorded as they come and read out only when asked: reading an object means calls into the
application, which answers them only while the test turns its event loop.
"""

import json
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

import pyatspi  # noqa: E402

MAX_CHILDREN = 300  # a list with many rows is cut there; tests list a few files

recorded = []


def reply(obj):
    sys.stdout.write(json.dumps(obj, ensure_ascii=False) + "\n")
    sys.stdout.flush()


def state_names(acc):
    names = []
    for s in acc.get_state_set().get_states():
        names.append(Atspi.StateType(s).value_nick)
    return sorted(names)


def node(acc, depth=0):
    n = {
        "name": acc.get_name() or "",
        "role": acc.get_role_name() or "",
        "description": acc.get_description() or "",
        "states": state_names(acc),
    }
    text = acc.get_text_iface()
    if text is not None:
        n["text"] = Atspi.Text.get_text(text, 0, Atspi.Text.get_character_count(text))
    value = acc.get_value_iface()
    if value is not None:
        n["value"] = Atspi.Value.get_current_value(value)
    children = []
    if depth < 40:
        for i in range(min(acc.get_child_count(), MAX_CHILDREN)):
            child = acc.get_child_at_index(i)
            if child is not None:
                children.append(node(child, depth + 1))
    n["children"] = children
    return n


def describe(acc):
    if not isinstance(acc, Atspi.Accessible):
        return None
    try:
        return {"name": acc.get_name() or "", "role": acc.get_role_name() or "", "states": state_names(acc)}
    except GLib.Error as e:
        return {"error": str(e)}


def on_event(event):
    # Only what the event itself carries: the source is read when the test asks.
    data = event.any_data
    recorded.append({
        "type": event.type,
        "detail1": event.detail1,
        "detail2": event.detail2,
        "data": data if isinstance(data, (str, int, float)) else data,
        "source": event.source,
    })


def on_key(event):
    recorded.append({
        "type": "keystroke:" + ("press" if event.type == pyatspi.KEY_PRESSED_EVENT else "release"),
        "detail1": event.hw_code,
        "detail2": event.modifiers,
        "data": event.event_string,
        "source": None,
    })
    return False  # never consumed: the application still gets every key


def take_events():
    out = []
    for e in recorded:
        data = e["data"]
        out.append({
            "type": e["type"],
            "detail1": e["detail1"],
            "detail2": e["detail2"],
            "data": describe(data) if isinstance(data, Atspi.Accessible) else data,
            "source": describe(e["source"]),
        })
    recorded.clear()
    return out


def settle(app):
    # The registry tells the application of a new listener by a signal it sent before answering
    # us; a call into the application now is handled after that signal, so the application sends
    # the events from the moment the test goes on.
    app.get_localized_role_name()


def find(acc, name, role):
    if acc.get_name() == name and acc.get_role_name() == role:
        return acc
    for i in range(acc.get_child_count()):
        child = acc.get_child_at_index(i)
        found = find(child, name, role) if child is not None else None
        if found is not None:
            return found
    return None


def find_app(pid, timeout):
    desktop = Atspi.get_desktop(0)
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except GLib.Error:
                pass
        # The registry announces a new application by a signal, which updates the desktop's children.
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass
        time.sleep(0.02)
    return None


def handle(app, request):
    op = request.get("op")
    if op == "tree":
        return {"tree": node(app)}
    if op == "listen":
        pyatspi.Registry.registerEventListener(on_event, *request["events"])
        settle(app)
        return {"ok": True}
    if op == "keys":
        # Every combination of Shift, Lock, Control and the five Mod keys, as screen readers ask,
        # and the focus, which a screen reader always follows.
        pyatspi.Registry.registerKeystrokeListener(on_key, mask=list(range(256)),
                                                   kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT),
                                                   synchronous=True, preemptive=True)
        pyatspi.Registry.registerEventListener(on_event, "focus:", "object:state-changed:focused")
        settle(app)
        return {"ok": True}
    if op == "set_text":
        target = find(app, request["name"], request["role"])
        if target is None:
            return {"error": "no %s named %s" % (request["role"], request["name"])}
        editable = target.get_editable_text_iface()
        if editable is None:
            return {"taken": False, "editable": False}
        return {"taken": bool(Atspi.EditableText.set_text_contents(editable, request["text"])), "editable": True}
    if op == "events":
        return {"events": take_events()}
    if op == "quit":
        pyatspi.Registry.stop()
        return {"ok": True}
    return {"error": "unknown request " + str(op)}


def main():
    pid = int(sys.argv[1])
    Atspi.set_timeout(10000, 30000)
    app = find_app(pid, 20)
    if app is None:
        reply({"error": "no application of process %d on the accessibility bus" % pid})
        return 1
    reply({"ready": True})

    def on_input(channel, condition):
        line = sys.stdin.readline()
        if not line:
            pyatspi.Registry.stop()
            return False
        try:
            reply(handle(app, json.loads(line)))
        except Exception as e:  # the test reads the reason
            reply({"error": "%s: %s" % (type(e).__name__, e)})
        return True

    GLib.io_add_watch(sys.stdin, GLib.PRIORITY_DEFAULT, GLib.IO_IN | GLib.IO_HUP, on_input)
    pyatspi.Registry.start()
    return 0


if __name__ == "__main__":
    sys.exit(main())
