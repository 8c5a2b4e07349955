#!/usr/bin/python3
# Reads the test program through the accessibility bus, as a screen reader does, and answers its
# questions one JSON line at a time on stdin/stdout. The program is this process's parent.
#   {"cmd": "walk", "title": T}  every showing window titled T: what a screen reader would stumble on
#   {"cmd": "focus"}             the focused objects now, and the focus announcements since last asked
#   {"cmd": "changes"}           the name, description and state changes told since last asked (with
#                                the text a name or description change told)
#   {"cmd": "quit"}
import json
import os
import re
import sys
import time

import pyatspi
from gi.repository import GLib

announcements = []
changes = []
# The windows' active and enabled states as the events told them, in their order: what a reader
# knows of a window when a focus change in it arrives.
window_states = {}


def top_window(acc):
    """The window an object is in: its ancestor whose parent is the application."""
    try:
        while acc is not None and acc.parent is not None and role_of(acc.parent) != "application":
            acc = acc.parent
        return acc
    except Exception:
        return None


def window_key(window):
    return (role_of(window), window.name or "")


def on_window(event):
    """A window activated or left, enabled or disabled."""
    try:
        source = event.source
        if role_of(source.parent) != "application":
            return
        told = window_states.setdefault(window_key(source), {})
        if event.type.startswith("window:"):
            told["active"] = event.type == "window:activate"
            # A reader says the window as it activates: "grayed" while it is disabled then.
            if told["active"]:
                told["enabledWhenActivated"] = told.get(
                    "enabled", source.getState().contains(pyatspi.STATE_ENABLED))
        else:
            told["enabled"] = event.detail1 == 1
    except Exception:
        pass


def on_focus(event):
    if event.detail1 == 1:
        heard = describe(event.source)
        window = top_window(event.source)
        if window is not None:
            told = window_states.get(window_key(window), {})
            try:
                states = window.getState()
                heard["window"] = window.name or ""
                heard["windowActive"] = told.get("active", states.contains(pyatspi.STATE_ACTIVE))
                heard["windowEnabled"] = told.get("enabled", states.contains(pyatspi.STATE_ENABLED)) \
                    and told.get("enabledWhenActivated", True)
            except Exception:
                pass
        announcements.append(heard)


def on_change(event):
    """A name, description or state told of an object: what a reader would say again."""
    told = {"event": event.type, "detail": event.detail1, "role": "gone", "name": "", "shown": False, "told": ""}
    # A name or description change carries the new text: what Orca speaks of a description change.
    if isinstance(event.any_data, str):
        told["told"] = event.any_data
    try:
        told["role"] = role_of(event.source)
        told["name"] = event.source.name or ""
        told["shown"] = event.source.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        pass
    changes.append(told)


def role_of(acc):
    try:
        return acc.getRoleName()
    except Exception:
        return "?"


def value_of(acc):
    """What the object reports as its value: its text, else its current value."""
    try:
        text = acc.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        pass
    except Exception:
        pass
    try:
        return str(acc.queryValue().currentValue)
    except Exception:
        return ""


def read_by_runs(acc):
    """The text as Orca reads a line: run by run of its text attributes, from the first run's
    start to the last run's end."""
    try:
        text = acc.queryText()
    except Exception:
        return ""
    count = text.characterCount
    start, end, offset = None, None, 0
    while offset < count:
        _, run_start, run_end = text.getAttributeRun(offset)
        start = max(run_start, offset) if start is None else start
        end = run_end
        offset = max(run_end, offset + 1)
    return "" if start is None else text.getText(start, end)


def describe(acc):
    try:
        states = acc.getState()
        return {"role": role_of(acc), "name": acc.name or "", "value": value_of(acc),
                "description": acc.description or "",
                "checked": states.contains(pyatspi.STATE_CHECKED), "labelledBy": labelled_by(acc),
                "page": enclosing_panel(acc), "read": read_by_runs(acc)}
    except Exception as e:
        return {"role": "gone", "name": str(e), "value": "", "description": "", "checked": False}


def application():
    """The program on the bus; it joins the bus a moment after it starts."""
    parent = os.getppid()
    end = time.monotonic() + 10
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == parent:
                    return app
            except Exception:
                continue
        if time.monotonic() > end:
            return None
        drain(0.1)


def windows(title):
    app = application()
    if app is None:
        return []
    found = []
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and w.name == title and w.getState().contains(pyatspi.STATE_SHOWING):
            found.append(w)
    return found


SIGNS_ONLY = re.compile(r"^[^\w]*$", re.UNICODE)
DATABASE_NAME = re.compile(r"^[A-Z0-9]+(_[A-Z0-9]+)+$")
NAMED_BY_VALUE = {"combo box", "text", "entry", "spin button", "password text"}
GROUPINGS = {"panel", "filler", "grouping", "page tab"}
WORD = re.compile(r"\w+", re.UNICODE)


def words(text):
    return set(w.lower() for w in WORD.findall(text))


ITEMS = {"list item", "table cell", "tree item", "page tab"}


