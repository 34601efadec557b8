'''python3-dbusmock's upower template with one laptop battery (BAT0) that has UPower's charge
threshold (1.90.5 and later): the ChargeThresholdSupported, ChargeThresholdEnabled,
ChargeStartThreshold and ChargeEndThreshold properties and the EnableChargeThreshold method,
which switches ChargeThresholdEnabled like UPower does.

Parameters besides the template's: "ChargeThresholdSupported" (default true),
"ChargeEndThreshold" (default 80), "RefuseEnable" (a D-Bus error name EnableChargeThreshold
answers with instead).
'''

import dbus
import dbusmock
from dbusmock.templates import upower as stock

BUS_NAME = stock.BUS_NAME
MAIN_OBJ = stock.MAIN_OBJ
MAIN_IFACE = stock.MAIN_IFACE
SYSTEM_BUS = True
DEVICE_IFACE = 'org.freedesktop.UPower.Device'
BATTERY = '/org/freedesktop/UPower/devices/battery_BAT0'


def load(mock, parameters):
    stock.load(mock, parameters)
    mock.AddObject(BATTERY, DEVICE_IFACE, {
        'NativePath': 'BAT0',
        'PowerSupply': dbus.Boolean(True),
        'IsPresent': dbus.Boolean(True),
        'Percentage': dbus.Double(80.0),
        'State': dbus.UInt32(4),
        'Type': dbus.UInt32(2),
        'ChargeThresholdSupported': dbus.Boolean(parameters.get('ChargeThresholdSupported', True)),
        'ChargeThresholdEnabled': dbus.Boolean(False),
        'ChargeStartThreshold': dbus.UInt32(75),
        'ChargeEndThreshold': dbus.UInt32(parameters.get('ChargeEndThreshold', 80)),
    }, [])
    refusal = parameters.get('RefuseEnable')
    if refusal:
        code = f'raise dbus.exceptions.DBusException("refused", name="{refusal}")'
    else:
        code = f'self.Set("{DEVICE_IFACE}", "ChargeThresholdEnabled", dbus.Boolean(args[0]))'
    dbusmock.get_object(BATTERY).AddMethod(DEVICE_IFACE, 'EnableChargeThreshold', 'b', '', code)
