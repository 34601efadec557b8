<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AboutPanel</name>
    <message>
        <source>About Voltaro</source>
        <translation>Über Voltaro</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>Copyright unknown</source>
        <translation>Copyright unbekannt</translation>
    </message>
    <message>
        <source>Build unknown</source>
        <translation>Build unbekannt</translation>
    </message>
    <message>
        <source>Version &amp;history:</source>
        <translation>&amp;Versionsgeschichte:</translation>
    </message>
    <message>
        <source>Version history</source>
        <translation>Versionsgeschichte</translation>
    </message>
    <message>
        <source>No version history.</source>
        <translation>Keine Versionsgeschichte vorhanden.</translation>
    </message>
    <message>
        <source>&amp;Write to Support…</source>
        <translation>E-&amp;Mail an den Support&#xa0;…</translation>
    </message>
    <message>
        <source>Write a mail to Voltaro&apos;s maker</source>
        <translation>Dem Hersteller von Voltaro eine E-Mail schreiben</translation>
    </message>
    <message>
        <source>Visit Web &amp;Site</source>
        <translation>&amp;Website besuchen</translation>
    </message>
    <message>
        <source>Open Voltaro&apos;s web site in the browser</source>
        <translation>Die Website von Voltaro im Browser öffnen</translation>
    </message>
    <message>
        <source>Check for &amp;Updates</source>
        <translation>Nach &amp;Updates suchen</translation>
    </message>
    <message>
        <source>Ask Voltaro&apos;s web site whether there is another version</source>
        <translation>Auf der Website von Voltaro nachsehen, ob es eine andere Version gibt</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>AppController</name>
    <message>
        <source>No battery information is available for this system!</source>
        <translation>Auf diesem System sind keine Akkuinformationen verfügbar!</translation>
    </message>
    <message>
        <source>Voltaro only runs on iBook and Powerbook computers.</source>
        <translation>Voltaro läuft nur auf iBook- und Powerbook-Computern.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>The Voltaro log file was not saved!</source>
        <translation>Die Protokolldatei von Voltaro wurde nicht gespeichert!</translation>
    </message>
    <message>
        <source>Make sure your home&apos;s Library folder privileges are correct.</source>
        <translation>Prüfen Sie die Zugriffsrechte des Ordners „Library“ in Ihrem persönlichen Ordner.</translation>
    </message>
    <message>
        <source>No Battery Installed!</source>
        <translation>Kein Akku eingesetzt!</translation>
    </message>
    <message>
        <source>Running on Battery since %1H:%2mn</source>
        <extracomment>The time on battery in the tray menu. %1: hours, %2: minutes, always two digits.</extracomment>
        <translation>Im Akkubetrieb seit %1:%2&#xa0;Std.</translation>
    </message>
    <message>
        <source>Charge: %1%%</source>
        <extracomment>%1: the charge in percent; &quot;%%&quot; is a percent sign.</extracomment>
        <translation>Ladestand: %1&#xa0;%</translation>
    </message>
    <message>
        <source>Voltage: %1V</source>
        <extracomment>%1: the voltage with two decimals, written as the user&apos;s locale writes numbers (&quot;12,00&quot;). English has no space before the unit; most languages put one (a no-break space) there.</extracomment>
        <translation>Spannung: %1&#xa0;V</translation>
    </message>
    <message>
        <source>Amperage: %1mA</source>
        <extracomment>%1: the current in milliamperes, negative while the battery discharges (&quot;-900&quot;). English has no space before the unit; most languages put one (a no-break space) there.</extracomment>
        <translation>Stromstärke: %1&#xa0;mA</translation>
    </message>
</context>
<context>
    <name>BatteryDetails</name>
    <message>
        <source>Power: %1 W</source>
        <extracomment>A line of the tray menu. %1: the power in watts, with one decimal.</extracomment>
        <translation>Leistung: %1&#xa0;W</translation>
    </message>
    <message>
        <source>Health: %1%%</source>
        <extracomment>A line of the tray menu. %1: the battery&apos;s health in percent; &quot;%%&quot; is a percent sign.</extracomment>
        <translation>Akkuzustand: %1&#xa0;%</translation>
    </message>
    <message numerus="yes">
        <source>Health: %1%% (%n cycles)</source>
        <extracomment>A line of the tray menu. %1: the battery&apos;s health in percent; &quot;%%&quot; is a percent sign; %n: the battery&apos;s charge cycles.</extracomment>
        <translation>
            <numerusform>Akkuzustand: %1&#xa0;% (%n Ladezyklus)</numerusform>
            <numerusform>Akkuzustand: %1&#xa0;% (%n Ladezyklen)</numerusform>
        </translation>
    </message>
    <message>
        <source>Charge limit: %1%%</source>
        <extracomment>A line of the tray menu. %1: where charging stops, in percent; &quot;%%&quot; is a percent sign.</extracomment>
        <translation>Ladegrenze: %1&#xa0;%</translation>
    </message>
    <message>
        <source>Charge limit: %1%% (charges again below %2%%)</source>
        <extracomment>A line of the tray menu. %1: where charging stops, %2: where it starts again, in percent; &quot;%%&quot; is a percent sign.</extracomment>
        <translation>Ladegrenze: %1&#xa0;% (lädt wieder unter %2&#xa0;%)</translation>
    </message>
