#include "cardeditor.h"

#include "sales/cardphotos.h"

#include "timekeeping/consolestate.h"
#include "timekeeping/ratetables.h"
#include "timekeeping/stationcommands.h"
#include "timekeeping/stationdetails.h"

#include "platform/clock.h"
#include "shared/datetext.h"
#include "shared/values.h"

namespace sales {

using timekeeping::RegistroTarjeta;

namespace {

constexpr int kTextLength = 30;

// A box's text as the card's fixed text holds it.
shared::FixedText caja(const QString &texto)
{
    return shared::FixedText(
        shared::trimSpaces(texto).left(kTextLength).leftJustified(kTextLength, u' '));
}

} // namespace

CardEditor::CardEditor(const QString &programFolder,
                       timekeeping::ConsoleState &estado,
                       timekeeping::StationDetails &details,
                       const timekeeping::RateTables &tarifas,
                       const platform::Clock &clock,
                       CardPhotos &photos)
    : m_estado(estado)
    , m_details(details)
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
    m_cargas.CargarValorTarjeta(m_tarifas.LineasTarjetas);
}

void CardEditor::BuscarTarjeta()
{
    const CardFile::Busqueda busqueda
        = m_file.buscar(shared::trimSpaces(TxtTarjeta[Caja::Documento]));
    TotalTarjetas = busqueda.TotalTarjetas;
    PrimerEliminado = busqueda.PrimerEliminado;
    TarjetaEncontrada = busqueda.tarjeta.has_value();
    TarjetaActual = busqueda.tarjeta.value_or(RegistroTarjeta());
    m_numero = busqueda.numero;
    m_leida = TarjetaActual;
}

bool CardEditor::cargaOfrecida() const
{
    return !TarjetaEncontrada || TarjetaActual.MinutosDisponibles < 1;
}

std::optional<ValorTarjeta> CardEditor::cargaElegida() const
{
    return cargaOfrecida() ? m_cargas.carga(CboTarjetaIndex) : std::nullopt;
}

RegistroTarjeta CardEditor::tarjetaEnArchivo() const
{
    const std::optional<RegistroTarjeta> archivo = m_file.leer(m_numero);
    // A slot that no longer holds the card looked up is not this card: the window's copy stands.
    if (!archivo || archivo->Documento != m_leida.Documento)
        return TarjetaActual;
    RegistroTarjeta tarjeta = *archivo;
    if (TarjetaActual.Puntos != m_leida.Puntos)
        tarjeta.Puntos = TarjetaActual.Puntos;
    if (TarjetaActual.Documento != m_leida.Documento)
        tarjeta.Documento = TarjetaActual.Documento;
    return tarjeta;
}

bool CardEditor::CopiarTarjeta()
{
    const bool nueva = !TarjetaEncontrada;
    // What the window offered at the lookup, whatever the file says by now.
    const bool ofrecida = cargaOfrecida();
    const std::optional<ValorTarjeta> carga = cargaElegida();
    RegistroTarjeta tarjeta = nueva ? TarjetaActual : tarjetaEnArchivo();

    if (nueva) {
        tarjeta.NumeroTarjeta
            = qint32(PrimerEliminado >= 1 ? PrimerEliminado : m_file.siguienteNumero());
        tarjeta.Documento = caja(TxtTarjeta[Caja::Documento]);
        tarjeta.Nombre = caja(TxtTarjeta[Caja::Nombre]);
        tarjeta.Puntos = 0;
    }
    bool venta = nueva;
    if (ofrecida) {
        tarjeta.Fecha = shared::FixedText(shared::dateText(m_clock.now().date()));
        tarjeta.MinutosCarga = carga ? carga->Minutos : 0;
        venta = venta || tarjeta.MinutosCarga > 0;
        tarjeta.MinutosDisponibles = tarjeta.MinutosCarga;
        tarjeta.Valor = carga ? carga->Precio : shared::Currency();
    }
    tarjeta.Correo = caja(TxtTarjeta[Caja::Correo]);
    tarjeta.Celular = caja(TxtTarjeta[Caja::Celular]);
    tarjeta.Observacion = caja(TxtTarjeta[Caja::Observacion]);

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
    const int estacion = m_estado.CronometroSeleccionado;
    if (m_estado.hasStation(estacion) && tarjeta.MinutosDisponibles >= 1
        && documento != CardFile::kEliminado
        && !timekeeping::ExisteUsuario(m_estado, m_details, documento)) {
        m_details.sesionTarjeta(estacion) = tarjeta;
        TarjetaAsignada = true;
    }
    if (venta)
        RegistrarVentaTarjeta();
    return true;
}

bool CardEditor::RegistrarVentaTarjeta()
{
    RegistroTarjeta venta = TarjetaActual;
    venta.Observacion = caja(shared::stampText(m_clock.now()));
    return m_file.registrarVenta(venta);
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
    TarjetaActual.Documento = caja(CardFile::kEliminado);
}

bool CardEditor::isDeleted() const
{
    return shared::trimSpaces(TarjetaActual.Documento.value()) == CardFile::kEliminado;
}

qint32 CardEditor::respuesta() const
{
    const int estacion = m_estado.CronometroSeleccionado;
    if (!TarjetaAsignada || !m_estado.hasStation(estacion))
        return -1;
    return m_details.sesionTarjeta(estacion).MinutosDisponibles;
}

} // namespace sales
