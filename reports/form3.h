#pragma once

#include "reports/invoicesettings.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <array>

namespace reports {

// The invoice settings window: the receipt as it will print, with the boxes of the settings laid
// over a sample of its fixed lines. It shows `InvoiceSettings::form3`, which the caller fills
// first, and forwards the keys and the save; Esc closes it without saving. Shown modal.
class Form3 : public QDialog
{
    Q_OBJECT

public:
    explicit Form3(InvoiceSettings &settings, QWidget *parent = nullptr);

    QGroupBox *FraCheck(int index) const { return m_fraCheck.at(index); }
    QComboBox *CboImpresora() const { return m_cboImpresora; }
    QLabel *LblDimFuente(int index) const { return m_lblDimFuente.at(index); }
    QComboBox *CboDimFuente() const { return m_cboDimFuente; }
    QPlainTextEdit *TxtEtiqueta(int index) const { return m_txtEtiqueta.at(index); }
    QLineEdit *TxtPrefijo() const { return m_txtPrefijo; }
    QComboBox *CboNumEtiqueta() const { return m_cboNumEtiqueta; }
    QLineEdit *TxtImpuesto() const { return m_txtImpuesto; }
    QPushButton *CmdGuardar() const { return m_cmdGuardar; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void showControls();
    void conectar();
    void TxtImpuesto_Change();
    void CmdGuardar_Click();

    InvoiceSettings &m_settings;
    std::array<QGroupBox *, 2> m_fraCheck {};
    QComboBox *m_cboImpresora = nullptr;
    std::array<QLabel *, 2> m_lblDimFuente {};
    QComboBox *m_cboDimFuente = nullptr;
    std::array<QPlainTextEdit *, 3> m_txtEtiqueta {};
    QLineEdit *m_txtPrefijo = nullptr;
    QComboBox *m_cboNumEtiqueta = nullptr;
    QLineEdit *m_txtImpuesto = nullptr;
    QPushButton *m_cmdGuardar = nullptr;
};

} // namespace reports