</context>
<context>
    <name>BatteryReadings</name>
    <message>
        <source>about %1 left</source>
        <extracomment>The time left within a sentence (the tooltip, the battery warnings). %1: &quot;2 h 10 min&quot;.</extracomment>
        <translation>noch etwa %1</translation>
    </message>
    <message>
        <source>about %1 to full</source>
        <translation>voll geladen in etwa %1</translation>
    </message>
    <message>
        <source>estimating…</source>
        <translation>Restzeit wird geschätzt&#xa0;…</translation>
    </message>
    <message>
        <source>About %1 left</source>
        <extracomment>The time left as a line of the tray menu. %1: &quot;2 h 10 min&quot;.</extracomment>
        <translation>Noch etwa %1</translation>
    </message>
    <message>
        <source>About %1 to full</source>
        <translation>Voll geladen in etwa %1</translation>
    </message>
    <message>
        <source>Estimating time left…</source>
        <translation>Restzeit wird geschätzt&#xa0;…</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <extracomment>A duration, short. %1: hours, %2: minutes.</extracomment>
        <translation>%1&#xa0;Std. %2&#xa0;Min.</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1&#xa0;Std.</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1&#xa0;Min.</translation>
    </message>
    <message>
        <source>Voltaro — %1%%</source>
        <extracomment>The tray icon&apos;s tooltip. %1: the charge in percent; &quot;%%&quot; is a percent sign.</extracomment>
        <translation>Voltaro – %1&#xa0;%</translation>
    </message>
    <message>
        <source>Voltaro — %1%%, %2</source>
        <extracomment>The tray icon&apos;s tooltip. %1: the charge in percent, %2: the time left (&quot;about 2 h 10 min left&quot;).</extracomment>
        <translation>Voltaro – %1&#xa0;%, %2</translation>
    </message>
    <message>
        <source>Voltaro — no battery installed</source>
        <translation>Voltaro – kein Akku eingesetzt</translation>
    </message>
    <message>
        <source>Plugged in, held at %1%%</source>
        <extracomment>In place of the time left, while the charger holds the battery at its charge limit. %1: the limit in percent; &quot;%%&quot; is a percent sign.</extracomment>
        <translation>Angeschlossen, gehalten bei %1&#xa0;%</translation>
    </message>
    <message>
        <source>plugged in, held at %1%%</source>
        <extracomment>The same within a sentence (the tooltip).</extracomment>
        <translation>angeschlossen, gehalten bei %1&#xa0;%</translation>
    </message>
    <message>
        <source>Plugged in, charging paused</source>
        <extracomment>In place of the time left, while the firmware is told to take nothing from the charger.</extracomment>
        <translation>Angeschlossen, Laden angehalten</translation>
    </message>
    <message>
        <source>plugged in, charging paused</source>
        <extracomment>The same within a sentence (the tooltip).</extracomment>
        <translation>angeschlossen, Laden angehalten</translation>
    </message>
    <message>
        <source>Keep Awake is on: the computer does not sleep when idle</source>
        <extracomment>The tooltip&apos;s second line while Keep Awake is on.</extracomment>
        <translation>Wach halten ist an: Der Computer geht bei Untätigkeit nicht in den Ruhezustand</translation>
    </message>
    <message>
        <source>Last sleep: %1, −%2 (%3)</source>
        <extracomment>A sleep&apos;s cost. %1: how long it slept (&quot;7 h 12 min&quot;), %2: the charge lost (&quot;4%&quot;), %3: the loss per hour (&quot;0.6%/h&quot;).</extracomment>
        <translation>Letzter Ruhezustand: %1, −%2 (%3)</translation>
    </message>
    <message>
        <source>Last sleep: %1, +%2</source>
        <extracomment>A sleep that charged the battery. %1: how long it slept, %2: the charge gained (&quot;3%&quot;).</extracomment>
        <translation>Letzter Ruhezustand: %1, +%2</translation>
    </message>
    <message>
        <source>%1%%</source>
        <extracomment>%1: a charge in percent (&quot;4&quot; or &quot;0.4&quot;); &quot;%%&quot; is a percent sign.</extracomment>
        <translation>%1&#xa0;%</translation>
    </message>
    <message>
        <source>%1%%/h</source>
        <extracomment>%1: a charge lost in percent per hour (&quot;0.6&quot;); &quot;%%&quot; is a percent sign.</extracomment>
        <translation>%1&#xa0;%/h</translation>
    </message>
</context>
<context>
    <name>BatteryWarnings</name>
    <message>
        <source>Battery low</source>
        <translation>Akku schwach</translation>
    </message>
    <message>
        <source>Battery critically low</source>
        <translation>Akku fast leer</translation>
    </message>
    <message>
        <source>Charge: %1%%</source>
        <extracomment>%1: the charge in percent; &quot;%%&quot; is a percent sign.</extracomment>
        <translation>Ladestand: %1&#xa0;%</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <extracomment>%1: the charge (&quot;Charge: 9%&quot;), %2: the time left (&quot;about 25 min left&quot;).</extracomment>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>Plug in the charger.</source>
        <translation>Schließen Sie das Netzteil an.</translation>
    </message>
    <message>
        <source>Battery charged</source>
        <translation>Akku geladen</translation>
    </message>
    <message>
        <source>Charged to %1%% — unplug to spare the battery</source>
        <extracomment>%1: the charge in percent; &quot;%%&quot; is a percent sign.</extracomment>
        <translation>Auf %1&#xa0;% geladen – trennen Sie das Netzteil, um den Akku zu schonen</translation>
    </message>
    <message>
        <source>The system refused: %1</source>
        <extracomment>%1: the system&apos;s own words, as it gives them.</extracomment>
        <translation>Das System hat abgelehnt: %1</translation>
    </message>
    <message>
        <source>Suspending in %1 s — plug in the charger to cancel</source>
        <translation>Bereitschaft in %1&#xa0;s – zum Abbrechen das Netzteil anschließen</translation>
    </message>
    <message>
        <source>Could not suspend</source>
        <translation>Bereitschaft nicht möglich</translation>
    </message>
    <message>
        <source>Hibernating in %1 s — plug in the charger to cancel</source>
        <translation>Ruhezustand in %1&#xa0;s – zum Abbrechen das Netzteil anschließen</translation>
    </message>
    <message>
        <source>Could not hibernate</source>
        <translation>Ruhezustand nicht möglich</translation>
    </message>
    <message>
        <source>Starting hybrid sleep in %1 s — plug in the charger to cancel</source>
        <translation>Hybrid-Bereitschaft in %1&#xa0;s – zum Abbrechen das Netzteil anschließen</translation>
    </message>
    <message>
        <source>Could not start hybrid sleep</source>
        <translation>Hybrid-Bereitschaft nicht möglich</translation>
    </message>
    <message>
        <source>Powering off in %1 s — plug in the charger to cancel</source>
        <translation>Ausschalten in %1&#xa0;s – zum Abbrechen das Netzteil anschließen</translation>
    </message>
    <message>
        <source>Could not power off</source>
        <translation>Ausschalten nicht möglich</translation>
    </message>
