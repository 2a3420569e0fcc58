// Feeds arbitrary bytes to the console's start-up as the journal of charges that a console killed
// while it wrote them left behind. The bytes are the journal's payload and get its own checksum,
// so that they reach the journal's reader; the station file holds the table that they name, so
// that the steps they hold run. Nothing they name may be written outside the program folder.
#include "fuzzfolder.h"

#include "timekeeping/chargewrites.h"

#include <QDataStream>
#include <QLoggingCategory>

#include <cstdint>

namespace {

const QString kTable = QStringLiteral("Multimedia/Kronel.DAT");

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
    folder.clear();
    return 0;
}
