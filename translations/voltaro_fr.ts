<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AboutPanel</name>
    <message>
        <source>About Voltaro</source>
        <translation>À propos de Voltaro</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>inconnue</translation>
    </message>
    <message>
        <source>Copyright unknown</source>
        <translation>Copyright inconnu</translation>
    </message>
    <message>
        <source>Build unknown</source>
        <translation>Build inconnu</translation>
    </message>
    <message>
        <source>Version &amp;history:</source>
        <translation>&amp;Historique des versions&#xa0;:</translation>
    </message>
    <message>
        <source>Version history</source>
        <translation>Historique des versions</translation>
    </message>
    <message>
        <source>No version history.</source>
        <translation>Aucun historique des versions.</translation>
    </message>
    <message>
        <source>&amp;Write to Support…</source>
        <translation>Écrire au &amp;support…</translation>
    </message>
    <message>
        <source>Write a mail to Voltaro&apos;s maker</source>
        <translation>Écrire un courriel à l’éditeur de Voltaro</translation>
    </message>
    <message>
        <source>Visit Web &amp;Site</source>
        <translation>Visiter le site &amp;web</translation>
    </message>
    <message>
        <source>Open Voltaro&apos;s web site in the browser</source>
        <translation>Ouvrir le site web de Voltaro dans le navigateur</translation>
    </message>
    <message>
        <source>Check for &amp;Updates</source>
        <translation>Rechercher des &amp;mises à jour</translation>
    </message>
    <message>
        <source>Ask Voltaro&apos;s web site whether there is another version</source>
        <translation>Demander au site web de Voltaro s’il existe une autre version</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
</context>
<context>
    <name>AppController</name>
    <message>
        <source>No battery information is available for this system!</source>
        <translation>Aucune information sur la batterie n’est disponible sur ce système&#xa0;!</translation>
    </message>
    <message>
        <source>Voltaro only runs on iBook and Powerbook computers.</source>
        <translation>Voltaro ne fonctionne que sur les ordinateurs iBook et Powerbook.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>The Voltaro log file was not saved!</source>
        <translation>Le journal de Voltaro n’a pas été enregistré&#xa0;!</translation>
    </message>
    <message>
        <source>Make sure your home&apos;s Library folder privileges are correct.</source>
        <translation>Vérifiez les droits d’accès du dossier «&#xa0;Library&#xa0;» de votre dossier personnel.</translation>
    </message>
    <message>
        <source>No Battery Installed!</source>
        <translation>Aucune batterie installée&#xa0;!</translation>
    </message>
    <message>
        <source>Running on Battery since %1H:%2mn</source>
        <extracomment>The time on battery in the tray menu. %1: hours, %2: minutes, always two digits.</extracomment>
        <translation>Sur batterie depuis %1&#xa0;h&#xa0;%2&#xa0;min</translation>
    </message>
    <message>
        <source>Charge: %1%%</source>
        <extracomment>%1: the charge in percent; &quot;%%&quot; is a percent sign.</extracomment>
        <translation>Charge&#xa0;: %1&#xa0;%</translation>
    </message>
    <message>
        <source>Voltage: %1V</source>
        <extracomment>%1: the voltage with two decimals, written as the user&apos;s locale writes numbers (&quot;12,00&quot;). English has no space before the unit; most languages put one (a no-break space) there.</extracomment>
        <translation>Tension&#xa0;: %1&#xa0;V</translation>
    </message>
    <message>
        <source>Amperage: %1mA</source>
        <extracomment>%1: the current in milliamperes, negative while the battery discharges (&quot;-900&quot;). English has no space before the unit; most languages put one (a no-break space) there.</extracomment>
        <translation>Intensité&#xa0;: %1&#xa0;mA</translation>
    </message>
</context>
<context>
    <name>BatteryDetails</name>
    <message>
        <source>Power: %1 W</source>
        <extracomment>A line of the tray menu. %1: the power in watts, with one decimal.</extracomment>
        <translation>Puissance&#xa0;: %1&#xa0;W</translation>
    </message>
    <message>
        <source>Health: %1%%</source>
        <extracomment>A line of the tray menu. %1: the battery&apos;s health in percent; &quot;%%&quot; is a percent sign.</extracomment>
        <translation>Santé&#xa0;: %1&#xa0;%</translation>
    </message>
    <message numerus="yes">
        <source>Health: %1%% (%n cycles)</source>
        <extracomment>A line of the tray menu. %1: the battery&apos;s health in percent; &quot;%%&quot; is a percent sign; %n: the battery&apos;s charge cycles.</extracomment>
        <translation>
            <numerusform>Santé&#xa0;: %1&#xa0;% (%n cycle)</numerusform>
            <numerusform>Santé&#xa0;: %1&#xa0;% (%n cycles)</numerusform>
        </translation>
    </message>
    <message>
        <source>Charge limit: %1%%</source>
        <extracomment>A line of the tray menu. %1: where charging stops, in percent; &quot;%%&quot; is a percent sign.</extracomment>
        <translation>Limite de charge&#xa0;: %1&#xa0;%</translation>
    </message>
    <message>
        <source>Charge limit: %1%% (charges again below %2%%)</source>
        <extracomment>A line of the tray menu. %1: where charging stops, %2: where it starts again, in percent; &quot;%%&quot; is a percent sign.</extracomment>
        <translation>Limite de charge&#xa0;: %1&#xa0;% (recharge sous %2&#xa0;%)</translation>
    </message>
