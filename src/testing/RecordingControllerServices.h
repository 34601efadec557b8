#pragma once

#include "app/AppController.h"
#include "FixedTabView.h"
#include "ManualTime.h"
#include "MemoryFileSystem.h"
#include "MemoryPreferenceStore.h"
#include "RecordingApplication.h"
#include "RecordingDockIcon.h"
#include "RecordingLogView.h"
#include "RecordingPrinting.h"
#include "RecordingWelcomeWindow.h"
#include "ScriptedPowerNotifications.h"
#include "ScriptedPowerService.h"

namespace voltaro {

// Everything a controller talks to, as fakes that record what they are told, for tests of the
// controller and of what listens to it. The clock starts at 2026-12-11 05:56:03 UTC.
struct RecordingControllerServices {
    ControllerServices services() {
        return ControllerServices{
            .powerService = power,
            .clock = time,
            .timerFactory = time,
            .logView = logView,
            .dockIcon = dockIcon,
            .application = application,
            .preferences = preferences,
            .sampleHistory = history,
            .fileSystem = fileSystem,
            .welcomeWindow = welcome,
            .powerNotifications = notifications,
            .tabView = tabView,
            .printing = printing,
        };
    }

    ScriptedPowerService power;
    ManualTime time;
    RecordingLogView logView;
    RecordingDockIcon dockIcon;
    RecordingApplication application;
    MemoryPreferenceStore preferenceStore;
    Preferences preferences{preferenceStore};
    SampleHistory history;
    MemoryFileSystem fileSystem;
    RecordingWelcomeWindow welcome;
    ScriptedPowerNotifications notifications;
    FixedTabView tabView;
    RecordingPrinting printing;
};

} // namespace voltaro
