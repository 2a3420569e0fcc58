#pragma once

#include "extrassaleslog.h"
#include "reports/valorextra.h"
#include "shared/currency.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace platform {
class Beep;
class Clock;
} // namespace platform

namespace reports {
class InvoiceSettings;
} // namespace reports

namespace timekeeping {
class StationDetails;
} // namespace timekeeping

namespace sales {

// The reports read the same extras table, so its parser lives below both.
using reports::CargarValorExtra;
using reports::ExtraArticles;
using reports::ValorExtra;

class ExtrasReceipt;

// One of the 20 rows beside the article list: the quantity box `CboCantidad`(i) and the amount
// `TxtTotal`(i) of the article on the same line.
struct ExtraRow
{
    QString CboCantidad = QStringLiteral("0");
    bool enabled = false;
    QString TxtTotal = QStringLiteral("0");
};

// The sale being prepared in the extras window: the ticked articles and their quantities, the 20
// rows that show the lines from TopIndex, the grand total and the buyer; and its registration.
class ExtrasSale
{
public:
    static constexpr int kRows = 20;
    // The largest amount a row may reach, and the largest extras total of a station.
    static constexpr qint32 kMaximo = 999999999;

    struct Services
    {
        const platform::Clock &clock;
        platform::Beep &beep;
        timekeeping::StationDetails &details;
        reports::InvoiceSettings &invoices;
        ExtrasReceipt &receipt;
        QString programFolder;
    };

    // What the quantity box shows after an entry, and whether it takes the focus with its text
    // selected.
    struct Input
    {
        QString text;
        bool seleccionar = false;
    };

    // What becomes of a key typed into a quantity box.
    enum class Tecla { Pass, Drop, Registrar };

    explicit ExtrasSale(Services services);

    // Fills the list and the table afresh from the extras table; false when it holds no article.
    bool cargar(const QList<timekeeping::RegistroTarifa> &LineasExtras);

    const QStringList &LstArticulo() const { return m_articles.LstArticulo; }
    const QList<ValorExtra> &TablaValorExtra() const { return m_articles.TablaValorExtra; }
    bool marcado(int k) const { return m_marcados.at(k); }
    int TopIndex() const { return m_topIndex; }
    const ExtraRow &row(int i) const { return m_filas.at(i); }
    // "¡ERROR!" when the sum overflows.
    const QString &TxtTotal20() const { return m_txtTotal20; }

    QStringList CboEquipo;
    int equipo = 0;

    void ActualizarInfoForm2();
    // The list scrolled: `topIndex` is its first visible line.
    void Scroll(int topIndex);
    // Article k ticked or unticked; what its row's quantity box shows then.
    Input ItemCheck(int k, bool marcado);
    // Text typed or pasted into `CboCantidad`(i), and a quantity chosen from its list.
    Input CboCantidad_Change(int i, const QString &text);
    Input CboCantidad_Click(int i, const QString &text);
    // A character typed into a quantity box that holds `length` characters; beeps where it refuses.
    Tecla CboCantidad_KeyPress(QChar c, qsizetype length);

    void RegistrarValorExtra();

    // The sale's line of an article: name, quantity and amount in 31 columns, and CR LF.
    static QString detailLine(const QString &nombre, qint16 cantidad, shared::Currency amount);

private:
    Input entry(int i, const QString &text, bool cambio);
    void totalGeneral();
    int buyerStation() const;

    Services m_services;
    ExtraArticles m_articles;
    QList<bool> m_marcados;
    int m_topIndex = 0;
    std::array<ExtraRow, kRows> m_filas;
    std::optional<shared::Currency> m_total = shared::Currency();
    QString m_txtTotal20 = QStringLiteral("0");
};

} // namespace sales
