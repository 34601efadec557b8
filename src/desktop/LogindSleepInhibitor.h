#pragma once

#include "LogindPowerNotifications.h"
#include "keepawake/SleepInhibitor.h"
#include "system/FileDescriptor.h"

#include <QObject>

#include <cstdint>

namespace voltaro {

// Keep Awake's hold on idle sleep: a logind "block" inhibitor of "sleep:idle", asked for on the
// system bus connection of the sleep and wake messages (none is made for this). The call is
// asynchronous and given up after 2 s; an answer without a descriptor is a refusal. logind
// holds the inhibitor while its descriptor is open: letting go closes it, and a descriptor
// that comes after the request was let go is closed at once.
class LogindSleepInhibitor final : public QObject, public SleepInhibitor {
    Q_OBJECT

public:
    static constexpr int kTimeoutMs = 2000;

    // `logind` must outlive this object.
    explicit LogindSleepInhibitor(const LogindPowerNotifications& logind);
    ~LogindSleepInhibitor() override;

    void acquire(Done done) override;
    void release() override;

    // The inhibitor's descriptor, -1 when none is held.
    int descriptor() const { return m_inhibitor.get(); }

private:
    const LogindPowerNotifications& m_logind;
    FileDescriptor m_inhibitor;
    // Counts requests and releases: an answer for an older one is dropped.
    std::uint64_t m_request = 0;
};

} // namespace voltaro
