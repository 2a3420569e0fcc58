#pragma once

#include "timekeeping/consolestate.h"

#include "shared/registrocronometro.h"
#include "shared/result.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace timekeeping {

// What the closing of a day needs from its opening: each station history's newest entries as they
// stood, so that the closing counts the entries that came after them whatever date the clock
// stamped on them. A console that ends without its shutdown loses what it held, so the opening is
// also kept in a file of its own, with the day it opened and the daily log's newest day then: a
// copy under which the log has closed another day since belongs to an earlier opening.
struct DayOpening
{
    // Enough of a history to find it again under the entries added later.
    static constexpr qsizetype kEntries = 16;
    static inline const QString kFileName = QStringLiteral("Recursos\\Kronel.OPN");

    using Histories = std::array<QList<shared::RegistroCronometro>, ConsoleState::MaxCronometros>;

    QDate day;
    shared::RegistroCronometro newestDay;
    Histories histories;

    // At most `most` of the newest entries of the history at `historyPath`, newest first.
    static QList<shared::RegistroCronometro> newestEntries(const QString &historyPath,
                                                           qsizetype most);
    // The newest entries of a program folder's histories as they stand now.
    static Histories readHistories(const QString &programFolder);
    // How many of `now`'s newest entries came after `before`, a history's newest entries as they
    // stood earlier.
    static qsizetype newEntries(const QList<shared::RegistroCronometro> &before,
                                const QList<shared::RegistroCronometro> &now);

    // True when this is the opening of `day` and the log's newest day is still the one it saw.
    bool opened(const QDate &openDay, const shared::RegistroCronometro &logNewest) const;

    // Replaces the file whole, synced to the disk.
    shared::Status save(const QString &path) const;
    // Nothing when the file is missing or does not read whole.
    static std::optional<DayOpening> load(const QString &path);
};

} // namespace timekeeping
