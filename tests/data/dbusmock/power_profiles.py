'''python3-dbusmock's power_profiles_daemon template, with what it lacks against the real
daemon filled in, under either of the daemon's names.

VOLTARO_PPD_NAME=upower puts it at org.freedesktop.UPower.PowerProfiles, as daemons from 0.20
on offer; otherwise it is net.hadess.PowerProfiles. Filled in: the PerformanceInhibited and
Version properties, and ActiveProfileHolds empty with the type the daemon gives it (aa{sv}).
'''

import os

import dbus
from dbusmock.templates import power_profiles_daemon as stock

if os.environ.get('VOLTARO_PPD_NAME') == 'upower':
    BUS_NAME = 'org.freedesktop.UPower.PowerProfiles'
    MAIN_OBJ = '/org/freedesktop/UPower/PowerProfiles'
else:
    BUS_NAME = stock.BUS_NAME
    MAIN_OBJ = stock.MAIN_OBJ
MAIN_IFACE = BUS_NAME
SYSTEM_BUS = True


def load(mock, parameters):
    stock.MAIN_IFACE = MAIN_IFACE
    stock.load(mock, parameters)
    mock.AddProperties(MAIN_IFACE, dbus.Dictionary({
        'PerformanceInhibited': '',
        'Version': '0.12',
    }, signature='sv'))
    mock.props[MAIN_IFACE]['ActiveProfileHolds'] = dbus.Array([], signature='a{sv}')