</context>
<context>
    <name>ChargeLimitSwitch</name>
    <message>
        <source>Limit Charge to %1%%</source>
        <extracomment>A check item of the tray menu. %1: where charging stops, in percent; &quot;%%&quot; is a percent sign.</extracomment>
        <translation>Laden auf %1&#xa0;% begrenzen</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: %1 [options]</source>
        <extracomment>%1: the program&apos;s name, as it was started.</extracomment>
        <translation>Aufruf: %1 [Optionen]</translation>
    </message>
    <message>
        <source>Shows the battery&apos;s charge in the window and tray icon and logs every power event.</source>
        <translation>Zeigt den Ladestand des Akkus im Fenstersymbol und in der Systemleiste und protokolliert jedes Ereignis der Stromversorgung.</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the version and build and exit.</source>
        <translation>Version und Build anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Qt&apos;s standard options (-platform, -style, -session and others) are passed on to Qt.</source>
        <translation>Die Standardoptionen von Qt (-platform, -style, -session und weitere) werden an Qt weitergereicht.</translation>
    </message>
    <message>
        <source>Write the kept battery history as CSV to standard output and exit.</source>
        <translation>Den gespeicherten Akkuverlauf als CSV auf die Standardausgabe schreiben und beenden.</translation>
    </message>
    <message>
        <source>Only the samples from, or up to and including, that day (UTC).</source>
        <translation>Nur die Messwerte ab diesem Tag bzw. bis einschließlich dieses Tages (UTC).</translation>
    </message>
    <message>
        <source>Print the battery&apos;s readings for a status bar (voltaro status --help).</source>
        <extracomment>&quot;status&quot; is a command name and stays as it is.</extracomment>
        <translation>Gibt die Werte des Akkus für eine Statusleiste aus (voltaro status --help).</translation>
    </message>
</context>
<context>
    <name>DBusPowerProfiles</name>
    <message>
        <source>the power-profiles daemon is not running</source>
        <extracomment>After &quot;Power mode not changed: &quot; in the Power Mode submenu.</extracomment>
        <translation>der Energieprofil-Dienst läuft nicht</translation>
    </message>
