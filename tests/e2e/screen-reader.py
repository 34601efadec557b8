#!/usr/bin/python3
"""What a screen reader reads of Voltaro, through AT-SPI (pyatspi), as Orca would ask it.

    screen-reader.py wait                   waits until Voltaro is on the accessibility bus
    screen-reader.py log                    the event log: its role, states, name and length
    screen-reader.py text                   the event log's whole text
    screen-reader.py line OFFSET            the log's line at a character offset
    screen-reader.py caret                  the log's caret offset and the line there
    screen-reader.py graph                  the graph: its role, name and description
    screen-reader.py window NAME            every text a window (a frame or dialog) of that name
                                            holds, one "role: name: text" per object; with several
                                            windows of that name, the one with buttons
    screen-reader.py listen SECONDS EVENT...
                                            prints Voltaro's events of those kinds as they come,
                                            one "event: source: data" per line, for SECONDS

The texts are printed as read, each line of a multi-line text on its own line.
"""
import sys
import time

import pyatspi
from gi.repository import GLib

APPLICATION = 'voltaro'


def application(deadline=15):
    end = time.monotonic() + deadline
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name.lower() == APPLICATION:
                return app
        time.sleep(0.2)
    sys.exit('screen-reader.py: Voltaro is not on the accessibility bus')


def find(root, predicate):
    found = pyatspi.findDescendant(root, predicate, breadth_first=True)
    if found is None:
        sys.exit('screen-reader.py: nothing found')
    return found


def named(name):
    return lambda accessible: accessible is not None and accessible.name == name


def states(accessible):
    state = accessible.getState()
    names = [pyatspi.stateToString(s) for s in state.getStates()]
    return ' '.join(sorted(names))


def text_of(accessible):
    try:
        text = accessible.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)


def log_view():
    return find(application(), named('Event log'))


def print_log():
    log = log_view()
    print(log.getRoleName())
    print(states(log))
    print(log.name)
    print(log.queryText().characterCount)


def print_text():
    sys.stdout.write(log_view().queryText().getText(0, -1))


def print_line(offset):
    text = log_view().queryText()
    line, start, end = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
    print(f'{start} {end}')
    sys.stdout.write(line)


def print_caret():
    text = log_view().queryText()
    caret = text.caretOffset
    line, _, _ = text.getTextAtOffset(caret, pyatspi.TEXT_BOUNDARY_LINE_START)
    print(caret)
    sys.stdout.write(line)


def print_graph():
    graph = find(application(), named('Charge history'))
    print(graph.getRoleName())
    print(graph.name)
    print(graph.description)


def print_window(name):
    app = application()
    windows = [w for w in app if w is not None and w.name == name]
    if not windows:
        sys.exit(f'screen-reader.py: no window named {name}')

    def buttons(window):
        return len(pyatspi.findAllDescendants(window, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON))

    window = max(windows, key=buttons)
    print(f'{window.getRoleName()}: {window.name}')
    for accessible in pyatspi.findAllDescendants(window, lambda a: a is not None):
        if accessible.getState().contains(pyatspi.STATE_SHOWING) is False:
            continue
        text = text_of(accessible)
        if not accessible.name and not text:
            continue
        print(f'{accessible.getRoleName()}: {accessible.name}: {text or ""}')


def listen(seconds, kinds):
    def heard(event):
        source = event.source.name if event.source is not None else ''
        app = event.host_application.name.lower() if event.host_application is not None else ''
        if app != APPLICATION:
            return
        if event.type.startswith('object:property-change:accessible-description'):
            data = event.source.description
        elif event.type.startswith('object:text-caret-moved'):
            data = event.detail1
        else:
            data = event.any_data
        print(f'{event.type}: {source}: {data}', flush=True)

    pyatspi.Registry.registerEventListener(heard, *kinds)
    print('listening', flush=True)
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop())
    pyatspi.Registry.start()


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    command = argv[1]
    if command == 'wait':
        application()
    elif command == 'log':
        print_log()
    elif command == 'text':
        print_text()
    elif command == 'line':
        print_line(int(argv[2]))
    elif command == 'caret':
        print_caret()
    elif command == 'graph':
        print_graph()
    elif command == 'window':
        print_window(argv[2])
    elif command == 'listen':
        listen(float(argv[2]), argv[3:])
    else:
        sys.exit(__doc__)


if __name__ == '__main__':
    main(sys.argv)
