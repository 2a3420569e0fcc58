// Feeds arbitrary bytes to the console's start-up as the journal of charges that a console killed
// while it wrote them left behind. The bytes are the journal's payload and get its own checksum,
// so that they reach the journal's reader; the station file holds the table that they name, so
// that the steps they hold run. Nothing they name may be written but the files that charges
// write: the card sessions, the station histories, the card file and the card use log.
#include "fuzzfolder.h"

#include "timekeeping/chargewrites.h"

#include <QDataStream>
#include <QDirIterator>
#include <QLoggingCategory>
#include <QSet>

#include <cstdint>
#include <cstdlib>

namespace {

const QString kTable = QStringLiteral("Multimedia/Kronel.DAT");

// The files that may lie in the folder once a journal has been recovered: the two the harness
// writes, and those that charges write.
const QSet<QString> &allowedFiles()
{
    static const QSet<QString> files = [] {
        QSet<QString> names { kTable,
                              QStringLiteral("Recursos/Kronel.JNL"),
                              QStringLiteral("Recursos/Kronel.USS"),
                              QStringLiteral("Recursos/Kronel.USR"),
                              QStringLiteral("Recursos/Kronel.CTP") };
        for (int station = 1; station <= 15; ++station)
            names.insert(QStringLiteral("Recursos/Historial/EQ #%1.DAT")
                             .arg(station, 2, 10, QLatin1Char('0')));
        return names;
    }();
    return files;
}

void abortOnOtherFiles(const QString &folder)
{
    QDirIterator entries(folder,
                         QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        if (!allowedFiles().contains(entries.next().mid(folder.size() + 1)))
            std::abort();
    }
}

// The station table that the payload names after its magic number and version; nothing when it
// names none.
QByteArray tableOf(const QByteArray &payload)
{
    QDataStream in(payload);
    quint32 magic = 0;
    quint16 version = 0;
    QByteArray table;
    in >> magic >> version >> table;
    return table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const fuzz::Folder folder;
    // Each input's start-up would say what became of its charges.
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(
            QStringLiteral("kronel.*.warning=false\nkronel.*.info=false"));
        return true;
    }();
    (void)quiet;
    const QByteArray payload(reinterpret_cast<const char *>(data), qsizetype(size));
    folder.write(QStringLiteral("Recursos/Kronel.JNL"),
                 timekeeping::ChargeWrites::withChecksum(payload));
    folder.write(kTable, tableOf(payload));
    timekeeping::ChargeWrites(folder.path()).recover(folder.path() + u'/' + kTable);
    abortOnOtherFiles(folder.path());
    folder.clear();
    return 0;
}
