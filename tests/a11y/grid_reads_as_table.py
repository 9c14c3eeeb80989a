#!/usr/bin/python3
"""The window as a screen reader finds it over AT-SPI: the grid is a table whose cells hold the
table file's texts under their direction and angle headers, the current cell is selected, the
step lists are labelled by their captions, and the views and the menu button have names.

Run inside a D-Bus session on an X display: the accessibility bus is started here, the program
with QT_ACCESSIBILITY=1, and the tree read with pyatspi.
Arguments: the window's program, a table file (';'-separated, as the program writes them).
"""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def walk(node, depth=0):
    yield node
    if depth > 12:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def find_application(name, seconds):
    end = time.time() + seconds
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                # The window's children arrive after the application registers.
                if any(n.getRole() == pyatspi.ROLE_TABLE for n in walk(app)):
                    return app
        time.sleep(0.25)
    fail("no application named %s with a table appeared within %d s" % (name, seconds))


def labelled_by(node):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return []


def main():
    program, table_file = sys.argv[1], sys.argv[2]
    with open(table_file, encoding="utf-8-sig") as f:
        lines = [line.rstrip("\r\n").split(";") for line in f if line.strip()]
    directions = lines[0][1:]
    angles = [line[0] for line in lines[1:]]
    texts = [line[1:] for line in lines[1:]]

    home = tempfile.mkdtemp(prefix="morvalin-a11y-")
    env = dict(os.environ)
    env.update({"QT_ACCESSIBILITY": "1", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                "XDG_CONFIG_HOME": os.path.join(home, "config"),
                "XDG_DATA_HOME": os.path.join(home, "data"),
                "XDG_RUNTIME_DIR": os.path.join(home, "runtime"),
                "LANG": "cs_CZ.UTF-8", "LC_ALL": "cs_CZ.UTF-8"})
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    bus = subprocess.Popen([LAUNCHER, "--launch-immediately"], env=env)
    window = None
    try:
        time.sleep(0.5)
        window = subprocess.Popen([program, table_file], env=env)
        app = find_application("Morvalin", 60)
        nodes = list(walk(app))

        # The other pages' tables are in the tree too, but not on the screen.
        tables = [n for n in nodes if n.getRole() == pyatspi.ROLE_TABLE
                  and n.getState().contains(pyatspi.STATE_SHOWING)]
        if len(tables) != 1:
            fail("%d tables shown in the window, one expected" % len(tables))
        grid = tables[0]
        if not grid.name:
            fail("the table has no name")
        table = grid.queryTable()
        if (table.nRows, table.nColumns) != (len(angles), len(directions)):
            fail("the table is %d x %d, the file %d x %d"
                 % (table.nRows, table.nColumns, len(angles), len(directions)))
        for c, direction in enumerate(directions):
            header = table.getColumnHeader(c)
            if header is None or header.name != direction:
                fail("column %d is headed %r, not %r"
                     % (c, header.name if header else None, direction))
        for r, angle in enumerate(angles):
            header = table.getRowHeader(r)
            if header is None or header.name != angle:
                fail("row %d is headed %r, not %r" % (r, header.name if header else None, angle))
            for c in range(len(directions)):
                cell = table.getAccessibleAt(r, c)
                if cell.name != texts[r][c]:
                    fail("cell (%s, %s) reads %r, the file holds %r"
                         % (directions[c], angle, cell.name, texts[r][c]))
                if cell.getRole() != pyatspi.ROLE_TABLE_CELL:
                    fail("cell (%s, %s) is a %s" % (directions[c], angle, cell.getRoleName()))
        # No window manager gives the window the keyboard here; the current cell is the one
        # selected.
        if not table.isSelected(0, 0) or table.isSelected(1, 1):
            fail("the selection is not the current cell, the first")

        combos = [n for n in nodes if n.getRole() == pyatspi.ROLE_COMBO_BOX]
        captions = [labelled_by(n) for n in combos]
        for caption in ("Krok ve vodorovné rovině:", "Krok ve svislé rovině:"):
            if not any(caption in names for names in captions):
                fail("no list is labelled %r (labels: %r)" % (caption, captions))
        names = {n.name for n in nodes}
        for name in ("Menu", "3D graf", "Svislý řez"):
            if name not in names:
                fail("nothing is named %r" % name)
        print("the grid reads as a %d x %d table with the file's texts" % (len(angles),
                                                                          len(directions)))
    finally:
        for process in (window, bus):
            if process is not None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()


if __name__ == "__main__":
    main()