</context>
<context>
    <name>BatteryReadings</name>
    <message>
        <source>about %1 left</source>
        <extracomment>The time left within a sentence (the tooltip, the battery warnings). %1: &quot;2 h 10 min&quot;.</extracomment>
        <translation>encore %1 environ</translation>
    </message>
    <message>
        <source>about %1 to full</source>
        <translation>charge complète dans %1 environ</translation>
    </message>
    <message>
        <source>estimating…</source>
        <translation>estimation en cours…</translation>
    </message>
    <message>
        <source>About %1 left</source>
        <extracomment>The time left as a line of the tray menu. %1: &quot;2 h 10 min&quot;.</extracomment>
        <translation>Encore %1 environ</translation>
    </message>
    <message>
        <source>About %1 to full</source>
        <translation>Charge complète dans %1 environ</translation>
    </message>
    <message>
        <source>Estimating time left…</source>
        <translation>Estimation du temps restant…</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <extracomment>A duration, short. %1: hours, %2: minutes.</extracomment>
        <translation>%1&#xa0;h&#xa0;%2&#xa0;min</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1&#xa0;h</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1&#xa0;min</translation>
    </message>
    <message>
        <source>Voltaro — %1%%</source>
        <extracomment>The tray icon&apos;s tooltip. %1: the charge in percent; &quot;%%&quot; is a percent sign.</extracomment>
        <translation>Voltaro — %1&#xa0;%</translation>
    </message>
    <message>
        <source>Voltaro — %1%%, %2</source>
        <extracomment>The tray icon&apos;s tooltip. %1: the charge in percent, %2: the time left (&quot;about 2 h 10 min left&quot;).</extracomment>
        <translation>Voltaro — %1&#xa0;%, %2</translation>
    </message>
    <message>
        <source>Voltaro — no battery installed</source>
        <translation>Voltaro — aucune batterie installée</translation>
    </message>
    <message>
        <source>Plugged in, held at %1%%</source>
        <extracomment>In place of the time left, while the charger holds the battery at its charge limit. %1: the limit in percent; &quot;%%&quot; is a percent sign.</extracomment>
        <translation>Branché, maintenu à %1&#xa0;%</translation>
    </message>
    <message>
        <source>plugged in, held at %1%%</source>
        <extracomment>The same within a sentence (the tooltip).</extracomment>
        <translation>branché, maintenu à %1&#xa0;%</translation>
    </message>
    <message>
        <source>Plugged in, charging paused</source>
        <extracomment>In place of the time left, while the firmware is told to take nothing from the charger.</extracomment>
        <translation>Branché, charge suspendue</translation>
    </message>
    <message>
        <source>plugged in, charging paused</source>
        <extracomment>The same within a sentence (the tooltip).</extracomment>
        <translation>branché, charge suspendue</translation>
    </message>
    <message>
        <source>Keep Awake is on: the computer does not sleep when idle</source>
        <extracomment>The tooltip&apos;s second line while Keep Awake is on.</extracomment>
        <translation>Maintenir éveillé est activé&#xa0;: l’ordinateur ne se met pas en veille en cas d’inactivité</translation>
    </message>
    <message>
        <source>Last sleep: %1, −%2 (%3)</source>
        <extracomment>A sleep&apos;s cost. %1: how long it slept (&quot;7 h 12 min&quot;), %2: the charge lost (&quot;4%&quot;), %3: the loss per hour (&quot;0.6%/h&quot;).</extracomment>
        <translation>Dernière veille&#xa0;: %1, −%2 (%3)</translation>
    </message>
    <message>
        <source>Last sleep: %1, +%2</source>
        <extracomment>A sleep that charged the battery. %1: how long it slept, %2: the charge gained (&quot;3%&quot;).</extracomment>
        <translation>Dernière veille&#xa0;: %1, +%2</translation>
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
        <translation>Batterie faible</translation>
    </message>
    <message>
        <source>Battery critically low</source>
        <translation>Batterie presque vide</translation>
    </message>
    <message>
        <source>Charge: %1%%</source>
        <extracomment>%1: the charge in percent; &quot;%%&quot; is a percent sign.</extracomment>
        <translation>Charge&#xa0;: %1&#xa0;%</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <extracomment>%1: the charge (&quot;Charge: 9%&quot;), %2: the time left (&quot;about 25 min left&quot;).</extracomment>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>Plug in the charger.</source>
        <translation>Branchez le chargeur.</translation>
    </message>
    <message>
        <source>Battery charged</source>
        <translation>Batterie chargée</translation>
    </message>
    <message>
        <source>Charged to %1%% — unplug to spare the battery</source>
        <extracomment>%1: the charge in percent; &quot;%%&quot; is a percent sign.</extracomment>
        <translation>Chargée à %1&#xa0;% — débranchez le chargeur pour ménager la batterie</translation>
    </message>
    <message>
        <source>The system refused: %1</source>
        <extracomment>%1: the system&apos;s own words, as it gives them.</extracomment>
        <translation>Le système a refusé&#xa0;: %1</translation>
    </message>
    <message>
        <source>Suspending in %1 s — plug in the charger to cancel</source>
        <translation>Mise en veille dans %1&#xa0;s — branchez le chargeur pour annuler</translation>
    </message>
    <message>
        <source>Could not suspend</source>
        <translation>Impossible de mettre en veille</translation>
    </message>
    <message>
        <source>Hibernating in %1 s — plug in the charger to cancel</source>
        <translation>Mise en veille prolongée dans %1&#xa0;s — branchez le chargeur pour annuler</translation>
    </message>
    <message>
        <source>Could not hibernate</source>
        <translation>Impossible de passer en veille prolongée</translation>
    </message>
    <message>
        <source>Starting hybrid sleep in %1 s — plug in the charger to cancel</source>
        <translation>Mise en veille hybride dans %1&#xa0;s — branchez le chargeur pour annuler</translation>
    </message>
    <message>
        <source>Could not start hybrid sleep</source>
        <translation>Impossible de passer en veille hybride</translation>
    </message>
    <message>
        <source>Powering off in %1 s — plug in the charger to cancel</source>
        <translation>Extinction dans %1&#xa0;s — branchez le chargeur pour annuler</translation>
    </message>
    <message>
        <source>Could not power off</source>
        <translation>Impossible d’éteindre l’ordinateur</translation>
    </message>
