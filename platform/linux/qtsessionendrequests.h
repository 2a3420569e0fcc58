#pragma once

#include "platform/sessionendrequests.h"

#include <QObject>

class QSessionManager;

namespace platform {

// The X session manager's save-yourself before a logout or shutdown, as Qt hands it on
// (QGuiApplication::commitDataRequest). Needs the application object.
class QtSessionEndRequests : public QObject, public SessionEndRequests
{
    Q_OBJECT

public:
    explicit QtSessionEndRequests(QObject *parent = nullptr);

    void setHandler(std::function<bool(bool mayAsk)> handler) override;

private:
    void commitData(QSessionManager &manager);

    std::function<bool(bool mayAsk)> m_handler;
};

} // namespace platform