</context>
<context>
    <name>GraphDescription</name>
    <message>
        <source>No charge recorded yet.</source>
        <translation>Noch kein Ladestand aufgezeichnet.</translation>
    </message>
    <message>
        <source>Now %1.</source>
        <extracomment>The graph holds one record. %1: the charge (&quot;42%&quot;).</extracomment>
        <translation>Jetzt %1.</translation>
    </message>
    <message>
        <source>Now %1, charging.</source>
        <extracomment>The graph holds one record. %1: the charge (&quot;42%&quot;).</extracomment>
        <translation>Jetzt %1, wird geladen.</translation>
    </message>
    <message>
        <source>%1: from %2 to %3, highest %4, lowest %5</source>
        <extracomment>%1: the span (&quot;Last 3 hours&quot;), %2: the charge at its start, %3: now, %4: the highest, %5: the lowest.</extracomment>
        <translation>%1: von %2 auf %3, Höchststand %4, Tiefststand %5</translation>
    </message>
    <message>
        <source>%1: no charge readings</source>
        <extracomment>A history whose charges are all unreadable. %1: the span (&quot;Last 3 hours&quot;).</extracomment>
        <translation>%1: keine Messwerte des Ladestands</translation>
    </message>
    <message>
        <source>Last %1</source>
        <extracomment>The time the graph spans. %1: the time, as &quot;3 hours&quot; or &quot;2 hours 30 minutes&quot;.</extracomment>
        <translation>Letzte %1</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>A time of hours and minutes. %1: the hours (&quot;2 hours&quot;), %2: the minutes (&quot;30 minutes&quot;).</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1%</source>
        <extracomment>%1: a whole percentage.</extracomment>
        <translation>%1&#xa0;%</translation>
    </message>
    <message>
        <source>%1:%2</source>
        <extracomment>A time on the graph&apos;s time axis, since its start. %1: hours, %2: minutes, two digits.</extracomment>
        <translation>%1:%2</translation>
    </message>
    <message>
        <source>, charging %1</source>
        <extracomment>Follows the summary. %1: the charging periods, as a list (&quot;from 1:10 to 1:40&quot;).</extracomment>
        <translation>, geladen %1</translation>
    </message>
    <message>
        <source>from %1 to %2</source>
        <extracomment>A charging period. %1: its start, %2: its end (&quot;1:10&quot;).</extracomment>
        <translation>von %1 bis %2</translation>
    </message>
    <message>
        <source>since %1</source>
        <extracomment>A charging period that lasts to the newest record. %1: its start (&quot;1:10&quot;).</extracomment>
        <translation>seit %1</translation>
    </message>
    <message>
        <source>, </source>
        <extracomment>Between the charging periods of a list but the last two.</extracomment>
        <translation>, </translation>
    </message>
    <message>
        <source> and </source>
        <extracomment>Between the last two charging periods of a list.</extracomment>
        <translation> und </translation>
    </message>
    <message>
        <source>.</source>
        <extracomment>Ends the description.</extracomment>
        <translation>.</translation>
    </message>
    <message numerus="yes">
        <source>%n hours</source>
        <extracomment>A part of the time the graph spans. %n: hours, 1 or more.</extracomment>
        <translation>
            <numerusform>%n Stunde</numerusform>
            <numerusform>%n Stunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <extracomment>A part of the time the graph spans. %n: minutes, 0 to 59.</extracomment>
        <translation>
            <numerusform>%n Minute</numerusform>
            <numerusform>%n Minuten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n seconds</source>
        <extracomment>The time the graph spans, under a minute. %n: seconds, 0 to 59.</extracomment>
        <translation>
            <numerusform>%n Sekunde</numerusform>
            <numerusform>%n Sekunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, charging %n times, last %1</source>
        <extracomment>Follows the summary. %n: how many periods of charging, 4 or more, %1: the last one.</extracomment>
        <translation>
            <numerusform>, %n-mal geladen, zuletzt %1</numerusform>
            <numerusform>, %n-mal geladen, zuletzt %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GraphView</name>
    <message>
        <source>%1%</source>
        <extracomment>A percentage. %1: the number.</extracomment>
        <translation>%1&#xa0;%</translation>
    </message>
    <message>
        <source>%1 W</source>
        <extracomment>The top of the scale of the power drawn on battery. %1: watts.</extracomment>
        <translation>%1 W</translation>
    </message>
    <message>
        <source>No history kept yet</source>
        <translation>Noch kein Verlauf gespeichert</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>The point of the history under the pointer. %1: date and time, %2: the charge.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: %2, %3 W</source>
        <extracomment>The point of the history under the pointer. %1: date and time, %2: the charge, %3: the power drawn on battery in watts.</extracomment>
        <translation>%1: %2, %3 W</translation>
    </message>
    <message>
        <source>%1: nothing recorded</source>
        <extracomment>A time of the history under the pointer without any sample. %1: date and time.</extracomment>
        <translation>%1: nichts aufgezeichnet</translation>
    </message>
    <message>
        <source>Since launch</source>
        <translation>Seit dem Start</translation>
    </message>
    <message>
        <source>2 days</source>
        <translation>2 Tage</translation>
    </message>
    <message>
        <source>7 days</source>
        <translation>7 Tage</translation>
    </message>
    <message>
        <source>30 days</source>
        <translation>30 Tage</translation>
    </message>
    <message>
        <source>1 year</source>
        <translation>1 Jahr</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <extracomment>How long a sleep lasted. %1: hours, %2: minutes.</extracomment>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>%1: %2 asleep</source>
        <extracomment>A sleep too short to judge its drain by. %1: when it began, %2: how long (&quot;0 h 4 min&quot;).</extracomment>
        <translation>%1: %2 im Ruhezustand</translation>
    </message>
    <message>
        <source>%1: %2 asleep, %3 (%4/h)</source>
        <extracomment>A sleep and its drain. %1: when it began, %2: how long (&quot;7 h 12 min&quot;), %3: the charge it lost (&quot;−4%&quot;), %4: the loss per hour (&quot;0.6%/h&quot;).</extracomment>
        <translation>%1: %2 im Ruhezustand, %3 (%4/h)</translation>
    </message>
    <message>
        <source>Last sleeps:</source>
        <translation>Letzte Ruhezustände:</translation>
    </message>
    <message>
        <source>Export History</source>
        <translation>Verlauf exportieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>The history could not be saved to %1: %2</source>
        <extracomment>%1: the file&apos;s path, %2: why it could not be written.</extracomment>
        <translation>Der Verlauf konnte nicht in %1 gespeichert werden: %2</translation>
    </message>
</context>
<context>
    <name>HistoryDescription</name>
    <message>
        <source>%1%</source>
        <extracomment>%1: a whole percentage.</extracomment>
        <translation>%1&#xa0;%</translation>
    </message>
    <message>
        <source>Since launch</source>
        <translation>Seit dem Start</translation>
    </message>
    <message>
        <source>Last 2 days</source>
        <translation>Letzte 2 Tage</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation>Letzte 7 Tage</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation>Letzte 30 Tage</translation>
    </message>
    <message>
        <source>Last year</source>
        <translation>Letztes Jahr</translation>
    </message>
    <message>
        <source>%1: no history kept.</source>
        <extracomment>A longer span of the history without any sample kept. %1: the span (&quot;Last 7 days&quot;).</extracomment>
        <translation>%1: kein Verlauf gespeichert.</translation>
    </message>
    <message>
        <source>%1: from %2 to %3, highest %4, lowest %5</source>
        <extracomment>%1: the span (&quot;Last 7 days&quot;), %2: the charge at its start, %3: at its end, %4: the highest, %5: the lowest.</extracomment>
        <translation>%1: von %2 auf %3, Höchststand %4, Tiefststand %5</translation>
    </message>
    <message numerus="yes">
        <source>, %n sleeps</source>
        <extracomment>Follows the summary. %n: how many times the laptop slept in the span.</extracomment>
        <translation>
            <numerusform>, %n Ruhezustand</numerusform>
            <numerusform>, %n Ruhezustände</numerusform>
        </translation>
    </message>
    <message>
        <source>.</source>
        <extracomment>Ends the description.</extracomment>
        <translation>.</translation>
    </message>