def enclosing_panel(acc):
    """The name of the nearest named panel around the object: what a reader says on entering it."""
    parent = acc.parent
    while parent is not None:
        try:
            if parent.getRoleName() == "panel" and parent.name:
                return parent.name
            parent = parent.parent
        except Exception:
            return ""
    return ""


def labelled_by(acc):
    """The label a reader names the object by: as Orca takes it, a group around the object
    (a group box's title) is none."""
    for r in acc.getRelationSet():
        if r.getRelationType() == pyatspi.RELATION_LABELLED_BY and r.getNTargets() > 0:
            target = r.getTarget(0)
            if target is not None and target.name and not is_ancestor(target, acc):
                return target.name
    return ""


def is_ancestor(candidate, acc):
    parent = acc.parent
    while parent is not None:
        if parent == candidate:
            return True
        parent = parent.parent
    return False


def orca_name(acc, role, name):
    """What Orca says for a control's name, by its role: an option by its own name, a button by
    its caption and name, any other control by the caption it is labelled by, else its name."""
    label = labelled_by(acc)
    if role == "radio button":
        return name or label
    if role in ("push button", "spin button"):
        return label + " " + name if label and name.lower() not in label.lower() else (label or name)
    return label or name


def inconsistencies(acc, table, name):
    """Where the table's children disagree with it: a child whose index in its parent is not its
    place, or whose parent is not the table (a reader stops there), or a cell not where the table
    says it is. The headers, the first rows and the last children are checked."""
    problems = []
    count = acc.childCount
    width = table.nColumns + 1
    places = list(range(min(count, 3 * width + table.nColumns))) + list(range(max(0, count - 4), count))
    for i in sorted(set(places)):
        child = acc.getChildAtIndex(i)
        if child is None:
            problems.append("table '%s' has no child %d of %d" % (name, i, count))
            continue
        if child.getIndexInParent() != i:
            problems.append("table '%s': child %d (%s '%s') says it is child %d"
                            % (name, i, role_of(child), child.name or "", child.getIndexInParent()))
        parent = child.parent
        if parent is None or role_of(parent) != role_of(acc) or (parent.name or "") != name:
            problems.append("table '%s': child %d (%s) has another parent" % (name, i, role_of(child)))
    for r in range(min(table.nRows, 2)):
        for c in range(table.nColumns):
            cell = table.getAccessibleAt(r, c)
            if cell is None or cell.getIndexInParent() != table.getIndexAt(r, c) \
                    or table.getRowAtIndex(table.getIndexAt(r, c)) != r \
                    or table.getColumnAtIndex(table.getIndexAt(r, c)) != c:
                problems.append("table '%s': the cell at row %d, column %d is not where the table says" % (name, r, c))
    return problems


def walk_window(window):
    problems = []
    names = {}
    focused = []
    tables = []

    def where(acc, group):
        return "%s '%s'%s" % (role_of(acc), acc.name or "", " in '%s'" % group if group else "")

    def visit(acc, group, in_focused=False):
        states = acc.getState()
        if not states.contains(pyatspi.STATE_SHOWING):
            return
        role = role_of(acc)
        name = acc.name or ""
        is_focused = states.contains(pyatspi.STATE_FOCUSED)
        # A list's current item is focused with its list, as every toolkit reports it.
        if is_focused and not (in_focused and role in ITEMS):
            focused.append(where(acc, group))
        if role == "radio button":
            group = labelled_by(acc) or group
        if "\r" in name or (role in NAMED_BY_VALUE and "\r" in value_of(acc)):
            problems.append("%s carries a carriage return" % where(acc, group))
        if states.contains(pyatspi.STATE_FOCUSABLE) and states.contains(pyatspi.STATE_ENABLED) \
                and role not in ("table cell", "column header", "row header", "scroll bar", "list item",
                                 "menu item", "page tab"):
            if not name.strip():
                problems.append("a focusable %s has no name" % where(acc, group))
            elif SIGNS_ONLY.match(name):
                problems.append("a focusable %s is named by signs alone" % where(acc, group))
            elif role in NAMED_BY_VALUE and value_of(acc).strip() == name.strip():
                problems.append("%s is named by its value" % where(acc, group))
            else:
                names.setdefault((group, name), []).append(role)
            # As Orca reads it: the caption it is labelled by (else its name), then the description
            # unless what was said holds it.
            description = acc.description or ""
            said = orca_name(acc, role, name)
            if description and description.lower() not in said.lower():
                beyond = words(description) - words(name) - words(enclosing_panel(acc)) - {"page"}
                if said.lower() in description.lower() and not beyond:
                    problems.append("%s says '%s' twice: its description '%s' says it again"
                                    % (where(acc, group), said, description))
                elif words(description) <= words(said):
                    problems.append("%s has the description '%s', which says nothing the name does not"
                                    % (where(acc, group), description))
                said += " " + description
            missed = words(name) - words(said)
            if missed:
                problems.append("%s is heard as '%s' (its description '%s'): its name's %s is never said"
                                % (where(acc, group), said, description, ", ".join(sorted(missed))))
        if role == "label":
            targets = [t for r in acc.getRelationSet()
                       if r.getRelationType() == pyatspi.RELATION_LABEL_FOR
                       for t in (r.getTarget(i) for i in range(r.getNTargets()))]
            shown = [t for t in targets if t is not None and t.getState().contains(pyatspi.STATE_SHOWING)]
            if targets and not shown:
                problems.append("label '%s' labels nothing shown" % name)
            elif not targets and name.rstrip().endswith("?"):
                problems.append("the question '%s' labels nothing" % name)
        if role in ("table", "tree table"):
            try:
                table = acc.queryTable()
                headers = []
                for c in range(table.nColumns):
                    header = table.getColumnHeader(c)
                    headers.append(header.name if header is not None else table.getColumnDescription(c))
                first_row = []
                if table.nRows > 0:
                    for c in range(table.nColumns):
                        cell = table.getAccessibleAt(0, c)
                        first_row.append(cell.name if cell is not None else None)
                tables.append({"name": name, "headers": headers, "columns": table.nColumns, "firstRow": first_row})
                problems.extend(inconsistencies(acc, table, name))
                for h in headers:
                    if DATABASE_NAME.match(h or ""):
                        problems.append("table '%s' shows the column header '%s', a database name" % (name, h))
            except NotImplementedError:
                pass
            return  # its cells are read as the focus moves, not walked one by one
        if (role in GROUPINGS or role == "combo box") and name:
            group = name
        for i in range(acc.childCount):
            child = acc.getChildAtIndex(i)
            if child is not None:
                visit(child, group, in_focused or is_focused)

    visit(window, "")
    for (group, name), roles in names.items():
        if len(roles) > 1:
            problems.append("%d controls share the name '%s'%s (%s)"
                            % (len(roles), name, " in '%s'" % group if group else "", ", ".join(roles)))
    if len(focused) > 1:
        problems.append("%d objects are focused at once: %s" % (len(focused), "; ".join(focused)))
    return problems, tables


