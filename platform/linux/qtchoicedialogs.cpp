#include "qtchoicedialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>

namespace platform {

QString QtChoiceDialogs::openFile(const QString &title, const QString &filter)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, QString(), filter);
}

int QtChoiceDialogs::chooseItem(const QString &title,
                                const QString &label,
                                const QStringList &items,
                                int current)
{
    if (items.isEmpty())
        return -1;
    bool ok = false;
    const QString item = QInputDialog::getItem(QApplication::activeWindow(),
                                               title,
                                               label,
                                               items,
                                               qBound(0, current, items.size() - 1),
                                               false,
                                               &ok);
    return ok ? int(items.indexOf(item)) : -1;
}

} // namespace platform
