/*
 * Turns the listed signals into calls of one handler on the thread that runs the event loop. The
 * signal handler only writes a byte into one end of a non-blocking socket pair kept in file-scope
 * state, and a socket notifier on the other end wakes drain, which empties it and calls the
 * handler. Setup happens only while that pair is closed. The instance that opened it restores the
 * default actions and closes it when destroyed.
 */
#include "platform/linux/signalterminationrequests.h"

#include <QSocketNotifier>

#include <algorithm>
#include <utility>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

int pipeFds[2] = { -1, -1 };

void onSignal(int)
{
    // The write may change errno, and the interrupted code must find it as it was.
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe already holds a request that has not been handled yet.
    [[maybe_unused]] const ssize_t written = ::write(pipeFds[0], &byte, 1);
    errno = savedErrno;
}

bool setAction(int signal, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    return ::sigaction(signal, &action, nullptr) == 0;
}

} // namespace

SignalTerminationRequests::SignalTerminationRequests(QList<int> signalNumbers, QObject *parent)
    : QObject(parent)
    , m_signals(std::move(signalNumbers))
{
    // Only the instance that opens the pair sets anything up; a later one stays inactive while it
    // is open.
    if (pipeFds[0] != -1)
        return;
    // Both ends are non-blocking: the handler's write can never hang, and drain's loop ends once a
    // read finds nothing.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pipeFds) != 0) {
        pipeFds[0] = pipeFds[1] = -1;
        return;
    }
    const bool caught = std::all_of(m_signals.cbegin(), m_signals.cend(), [](int signal) {
        return setAction(signal, onSignal);
    });
    // all_of stops at the first signal whose action could not be set.
    if (!caught) {
        restoreDefaults();
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        pipeFds[0] = pipeFds[1] = -1;
        return;
    }
    // Only a fully set-up instance gets a notifier, which isActive and the destructor test.
    m_notifier = new QSocketNotifier(pipeFds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SignalTerminationRequests::drain);
}

SignalTerminationRequests::~SignalTerminationRequests()
{
    // An instance that set nothing up must not close the pair another one owns.
    if (!m_notifier)
        return;
    restoreDefaults();
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    pipeFds[0] = pipeFds[1] = -1;
}

void SignalTerminationRequests::restoreDefaults() const
{
    for (const int signal : m_signals)
        setAction(signal, SIG_DFL);
}

void SignalTerminationRequests::setHandler(std::function<void()> handler)
{
    m_handler = std::move(handler);
}

void SignalTerminationRequests::drain()
{
    // Several signals before this read are one request.
    char bytes[64];
    // Reads until the non-blocking socket is empty, when read returns -1 and the loop ends.
    while (::read(pipeFds[1], bytes, sizeof bytes) > 0) { }
    if (m_handler)
        m_handler();
}

} // namespace platform
