#pragma once

#include "sales/extrasreceipt.h"
#include "sales/extrassale.h"

#include "reports/invoicesettings.h"
#include "timekeeping/registrotarifa.h"

#include "fixture.h"

#include "platform/fake/fakebeep.h"

#include <QStringList>

namespace fixture {

inline QList<timekeeping::RegistroTarifa> lineasExtras(const QStringList &lines)
{
    QList<timekeeping::RegistroTarifa> table;
    for (const QString &line : lines)
        table.append(timekeeping::RegistroTarifa::fromText(line));
    return table;
}

struct ReceiptSpy : sales::ExtrasReceipt
{
    struct PrintedReceipt
    {
        shared::Currency total;
        QString detalle;
    };
    void ImprimirFacturaExtra(shared::Currency Total, const QString &Detalle) override
    {
        receipts.append({ Total, Detalle });
    }
    QList<PrintedReceipt> receipts;
};

// The console's part of an extras sale: the fixture's stations and clock, a detail file, the
// invoice settings, a receipt spy and the sale itself, loaded with `lines`.
struct ExtrasSaleFixture
{
    explicit ExtrasSaleFixture(const QStringList &lines)
    {
        c.details.CargarDetalle();
        sale.cargar(lineasExtras(lines));
    }

    QString logPath() const { return c.dir->filePath(QStringLiteral("Recursos/Kronel.EXT")); }

    // Ticks article k (in sight) and types its quantity.
    void sell(int k, const QString &cantidad)
    {
        sale.ItemCheck(k, true);
        sale.CboCantidad_Change(k - sale.TopIndex(), cantidad);
    }

    Console c;
    platform::FakeBeep beep;
    reports::InvoiceSettings invoices { c.dir->path(), beep };
    ReceiptSpy receipt;
    sales::ExtrasSale sale { { c.clock, beep, c.details, invoices, receipt, c.dir->path() } };
};

} // namespace fixture
