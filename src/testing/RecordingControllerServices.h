#pragma once

#include "AppController.h"
#include "FixedTabView.h"
#include "ManualClock.h"
#include "ManualTimer.h"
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
        return ControllerServices{power,   clock,      timers,   logView,       dockIcon, application, preferences,
                                  history, fileSystem, welcome, notifications, tabView,  printing};
    }

    ScriptedPowerService power;
    ManualClock clock{Date(std::chrono::seconds(1796968563))};
    ManualTimerFactory timers;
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
