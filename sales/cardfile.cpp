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

CardFile::Busqueda CardFile::buscar(const QString &documento) const
{
    Busqueda busqueda;
    shared::RecordFile file(RegistroTarjeta::kLength);
    if (!file.open(cardPath()))
        return busqueda;
    busqueda.TotalTarjetas = std::min(file.recordCount(), timekeeping::kMaxTarjetas);
    for (qint64 k = 1; k <= busqueda.TotalTarjetas; ++k) {
        RegistroTarjeta tarjeta;
        if (file.read(k, tarjeta) != shared::ReadResult::Read)
            continue;
        const QString suyo = shared::trimSpaces(tarjeta.Documento.value());
        if (suyo == documento) {
            busqueda.tarjeta = tarjeta;
            busqueda.numero = k;
            break;
        }
        if (busqueda.PrimerEliminado == 0 && suyo == kEliminado)
            busqueda.PrimerEliminado = k;
    }
    return busqueda;
}

std::optional<RegistroTarjeta> CardFile::leer(qint64 numero) const
{
    shared::RecordFile file(RegistroTarjeta::kLength);
    RegistroTarjeta tarjeta;
    if (!QFileInfo::exists(cardPath()) || !file.open(cardPath())
        || file.read(numero, tarjeta) != shared::ReadResult::Read)
        return std::nullopt;
    return tarjeta;
}

qint64 CardFile::siguienteNumero() const
{
    return QFileInfo(cardPath()).size() / RegistroTarjeta::kLength + 1;
}

bool CardFile::escribir(qint64 numero, const RegistroTarjeta &tarjeta) const
{
    const QString path = cardPath();
    shared::setNormalAttributes(path);
    return shared::replaceRecord(path, numero, tarjeta, timekeeping::kCardFileLimit).done();
}

bool CardFile::registrarVenta(const RegistroTarjeta &tarjeta) const
{
    const QString path = salesLogPath();
    shared::setNormalAttributes(path);
    return shared::appendRecord(path, tarjeta, timekeeping::kCardLogLimit).done();
}

bool CardFile::registrarConsumo(const RegistroTarjeta &tarjeta) const
{
    const QString path = useLogPath();
    shared::setNormalAttributes(path);
    return shared::appendRecord(path, tarjeta, timekeeping::kCardLogLimit).done();
}

} // namespace sales
