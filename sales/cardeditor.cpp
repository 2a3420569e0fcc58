#include "cardeditor.h"

#include "sales/cardphotos.h"

#include "timekeeping/chargewrites.h"
#include "timekeeping/consolestate.h"
#include "timekeeping/ratetables.h"
#include "timekeeping/stationcommands.h"
#include "timekeeping/stationdetails.h"

#include "platform/clock.h"
#include "shared/datetext.h"
#include "shared/logging.h"
#include "shared/values.h"

namespace sales {

using timekeeping::RegistroTarjeta;

namespace {

constexpr int kTextLength = 30;

// A box's text as the card's fixed text holds it.
shared::FixedText box(const QString &text)
{
    return shared::FixedText(
        shared::trimSpaces(text).left(kTextLength).leftJustified(kTextLength, u' '));
}

} // namespace

CardEditor::CardEditor(const QString &programFolder,
                       timekeeping::ConsoleState &estado,
                       timekeeping::StationDetails &details,
                       const timekeeping::ChargeWrites &charges,
                       const timekeeping::RateTables &tarifas,
                       const platform::Clock &clock,
                       CardPhotos &photos)
    : m_estado(estado)
    , m_details(details)
    , m_charges(charges)
    , m_tarifas(tarifas)
    , m_clock(clock)
    , m_photos(photos)
    , m_photoFile(programFolder)
    , m_file(programFolder)
{
}

void CardEditor::CargarValorTarjeta()
{
    TarjetaEncontrada = false;
    TarjetaAsignada = false;
    m_loads.CargarValorTarjeta(m_tarifas.LineasTarjetas);
}

bool CardEditor::cardWritesWait() const
{
    return m_charges.waitsToWrite(m_file.cardPath());
}

bool CardEditor::BuscarTarjeta()
{
    // A balance read now would be one that the waiting close is about to replace, and a card
    // applied with it would give the minutes used in that session back.
    if (cardWritesWait())
        return false;
    const CardFile::SearchResult search
        = m_file.find(shared::trimSpaces(TxtTarjeta[Box::Documento]));
    TotalTarjetas = search.TotalTarjetas;
    PrimerEliminado = search.PrimerEliminado;
    TarjetaEncontrada = search.tarjeta.has_value();
    TarjetaActual = search.tarjeta.value_or(RegistroTarjeta());
    m_numero = search.numero;
    m_read = TarjetaActual;
    return true;
}

bool CardEditor::loadOffered() const
{
    return !TarjetaEncontrada || TarjetaActual.MinutosDisponibles < 1;
}

std::optional<ValorTarjeta> CardEditor::chosenLoad() const
{
    return loadOffered() ? m_loads.carga(CboTarjetaIndex) : std::nullopt;
}

RegistroTarjeta CardEditor::cardInFile() const
{
    const std::optional<RegistroTarjeta> archivo = m_file.load(m_numero);
    // A slot that no longer holds the card looked up is not this card: the window's copy stands.
    if (!archivo || archivo->Documento != m_read.Documento)
        return TarjetaActual;
    RegistroTarjeta tarjeta = *archivo;
    if (TarjetaActual.Puntos != m_read.Puntos)
        tarjeta.Puntos = TarjetaActual.Puntos;
    if (TarjetaActual.Documento != m_read.Documento)
        tarjeta.Documento = TarjetaActual.Documento;
    return tarjeta;
}

bool CardEditor::CopiarTarjeta()
{
    const bool nueva = !TarjetaEncontrada;
    // A found card's save reads its balance from the file.
    if (!nueva && cardWritesWait())
        return false;
    // What the window offered at the lookup, whatever the file says by now.
    const bool offered = loadOffered();
    const std::optional<ValorTarjeta> carga = chosenLoad();
    RegistroTarjeta tarjeta = nueva ? TarjetaActual : cardInFile();

    if (nueva) {
        tarjeta.NumeroTarjeta
            = qint32(PrimerEliminado >= 1 ? PrimerEliminado : m_file.nextNumber());
        tarjeta.Documento = box(TxtTarjeta[Box::Documento]);
        tarjeta.Nombre = box(TxtTarjeta[Box::Nombre]);
        tarjeta.Puntos = 0;
    }
    bool sale = nueva;
    if (offered) {
        tarjeta.Fecha = shared::FixedText(shared::dateText(m_clock.now().date()));
        tarjeta.MinutosCarga = carga ? carga->Minutos : 0;
        sale = sale || tarjeta.MinutosCarga > 0;
        tarjeta.MinutosDisponibles = tarjeta.MinutosCarga;
        tarjeta.Valor = carga ? carga->Precio : shared::Currency();
    }
    tarjeta.Correo = box(TxtTarjeta[Box::Correo]);
    tarjeta.Celular = box(TxtTarjeta[Box::Celular]);
    tarjeta.Observacion = box(TxtTarjeta[Box::Observacion]);

    // A card that is not on file is neither handed to a station nor sold.
    if (!m_file.escribir(tarjeta.NumeroTarjeta, tarjeta))
        return false;
    TarjetaActual = tarjeta;
    if (nueva) {
        // The slot's photo is the old holder's until the new one is written, and there may be
        // none (no camera, no picture chosen).
        m_photoFile.remove(tarjeta.NumeroTarjeta);
        m_photos.writePhoto(tarjeta.NumeroTarjeta);
    }

    const QString documento = shared::trimSpaces(tarjeta.Documento.value());
    const int estacion = m_estado.selectedStation();
    if (estacion != 0 && tarjeta.MinutosDisponibles >= 1 && documento != CardFile::kEliminado
        && !timekeeping::ExisteUsuario(m_estado, m_details, documento)) {
        m_details.cardSession(estacion) = tarjeta;
        TarjetaAsignada = true;
    }
    // The card holds its load whatever the log does. A sale missing from the log is missing from
    // the card-sales report: it is noted, so that it can be added by hand.
    if (sale) {
        if (const shared::Status logged = RegistrarVentaTarjeta(); !logged) {
            shared::noteFileFailure(
                qPrintable(QStringLiteral("log the sale of card %1 (%2 minutes, %3) in")
                               .arg(tarjeta.NumeroTarjeta)
                               .arg(tarjeta.MinutosCarga)
                               .arg(shared::amountText(tarjeta.Valor))),
                m_file.salesLogPath(),
                logged.reason());
        }
    }
    return true;
}

shared::Status CardEditor::RegistrarVentaTarjeta()
{
    RegistroTarjeta sale = TarjetaActual;
    sale.Observacion = box(shared::stampText(m_clock.now()));
    return m_file.recordSale(sale);
}

CardEditor::DeleteStep CardEditor::deleteStep() const
{
    if (TarjetaActual.Puntos > 0)
        return DeleteStep::ResetPoints;
    if (TarjetaActual.MinutosDisponibles > 0)
        return DeleteStep::RefuseLoaded;
    return DeleteStep::ConfirmDelete;
}

void CardEditor::resetPoints()
{
    TarjetaActual.Puntos = 0;
}

void CardEditor::markDeleted()
{
    TarjetaActual.Documento = box(CardFile::kEliminado);
}

bool CardEditor::isDeleted() const
{
    return shared::trimSpaces(TarjetaActual.Documento.value()) == CardFile::kEliminado;
}

qint32 CardEditor::answer() const
{
    const int estacion = m_estado.selectedStation();
    if (!TarjetaAsignada || estacion == 0)
        return -1;
    return m_details.cardSession(estacion).MinutosDisponibles;
}

} // namespace sales
