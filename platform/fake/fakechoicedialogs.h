#pragma once

#include "platform/choicedialogs.h"

#include <QList>
#include <QQueue>

namespace platform {

// Answers from queues filled in advance (cancel when empty) and records the titles asked.
class FakeChoiceDialogs : public ChoiceDialogs
{
public:
    QString openFile(const QString &title, const QString &filter) override
    {
        titles.append(title);
        filters.append(filter);
        return files.isEmpty() ? QString() : files.dequeue();
    }
    int chooseItem(const QString &title, const QString &, const QStringList &items, int) override
    {
        titles.append(title);
        lists.append(items);
        return choices.isEmpty() ? -1 : choices.dequeue();
    }

    QQueue<QString> files;
    QQueue<int> choices;
    QStringList titles;
    QStringList filters;
    QList<QStringList> lists;
};

} // namespace platform
