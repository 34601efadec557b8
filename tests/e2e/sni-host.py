#!/usr/bin/python3
"""A desktop's tray as StatusNotifierItem hosts make it, on the session bus: the watcher
that items register with (it also plays the host that shows them), and the calls a host
makes on an item.

  sni-host.py watch          owns org.kde.StatusNotifierWatcher until killed
  sni-host.py items          the registered items ("<bus name>/<object path>"), one a line
  sni-host.py pixmap         a digest of the item's icon pictures (its IconPixmap property)
  sni-host.py menu           the item's menu as a host opens it (AboutToShow, then GetLayout):
                             one entry a line, "---" for a separator, "[x] " or "[ ] " before
                             a check item; entries the menu hides are left out, as hosts do
  sni-host.py layout         the menu as a host reads it without opening it (GetLayout alone,
                             no AboutToShow): one "<id> <entry>" a line
  sni-host.py tooltip        the item's tooltip: its title, then its text when it has one
  sni-host.py click LABEL    chooses the menu entry with that label ("clicked" event)
  sni-host.py activate       what a host does on a click on the item (Activate)
  sni-host.py pid            the process id of the item's program

Run with Debian's /usr/bin/python3 (python3-gi, python3-dbus).
"""
import hashlib
import sys

import dbus
from gi.repository import Gio, GLib

WATCHER = 'org.kde.StatusNotifierWatcher'
WATCHER_PATH = '/StatusNotifierWatcher'
ITEM = 'org.kde.StatusNotifierItem'
MENU = 'com.canonical.dbusmenu'

# With the properties in the introspection data: Qt reads IsStatusNotifierHostRegistered
# through an interface built from it.
WATCHER_XML = f'''<node><interface name="{WATCHER}">
  <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
  <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
  <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
  <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
  <property name="ProtocolVersion" type="i" access="read"/>
  <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
  <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
  <signal name="StatusNotifierHostRegistered"/>
</interface></node>'''


def watch():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    items = {}  # "<bus name>/<path>" -> the unique name of its owner

    def emit(signal, item):
        bus.emit_signal(None, WATCHER_PATH, WATCHER, signal, GLib.Variant('(s)', (item,)))

    def on_call(connection, sender, path, interface, method, parameters, invocation):
        if method == 'RegisterStatusNotifierItem':
            service = parameters.unpack()[0]
            # A bare object path names an item of the caller's own connection.
            item = sender + service if service.startswith('/') else service + '/StatusNotifierItem'
            items[item] = sender
            emit('StatusNotifierItemRegistered', item)
        invocation.return_value(None)

    def on_get(connection, sender, path, interface, name):
        return {
            'RegisteredStatusNotifierItems': GLib.Variant('as', sorted(items)),
            'IsStatusNotifierHostRegistered': GLib.Variant('b', True),
            'ProtocolVersion': GLib.Variant('i', 0),
        }[name]

    def on_owner_changed(connection, sender, path, interface, signal, parameters):
        _, old_owner, new_owner = parameters.unpack()
        if new_owner:
            return
        for item, owner in list(items.items()):
            if owner == old_owner:
                del items[item]
                emit('StatusNotifierItemUnregistered', item)

    bus.signal_subscribe('org.freedesktop.DBus', 'org.freedesktop.DBus', 'NameOwnerChanged',
                         '/org/freedesktop/DBus', None, Gio.DBusSignalFlags.NONE, on_owner_changed)
    info = Gio.DBusNodeInfo.new_for_xml(WATCHER_XML).interfaces[0]
    bus.register_object(WATCHER_PATH, info, on_call, on_get, None)
    loop = GLib.MainLoop()
    Gio.bus_own_name_on_connection(bus, WATCHER, Gio.BusNameOwnerFlags.NONE, None,
                                   lambda *_: loop.quit())
    loop.run()


def registered_items(bus):
    watcher = bus.get_object(WATCHER, WATCHER_PATH)
    return [str(item) for item in watcher.Get(WATCHER, 'RegisteredStatusNotifierItems',
                                              dbus_interface=dbus.PROPERTIES_IFACE)]


def the_item(bus):
    items = registered_items(bus)
    if len(items) != 1:
        sys.exit(f'sni-host: {len(items)} items registered, not one: {items}')
    service, _, path = items[0].partition('/')
    return bus.get_object(service, '/' + path)


def menu_object(bus):
    item = the_item(bus)
    path = item.Get(ITEM, 'Menu', dbus_interface=dbus.PROPERTIES_IFACE)
    return bus.get_object(item.bus_name, path)


def menu_entries(bus, about_to_show=True):
    """The visible top-level entries as (id, text), after the menu was told it is about to show
    unless `about_to_show` is false."""
    menu = menu_object(bus)
    if about_to_show:
        menu.AboutToShow(0, dbus_interface=MENU)
    _, (_, _, children) = menu.GetLayout(0, -1, [], dbus_interface=MENU)
    entries = []
    for child_id, properties, _ in children:
        if not properties.get('visible', True):
            continue
        if properties.get('type') == 'separator':
            text = '---'
        else:
            text = str(properties.get('label', '')).replace('_', '')
            if properties.get('toggle-type') == 'checkmark':
                text = ('[x] ' if properties.get('toggle-state') == 1 else '[ ] ') + text
        entries.append((int(child_id), text))
    return menu, entries


def main():
    command = sys.argv[1] if len(sys.argv) > 1 else ''
    if command == 'watch':
        watch()
        return
    bus = dbus.SessionBus()
    if command == 'items':
        print('\n'.join(registered_items(bus)))
    elif command == 'pixmap':
        pixmaps = the_item(bus).Get(ITEM, 'IconPixmap', dbus_interface=dbus.PROPERTIES_IFACE)
        digest = hashlib.sha256()
        for width, height, data in pixmaps:
            digest.update(f'{width}x{height}'.encode() + bytes(data))
        print(f'{len(pixmaps)} {digest.hexdigest()}' if pixmaps else 'none')
    elif command == 'menu':
        print('\n'.join(text for _, text in menu_entries(bus)[1]))
    elif command == 'layout':
        print('\n'.join(f'{entry_id} {text}' for entry_id, text in menu_entries(bus, about_to_show=False)[1]))
    elif command == 'tooltip':
        _, _, title, text = the_item(bus).Get(ITEM, 'ToolTip', dbus_interface=dbus.PROPERTIES_IFACE)
        print(str(title) + (f'\n{text}' if text else ''))
    elif command == 'activate':
        the_item(bus).Activate(0, 0, dbus_interface=ITEM)
    elif command == 'pid':
        daemon = bus.get_object('org.freedesktop.DBus', '/org/freedesktop/DBus')
        print(daemon.GetConnectionUnixProcessID(the_item(bus).bus_name, dbus_interface='org.freedesktop.DBus'))
    elif command == 'click' and len(sys.argv) == 3:
        menu, entries = menu_entries(bus)
        ids = [entry_id for entry_id, text in entries if text.split('] ')[-1] == sys.argv[2]]
        if not ids:
            sys.exit(f'sni-host: no menu entry "{sys.argv[2]}" in {entries}')
        menu.Event(ids[0], 'clicked', dbus.Int32(0, variant_level=1), dbus.UInt32(0), dbus_interface=MENU)
    else:
        sys.exit(__doc__)


if __name__ == '__main__':
    main()