</context>
<context>
    <name>ChargeLimitSwitch</name>
    <message>
        <source>Limit Charge to %1%%</source>
        <extracomment>A check item of the tray menu. %1: where charging stops, in percent; &quot;%%&quot; is a percent sign.</extracomment>
        <translation>Limiter la charge à %1&#xa0;%</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: %1 [options]</source>
        <extracomment>%1: the program&apos;s name, as it was started.</extracomment>
        <translation>Utilisation&#xa0;: %1 [options]</translation>
    </message>
    <message>
        <source>Shows the battery&apos;s charge in the window and tray icon and logs every power event.</source>
        <translation>Affiche la charge de la batterie dans l’icône de la fenêtre et de la zone de notification, et consigne chaque événement d’alimentation.</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Options&#xa0;:</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Afficher cette aide et quitter.</translation>
    </message>
    <message>
        <source>Show the version and build and exit.</source>
        <translation>Afficher la version et le build, puis quitter.</translation>
    </message>
    <message>
        <source>Qt&apos;s standard options (-platform, -style, -session and others) are passed on to Qt.</source>
        <translation>Les options standard de Qt (-platform, -style, -session et d’autres) sont transmises à Qt.</translation>
    </message>
    <message>
        <source>Write the kept battery history as CSV to standard output and exit.</source>
        <translation>Écrire l&apos;historique conservé de la batterie en CSV sur la sortie standard et quitter.</translation>
    </message>
    <message>
        <source>Only the samples from, or up to and including, that day (UTC).</source>
        <translation>Seulement les mesures à partir de ce jour, ou jusqu&apos;à ce jour inclus (UTC).</translation>
    </message>
    <message>
        <source>Print the battery&apos;s readings for a status bar (voltaro status --help).</source>
        <extracomment>&quot;status&quot; is a command name and stays as it is.</extracomment>
        <translation>Affiche les valeurs de la batterie pour une barre d’état (voltaro status --help).</translation>
    </message>
</context>
<context>
    <name>DBusPowerProfiles</name>
    <message>
        <source>the power-profiles daemon is not running</source>
        <extracomment>After &quot;Power mode not changed: &quot; in the Power Mode submenu.</extracomment>
        <translation>le service des profils d’alimentation ne fonctionne pas</translation>
    </message>
