/*
 * Reads and writes the card file by record number, with card k held in record k, and appends to
 * the sales and use logs. Every path is built from the program folder given at construction. find
 * walks the records from the first. load and holdsCardOf each read a single record. nextNumber
 * works out the slot after the last whole record from the file's size.
 */
#include "cardfile.h"

#include "shared/helpers.h"
#include "shared/paths.h"
#include "shared/recordfile.h"
#include "shared/values.h"

#include <QFileInfo>

#include <algorithm>

namespace sales {

using timekeeping::RegistroTarjeta;

CardFile::CardFile(QString programFolder)
    : m_programFolder(std::move(programFolder))
{
}

QString CardFile::cardPath() const
{
    return m_programFolder.filePath(timekeeping::kCardFile);
}

QString CardFile::salesLogPath() const
{
    return m_programFolder.filePath(timekeeping::kCardSalesLog);
}

QString CardFile::useLogPath() const
{
    return m_programFolder.filePath(timekeeping::kCardUseLog);
}

CardFile::SearchResult CardFile::find(const QString &documento) const
{
    SearchResult search;
    shared::RecordFile file(RegistroTarjeta::kLength);
    if (!file.open(cardPath()))
        return search;
    // Records past kMaxCards are never searched, however long the file is.
    search.TotalTarjetas = std::min(file.recordCount(), timekeeping::kMaxCards);
    for (qint64 k = 1; k <= search.TotalTarjetas; ++k) {
        RegistroTarjeta tarjeta;
        if (file.read(k, tarjeta) != shared::ReadResult::Read)
            continue;
        const QString theirs = shared::trimSpaces(tarjeta.Documento.value());
        // A match stops the scan, so PrimerEliminado only records a deleted slot that comes before
        // the card. With no match, it holds the file's first deleted slot.
        if (theirs == documento) {
            search.tarjeta = tarjeta;
            search.numero = k;
            break;
        }
        if (search.PrimerEliminado == 0 && theirs == kEliminado)
            search.PrimerEliminado = k;
    }
    return search;
}

std::optional<RegistroTarjeta> CardFile::load(qint64 numero) const
{
    shared::RecordFile file(RegistroTarjeta::kLength);
    RegistroTarjeta tarjeta;
    if (!QFileInfo::exists(cardPath()) || !file.open(cardPath())
        || file.read(numero, tarjeta) != shared::ReadResult::Read)
        return std::nullopt;
    return tarjeta;
}

std::optional<bool> CardFile::holdsCardOf(qint64 numero, const QString &documento) const
{
    const QString path = cardPath();
    const QFileInfo info(path);
    // A missing file holds no card anywhere, so the answer is false rather than unknown.
    if (!info.exists())
        return false;
    shared::RecordFile file(RegistroTarjeta::kLength);
    if (!info.isFile() || !file.open(path))
        return std::nullopt;
    // The range 1..kMaxCards is checked only after the file opens, so a file that cannot be opened
    // still answers nothing.
    if (numero < 1 || numero > timekeeping::kMaxCards)
        return false;
    QByteArray bytes;
    const shared::ReadResult read = file.readRaw(numero, bytes);
    if (read == shared::ReadResult::Failed)
        return std::nullopt;
    RegistroTarjeta tarjeta;
    return read == shared::ReadResult::Read && tarjeta.decode(bytes)
        && shared::trimSpaces(tarjeta.Documento.value()) == documento;
}

qint64 CardFile::nextNumber() const
{
    // Integer division drops a trailing partial record. For example, a file 2.5 records long gives
    // 2 + 1 = 3.
    return QFileInfo(cardPath()).size() / RegistroTarjeta::kLength + 1;
}

bool CardFile::escribir(qint64 numero, const RegistroTarjeta &tarjeta) const
{
    const QString path = cardPath();
    // Attributes are reset before each write. Here the outcome is reduced to done(), while
    // recordSale returns the whole status.
    shared::setNormalAttributes(path);
    return shared::replaceRecord(path, numero, tarjeta, timekeeping::kCardFileLimit).done();
}

shared::Status CardFile::recordSale(const RegistroTarjeta &tarjeta) const
{
    const QString path = salesLogPath();
    shared::setNormalAttributes(path);
    return shared::appendRecord(path, tarjeta, timekeeping::kCardLogLimit);
}

bool CardFile::recordUse(const RegistroTarjeta &tarjeta) const
{
    const QString path = useLogPath();
    shared::setNormalAttributes(path);
    return shared::appendRecord(path, tarjeta, timekeeping::kCardLogLimit).done();
}

} // namespace sales
