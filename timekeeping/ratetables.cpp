/*
 * Keeps the time-rate, extras and card-load tables and the currency symbol in memory and on disk.
 * Start-up writes defaults for missing table files, then appends each file's 100-character records
 * to its list. The rate editor shows the lists as text, replaces the edited lists, then writes
 * them back. The Table values double as array indexes for paths and editor boxes.
 */
#include "ratetables.h"

#include "shared/ansitext.h"
#include "shared/firstfield.h"
#include "shared/helpers.h"
#include "shared/paths.h"
#include "shared/recordfile.h"
#include "shared/values.h"

#include <span>

namespace timekeeping {

namespace {

// Every loop visits the tables in this order and stops at the first failed file, so the tables
// after it are left untouched.
constexpr std::array kTables = { RateTables::Tiempos, RateTables::Extras, RateTables::Tarjetas };

RegistroTarifa line(const QString &text)
{
    return RegistroTarifa::fromText(text);
}

QList<RegistroTarifa> defaultRates()
{
    QList<RegistroTarifa> lines = {
        line({}),
        line(QStringLiteral(
            " MINUTOS = VALOR  (Calcula una tarifa proporcional al número de minutos)")),
        line(QStringLiteral(" MINUTOS = VALOR* (Establece una tarifa única entre minutos)")),
    };
    // Six groups of four 15-minute brackets; only the first hour has a price.
    for (int group = 0; group < 6; ++group) {
        lines.append(line({}));
        for (int i = 1; i <= 4; ++i) {
            // Trace: group 0 with i 2 gives (0·4+2)·15 = 30 minutes at 2000, written " 30 =
            // 2000*"; group 5 with i 4 gives 360 minutes at 0, so the brackets run from 15 to 360.
            const int minutes = (group * 4 + i) * 15;
            const int price = group == 0 ? i * 1000 : 0;
            lines.append(line(QStringLiteral(" %1 = %2*").arg(minutes).arg(price)));
        }
    }
    return lines;
}

QList<RegistroTarifa> defaultExtras()
{
    QList<RegistroTarifa> lines;
    for (const char *text : { "",
                              " ARTICULO = VALOR",
                              "",
                              " GIFTCARD XBOX = 50000",
                              " GIFTCARD PS = 50000",
                              " GIFTCARD G.PLAY = 50000",
                              " RECARGA CELULAR = 10000",
                              " FOTOCOPIA = 100",
                              " IMPRESION B/N = 100",
                              " IMPRESION COLOR = 200",
                              " CAFE COLOMBIANO = 5000" })
        lines.append(line(QString::fromLatin1(text)));
    return lines;
}

QList<RegistroTarifa> defaultCardLoads()
{
    QList<RegistroTarifa> lines
        = { line({}), line(QStringLiteral(" MINUTOS CARGA (Max. 1439) = VALOR")), line({}) };
    // The flag puts a blank line before every heading but the first, which already follows the
    // blank third line.
    bool first = true;
    for (const char *heading :
         { " XBOX", " PLAYSTATION", " N.SWITCH", " CLIENTE VIP", " INTERNET" }) {
        if (!first)
            lines.append(line({}));
        first = false;
        lines.append(line(QString::fromLatin1(heading)));
        for (const char *load : { " 180 = 10000", " 300 = 15000", " 600 = 35000" })
            lines.append(line(QString::fromLatin1(load)));
    }
    return lines;
}

} // namespace

RateTables::RateTables(QString programFolder)
    : m_programFolder(std::move(programFolder))
{
}

QString RateTables::tablePath(Table table) const
{
    // The positions follow the Table values 0, 1 and 2, so a new table needs a name here, a case
    // in defaultLines and a list in lines().
    static const std::array<QString, 3> names = { QStringLiteral("Recursos\\Kronel.EMP"),
                                                  QStringLiteral("Recursos\\Kronel.XTR"),
                                                  QStringLiteral("Recursos\\Kronel.RJE") };
    return shared::nativePath(names[table], m_programFolder);
}

QString RateTables::currencyPath() const
{
    return shared::nativePath(QStringLiteral("Recursos\\Kronel.MND"), m_programFolder);
}

QList<RegistroTarifa> &RateTables::lines(Table table)
{
    // Any value other than Tiempos or Extras maps to the card-load list.
    return table == Tiempos ? LineasTiempos : table == Extras ? LineasExtras : LineasTarjetas;
}

const QList<RegistroTarifa> &RateTables::lines(Table table) const
{
    return table == Tiempos ? LineasTiempos : table == Extras ? LineasExtras : LineasTarjetas;
}

QList<RegistroTarifa> RateTables::defaultLines(Table table)
{
    switch (table) {
    case Tiempos:
        return defaultRates();
    case Extras:
        return defaultExtras();
    case Tarjetas:
        return defaultCardLoads();
    }
    return {};
}

void RateTables::CargarMoneda()
{
    const QString path = currencyPath();
    // A missing file is created holding "$", and the symbol is set to match even if that write
    // fails.
    if (!shared::Existe(path)) {
        SimboloMoneda = u'$';
        shared::saveWholeFile(path, shared::ansi::encodeLines({ QStringLiteral("$") }));
        return;
    }
    const std::optional<QByteArray> bytes = shared::readWholeFile(path, kCurrencyFileLimit);
    // A failed read or an unparsable file keeps the symbol already set.
    if (!bytes)
        return;
    const std::optional<QString> field = shared::firstFieldQuotesIgnored(*bytes);
    if (!field)
        return;
    // Only the first character counts: a field of "US$" gives 'U', and an empty field gives a
    // blank.
    SimboloMoneda = field->isEmpty() ? QChar(u' ') : field->front();
}

void RateTables::CrearTarifas()
{
    for (const Table table : kTables) {
        const QString path = tablePath(table);
        if (shared::Existe(path))
            continue;
        const QList<RegistroTarifa> defaults = defaultLines(table);
        if (!shared::saveRecords(path, std::span(defaults)))
            return;
    }
}

void RateTables::CargarTarifas()
{
    for (const Table table : kTables) {
        const QString path = tablePath(table);
        // A table whose file is missing keeps its list as it is.
        if (!shared::Existe(path))
            continue;
        shared::RecordFile file(RegistroTarifa::kLength);
        if (!file.open(path))
            return;
        // A last record that the file holds only in part is not a line.
        RegistroTarifa record;
        // Records are appended to what the list already holds, up to kMaxLines per table, until a
        // read returns anything other than a whole record.
        while (lines(table).size() < kMaxLines && file.readNext(record) == shared::ReadResult::Read)
            lines(table).append(record);
    }
}

std::array<QString, 3> RateTables::ImprimirTarifas() const
{
    std::array<QString, 3> boxes;
    for (const Table table : kTables) {
        QStringList texts;
        // Each stored line is 100 characters, so trailing blanks are cut before the lines are
        // joined with CRLF, with no CRLF after the last.
        for (const RegistroTarifa &record : lines(table))
            texts.append(shared::trimRightSpaces(record.Text.value()));
        boxes[table] = texts.join(QStringLiteral("\r\n"));
    }
    return boxes;
}

void RateTables::ActualizarTarifas(const std::array<EditorBox, 3> &TxtTarifas)
{
    for (const Table table : kTables) {
        // The CRLFs become spaces only for the emptiness test, so a box holding just blanks and
        // line breaks counts as empty and is skipped.
        const EditorBox &box = TxtTarifas[table];
        // A box emptied by mistake keeps its table.
        if (!box.edited
            || shared::trimSpaces(
                   QString(box.text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")))
                   .isEmpty())
            continue;
        QList<RegistroTarifa> &target = lines(table);
        target.clear();
        // The whole text is trimmed once and then split on CRLF; each piece becomes one line cut
        // or padded to 100 characters, so a 120-character line loses its last 20.
        const QStringList pieces = shared::trimSpaces(box.text).split(QStringLiteral("\r\n"));
        for (const QString &piece : pieces)
            target.append(RegistroTarifa::fromText(piece));
    }
}

void RateTables::CopiarTarifas(const std::array<EditorBox, 3> &TxtTarifas)
{
    for (const Table table : kTables) {
        // Files are rewritten from the in-memory lists, so ActualizarTarifas must run before this.
        if (!TxtTarifas[table].edited)
            continue;
        const QString path = tablePath(table);
        shared::setNormalAttributes(path);
        // The new file replaces the old one only once it is complete, so a failed save keeps
        // the old prices on disk.
        if (!shared::saveRecords(path, std::span<const RegistroTarifa>(lines(table))))
            return;
    }
}

void RateTables::CopiarMoneda(const EditorBox &TxtMoneda)
{
    if (!TxtMoneda.edited)
        return;
    const QString text = shared::trimSpaces(TxtMoneda.text);
    // A box with only blanks stores "$"; otherwise its first character after trimming is stored,
    // so " € " gives '€'.
    const QChar symbol = text.isEmpty() ? QChar(u'$') : text.front();
    // A file that refuses the new symbol keeps the old one, in memory too.
    if (!shared::saveWholeFile(currencyPath(), shared::ansi::encodeLines({ QString(symbol) })))
        return;
    SimboloMoneda = symbol;
}

} // namespace timekeeping