</context>
<context>
    <name>GraphDescription</name>
    <message>
        <source>No charge recorded yet.</source>
        <translation>Aucune charge enregistrée pour l’instant.</translation>
    </message>
    <message>
        <source>Now %1.</source>
        <extracomment>The graph holds one record. %1: the charge (&quot;42%&quot;).</extracomment>
        <translation>Actuellement %1.</translation>
    </message>
    <message>
        <source>Now %1, charging.</source>
        <extracomment>The graph holds one record. %1: the charge (&quot;42%&quot;).</extracomment>
        <translation>Actuellement %1, en charge.</translation>
    </message>
    <message>
        <source>%1: from %2 to %3, highest %4, lowest %5</source>
        <extracomment>%1: the span (&quot;Last 3 hours&quot;), %2: the charge at its start, %3: now, %4: the highest, %5: the lowest.</extracomment>
        <translation>%1&#xa0;: de %2 à %3, maximum %4, minimum %5</translation>
    </message>
    <message>
        <source>%1: no charge readings</source>
        <extracomment>A history whose charges are all unreadable. %1: the span (&quot;Last 3 hours&quot;).</extracomment>
        <translation>%1&#xa0;: aucune mesure de la charge</translation>
    </message>
    <message>
        <source>Last %1</source>
        <extracomment>The time the graph spans. %1: the time, as &quot;3 hours&quot; or &quot;2 hours 30 minutes&quot;.</extracomment>
        <translation>Sur %1</translation>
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
        <translation>, en charge %1</translation>
    </message>
    <message>
        <source>from %1 to %2</source>
        <extracomment>A charging period. %1: its start, %2: its end (&quot;1:10&quot;).</extracomment>
        <translation>de %1 à %2</translation>
    </message>
    <message>
        <source>since %1</source>
        <extracomment>A charging period that lasts to the newest record. %1: its start (&quot;1:10&quot;).</extracomment>
        <translation>depuis %1</translation>
    </message>
    <message>
        <source>, </source>
        <extracomment>Between the charging periods of a list but the last two.</extracomment>
        <translation>, </translation>
    </message>
    <message>
        <source> and </source>
        <extracomment>Between the last two charging periods of a list.</extracomment>
        <translation> et </translation>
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
            <numerusform>%n heure</numerusform>
            <numerusform>%n heures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <extracomment>A part of the time the graph spans. %n: minutes, 0 to 59.</extracomment>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n seconds</source>
        <extracomment>The time the graph spans, under a minute. %n: seconds, 0 to 59.</extracomment>
        <translation>
            <numerusform>%n seconde</numerusform>
            <numerusform>%n secondes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, charging %n times, last %1</source>
        <extracomment>Follows the summary. %n: how many periods of charging, 4 or more, %1: the last one.</extracomment>
        <translation>
            <numerusform>, %n période de charge, la dernière %1</numerusform>
            <numerusform>, %n périodes de charge, la dernière %1</numerusform>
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
        <translation>%1&#xa0;W</translation>
    </message>
    <message>
        <source>No history kept yet</source>
        <translation>Aucun historique conservé pour l’instant</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>The point of the history under the pointer. %1: date and time, %2: the charge.</extracomment>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1: %2, %3 W</source>
        <extracomment>The point of the history under the pointer. %1: date and time, %2: the charge, %3: the power drawn on battery in watts.</extracomment>
        <translation>%1&#xa0;: %2, %3&#xa0;W</translation>
    </message>
    <message>
        <source>%1: nothing recorded</source>
        <extracomment>A time of the history under the pointer without any sample. %1: date and time.</extracomment>
        <translation>%1&#xa0;: aucun relevé</translation>
    </message>
    <message>
        <source>Since launch</source>
        <translation>Depuis le lancement</translation>
    </message>
    <message>
        <source>2 days</source>
        <translation>2 jours</translation>
    </message>
    <message>
        <source>7 days</source>
        <translation>7 jours</translation>
    </message>
    <message>
        <source>30 days</source>
        <translation>30 jours</translation>
    </message>
    <message>
        <source>1 year</source>
        <translation>1 an</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <extracomment>How long a sleep lasted. %1: hours, %2: minutes.</extracomment>
        <translation>%1&#xa0;h %2&#xa0;min</translation>
    </message>
    <message>
        <source>%1: %2 asleep</source>
        <extracomment>A sleep too short to judge its drain by. %1: when it began, %2: how long (&quot;0 h 4 min&quot;).</extracomment>
        <translation>%1&#xa0;: %2 en veille</translation>
    </message>
    <message>
        <source>%1: %2 asleep, %3 (%4/h)</source>
        <extracomment>A sleep and its drain. %1: when it began, %2: how long (&quot;7 h 12 min&quot;), %3: the charge it lost (&quot;−4%&quot;), %4: the loss per hour (&quot;0.6%/h&quot;).</extracomment>
        <translation>%1&#xa0;: %2 en veille, %3 (%4/h)</translation>
    </message>
    <message>
        <source>Last sleeps:</source>
        <translation>Dernières mises en veille&#xa0;:</translation>
    </message>
    <message>
        <source>Export History</source>
        <translation>Exporter l’historique</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <source>The history could not be saved to %1: %2</source>
        <extracomment>%1: the file&apos;s path, %2: why it could not be written.</extracomment>
        <translation>Impossible d’enregistrer l’historique dans %1&#xa0;: %2</translation>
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
        <translation>Depuis le lancement</translation>
    </message>
    <message>
        <source>Last 2 days</source>
        <translation>2 derniers jours</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation>7 derniers jours</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation>30 derniers jours</translation>
    </message>
    <message>
        <source>Last year</source>
        <translation>Dernière année</translation>
    </message>
    <message>
        <source>%1: no history kept.</source>
        <extracomment>A longer span of the history without any sample kept. %1: the span (&quot;Last 7 days&quot;).</extracomment>
        <translation>%1&#xa0;: aucun historique conservé.</translation>
    </message>
    <message>
        <source>%1: from %2 to %3, highest %4, lowest %5</source>
        <extracomment>%1: the span (&quot;Last 7 days&quot;), %2: the charge at its start, %3: at its end, %4: the highest, %5: the lowest.</extracomment>
        <translation>%1&#xa0;: de %2 à %3, maximum %4, minimum %5</translation>
    </message>
    <message numerus="yes">
        <source>, %n sleeps</source>
        <extracomment>Follows the summary. %n: how many times the laptop slept in the span.</extracomment>
        <translation>
            <numerusform>, %n mise en veille</numerusform>
            <numerusform>, %n mises en veille</numerusform>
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
        <translation>Maintenir éveillé désactivé</translation>
    </message>
    <message>
        <source>The battery is critically low: the computer may sleep again, so that the critical action and closing the lid still work.</source>
        <extracomment>The notice when the battery reaches the critical level while Keep Awake is on.</extracomment>
        <translation>La batterie est presque vide&#xa0;: l’ordinateur peut de nouveau se mettre en veille, pour que l’action au niveau critique et la fermeture du capot fonctionnent encore.</translation>
    </message>
