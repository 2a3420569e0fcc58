#pragma once

#include "sales/cardfile.h"
#include "sales/cardloadlist.h"
#include "sales/cardphotofile.h"

#include "timekeeping/registrotarjeta.h"

#include <QString>

#include <array>

namespace platform {
class Clock;
} // namespace platform

namespace timekeeping {
class ChargeWrites;
class ConsoleState;
class RateTables;
class StationDetails;
} // namespace timekeeping

namespace sales {

class CardPhotos;

// The card window's card: the lookup by document, the holder's boxes, the load chosen and the save
// that creates, loads, edits or deletes the card, applies it to the selected station and logs the
// sale. The window edits a copy of the card taken at the lookup; the save starts from the card
// file as it stands and changes only what the window changed, so a card session that closes
// while the window is open keeps what it wrote (the minutes left, the points). A card session's
// close waits with the charges while the station file cannot be saved: until it lands, the card
// file holds balances from before it, so no card is looked up or saved then.
class CardEditor
{
public:
    enum Box { Documento = 0, Nombre = 1, Correo = 2, Celular = 3, Observacion = 4 };

    CardEditor(const QString &programFolder,
               timekeeping::ConsoleState &estado,
               timekeeping::StationDetails &details,
               const timekeeping::ChargeWrites &charges,
               const timekeeping::RateTables &tarifas,
               const platform::Clock &clock,
               CardPhotos &photos);

    // The window's boxes (`TxtTarjeta`), as typed.
    std::array<QString, 5> TxtTarjeta;
    // The item chosen in the load list (`CboTarjeta`), -1 for none.
    int CboTarjetaIndex = -1;

    timekeeping::RegistroTarjeta TarjetaActual;
    bool TarjetaEncontrada = false;
    bool TarjetaAsignada = false;
    qint64 PrimerEliminado = 0;
    qint64 TotalTarjetas = 0;

    const CardLoadList &loads() const { return m_loads; }

    // The window opens: nothing found or applied yet, the load list filled afresh.
    void CargarValorTarjeta();

    // A card session's close waits to reach the card file: cards are neither looked up nor
    // saved until it lands.
    bool cardWritesWait() const;

    // Looks up the trimmed document box. Found: the card is in TarjetaActual. Not found: a new
    // card, TarjetaActual blank until the save fills it. False, with nothing looked up, while
    // card writes wait.
    bool BuscarTarjeta();

    // The load list is offered: a new card, or a found one with no minutes left.
    bool loadOffered() const;
    // The load chosen, when the list is offered and the item sells minutes.
    std::optional<ValorTarjeta> chosenLoad() const;

    // The save of the registration. A new card takes the first deleted slot or goes after the
    // last; the old holder's photo goes with the slot, and the new one is written when there is
    // one. A card with minutes left, not deleted and not running on another station, becomes the
    // selected station's card session. A creation, and a load, is logged in the sales log. False
    // when the card could not be written, or is a found one while card writes wait: then nothing
    // is applied or logged, and nothing has changed, so that a second try saves and logs the
    // same.
    bool CopiarTarjeta();

    // Appends the card to the sales log, stamped with the moment of the sale; the card file keeps
    // the operator's remark.
    shared::Status RegistrarVentaTarjeta();

    // What the reset-points / delete button does to the found card: its points go first; a card
    // that still holds minutes is not deleted; one with neither is deleted once the operator
    // confirms.
    enum class DeleteStep { ResetPoints, RefuseLoaded, ConfirmDelete };
    DeleteStep deleteStep() const;
    // The found card's points reset, for the save that follows.
    void resetPoints();
    // The found card marked deleted, for the save that follows.
    void markDeleted();
    // A deleted card has been sold nothing: no receipt is printed for it.
    bool isDeleted() const;

    // The window's answer for the selected station: the minutes of the card applied to it, -1 when
    // none was.
    qint32 answer() const;

private:
    timekeeping::ConsoleState &m_estado;
    timekeeping::StationDetails &m_details;
    const timekeeping::ChargeWrites &m_charges;
    const timekeeping::RateTables &m_tarifas;
    const platform::Clock &m_clock;
    // The card as it stands in the file: the looked-up one with the window's changes in the
    // card itself (a points reset, the deletion mark) laid over what the file holds now.
    timekeeping::RegistroTarjeta cardInFile() const;

    CardPhotos &m_photos;
    CardPhotoFile m_photoFile;
    CardFile m_file;
    CardLoadList m_loads;
    // The found card's record number and the card as the lookup read it.
    qint64 m_numero = 0;
    timekeeping::RegistroTarjeta m_read;
};

} // namespace sales
