#include "extrassale.h"

#include "extrasreceipt.h"

#include "reports/invoicesettings.h"
#include "timekeeping/consolestate.h"
#include "timekeeping/stationdetails.h"

#include "platform/beep.h"
#include "platform/clock.h"
#include "shared/datetext.h"
#include "shared/values.h"

#include <algorithm>

namespace sales {

namespace {

constexpr qsizetype kDigitosCantidad = 3;

bool esDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Nothing where the text is no quantity: more than three characters, or any but digits.
std::optional<qint16> cantidadEscrita(const QString &texto)
{
    if (texto.size() > kDigitosCantidad || !std::all_of(texto.begin(), texto.end(), esDigito))
        return std::nullopt;
    return qint16(texto.isEmpty() ? 0 : texto.toInt());
}

// Quantities hold three digits and prices nine, so the product always fits.
shared::Currency importe(const ValorExtra &v)
{
    return v.Precio.times(v.Cantidad).value_or(shared::Currency());
}

} // namespace

ExtrasSale::ExtrasSale(Services services)
    : m_services(std::move(services))
{
}

bool ExtrasSale::cargar(const QList<timekeeping::RegistroTarifa> &LineasExtras)
{
    m_articulos = CargarValorExtra(LineasExtras);
    m_marcados = QList<bool>(m_articulos.LstArticulo.size(), false);
    m_topIndex = 0;
    m_filas = {};
    totalGeneral();
    return !m_articulos.LstArticulo.isEmpty();
}

void ExtrasSale::ActualizarInfoForm2()
{
    const int n = int(m_articulos.LstArticulo.size());
    for (int i = 0; i < std::min(n, kRows); ++i) {
        const int k = m_topIndex + i;
        if (k >= n)
            break;
        FilaExtra &fila = m_filas[i];
        ValorExtra &valor = m_articulos.TablaValorExtra[k];
        if (m_marcados[k]) {
            fila.habilitada = true;
            fila.CboCantidad = QString::number(valor.Cantidad);
            fila.TxtTotal = shared::amountText(importe(valor));
        } else {
            valor.Cantidad = 0;
            fila.habilitada = false;
            fila.CboCantidad = QStringLiteral("0");
            fila.TxtTotal = QStringLiteral("0");
        }
    }
    totalGeneral();
}

void ExtrasSale::Scroll(int topIndex)
{
    m_topIndex = std::clamp(topIndex, 0, std::max(0, int(m_articulos.LstArticulo.size()) - 1));
    ActualizarInfoForm2();
}

ExtrasSale::Entrada ExtrasSale::ItemCheck(int k, bool marcado)
{
    if (k < 0 || k >= m_marcados.size())
        return {};
    m_marcados[k] = marcado;
    ActualizarInfoForm2();
    const int i = k - m_topIndex;
    if (i < 0 || i >= kRows) {
        // Out of sight there is no box to type in: the article starts at 1 all the same.
        m_articulos.TablaValorExtra[k].Cantidad = marcado ? 1 : 0;
        totalGeneral();
        return {};
    }
    if (marcado)
        return CboCantidad_Change(i, QString());
    return { m_filas[i].CboCantidad, false };
}

ExtrasSale::Entrada ExtrasSale::CboCantidad_Change(int i, const QString &texto)
{
    return entrada(i, texto, true);
}

ExtrasSale::Entrada ExtrasSale::CboCantidad_Click(int i, const QString &texto)
{
    return entrada(i, texto, false);
}

ExtrasSale::Entrada ExtrasSale::entrada(int i, const QString &texto, bool cambio)
{
    const int k = m_topIndex + i;
    if (i < 0 || i >= kRows || k >= m_marcados.size())
        return {};
    FilaExtra &fila = m_filas[i];
    if (!m_marcados[k])
        return { fila.CboCantidad, false };
    ValorExtra &valor = m_articulos.TablaValorExtra[k];

    std::optional<qint16> q = cantidadEscrita(texto);
    if (q) {
        const std::optional<shared::Currency> monto = valor.Precio.times(*q);
        if (!monto || *monto > shared::Currency::fromUnits(kMaximo))
            q.reset();
    }
    if (!q) {
        // A refused quantity leaves the one in force, and the box shows it again.
        m_services.beep.beep();
        fila.CboCantidad = QString::number(valor.Cantidad);
        return { fila.CboCantidad, false };
    }

    Entrada resultado { texto, false };
    if (cambio && texto.isEmpty()) {
        resultado = { QStringLiteral("1"), true };
        q = 1;
    }
    valor.Cantidad = *q;
    fila.CboCantidad = resultado.texto;
    fila.TxtTotal = shared::amountText(importe(valor));
    totalGeneral();
    return resultado;
}

ExtrasSale::Tecla ExtrasSale::CboCantidad_KeyPress(QChar c, qsizetype largo)
{
    if (c == u'\b')
        return Tecla::Pasa;
    if (esDigito(c))
        return largo < kDigitosCantidad ? Tecla::Pasa : Tecla::Descarta;
    if (c == u'\r')
        return Tecla::Registrar;
    m_services.beep.beep();
    return Tecla::Descarta;
}

void ExtrasSale::totalGeneral()
{
    std::optional<shared::Currency> total = shared::Currency();
    for (qsizetype k = 0; k < m_marcados.size() && total; ++k) {
        if (!m_marcados[k])
            continue;
        const ValorExtra &v = m_articulos.TablaValorExtra[k];
        const std::optional<shared::Currency> monto = v.Precio.times(v.Cantidad);
        total = monto ? total->plus(*monto) : std::nullopt;
    }
    m_total = total;
    m_txtTotal20 = total ? shared::amountText(*total) : QStringLiteral("¡ERROR!");
}

int ExtrasSale::equipoComprador() const
{
    const QString comprador = CboEquipo.value(equipo);
    const qsizetype numeral = comprador.indexOf(u'#');
    if (numeral < 0)
        return 0;
    return shared::toInt16(shared::readNumber(QStringView(comprador).sliced(numeral + 1)))
        .value_or(0);
}

QString ExtrasSale::lineaDetalle(const QString &nombre, qint16 cantidad, shared::Currency importe)
{
    // An amount of 100 million or more keeps all its digits and makes its line longer.
    return nombre.leftJustified(15) + u' ' + QString::number(cantidad).leftJustified(3) + u' '
        + shared::twoDecimalText(importe).rightJustified(11) + QStringLiteral("\r\n");
}

void ExtrasSale::RegistrarValorExtra()
{
    if (!m_marcados.contains(true))
        return;
    // A grand total that cannot be summed is no sale.
    if (!m_total)
        return;
    const shared::Currency total = *m_total;

    const QDateTime ahora = m_services.clock.now();
    const QString fecha = shared::dateText(ahora.date());
    const auto hora = qint16(ahora.time().hour() * 100 + ahora.time().minute());
    QList<shared::RegistroCronometro> ventas;
    QString detalle;
    for (qsizetype k = 0; k < m_marcados.size(); ++k) {
        if (!m_marcados[k])
            continue;
        const QString &nombre = m_articulos.LstArticulo[k];
        const ValorExtra &v = m_articulos.TablaValorExtra[k];
        shared::RegistroCronometro venta;
        venta.Tiempo = shared::RecordVariant::fromText(fecha);
        venta.Limite = shared::RecordVariant::fromText(nombre.leftJustified(15));
        venta.Valor = v.Precio;
        venta.PosX = hora;
        venta.PosY = v.Cantidad;
        ventas.append(venta);
        detalle += lineaDetalle(nombre, v.Cantidad, importe(v));
    }
    // A log that cannot be written stays as it was; the buyer's part of the sale still follows.
    ExtrasSalesLog(m_services.programFolder).registrar(ventas);

    const int estacion = equipoComprador();
    const QString comprador = CboEquipo.value(equipo);
    if (estacion >= 1 && estacion <= timekeeping::ConsoleState::MaxCronometros) {
        timekeeping::RegistroDetalle &registro = m_services.details.detalle(estacion);
        if (total > shared::Currency()) {
            const std::optional<shared::Currency> suma = registro.ValorExtras.plus(total);
            if (suma && *suma <= shared::Currency::fromUnits(kMaximo))
                registro.ValorExtras = *suma;
        }
        m_services.details.ActualizarDetalle(estacion, detalle + registro.Detalle.value());
    } else if (comprador == u"Otro/Factura") {
        m_services.invoices.CopiarFactura(0);
        m_services.receipt.ImprimirFacturaExtra(
            shared::roundCurrency(total, 2, shared::Rounding::HalfEven).value_or(total), detalle);
    } else if (!comprador.contains(u'#')) {
        m_services.beep.beep();
    }
}

} // namespace sales