</context>
<context>
    <name>LogindPowerActions</name>
    <message>
        <source>Voltaro has no connection to systemd-logind</source>
        <translation>Voltaro n’est pas connecté à systemd-logind</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;Log</source>
        <translation>&amp;Journal</translation>
    </message>
    <message>
        <source>Event log</source>
        <translation>Journal des événements</translation>
    </message>
    <message>
        <source>H&amp;istory</source>
        <translation>&amp;Historique</translation>
    </message>
    <message>
        <source>Charge history</source>
        <translation>Historique de la charge</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation>&amp;Imprimer…</translation>
    </message>
    <message>
        <source>&amp;Start at Login</source>
        <translation>&amp;Lancer à l’ouverture de session</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Clear &amp;Log</source>
        <translation>Effacer le &amp;journal</translation>
    </message>
    <message>
        <source>Clear &amp;Graph</source>
        <translation>Effacer l’&amp;historique</translation>
    </message>
    <message>
        <source>&amp;Preferences…</source>
        <translation>&amp;Préférences…</translation>
    </message>
    <message>
        <source>&amp;About Voltaro</source>
        <translation>À &amp;propos de Voltaro</translation>
    </message>
    <message>
        <source>Sho&amp;w:</source>
        <translation>&amp;Période&#xa0;:</translation>
    </message>
    <message>
        <source>History span</source>
        <translation>Période de l’historique</translation>
    </message>
    <message>
        <source>Last sleeps</source>
        <translation>Dernières mises en veille</translation>
    </message>
    <message>
        <source>&amp;Export History…</source>
        <translation>&amp;Exporter l’historique…</translation>
    </message>
</context>
<context>
    <name>Notifications</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>PeripheralWarnings</name>
    <message>
        <source>Mouse battery low</source>
        <translation>Batterie de la souris faible</translation>
    </message>
    <message>
        <source>Keyboard battery low</source>
        <translation>Batterie du clavier faible</translation>
    </message>
    <message>
        <source>Headset battery low</source>
        <translation>Batterie du casque faible</translation>
    </message>
    <message>
        <source>Device battery low</source>
        <extracomment>A device of no known kind: not the laptop&apos;s battery.</extracomment>
        <translation>Batterie de l’appareil faible</translation>
    </message>
    <message>
        <source>%1 has %2%% left</source>
        <extracomment>%1: the device&apos;s name (&quot;MX Master 3&quot;); %2: its charge in percent; &quot;%%&quot; is a percent sign.</extracomment>
        <translation>%1&#xa0;: il reste %2&#xa0;%</translation>
    </message>
</context>
<context>
    <name>Peripherals</name>
    <message>
        <source>Mouse (%1)</source>
        <extracomment>A device&apos;s battery in the tray menu and tooltip. %1: the device&apos;s name (&quot;MX Master 3&quot;).</extracomment>
        <translation>Souris (%1)</translation>
    </message>
    <message>
        <source>Keyboard (%1)</source>
        <extracomment>A device&apos;s battery in the tray menu and tooltip. %1: the device&apos;s name.</extracomment>
        <translation>Clavier (%1)</translation>
    </message>
    <message>
        <source>Headset (%1)</source>
        <extracomment>A device&apos;s battery in the tray menu and tooltip. %1: the device&apos;s name.</extracomment>
        <translation>Casque (%1)</translation>
    </message>
    <message>
        <source>%1: %2%%</source>
        <extracomment>A device&apos;s battery in the tray menu and tooltip. %1: &quot;Mouse (MX Master 3)&quot; or the device&apos;s name alone; %2: its charge in percent; &quot;%%&quot; is a percent sign.</extracomment>
        <translation>%1&#xa0;: %2&#xa0;%</translation>
    </message>
