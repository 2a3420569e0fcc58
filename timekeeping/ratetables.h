#pragma once

#include "registrotarifa.h"

#include "shared/wholefile.h"

#include <QChar>
#include <QList>
#include <QString>

#include <array>

namespace timekeeping {

// A text box of the rate editor with its edited mark ("1" in its tag).
struct EditorBox
{
    QString text;
    bool edited = false;
};

// The time-rate, extras and card-load tables and the currency symbol: their files, their default
// contents, loading at start-up and the rate editor's round trip. The lines are not interpreted
// here; each table's parser reads them in memory.
class RateTables
{
public:
    enum Table { Tiempos = 0, Extras = 1, Tarjetas = 2 };
    // Far more lines than any price list needs: a table file beyond them is read only this far,
    // so a stray huge file cannot stall the start.
    static constexpr int kMaxLines = 32767;
    // The currency file holds one short line; only its start is read.
    static constexpr qint64 kCurrencyFileLimit = shared::kOneLineLimit;

    explicit RateTables(QString programFolder);

    QList<RegistroTarifa> LineasTiempos;
    QList<RegistroTarifa> LineasExtras;
    QList<RegistroTarifa> LineasTarjetas;
    // An empty currency file leaves it as it starts.
    QChar SimboloMoneda = u'$';

    int NumLineasTiempos() const { return int(LineasTiempos.size()); }
    int NumLineasExtras() const { return int(LineasExtras.size()); }
    int NumLineasTarjetas() const { return int(LineasTarjetas.size()); }

    // Start-up, in this order.
    void CargarMoneda();
    void CrearTarifas();
    void CargarTarifas();

    // The rate editor: its boxes are filled from the tables; its save button takes the lines
    // back, then rewrites the files of the edited boxes, then stores an edited symbol.
    std::array<QString, 3> ImprimirTarifas() const;
    void ActualizarTarifas(const std::array<EditorBox, 3> &TxtTarifas);
    void CopiarTarifas(const std::array<EditorBox, 3> &TxtTarifas);
    void CopiarMoneda(const EditorBox &TxtMoneda);

    // The default lines written to a missing table file.
    static QList<RegistroTarifa> defaultLines(Table table);
    // The table file, "Recursos\Kronel.EMP", ".XTR" or ".RJE", under the program folder.
    QString tablePath(Table table) const;
    QString currencyPath() const;

private:
    QList<RegistroTarifa> &lines(Table table);
    const QList<RegistroTarifa> &lines(Table table) const;

    QString m_programFolder;
};

} // namespace timekeeping
