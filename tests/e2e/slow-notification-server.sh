#!/usr/bin/env bash
# A notification server that answers every Notify 3 s late (more than Voltaro's 2 s), on a
# private session bus, keeping what it shows until it is closed, as several servers do for
# critical urgency: the critical countdown (Suspend, 15 s) and the suspend through the fake
# logind, then the charger plugged in. The countdown's steps update one notification, whose
# late ids Voltaro adopts: never more than one on screen, none left after the charger. The
# server's record of every call and answer is printed.
VOLTARO=${1:?usage: slow-notification-server.sh path/to/voltaro}
source "$(dirname "$0")/lib.sh"

start_xvfb
start_system_bus
start_session_bus

cat >"$E2E_WORK/server.py" <<'PY'
"""org.freedesktop.Notifications answering Notify after LATE ms; writes what it shows to STATE."""
import sys
import time

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

LATE = int(sys.argv[1])
STATE = sys.argv[2]
INTERFACE = 'org.freedesktop.Notifications'
dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
START = time.monotonic()


class Server(dbus.service.Object):
    def __init__(self):
        super().__init__(bus, '/org/freedesktop/Notifications')
        self.last_id = 0
        self.shown = {}
        self.most = 0
        self.write()

    def log(self, text):
        print('%5.1f s  %s' % (time.monotonic() - START, text), flush=True)

    def write(self):
        with open(STATE + '.tmp', 'w') as state:
            state.write('%d %d\n' % (len(self.shown), self.most))
        import os
        os.replace(STATE + '.tmp', STATE)

    @dbus.service.method(INTERFACE, in_signature='', out_signature='as')
    def GetCapabilities(self):
        return ['body', 'actions']

    @dbus.service.method(INTERFACE, in_signature='', out_signature='ssss')
    def GetServerInformation(self):
        return ('late', 'voltaro-tests', '1', '1.2')

    @dbus.service.method(INTERFACE, in_signature='susssasa{sv}i', out_signature='u',
                         async_callbacks=('reply', 'error'))
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout, reply, error):
        if replaces in self.shown:
            nid = int(replaces)
        else:
            self.last_id += 1
            nid = self.last_id
        self.shown[nid] = str(body).split('\n')[-1]
        self.most = max(self.most, len(self.shown))
        self.write()
        self.log('Notify(replaces %d) "%s": shows #%d, %d on screen; answers in %d ms'
                 % (replaces, self.shown[nid], nid, len(self.shown), LATE))

        def answer():
            self.log('answers Notify with #%d' % nid)
            reply(dbus.UInt32(nid))
            return False
        GLib.timeout_add(LATE, answer)

    @dbus.service.method(INTERFACE, in_signature='u', out_signature='')
    def CloseNotification(self, nid):
        self.shown.pop(int(nid), None)
        self.write()
        self.log('CloseNotification(#%d): %d on screen' % (nid, len(self.shown)))
        self.NotificationClosed(nid, 3)

    @dbus.service.signal(INTERFACE, signature='uu')
    def NotificationClosed(self, nid, reason):
        pass


server = Server()
name = dbus.service.BusName(INTERFACE, bus)
GLib.MainLoop().run()
PY
/usr/bin/python3 "$E2E_WORK/server.py" 3000 "$E2E_WORK/shown" >"$E2E_WORK/server.log" 2>&1 &
E2E_PIDS+=($!)
wait_for_session_name org.freedesktop.Notifications

# shown: how many notifications the server shows now; most_shown: the most it ever showed.
shown() { cut -d' ' -f1 "$E2E_WORK/shown"; }
most_shown() { cut -d' ' -f2 "$E2E_WORK/shown"; }

logind_calls() {
    /usr/bin/python3 - "$1" <<'PY'
import os, sys
import dbus
bus = dbus.bus.BusConnection(os.environ['DBUS_SYSTEM_BUS_ADDRESS'])
logind = bus.get_object('org.freedesktop.login1', '/org/freedesktop/login1')
print(len(logind.GetMethodCalls(sys.argv[1], dbus_interface='org.freedesktop.DBus.Mock')))
PY
}

mkdir -p "$XDG_CONFIG_HOME/Vesk"
printf '[General]\ncriticalAction=suspend\n' >"$XDG_CONFIG_HOME/Vesk/Voltaro.conf"
set_supply AC type=Mains online=0
set_supply BAT0 type=Battery present=1 status=Discharging energy_now=2001000 energy_full=50000000 \
    voltage_now=12000000 current_now=900000
export VOLTARO_CRITICAL_COUNTDOWN_SECONDS=15
start_voltaro
dismiss_welcome
wait_for_message "--- Running on battery (current charge = 4%)"

for _ in $(seq 150); do [ "$(logind_calls Suspend)" -ge 1 ] && break; sleep 0.2; done
[ "$(logind_calls Suspend)" = 1 ] || fail "the countdown ran out and logind was not asked to suspend"
sleep 4 # the last answers
[ "$(most_shown)" = 1 ] || fail "the server showed $(most_shown) notifications at once"
[ "$(shown)" = 1 ] || fail "the server shows $(shown) notifications after the suspend"

set_supply AC online=1
set_supply BAT0 status=Charging
wait_for_message "Charger plugged"
for _ in $(seq 50); do [ "$(shown)" = 0 ] && break; sleep 0.2; done
sleep 4 # answers still on their way
echo "--- the server's record:"
cat "$E2E_WORK/server.log"
[ "$(shown)" = 0 ] || fail "the server still shows $(shown) notifications after the charger was plugged in"
[ "$(most_shown)" = 1 ] || fail "the server showed $(most_shown) notifications at once"
grep -q "Notify(replaces 0)" "$E2E_WORK/server.log" || fail "no notification at all"
[ "$(grep -c 'Notify(replaces 0)' "$E2E_WORK/server.log")" = 1 ] || fail "more than one notification was opened"
stop_voltaro
echo "PASS: a server answering 3 s late showed one notification, updated and then closed"