</context>
<context>
    <name>PowerMode</name>
    <message>
        <source>Power Saver</source>
        <extracomment>A radio item of the tray&apos;s Power Mode submenu.</extracomment>
        <translation>Économie d’énergie</translation>
    </message>
    <message>
        <source>Balanced</source>
        <translation>Équilibré</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>Performances</translation>
    </message>
    <message>
        <source>Performance limited: lap detected</source>
        <extracomment>A note in the Power Mode submenu: why the daemon limits the performance profile.</extracomment>
        <translation>Performances limitées&#xa0;: sur les genoux</translation>
    </message>
    <message>
        <source>Performance limited: too hot</source>
        <translation>Performances limitées&#xa0;: trop chaud</translation>
    </message>
    <message>
        <source>Performance limited</source>
        <extracomment>A note in the Power Mode submenu, for a reason Voltaro does not know.</extracomment>
        <translation>Performances limitées</translation>
    </message>
    <message>
        <source>Power mode not changed: %1</source>
        <extracomment>A note in the Power Mode submenu after the system refused a choice. %1: its reason.</extracomment>
        <translation>Mode d’alimentation inchangé&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>PreferencesWindow</name>
    <message>
        <source>Voltaro Preferences</source>
        <translation>Préférences de Voltaro</translation>
    </message>
    <message>
        <source>Battery warnings (on battery)</source>
        <translation>Alertes de batterie (sur batterie)</translation>
    </message>
    <message>
        <source>&amp;Warning level:</source>
        <translation>&amp;Niveau d’alerte&#xa0;:</translation>
    </message>
    <message>
        <source>%</source>
        <translation>&#xa0;%</translation>
    </message>
    <message>
        <source>Warning level</source>
        <translation>Niveau d’alerte</translation>
    </message>
    <message>
        <source>Critical level</source>
        <translation>Niveau critique</translation>
    </message>
    <message>
        <source>&amp;At the critical level:</source>
        <translation>A&amp;u niveau critique&#xa0;:</translation>
    </message>
    <message>
        <source>Action at the critical level</source>
        <translation>Action au niveau critique</translation>
    </message>
    <message>
        <source>Charge reminder (plugged in)</source>
        <translation>Rappel de charge (sur secteur)</translation>
    </message>
    <message>
        <source>&amp;Remind me to unplug at:</source>
        <translation>&amp;Me rappeler de débrancher à&#xa0;:</translation>
    </message>
    <message>
        <source>Charge reminder level</source>
        <translation>Niveau du rappel de charge</translation>
    </message>
    <message>
        <source>Suspend</source>
        <translation>Mettre en veille</translation>
    </message>
    <message>
        <source>Hibernate</source>
        <translation>Mettre en veille prolongée</translation>
    </message>
    <message>
        <source>Hybrid sleep</source>
        <translation>Mettre en veille hybride</translation>
    </message>
    <message>
        <source>Power off</source>
        <translation>Éteindre</translation>
    </message>
    <message>
        <source>Do nothing</source>
        <translation>Ne rien faire</translation>
    </message>
    <message>
        <source>Critical &amp;level:</source>
        <translation>Niveau &amp;critique&#xa0;:</translation>
    </message>
    <message>
        <source>Mice, keyboards and headsets</source>
        <translation>Souris, claviers et casques</translation>
    </message>
    <message>
        <source>Warn when a &amp;device&apos;s battery runs low</source>
        <translation>Avertir quand la batterie d’un appareil est &amp;faible</translation>
    </message>
    <message>
        <source>Sleep</source>
        <translation>Veille</translation>
    </message>
    <message>
        <source>Tell me when a &amp;sleep drained the battery</source>
        <translation>Me prévenir quand une veille a &amp;vidé la batterie</translation>
    </message>
    <message>
        <source>After a wake, when the sleep cost 2% of the battery an hour or more</source>
        <translation>Au réveil, quand la veille a coûté 2&#xa0;% de la batterie par heure ou plus</translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>Print Log</source>
        <translation>Imprimer le journal</translation>
    </message>
    <message>
        <source>Print Graph</source>
        <translation>Imprimer l’historique</translation>
    </message>
</context>
<context>
    <name>SleepDrainWarning</name>
    <message>
        <source>Battery drained while asleep</source>
        <translation>Batterie vidée pendant la veille</translation>
    </message>
    <message>
        <source>Lost %1 in %2 asleep (%3) — this laptop&apos;s sleep may be broken (%4)</source>
        <extracomment>%1: the charge lost (&quot;14%&quot;), %2: how long the laptop slept (&quot;7 h&quot;), %3: the loss per hour (&quot;2.0%/h&quot;), %4: the kernel&apos;s name of the sleep mode (&quot;s2idle&quot; or &quot;deep&quot;), as it is.</extracomment>
        <translation>%1 perdus en %2 de veille (%3) — la veille de cet ordinateur est peut-être défectueuse (%4)</translation>
    </message>
    <message>
        <source>Lost %1 in %2 asleep (%3) — this laptop&apos;s sleep may be broken</source>
        <extracomment>%1: the charge lost (&quot;14%&quot;), %2: how long the laptop slept (&quot;7 h&quot;), %3: the loss per hour (&quot;2.0%/h&quot;).</extracomment>
        <translation>%1 perdus en %2 de veille (%3) — la veille de cet ordinateur est peut-être défectueuse</translation>
    </message>
