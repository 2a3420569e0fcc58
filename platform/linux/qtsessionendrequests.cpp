#include "platform/linux/qtsessionendrequests.h"

#include <QGuiApplication>
#include <QSessionManager>

#include <utility>

namespace platform {

QtSessionEndRequests::QtSessionEndRequests(QObject *parent)
    : QObject(parent)
{
    // Direct: the session manager waits for the answer until the slot returns.
    connect(qGuiApp,
            &QGuiApplication::commitDataRequest,
            this,
            &QtSessionEndRequests::commitData,
            Qt::DirectConnection);
}

void QtSessionEndRequests::setHandler(std::function<bool(bool mayAsk)> handler)
{
    m_handler = std::move(handler);
}

void QtSessionEndRequests::commitData(QSessionManager &manager)
{
    if (!m_handler)
        return;
    // allowsInteraction() waits for the manager's turn to talk to the user; Qt ends the talk
    // (and passes on the cancel) once this returns.
    if (!m_handler(manager.allowsInteraction()))
        manager.cancel();
}

} // namespace platform
