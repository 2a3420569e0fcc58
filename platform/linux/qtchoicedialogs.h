/*
 * Declares the Qt choice dialogs: a chooser for opening one existing file, and a pick-one list
 * returning an index.
 */
#pragma once

#include "platform/choicedialogs.h"

namespace platform {

class QtChoiceDialogs : public ChoiceDialogs
{
public:
    QString openFile(const QString &title, const QString &filter) override;
    int chooseItem(const QString &title,
                   const QString &label,
                   const QStringList &items,
                   int current) override;
};

} // namespace platform