</context>
<context>
    <name>KeepAwake</name>
    <message>
        <source>Keep Awake turned off</source>
        <translation>Wach halten ausgeschaltet</translation>
    </message>
    <message>
        <source>The battery is critically low: the computer may sleep again, so that the critical action and closing the lid still work.</source>
        <extracomment>The notice when the battery reaches the critical level while Keep Awake is on.</extracomment>
        <translation>Der Akku ist fast leer: Der Computer darf wieder in den Ruhezustand gehen, damit die Aktion bei kritischem Ladestand und das Zuklappen weiter wirken.</translation>
    </message>
</context>
<context>
    <name>LogindPowerActions</name>
    <message>
        <source>Voltaro has no connection to systemd-logind</source>
        <translation>Voltaro hat keine Verbindung zu systemd-logind</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;Log</source>
        <translation>&amp;Protokoll</translation>
    </message>
    <message>
        <source>Event log</source>
        <translation>Ereignisprotokoll</translation>
    </message>
    <message>
        <source>H&amp;istory</source>
        <translation>&amp;Verlauf</translation>
    </message>
    <message>
        <source>Charge history</source>
        <translation>Ladeverlauf</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation>&amp;Drucken&#xa0;…</translation>
    </message>
    <message>
        <source>&amp;Start at Login</source>
        <translation>Beim &amp;Anmelden starten</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Clear &amp;Log</source>
        <translation>&amp;Protokoll leeren</translation>
    </message>
    <message>
        <source>Clear &amp;Graph</source>
        <translation>&amp;Verlauf leeren</translation>
    </message>
    <message>
        <source>&amp;Preferences…</source>
        <translation>&amp;Einstellungen&#xa0;…</translation>
    </message>
    <message>
        <source>&amp;About Voltaro</source>
        <translation>Ü&amp;ber Voltaro</translation>
    </message>
    <message>
        <source>Sho&amp;w:</source>
        <translation>&amp;Zeitraum:</translation>
    </message>
    <message>
        <source>History span</source>
        <translation>Zeitraum des Verlaufs</translation>
    </message>
    <message>
        <source>Last sleeps</source>
        <translation>Letzte Ruhezustände</translation>
    </message>
    <message>
        <source>&amp;Export History…</source>
        <translation>Verlauf &amp;exportieren&#xa0;…</translation>
    </message>
</context>
<context>
    <name>Notifications</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>PeripheralWarnings</name>
    <message>
        <source>Mouse battery low</source>
        <translation>Mausakku schwach</translation>
    </message>
    <message>
        <source>Keyboard battery low</source>
        <translation>Tastaturakku schwach</translation>
    </message>
    <message>
        <source>Headset battery low</source>
        <translation>Headset-Akku schwach</translation>
    </message>
    <message>
        <source>Device battery low</source>
        <extracomment>A device of no known kind: not the laptop&apos;s battery.</extracomment>
        <translation>Geräteakku schwach</translation>
    </message>
    <message>
        <source>%1 has %2%% left</source>
        <extracomment>%1: the device&apos;s name (&quot;MX Master 3&quot;); %2: its charge in percent; &quot;%%&quot; is a percent sign.</extracomment>
        <translation>%1 hat noch %2&#xa0;%</translation>
    </message>
</context>
<context>
    <name>Peripherals</name>
    <message>
        <source>Mouse (%1)</source>
        <extracomment>A device&apos;s battery in the tray menu and tooltip. %1: the device&apos;s name (&quot;MX Master 3&quot;).</extracomment>
        <translation>Maus (%1)</translation>
    </message>
    <message>
        <source>Keyboard (%1)</source>
        <extracomment>A device&apos;s battery in the tray menu and tooltip. %1: the device&apos;s name.</extracomment>
        <translation>Tastatur (%1)</translation>
    </message>
    <message>
        <source>Headset (%1)</source>
        <extracomment>A device&apos;s battery in the tray menu and tooltip. %1: the device&apos;s name.</extracomment>
        <translation>Headset (%1)</translation>
    </message>
    <message>
        <source>%1: %2%%</source>
        <extracomment>A device&apos;s battery in the tray menu and tooltip. %1: &quot;Mouse (MX Master 3)&quot; or the device&apos;s name alone; %2: its charge in percent; &quot;%%&quot; is a percent sign.</extracomment>
        <translation>%1: %2&#xa0;%</translation>
    </message>
</context>
<context>
    <name>PowerMode</name>
    <message>
        <source>Power Saver</source>
        <extracomment>A radio item of the tray&apos;s Power Mode submenu.</extracomment>
        <translation>Energiesparen</translation>
    </message>
    <message>
        <source>Balanced</source>
        <translation>Ausgeglichen</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>Leistung</translation>
    </message>
    <message>
        <source>Performance limited: lap detected</source>
        <extracomment>A note in the Power Mode submenu: why the daemon limits the performance profile.</extracomment>
        <translation>Leistung begrenzt: auf dem Schoß</translation>
    </message>
    <message>
        <source>Performance limited: too hot</source>
        <translation>Leistung begrenzt: zu heiß</translation>
    </message>
    <message>
        <source>Performance limited</source>
        <extracomment>A note in the Power Mode submenu, for a reason Voltaro does not know.</extracomment>
        <translation>Leistung begrenzt</translation>
    </message>
    <message>
        <source>Power mode not changed: %1</source>
        <extracomment>A note in the Power Mode submenu after the system refused a choice. %1: its reason.</extracomment>
        <translation>Energiemodus nicht geändert: %1</translation>
    </message>
