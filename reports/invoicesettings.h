#pragma once

#include "reports/registrofactura.h"

#include "timekeeping/invoicegenerator.h"

#include <QString>
#include <QStringList>

namespace platform {
class Beep;
class Printers;
} // namespace platform

namespace reports {

// What the boxes of the settings window `Form3` hold. The texts keep their CR LF breaks.
struct Form3Controls
{
    static constexpr int kMaxLabel = 1000; // `TxtEtiqueta`(0) and (2)
    static constexpr int kMaxPrefijo = 7;
    static constexpr int kTaxSelection = 4; // characters selected when the box gets focus

    QStringList CboImpresoraItems;
    QString CboImpresora; // the selected device name; empty: none
    QString CboDimFuente = QStringLiteral("10");
    QString TxtEtiqueta0 = QStringLiteral("          K r o n e l\r\n"
                                          "    EXIJA SIEMPRE SU FACTURA\r\n");
    QString TxtPrefijo = QStringLiteral("FACTURA");
    QString CboNumEtiqueta = QStringLiteral("00001");
    QString TxtImpuesto = QStringLiteral("0");
    int TxtImpuestoMaxLength = 4;
    QString TxtEtiqueta2 = QStringLiteral("\r\n"
                                          "    GRACIAS POR PREFERIRNOS\r\n"
                                          "      kronel.example.org\r\n");

    static QStringList CboDimFuenteItems();
    static QStringList CboNumEtiquetaItems();

    friend bool operator==(const Form3Controls &, const Form3Controls &) = default;
};

// The invoice generator's settings `FormatoFactura`, their file "Recursos\Kronel.FCT", the
// receipt numbering, whether the generator is on, and the rules of the settings window.
class InvoiceSettings : public timekeeping::InvoiceGenerator
{
public:
    InvoiceSettings(QString programFolder, platform::Beep &beep);

    // Empty texts and zeros until loaded or saved.
    RegistroFactura FormatoFactura;
    // The generator is on: the main window shows its invoice icon.
    bool ImgFacturaVisible = false;
    Form3Controls form3;

    // Start-up: loads the settings when the file exists; the generator is on unless they hold -1.
    void CargarFactura() override;
    // Nuevo not 0: takes the settings from `Form3`. Nuevo 0: advances the receipt number. Then
    // writes the settings; a failed write leaves them in memory for the receipts all the same.
    void CopiarFactura(int Nuevo);

    // Fills `Form3` before it is shown: the installed printers, and the saved settings when there
    // are any, else the default printer (which becomes the current one) and the first number.
    void fillForm3(platform::Printers &printers);

    // The events of `Form3`. A KeyPress returns the character code to let through, 0 to swallow
    // it; `KeyAscii` 13 is Enter, 8 Backspace.
    int CboDimFuente_KeyPress(int KeyAscii);
    int CboNumEtiqueta_KeyPress(int KeyAscii);
    int TxtImpuesto_KeyPress(int KeyAscii);
    // After every change of the rate box's text; true when the caret goes to the text's end.
    bool TxtImpuesto_Change();
    // Saves and switches the generator on; the window then closes.
    void CmdGuardar_Click();

    QString settingsPath() const;

private:
    int numberKey(int KeyAscii, const QString &text, int maxLength);
    void takeForm3();

    QString m_programFolder;
    platform::Beep &m_beep;
};

} // namespace reports