</context>
<context>
    <name>StartAtLogin</name>
    <message>
        <source>Start at Login</source>
        <translation>Lancer à l’ouverture de session</translation>
    </message>
    <message>
        <source>the folder %1 cannot be created</source>
        <extracomment>Completes &quot;its autostart entry ... could not be written (%2)&quot;. %1: the folder.</extracomment>
        <translation>le dossier %1 ne peut pas être créé</translation>
    </message>
    <message>
        <source>Voltaro cannot start at login: its autostart entry %1 could not be written (%2).</source>
        <extracomment>%1: the entry&apos;s file, %2: why it could not be written.</extracomment>
        <translation>Voltaro ne peut pas se lancer à l’ouverture de session&#xa0;: son entrée de démarrage automatique %1 n’a pas pu être écrite (%2).</translation>
    </message>
    <message>
        <source>Voltaro still starts at login: its autostart entry %1 could not be removed (%2).</source>
        <extracomment>%1: the entry&apos;s file, %2: why it could not be removed.</extracomment>
        <translation>Voltaro se lance toujours à l’ouverture de session&#xa0;: son entrée de démarrage automatique %1 n’a pas pu être supprimée (%2).</translation>
    </message>
    <message>
        <source>The autostart entry %1 was not written by Voltaro, so Voltaro leaves it as it is. Your desktop&apos;s startup settings can change or remove it.</source>
        <extracomment>%1: the entry&apos;s file.</extracomment>
        <translation>L’entrée de démarrage automatique %1 n’a pas été écrite par Voltaro, qui la laisse donc telle quelle. Les paramètres de démarrage de votre bureau permettent de la modifier ou de la supprimer.</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>discharging</source>
        <translation>en décharge</translation>
    </message>
    <message>
        <source>charging</source>
        <translation>en charge</translation>
    </message>
    <message>
        <source>full</source>
        <translation>pleine</translation>
    </message>
    <message>
        <source>held at the charge limit</source>
        <extracomment>Plugged in, and the battery is kept at its charge limit instead of charging on.</extracomment>
        <translation>maintenue à la limite de charge</translation>
    </message>
    <message>
        <source>not charging</source>
        <translation>ne charge pas</translation>
    </message>
    <message>
        <source>no battery</source>
        <translation>pas de batterie</translation>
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
        <translation>encore %1</translation>
    </message>
    <message>
        <source>%1 to full</source>
        <extracomment>%1: a duration (&quot;45 min&quot;).</extracomment>
        <translation>%1 avant la charge complète</translation>
    </message>
    <message>
        <source>estimating time left</source>
        <translation>estimation du temps restant</translation>
    </message>
    <message>
        <source>%1%%</source>
        <extracomment>%1: the charge in percent; &quot;%%&quot; is a percent sign. The short text of a status bar.</extracomment>
        <translation>%1&#xa0;%%</translation>
    </message>
    <message>
        <source>--template: unknown field {%1}; the fields are %2</source>
        <extracomment>An error of &quot;voltaro status --template&quot;. %1: the unknown field; %2: the known ones.</extracomment>
        <translation>--template&#xa0;: champ inconnu {%1}&#xa0;; les champs sont %2</translation>
    </message>
    <message>
        <source>--template: the brace at position %1 is not closed (write {{ for a brace)</source>
        <extracomment>An error of &quot;voltaro status --template&quot;. %1: the position of the brace, counted from 1.</extracomment>
        <translation>--template&#xa0;: l’accolade en position %1 n’est pas fermée (écrire {{ pour une accolade)</translation>
    </message>
    <message>
        <source>--template: the closing brace at position %1 has no opening brace (write }} for a brace)</source>
        <extracomment>An error of &quot;voltaro status --template&quot;. %1: the position of the brace, counted from 1.</extracomment>
        <translation>--template&#xa0;: l’accolade fermante en position %1 n’a pas d’accolade ouvrante (écrire }} pour une accolade)</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <extracomment>An error of &quot;voltaro status&quot;. %1: the option as given.</extracomment>
        <translation>option inconnue %1</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <extracomment>An error of &quot;voltaro status&quot;. %1: the option (&quot;--format&quot;).</extracomment>
        <translation>%1 demande une valeur</translation>
    </message>
    <message>
        <source>unknown format %1; the formats are text, json, waybar, i3blocks and polybar</source>
        <extracomment>An error of &quot;voltaro status&quot;. %1: the format asked for.</extracomment>
        <translation>format inconnu %1&#xa0;; les formats sont text, json, waybar, i3blocks et polybar</translation>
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
        <translation>Utilisation&#xa0;: voltaro status [--follow] [--format text|json|waybar|i3blocks|polybar] [--template TEXTE]

