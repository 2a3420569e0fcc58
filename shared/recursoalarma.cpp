#include "shared/recursoalarma.h"

#include "shared/ansitext.h"
#include "shared/exchange.h"
#include "shared/helpers.h"
#include "shared/paths.h"
#include "shared/values.h"
#include "shared/wholefile.h"

#include <cmath>

namespace shared {

namespace {

// The label's number: blanks and tabs go, the first three characters ("EQ#") are skipped
// whatever they are, and the rest reads as a number from its start, sign dropped, rounded.
quint8 stationNumber(QStringView label)
{
    QString text = label.toString();
    text.replace(u'\t', u' ');
    text.remove(u' ');
    const double number = readNumber(text.mid(3));
    return toByte(std::fabs(number)).value_or(0);
}

} // namespace

std::optional<RecursoAlarma> alarmEntry(QStringView line)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0 || line.contains(u"\\\\NombreEquipo"))
        return std::nullopt;
    const QString ruta = trimSpaces(line.mid(equals + 1));
    if (ruta.isEmpty())
        return std::nullopt;
    return RecursoAlarma { stationNumber(line.left(equals)), ruta.left(kRutaLength) };
}

std::optional<QList<RecursoAlarma>> CargarAlarma(const QString &programFolder)
{
    const QString path = nativePath(kAlarmListFile, programFolder);
    if (!existsNotingWhatIsThere(path, "read"))
        return std::nullopt;

    QList<RecursoAlarma> entries;
    const std::optional<QByteArray> bytes = readWholeFile(path, kAlarmListLimit);
    if (!bytes)
        return entries;
    ansi::decodeLines(*bytes, [&entries](const QString &line) {
        if (const std::optional<RecursoAlarma> entry = alarmEntry(line))
            entries.append(*entry);
        return entries.size() < kMaxAlarms;
    });
    return entries;
}

} // namespace shared
