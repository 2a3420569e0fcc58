#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The desktop's small choosing dialogs, shown modal over the active window, so that tests answer
// them in advance.
class ChoiceDialogs
{
public:
    virtual ~ChoiceDialogs() = default;

    // A file to open; "" when cancelled. `filter` as Qt writes it: "Caption (*.a *.b)".
    virtual QString openFile(const QString &title, const QString &filter) = 0;
    // One of `items`, starting at `current`; -1 when cancelled or there is nothing to choose.
    virtual int
    chooseItem(const QString &title, const QString &label, const QStringList &items, int current)
        = 0;
};

} // namespace platform
