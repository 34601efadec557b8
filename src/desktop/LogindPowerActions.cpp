/*
 * Carries out logind's power actions and asks which of them the policy allows, on the system bus
 * connection of LogindPowerNotifications, looked up afresh on each call. The method table ties
 * each action to the Manager method that performs it and to its Can… question. perform sends one
 * non-interactive call and reports through `done`: nullopt on success or when there is nothing to
 * do, the error text otherwise. possibleActions asks all four questions at once and answers once,
 * with the allowed actions in table order.
 */
#include "LogindPowerActions.h"

#include "support/Translation.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

#include <algorithm>
#include <array>
#include <memory>

namespace voltaro {

namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
// Told after "The system refused: " in the failure's notice.
constexpr TranslatableText kNoConnection =
    VOLTARO_TRANSLATABLE("LogindPowerActions", "Voltaro has no connection to systemd-logind");

// One row per action: `perform` names the Manager method that carries it out, `question` the Can…
// method that says whether it is allowed.
struct Method {
    CriticalAction action;
    const char* perform;
    const char* question;
};
// An action not listed here is nothing to do for perform and never appears among the possible
// actions.
constexpr std::array<Method, 4> kMethods{{
    {CriticalAction::Suspend, "Suspend", "CanSuspend"},
    {CriticalAction::Hibernate, "Hibernate", "CanHibernate"},
    {CriticalAction::HybridSleep, "HybridSleep", "CanHybridSleep"},
    {CriticalAction::PowerOff, "PowerOff", "CanPowerOff"},
}};

QDBusMessage managerCall(const char* method) {
    return QDBusMessage::createMethodCall(kService, kPath, kManager, QString::fromLatin1(method));
}

} // namespace

LogindPowerActions::LogindPowerActions(const LogindPowerNotifications& logind) : m_logind(logind) {}

void LogindPowerActions::perform(CriticalAction action, Done done) {
    const QDBusConnection* connection = m_logind.connection();
    const auto method = std::find_if(kMethods.begin(), kMethods.end(),
                                     [action](const Method& known) { return known.action == action; });
    if (method == kMethods.end())
        return done(std::nullopt); // nothing to do, and nothing failed
    if (connection == nullptr || !connection->isConnected())
        return done(translatedText(kNoConnection));
    QDBusMessage call = managerCall(method->perform);
    call << false; // not interactive: no password prompt for a machine about to die
    // Parented to this object, so destroying this object also deletes the watcher and its handler.
    auto* watcher = new QDBusPendingCallWatcher(connection->asyncCall(call, kActionTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [done = std::move(done)](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                const QDBusMessage reply = finished->reply();
                if (reply.type() == QDBusMessage::ReplyMessage)
                    return done(std::nullopt);
                // The readable text when the reply has one, otherwise at least the error's name.
                const QString message = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
                done(message.toStdString());
            });
}

void LogindPowerActions::possibleActions(Answer answer) {
    const QDBusConnection* connection = m_logind.connection();
    // Without a connection the answer is an empty list, given at once and synchronously.
    if (connection == nullptr || !connection->isConnected())
        return answer({});
    // Four questions at once; the answer goes out when the last one is in.
    struct Round {
        Answer answer;
        // All false at first: a question that fails or answers in another shape counts as not
        // possible.
        std::array<bool, kMethods.size()> possible{};
        std::size_t outstanding = kMethods.size();
    };
    // Shared by the four handlers, so the round lives until the last of them has run, whatever
    // order they finish in.
    auto round = std::make_shared<Round>();
    round->answer = std::move(answer);
    for (std::size_t index = 0; index < kMethods.size(); ++index) {
        auto* watcher =
            new QDBusPendingCallWatcher(connection->asyncCall(managerCall(kMethods[index].question), kQuestionTimeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [round, index](QDBusPendingCallWatcher* finished) {
            finished->deleteLater();
            const QDBusMessage reply = finished->reply();
            if (reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() == 1 &&
                reply.arguments().front().metaType() == QMetaType::fromType<QString>()) {
                const QString verdict = reply.arguments().front().toString();
                // "challenge" counts as possible too; perform's non-interactive call then learns
                // of any refusal from its own reply.
                round->possible[index] = verdict == QLatin1String("yes") || verdict == QLatin1String("challenge");
            }
            // Every answer counts down, good or not, so the callback runs once, after the fourth.
            if (--round->outstanding != 0)
                return;
            // Built in table order, not arrival order: answers yes, no, challenge, no give
            // {Suspend, HybridSleep}.
            std::vector<CriticalAction> possible;
            for (std::size_t known = 0; known < kMethods.size(); ++known)
                if (round->possible[known])
                    possible.push_back(kMethods[known].action);
            round->answer(possible);
        });
    }
}

} // namespace voltaro