</context>
<context>
    <name>PreferencesWindow</name>
    <message>
        <source>Voltaro Preferences</source>
        <translation>Voltaro-Einstellungen</translation>
    </message>
    <message>
        <source>Battery warnings (on battery)</source>
        <translation>Akkuwarnungen (im Akkubetrieb)</translation>
    </message>
    <message>
        <source>&amp;Warning level:</source>
        <translation>&amp;Warnung bei:</translation>
    </message>
    <message>
        <source>%</source>
        <translation>&#xa0;%</translation>
    </message>
    <message>
        <source>Warning level</source>
        <translation>Warnung bei</translation>
    </message>
    <message>
        <source>Critical level</source>
        <translation>Kritischer Ladestand</translation>
    </message>
    <message>
        <source>&amp;At the critical level:</source>
        <translation>&amp;Bei kritischem Ladestand:</translation>
    </message>
    <message>
        <source>Action at the critical level</source>
        <translation>Aktion bei kritischem Ladestand</translation>
    </message>
    <message>
        <source>Charge reminder (plugged in)</source>
        <translation>Ladeerinnerung (am Netzteil)</translation>
    </message>
    <message>
        <source>&amp;Remind me to unplug at:</source>
        <translation>An das &amp;Trennen erinnern bei:</translation>
    </message>
    <message>
        <source>Charge reminder level</source>
        <translation>Ladestand für die Erinnerung</translation>
    </message>
    <message>
        <source>Suspend</source>
        <translation>Bereitschaft</translation>
    </message>
    <message>
        <source>Hibernate</source>
        <translation>Ruhezustand</translation>
    </message>
    <message>
        <source>Hybrid sleep</source>
        <translation>Hybrid-Bereitschaft</translation>
    </message>
    <message>
        <source>Power off</source>
        <translation>Ausschalten</translation>
    </message>
    <message>
        <source>Do nothing</source>
        <translation>Nichts unternehmen</translation>
    </message>
    <message>
        <source>Critical &amp;level:</source>
        <translation>&amp;Kritischer Ladestand:</translation>
    </message>
    <message>
        <source>Mice, keyboards and headsets</source>
        <translation>Mäuse, Tastaturen und Headsets</translation>
    </message>
    <message>
        <source>Warn when a &amp;device&apos;s battery runs low</source>
        <translation>Bei schwachem &amp;Geräteakku warnen</translation>
    </message>
    <message>
        <source>Sleep</source>
        <translation>Ruhezustand</translation>
    </message>
    <message>
        <source>Tell me when a &amp;sleep drained the battery</source>
        <translation>Melden, wenn der Ruhe&amp;zustand den Akku geleert hat</translation>
    </message>
    <message>
        <source>After a wake, when the sleep cost 2% of the battery an hour or more</source>
        <translation>Nach dem Aufwachen, wenn der Ruhezustand 2&#xa0;% des Akkus pro Stunde oder mehr gekostet hat</translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>Print Log</source>
        <translation>Protokoll drucken</translation>
    </message>
    <message>
        <source>Print Graph</source>
        <translation>Verlauf drucken</translation>
    </message>
</context>
<context>
    <name>SleepDrainWarning</name>
    <message>
        <source>Battery drained while asleep</source>
        <translation>Akku im Ruhezustand entladen</translation>
    </message>
    <message>
        <source>Lost %1 in %2 asleep (%3) — this laptop&apos;s sleep may be broken (%4)</source>
        <extracomment>%1: the charge lost (&quot;14%&quot;), %2: how long the laptop slept (&quot;7 h&quot;), %3: the loss per hour (&quot;2.0%/h&quot;), %4: the kernel&apos;s name of the sleep mode (&quot;s2idle&quot; or &quot;deep&quot;), as it is.</extracomment>
        <translation>%1 in %2 Ruhezustand verloren (%3) — der Ruhezustand dieses Laptops ist womöglich defekt (%4)</translation>
    </message>
    <message>
        <source>Lost %1 in %2 asleep (%3) — this laptop&apos;s sleep may be broken</source>
        <extracomment>%1: the charge lost (&quot;14%&quot;), %2: how long the laptop slept (&quot;7 h&quot;), %3: the loss per hour (&quot;2.0%/h&quot;).</extracomment>
        <translation>%1 in %2 Ruhezustand verloren (%3) — der Ruhezustand dieses Laptops ist womöglich defekt</translation>
    </message>
