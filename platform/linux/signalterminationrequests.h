#pragma once

#include "platform/terminationrequests.h"

#include <QList>
#include <QObject>

#include <csignal>

class QSocketNotifier;

namespace platform {

// The given signals (by default SIGTERM and SIGHUP) become calls of the handler on the interface
// thread: the signal handler only writes a byte to a pipe, which a socket notifier reads. One
// instance per process; it restores the default actions when it is destroyed.
class SignalTerminationRequests : public QObject, public TerminationRequests
{
    Q_OBJECT

public:
    explicit SignalTerminationRequests(QList<int> signalNumbers = { SIGTERM, SIGHUP },
                                       QObject *parent = nullptr);
    ~SignalTerminationRequests() override;
    SignalTerminationRequests(const SignalTerminationRequests &) = delete;
    SignalTerminationRequests &operator=(const SignalTerminationRequests &) = delete;

    // False when the pipe or the signal actions could not be set up.
    bool isActive() const { return m_notifier != nullptr; }

    void setHandler(std::function<void()> handler) override;

private:
    void drain();
    void restoreDefaults() const;

    QList<int> m_signals;
    std::function<void()> m_handler;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace platform
