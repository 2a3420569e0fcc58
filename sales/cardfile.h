#pragma once

#include "shared/paths.h"
#include "shared/result.h"
#include "timekeeping/registrotarjeta.h"

#include <QString>

#include <optional>

namespace sales {

// The card file "Recursos\Kronel.USR" (record k is card k; a deleted card keeps its slot with the
// document "ELIMINADO") and the card logs that only grow: the sales log "Recursos\Kronel.VTP" and
// the use log "Recursos\Kronel.CTP". Every write replaces its file whole, so a crash or a power cut
// never leaves a torn card or log record.
class CardFile
{
public:
    static inline const QString &kEliminado = timekeeping::RegistroTarjeta::kEliminado;

    explicit CardFile(QString programFolder);

    struct SearchResult
    {
        // The card with the document, at its record number; nothing when none holds it.
        std::optional<timekeeping::RegistroTarjeta> tarjeta;
        qint64 numero = 0;
        qint64 PrimerEliminado = 0; // first deleted slot before the card (0 = none)
        qint64 TotalTarjetas = 0; // records in the file
    };

    // The first card whose trimmed document is `documento`. A file that cannot be read finds
    // nothing.
    SearchResult find(const QString &documento) const;

    // The card at record `numero` as the file holds it now; nothing when it cannot be read.
    std::optional<timekeeping::RegistroTarjeta> load(qint64 numero) const;
    // Whether record `numero` is the card of the holder whose trimmed document is `documento`:
    // false when the file has no card there, another holder's card or a record that is no card;
    // nothing when the file is there but cannot be read.
    std::optional<bool> holdsCardOf(qint64 numero, const QString &documento) const;
    // The number of a card added after the last whole record.
    qint64 nextNumber() const;
    // Writes the card at record `numero`: one of the file's records or the one after the last.
    bool escribir(qint64 numero, const timekeeping::RegistroTarjeta &tarjeta) const;
    shared::Status recordSale(const timekeeping::RegistroTarjeta &tarjeta) const;
    bool recordUse(const timekeeping::RegistroTarjeta &tarjeta) const;

    QString cardPath() const;
    QString salesLogPath() const;
    QString useLogPath() const;

private:
    shared::ProgramFolder m_programFolder;
};

} // namespace sales