</context>
<context>
    <name>StartAtLogin</name>
    <message>
        <source>Start at Login</source>
        <translation>Beim Anmelden starten</translation>
    </message>
    <message>
        <source>the folder %1 cannot be created</source>
        <extracomment>Completes &quot;its autostart entry ... could not be written (%2)&quot;. %1: the folder.</extracomment>
        <translation>der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Voltaro cannot start at login: its autostart entry %1 could not be written (%2).</source>
        <extracomment>%1: the entry&apos;s file, %2: why it could not be written.</extracomment>
        <translation>Voltaro kann nicht beim Anmelden starten: Sein Autostart-Eintrag %1 konnte nicht geschrieben werden (%2).</translation>
    </message>
    <message>
        <source>Voltaro still starts at login: its autostart entry %1 could not be removed (%2).</source>
        <extracomment>%1: the entry&apos;s file, %2: why it could not be removed.</extracomment>
        <translation>Voltaro startet weiterhin beim Anmelden: Sein Autostart-Eintrag %1 konnte nicht entfernt werden (%2).</translation>
    </message>
    <message>
        <source>The autostart entry %1 was not written by Voltaro, so Voltaro leaves it as it is. Your desktop&apos;s startup settings can change or remove it.</source>
        <extracomment>%1: the entry&apos;s file.</extracomment>
        <translation>Der Autostart-Eintrag %1 stammt nicht von Voltaro, deshalb lässt Voltaro ihn unverändert. In den Starteinstellungen Ihrer Arbeitsumgebung können Sie ihn ändern oder entfernen.</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>discharging</source>
        <translation>entlädt</translation>
    </message>
    <message>
        <source>charging</source>
        <translation>lädt</translation>
    </message>
    <message>
        <source>full</source>
        <translation>voll</translation>
    </message>
    <message>
        <source>held at the charge limit</source>
        <extracomment>Plugged in, and the battery is kept at its charge limit instead of charging on.</extracomment>
        <translation>an der Ladegrenze gehalten</translation>
    </message>
    <message>
        <source>not charging</source>
        <translation>lädt nicht</translation>
    </message>
    <message>
        <source>no battery</source>
        <translation>kein Akku</translation>
    </message>
    <message>
        <source>%1%% %2</source>
        <extracomment>A status bar&apos;s line. %1: the charge in percent; &quot;%%&quot; is a percent sign; %2: the state (&quot;discharging&quot;).</extracomment>
        <translation>%1&#xa0;%% %2</translation>
    </message>
    <message>
        <source>%1%% %2, %3</source>
        <extracomment>A status bar&apos;s line. %1: the charge in percent; &quot;%%&quot; is a percent sign; %2: the state (&quot;discharging&quot;); %3: the time left (&quot;2 h 10 min left&quot;).</extracomment>
        <translation>%1&#xa0;%% %2, %3</translation>
    </message>
    <message>
        <source>%1 left</source>
        <extracomment>%1: a duration (&quot;2 h 10 min&quot;).</extracomment>
        <translation>noch %1</translation>
    </message>
    <message>
        <source>%1 to full</source>
        <extracomment>%1: a duration (&quot;45 min&quot;).</extracomment>
        <translation>noch %1 bis voll</translation>
    </message>
    <message>
        <source>estimating time left</source>
        <translation>Restzeit wird geschätzt</translation>
    </message>
    <message>
        <source>%1%%</source>
        <extracomment>%1: the charge in percent; &quot;%%&quot; is a percent sign. The short text of a status bar.</extracomment>
        <translation>%1&#xa0;%%</translation>
    </message>
    <message>
        <source>--template: unknown field {%1}; the fields are %2</source>
        <extracomment>An error of &quot;voltaro status --template&quot;. %1: the unknown field; %2: the known ones.</extracomment>
        <translation>--template: unbekanntes Feld {%1}; die Felder sind %2</translation>
    </message>
    <message>
        <source>--template: the brace at position %1 is not closed (write {{ for a brace)</source>
        <extracomment>An error of &quot;voltaro status --template&quot;. %1: the position of the brace, counted from 1.</extracomment>
        <translation>--template: die Klammer an Stelle %1 wird nicht geschlossen (eine Klammer schreibt man {{)</translation>
    </message>
    <message>
        <source>--template: the closing brace at position %1 has no opening brace (write }} for a brace)</source>
        <extracomment>An error of &quot;voltaro status --template&quot;. %1: the position of the brace, counted from 1.</extracomment>
        <translation>--template: zur schließenden Klammer an Stelle %1 fehlt die öffnende (eine Klammer schreibt man }})</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <extracomment>An error of &quot;voltaro status&quot;. %1: the option as given.</extracomment>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <extracomment>An error of &quot;voltaro status&quot;. %1: the option (&quot;--format&quot;).</extracomment>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message>
        <source>unknown format %1; the formats are text, json, waybar, i3blocks and polybar</source>
        <extracomment>An error of &quot;voltaro status&quot;. %1: the format asked for.</extracomment>
        <translation>unbekanntes Format %1; die Formate sind text, json, waybar, i3blocks und polybar</translation>
    </message>
    <message>
        <source>Usage: voltaro status [--follow] [--format text|json|waybar|i3blocks|polybar] [--template TEXT]

Prints the battery&apos;s readings from the running Voltaro, or from the kernel when Voltaro
is not running (without the time left).

  --follow          print a line at start and one per change, until the reader goes away
  --format NAME     text (default), json, waybar, i3blocks or polybar
  --template TEXT   a line of your own, e.g. &apos;{percentage}% {time_left}&apos;; fields:
                    {percentage} {state} {time_left} {time_to_empty} {time_to_full}
                    {estimating} {power} {health} {warning} {icon} {text}
</source>
        <extracomment>The help of &quot;voltaro status&quot;. Option names and format names stay as they are.</extracomment>
        <translation>Aufruf: voltaro status [--follow] [--format text|json|waybar|i3blocks|polybar] [--template TEXT]

