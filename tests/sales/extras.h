#pragma once

#include "sales/extrasreceipt.h"
#include "sales/extrassale.h"

#include "reports/invoicesettings.h"
#include "timekeeping/registrotarifa.h"

#include "fixture.h"

#include "platform/fake/fakebeep.h"

#include <QStringList>

namespace fixture {

inline QList<timekeeping::RegistroTarifa> lineasExtras(const QStringList &lineas)
{
    QList<timekeeping::RegistroTarifa> tabla;
    for (const QString &linea : lineas)
        tabla.append(timekeeping::RegistroTarifa::fromText(linea));
    return tabla;
}

struct ReceiptSpy : sales::ExtrasReceipt
{
    struct Recibo
    {
        shared::Currency total;
        QString detalle;
    };
    void ImprimirFacturaExtra(shared::Currency Total, const QString &Detalle) override
    {
        recibos.append({ Total, Detalle });
    }
    QList<Recibo> recibos;
};

// The console's part of an extras sale: the fixture's stations and clock, a detail file, the
// invoice settings, a receipt spy and the sale itself, loaded with `lineas`.
struct ExtrasSaleFixture
{
    explicit ExtrasSaleFixture(const QStringList &lineas)
    {
        c.details.CargarDetalle();
        venta.cargar(lineasExtras(lineas));
    }

    QString logPath() const { return c.dir->filePath(QStringLiteral("Recursos/Kronel.EXT")); }

    // Ticks article k (in sight) and types its quantity.
    void vender(int k, const QString &cantidad)
    {
        venta.ItemCheck(k, true);
        venta.CboCantidad_Change(k - venta.TopIndex(), cantidad);
    }

    Console c;
    platform::FakeBeep beep;
    reports::InvoiceSettings invoices { c.dir->path(), beep };
    ReceiptSpy receipt;
    sales::ExtrasSale venta { { c.clock, beep, c.details, invoices, receipt, c.dir->path() } };
};

} // namespace fixture
