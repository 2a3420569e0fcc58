#pragma once

#include "extrassale.h"

#include "commands/extraswindow.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <array>

namespace timekeeping {
class StationDetails;
} // namespace timekeeping

namespace sales {

// The extras window: the articles with their ticks, quantities and amounts, the grand total, the
// buyer and REGISTRAR; or, in its notes mode, a station's notes and their save button. It shows
// `ExtrasSale` and forwards the operator's events to it.
class Form2 : public QDialog
{
    Q_OBJECT

public:
    Form2(ExtrasSale &sale, timekeeping::StationDetails &details, QWidget *parent = nullptr);
    ~Form2() override;

    // Fills the window for the sale of the loaded articles.
    void showSale(const QStringList &CboEquipo, int chosenStation);
    void showNotes(int station, const commands::ExtrasWindow::Notas &notas);

    QListWidget *LstArticulo() const { return m_lstArticulo; }
    QComboBox *CboCantidad(int i) const { return m_cboCantidad.at(i); }
    QLineEdit *TxtTotal(int i) const { return m_txtTotal.at(i); }
    QComboBox *CboEquipo() const { return m_cboEquipo; }
    QPushButton *CmdRegistrar() const { return m_cmdRegistrar; }
    QPlainTextEdit *TxtDetalle() const { return m_txtDetalle; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void showRows();
    void showInput(int i, const ExtrasSale::Input &entry);
    void LstArticulo_ItemCheck(QListWidgetItem *item);
    void CmdRegistrar_Click();

    ExtrasSale &m_sale;
    timekeeping::StationDetails &m_details;
    int m_estacion = 0;
    bool m_notesMode = false;
    QString m_detalle; // the notes as the file stores them, with CR LF
    std::array<QLabel *, 4> m_lblItem {};
    QListWidget *m_lstArticulo = nullptr;
    std::array<QComboBox *, ExtrasSale::kRows> m_cboCantidad {};
    std::array<QLineEdit *, ExtrasSale::kRows + 1> m_txtTotal {};
    QComboBox *m_cboEquipo = nullptr;
    QPushButton *m_cmdRegistrar = nullptr;
    QPlainTextEdit *m_txtDetalle = nullptr;
};

} // namespace sales