def drain(seconds):
    """Lets the announcements sent so far arrive."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def answer(request):
    global announcements, changes
    cmd = request.get("cmd")
    if cmd == "walk":
        drain(0.05)
        found = windows(request["title"])
        if not found:
            return {"problems": ["no window titled '%s' is shown on the bus" % request["title"]], "tables": []}
        problems, tables = [], []
        for w in found:
            p, t = walk_window(w)
            problems += p
            tables += t
        return {"problems": problems, "tables": tables}
    if cmd == "focus":
        drain(0.15)
        app = application() if request.get("walk", True) else None
        focused = []
        if app is not None:
            def visit(acc, in_focused=False):
                states = acc.getState()
                if not states.contains(pyatspi.STATE_SHOWING):
                    return
                is_focused = states.contains(pyatspi.STATE_FOCUSED)
                # A list's current item is focused with its list, as in the walk.
                if is_focused and not (in_focused and role_of(acc) in ITEMS):
                    focused.append(describe(acc))
                if role_of(acc) in ("table", "tree table"):
                    # A focused table's current cell is focused with it, as every toolkit reports
                    # it. Another table's cells are too many to walk: those of its selected rows,
                    # where its current cell is kept, are asked.
                    if states.contains(pyatspi.STATE_FOCUSED):
                        return
                    try:
                        table = acc.queryTable()
                        for row in list(table.getSelectedRows())[:20]:
                            for column in range(table.nColumns):
                                cell = table.getAccessibleAt(row, column)
                                if cell is not None and cell.getState().contains(pyatspi.STATE_FOCUSED):
                                    focused.append(describe(cell))
                    except NotImplementedError:
                        pass
                    return
                for i in range(acc.childCount):
                    child = acc.getChildAtIndex(i)
                    if child is not None:
                        visit(child, in_focused or is_focused)
            for i in range(app.childCount):
                w = app.getChildAtIndex(i)
                if w is not None and w.getState().contains(pyatspi.STATE_ACTIVE):
                    visit(w)
        said, announcements = announcements, []
        return {"focused": focused, "announced": said}
    if cmd == "changes":
        drain(0.15)
        told, changes = changes, []
        return {"changes": told}
    if cmd == "application":
        app = application()
        return {"name": app.name if app is not None else ""}
    return {}


def main():
    pyatspi.Registry.registerEventListener(on_window, "window:activate", "window:deactivate",
                                           "object:state-changed:enabled")
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    pyatspi.Registry.registerEventListener(on_change, "object:property-change:accessible-name",
                                           "object:property-change:accessible-description",
                                           "object:state-changed:checked", "object:state-changed:selected",
                                           "object:text-selection-changed")
    drain(0.2)
    sys.stdout.write(json.dumps({"ready": True}) + "\n")
    sys.stdout.flush()
    for line in sys.stdin:
        line = line.strip()
        if not line:
            continue
        request = json.loads(line)
        if request.get("cmd") == "quit":
            break
        try:
            reply = answer(request)
        except Exception as e:  # a reader that fails says so, and the test fails on it
            reply = {"error": "%s: %s" % (type(e).__name__, e)}
        sys.stdout.write(json.dumps(reply) + "\n")
        sys.stdout.flush()


if __name__ == "__main__":
    main()