Affiche les valeurs de la batterie, lues dans Voltaro en cours d’exécution ou, sans lui, dans le
noyau (sans le temps restant).

  --follow          une ligne au départ et une à chaque changement, jusqu’au départ du lecteur
  --format NOM      text (par défaut), json, waybar, i3blocks ou polybar
  --template TEXTE  une ligne à votre façon, p.&#xa0;ex. &apos;{percentage}% {time_left}&apos;&#xa0;; champs&#xa0;:
                    {percentage} {state} {time_left} {time_to_empty} {time_to_full}
                    {estimating} {power} {health} {warning} {icon} {text}
</translation>
    </message>
    <message>
        <source>voltaro status: %1 is held by a program that does not answer as Voltaro (%2); reading the kernel instead</source>
        <extracomment>&quot;voltaro status&quot; on standard error. %1: the bus name; %2: what it answered.</extracomment>
        <translation>voltaro status&#xa0;: %1 est tenu par un programme qui ne répond pas comme Voltaro (%2)&#xa0;; lecture du noyau à la place</translation>
    </message>
    <message>
        <source>unreadable properties</source>
        <extracomment>&quot;voltaro status&quot; on standard error, when a property of the running Voltaro has a wrong type.</extracomment>
        <translation>propriétés illisibles</translation>
    </message>
    <message>
        <source>voltaro status: no session bus to follow Voltaro on</source>
        <extracomment>&quot;voltaro status --follow&quot; on standard error.</extracomment>
        <translation>voltaro status&#xa0;: pas de bus de session sur lequel suivre Voltaro</translation>
    </message>
    <message>
        <source>voltaro status: the session bus has gone</source>
        <extracomment>&quot;voltaro status --follow&quot; on standard error, when the session bus ends.</extracomment>
        <translation>voltaro status&#xa0;: le bus de session a disparu</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Start at Login</source>
        <translation>Lancer à l’ouverture de session</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Préférences…</translation>
    </message>
    <message>
        <source>Show Voltaro</source>
        <translation>Afficher Voltaro</translation>
    </message>
    <message>
        <source>About Voltaro</source>
        <translation>À propos de Voltaro</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Keep Awake</source>
        <translation>Maintenir éveillé</translation>
    </message>
    <message>
        <source>Power Mode</source>
        <translation>Mode d’alimentation</translation>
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
        <translation>inconnue</translation>
    </message>
</context>
<context>
    <name>WebUpdate</name>
    <message>
        <source>Your %1 application is up-to-date!</source>
        <translation>Votre application %1 est à jour&#xa0;!</translation>
    </message>
    <message>
        <source>There is no new version available.</source>
        <translation>Aucune nouvelle version n’est disponible.</translation>
    </message>
    <message>
        <source>A new version of %1 is available!</source>
        <translation>Une nouvelle version de %1 est disponible&#xa0;!</translation>
    </message>
    <message>
        <source>Do you want to download %1 %2 now?</source>
        <translation>Voulez-vous télécharger %1 %2 maintenant&#xa0;?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Plus tard</translation>
    </message>
</context>
<context>
    <name>WelcomeWindow</name>
    <message>
        <source>Welcome to Voltaro</source>
        <translation>Bienvenue dans Voltaro</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Welcome to Voltaro&lt;/h2&gt;</source>
        <translation>&lt;h2&gt;Bienvenue dans Voltaro&lt;/h2&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Voltaro watches your battery. Its icon, in the window and in the system tray, shows the charge in nine steps, with a bolt while the battery charges and a plug when the charger is connected and the battery is full.&lt;/p&gt;&lt;p&gt;The &lt;b&gt;Log&lt;/b&gt; tab notes every power event with its time: the charger plugged in or out, the battery put in or taken out, charging started or stopped. The log is kept between runs in ~/Library/Logs/Voltaro.log.&lt;/p&gt;&lt;p&gt;The &lt;b&gt;History&lt;/b&gt; tab draws the charge of the last 24 hours.&lt;/p&gt;</source>
        <extracomment>The log itself stays in English in every language, so that its lines read and search the same everywhere: after the sentence that names the log file, say so (&quot;its lines are in English&quot;); English needs no such sentence.</extracomment>
        <translation>&lt;p&gt;Voltaro surveille votre batterie. Son icône, dans la fenêtre et dans la zone de notification, indique la charge en neuf niveaux, avec un éclair pendant que la batterie se charge et une prise quand le chargeur est branché et la batterie pleine.&lt;/p&gt;&lt;p&gt;L’onglet &lt;b&gt;Journal&lt;/b&gt; note chaque événement d’alimentation avec son heure&#xa0;: chargeur branché ou débranché, batterie mise en place ou retirée, charge commencée ou arrêtée. Le journal est conservé d’une session à l’autre dans ~/Library/Logs/Voltaro.log&#xa0;; ses lignes sont en anglais, pour qu’on puisse les rechercher partout de la même façon.&lt;/p&gt;&lt;p&gt;L’onglet &lt;b&gt;Historique&lt;/b&gt; trace la charge des 24&#xa0;dernières heures.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Commencer</translation>
    </message>
</context>
<context>
    <name>voltaro::QtLogTextView</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
</context>
</TS>
