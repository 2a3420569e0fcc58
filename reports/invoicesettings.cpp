/*
 * Keeps the invoice format record, loads it from a fixed-length record file, writes it back whole,
 * and advances the receipt number. It also converts between that record and the Form3Controls
 * texts shown in the settings window. fillForm3 runs before the window opens and the key and
 * change rules run while it is open. CmdGuardar_Click saves through CopiarFactura, which copies
 * the form into the record through takeForm3. Refused keys beep.
 */
#include "invoicesettings.h"

#include "platform/beep.h"
#include "platform/printers.h"
#include "shared/helpers.h"
#include "shared/paths.h"
#include "shared/recordfile.h"
#include "shared/values.h"

#include <span>

namespace reports {

namespace {

constexpr int kKeyEnter = 13;
constexpr int kKeyBackspace = 8;
// Highest receipt number; the number after it starts over at 1.
constexpr qint32 kLastNumber = 99999;

bool isDigit(int KeyAscii)
{
    return KeyAscii >= '0' && KeyAscii <= '9';
}

shared::FixedText fixedText(const QString &text, int length)
{
    // Pads with blanks or cuts to exactly length: "ABC" at 5 becomes "ABC  ".
    return shared::FixedText(text.leftJustified(length, u' ', true));
}

} // namespace

QStringList Form3Controls::CboDimFuenteItems()
{
    return {
        QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"),
        QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("22")
    };
}

QStringList Form3Controls::CboNumEtiquetaItems()
{
    return { QStringLiteral("00001") };
}

InvoiceSettings::InvoiceSettings(QString programFolder, platform::Beep &beep)
    : m_programFolder(std::move(programFolder))
    , m_beep(beep)
{
}

QString InvoiceSettings::settingsPath() const
{
    return shared::nativePath(QStringLiteral("Recursos\\Kronel.FCT"), m_programFolder);
}

void InvoiceSettings::CargarFactura()
{
    const QString path = settingsPath();
    // Any step that fails leaves FormatoFactura as it was and the generator off.
    if (!shared::Existe(path))
        return;
    shared::RecordFile file(RegistroFactura::kLength);
    if (!file.open(path))
        return;
    if (file.read(1, FormatoFactura) != shared::ReadResult::Read)
        return;
    file.close();
    // A stored number of -1 keeps the generator off.
    if (FormatoFactura.NumeroFactura != -1)
        ImgFacturaVisible = true;
}

void InvoiceSettings::CopiarFactura(int Nuevo)
{
    if (Nuevo != 0) {
        takeForm3();
    } else {
        qint32 &numero = FormatoFactura.NumeroFactura;
        // For example, 41 becomes 42 and 99999 becomes 1.
        numero = numero >= kLastNumber ? 1 : numero + 1;
    }
    const QString path = settingsPath();
    shared::setNormalAttributes(path);
    // Replaced whole, so that a power cut never leaves a torn record and a lost number.
    shared::saveRecords(path, std::span<const RegistroFactura>(&FormatoFactura, 1));
}

void InvoiceSettings::takeForm3()
{
    RegistroFactura &f = FormatoFactura;
    f.Impresora = fixedText(form3.CboImpresora, RegistroFactura::kImpresora);
    // Only the first two characters are read, so "100" is taken as 10. A size of 0 becomes 10, and
    // a value that does not fit a byte leaves the old size.
    if (const std::optional<quint8> size
        = shared::toByte(shared::readNumber(QStringView(form3.CboDimFuente).left(2))))
        f.DimFuente = *size == 0 ? 10 : *size;
    f.Encabezado = fixedText(form3.TxtEtiqueta0, RegistroFactura::kTextLength);
    // Uppercased here, whatever case was typed.
    f.Prefijo = fixedText(form3.TxtPrefijo.toUpper() + RegistroFactura::kPrefixEnd,
                          RegistroFactura::kPrefijo);
    if (const std::optional<qint32> next
        = shared::toInt32(shared::readNumber(QStringView(form3.CboNumEtiqueta).left(5))))
        f.NumeroFactura = std::max(*next - 1, 0);
    QString rate = form3.TxtImpuesto;
    // A comma is read as the decimal point, so "12,5" gives 12.5.
    rate.replace(u',', u'.');
    if (const std::optional<float> impuesto = shared::toSingle(shared::readNumber(rate)))
        f.Impuesto = *impuesto;
    f.PiePagina = fixedText(form3.TxtEtiqueta2, RegistroFactura::kTextLength);
}

void InvoiceSettings::fillForm3(platform::Printers &printers)
{
    // Starts again from the defaults, so nothing from an earlier showing remains.
    form3 = Form3Controls();
    for (const QString &name : printers.installedPrinters())
        form3.CboImpresoraItems.append(shared::trimSpaces(name));

    // Saved values are shown when the generator is on, and also when the record holds -1.
    if (ImgFacturaVisible || FormatoFactura.NumeroFactura == -1) {
        const RegistroFactura &f = FormatoFactura;
        // A printer no longer installed is not selected.
        if (form3.CboImpresoraItems.contains(f.impresora()))
            form3.CboImpresora = f.impresora();
        form3.CboDimFuente = QString::number(f.DimFuente);
        form3.TxtEtiqueta0 = f.encabezado();
        form3.TxtEtiqueta2 = f.piePagina();
        form3.TxtPrefijo = f.prefijo();
        // Widened to 64 bits so adding 1 cannot overflow. A stored 41 shows as "00042", and
        // anything past 99999 shows the first list item.
        const qint64 next = qint64(f.NumeroFactura) + 1;
        form3.CboNumEtiqueta = next > kLastNumber ? form3.CboNumEtiquetaItems().constFirst()
                                                  : shared::zeroPadded(next, 5);
        form3.TxtImpuesto = shared::singleText(f.Impuesto);
        // Applies the rate box's limit to the loaded text: "16" gets a limit of 2, while "12.5"
        // keeps 4.
        TxtImpuesto_Change();
        return;
    }
    const QString defaultPrinter = printers.defaultPrinter();
    // The default printer becomes the current one even if the window is later closed without
    // saving.
    printers.setCurrentPrinter(defaultPrinter);
    if (!form3.CboImpresoraItems.isEmpty()
        && form3.CboImpresoraItems.contains(shared::trimSpaces(defaultPrinter)))
        form3.CboImpresora = shared::trimSpaces(defaultPrinter);
    form3.CboNumEtiqueta = form3.CboNumEtiquetaItems().constFirst();
}

int InvoiceSettings::numberKey(int KeyAscii, const QString &text, int maxLength)
{
    if (KeyAscii == kKeyEnter)
        return 0;
    if (KeyAscii == kKeyBackspace)
        return KeyAscii;
    if (isDigit(KeyAscii))
        return text.size() < maxLength ? KeyAscii : 0;
    m_beep.beep();
    return 0;
}

int InvoiceSettings::CboDimFuente_KeyPress(int KeyAscii)
{
    return numberKey(KeyAscii, form3.CboDimFuente, 3);
}

int InvoiceSettings::CboNumEtiqueta_KeyPress(int KeyAscii)
{
    return numberKey(KeyAscii, form3.CboNumEtiqueta, 6);
}

int InvoiceSettings::TxtImpuesto_KeyPress(int KeyAscii)
{
    if (KeyAscii == kKeyEnter)
        return 0;
    if (KeyAscii == kKeyBackspace || isDigit(KeyAscii))
        return KeyAscii;
    if (KeyAscii == ',' || KeyAscii == '.') {
        // A point or comma widens the box to 4 characters so that a rate such as "12.5" fits.
        form3.TxtImpuestoMaxLength = 4;
        return KeyAscii;
    }
    m_beep.beep();
    return 0;
}

bool InvoiceSettings::TxtImpuesto_Change()
{
    QString &text = form3.TxtImpuesto;
    if (text.contains(u'.') || text.contains(u','))
        return false;
    // Without a separator the rate is cut to two characters, so "125" becomes "12".
    form3.TxtImpuestoMaxLength = 2;
    text.truncate(2);
    return true;
}

void InvoiceSettings::CmdGuardar_Click()
{
    CopiarFactura(-1);
    ImgFacturaVisible = true;
}

} // namespace reports