Gibt die Werte des Akkus aus, vom laufenden Voltaro oder, wenn Voltaro nicht läuft, vom Kernel
(ohne die Restzeit).

  --follow          eine Zeile zu Beginn und eine bei jeder Änderung, bis der Leser aufhört
  --format NAME     text (Vorgabe), json, waybar, i3blocks oder polybar
  --template TEXT   eine eigene Zeile, z.&#xa0;B. &apos;{percentage}% {time_left}&apos;; Felder:
                    {percentage} {state} {time_left} {time_to_empty} {time_to_full}
                    {estimating} {power} {health} {warning} {icon} {text}
</translation>
    </message>
    <message>
        <source>voltaro status: %1 is held by a program that does not answer as Voltaro (%2); reading the kernel instead</source>
        <extracomment>&quot;voltaro status&quot; on standard error. %1: the bus name; %2: what it answered.</extracomment>
        <translation>voltaro status: %1 gehört einem Programm, das nicht wie Voltaro antwortet (%2); es wird stattdessen der Kernel gelesen</translation>
    </message>
    <message>
        <source>unreadable properties</source>
        <extracomment>&quot;voltaro status&quot; on standard error, when a property of the running Voltaro has a wrong type.</extracomment>
        <translation>unlesbare Eigenschaften</translation>
    </message>
    <message>
        <source>voltaro status: no session bus to follow Voltaro on</source>
        <extracomment>&quot;voltaro status --follow&quot; on standard error.</extracomment>
        <translation>voltaro status: kein Sitzungsbus, auf dem Voltaro zu verfolgen wäre</translation>
    </message>
    <message>
        <source>voltaro status: the session bus has gone</source>
        <extracomment>&quot;voltaro status --follow&quot; on standard error, when the session bus ends.</extracomment>
        <translation>voltaro status: der Sitzungsbus ist fort</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Start at Login</source>
        <translation>Beim Anmelden starten</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Einstellungen&#xa0;…</translation>
    </message>
    <message>
        <source>Show Voltaro</source>
        <translation>Voltaro anzeigen</translation>
    </message>
    <message>
        <source>About Voltaro</source>
        <translation>Über Voltaro</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Keep Awake</source>
        <translation>Wach halten</translation>
    </message>
    <message>
        <source>Power Mode</source>
        <translation>Energiemodus</translation>
    </message>
</context>
<context>
    <name>VersionHistory</name>
    <message>
        <source>Version %1</source>
        <extracomment>A heading of the version history. %1: the version.</extracomment>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Version %1 (%2)</source>
        <extracomment>A heading of the version history. %1: the version, %2: its name.</extracomment>
        <translation>Version %1 (%2)</translation>
    </message>
    <message>
        <source>unknown</source>
        <extracomment>Stands for a version the history does not give.</extracomment>
        <translation>unbekannt</translation>
    </message>
</context>
<context>
    <name>WebUpdate</name>
    <message>
        <source>Your %1 application is up-to-date!</source>
        <translation>%1 ist auf dem neuesten Stand!</translation>
    </message>
    <message>
        <source>There is no new version available.</source>
        <translation>Es gibt keine neue Version.</translation>
    </message>
    <message>
        <source>A new version of %1 is available!</source>
        <translation>Eine neue Version von %1 ist verfügbar!</translation>
    </message>
    <message>
        <source>Do you want to download %1 %2 now?</source>
        <translation>Möchten Sie %1 %2 jetzt herunterladen?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Später</translation>
    </message>
</context>
<context>
    <name>WelcomeWindow</name>
    <message>
        <source>Welcome to Voltaro</source>
        <translation>Willkommen bei Voltaro</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Welcome to Voltaro&lt;/h2&gt;</source>
        <translation>&lt;h2&gt;Willkommen bei Voltaro&lt;/h2&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Voltaro watches your battery. Its icon, in the window and in the system tray, shows the charge in nine steps, with a bolt while the battery charges and a plug when the charger is connected and the battery is full.&lt;/p&gt;&lt;p&gt;The &lt;b&gt;Log&lt;/b&gt; tab notes every power event with its time: the charger plugged in or out, the battery put in or taken out, charging started or stopped. The log is kept between runs in ~/Library/Logs/Voltaro.log.&lt;/p&gt;&lt;p&gt;The &lt;b&gt;History&lt;/b&gt; tab draws the charge of the last 24 hours.&lt;/p&gt;</source>
        <extracomment>The log itself stays in English in every language, so that its lines read and search the same everywhere: after the sentence that names the log file, say so (&quot;its lines are in English&quot;); English needs no such sentence.</extracomment>
        <translation>&lt;p&gt;Voltaro behält Ihren Akku im Blick. Sein Symbol im Fenster und in der Systemleiste zeigt den Ladestand in neun Stufen, mit einem Blitz, während der Akku lädt, und einem Stecker, wenn das Netzteil angeschlossen und der Akku voll ist.&lt;/p&gt;&lt;p&gt;Der Reiter &lt;b&gt;Protokoll&lt;/b&gt; hält jedes Ereignis der Stromversorgung mit seiner Uhrzeit fest: Netzteil angeschlossen oder getrennt, Akku eingesetzt oder entnommen, Laden begonnen oder beendet. Das Protokoll bleibt zwischen den Starts in ~/Library/Logs/Voltaro.log erhalten; seine Einträge stehen auf Englisch, damit sie sich überall gleich durchsuchen lassen.&lt;/p&gt;&lt;p&gt;Der Reiter &lt;b&gt;Verlauf&lt;/b&gt; zeigt den Ladestand der letzten 24&#xa0;Stunden.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Loslegen</translation>
    </message>
</context>
<context>
    <name>voltaro::QtLogTextView</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
</context>
</TS>
