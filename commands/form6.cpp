/*
 * Builds the rate editor window over a RateEditorSession and keeps the two in step. Each edit in a
 * rate box or the currency box goes straight to the session. Each click on one of the three tab
 * labels asks the session to switch tab, and showTab then repaints the labels and shows only the
 * active tab's editor. The controls are filled from the session before their signals are
 * connected. GUARDAR saves through the session and then accepts, while CANCELAR and the close
 * button reject without saving.
 */
#include "commands/form6.h"

#include "shared/windowinput.h"
#include "shared/windowlook.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace commands {

Form6::Form6(timekeeping::RateTables &tarifas, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                  | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_session(tarifas)
{
    setWindowTitle(QStringLiteral("Kronel  -  Generador de Tarifas"));
    setModal(true);
    setFont(shared::windowFont(QStringLiteral("Tahoma"), 8));
    // Slightly see-through, as the other windows over the room; 232 of 255.
    setWindowOpacity(232.0 / 255.0);
    // createControls runs first because it fixes the window size that the centering below reads
    // through rect(), and showTab needs the labels and editors it creates.
    createControls();
    shared::pressFocusedButtonsOnEnter(this);
    showTab();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Form6::createControls()
{
    static const std::array<QString, 3> tabs = { QStringLiteral("Tiempos"),
                                                 QStringLiteral("Extras"),
                                                 QStringLiteral("Tarjetas Prepago") };
    for (int i = 0; i < 3; ++i) {
        m_lblFuncion[i] = new QLabel(tabs[i], this);
        // Tab i starts at 60 + i × 1680 twips, so the three tabs sit edge to edge at 60, 1740 and
        // 3420, each 1680 wide.
        m_lblFuncion[i]->setGeometry(shared::rectFromTwips(60 + i * 1680, 60, 1680, 240));
        m_lblFuncion[i]->setFrameShape(QFrame::Box);
        m_lblFuncion[i]->setAlignment(Qt::AlignCenter);
        m_lblFuncion[i]->setCursor(Qt::PointingHandCursor);
        m_lblFuncion[i]->installEventFilter(this);

        m_txtTarifas[i] = new QPlainTextEdit(m_session.TxtTarifas()[i].text, this);
        // All three editors share one rectangle, and showTab keeps just one of them visible.
        m_txtTarifas[i]->setGeometry(shared::rectFromTwips(60, 360, 9945, 7130));
        m_txtTarifas[i]->setFont(shared::windowFont(QStringLiteral("Courier New"), 9));
        m_txtTarifas[i]->setLineWrapMode(QPlainTextEdit::NoWrap);
        m_txtTarifas[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_txtTarifas[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        shared::fillBackground(m_txtTarifas[i], 0x00E0E0E0);
        // Connected after the fill, so the marks start cleared.
        connect(m_txtTarifas[i], &QPlainTextEdit::textChanged, this, [this, i] {
            m_session.TxtTarifas_Change(i, m_txtTarifas[i]->toPlainText());
        });
    }

    m_lblFuncion[3] = new QLabel(QStringLiteral("Símbolo Moneda"), this);
    m_lblFuncion[3]->setGeometry(shared::rectFromTwips(7800, 30, 1700, 300));
    m_lblFuncion[3]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_txtMoneda = new QLineEdit(m_session.TxtMoneda().text, this);
    m_txtMoneda->setGeometry(shared::rectFromTwips(9630, 15, 375, 315));
    // The currency symbol is a single character, and the event filter also drops Space, Return and
    // Enter typed into this box.
    m_txtMoneda->setMaxLength(1);
    m_txtMoneda->setAlignment(Qt::AlignCenter);
    shared::fillBackground(m_txtMoneda, shared::kActiveTab);
    m_txtMoneda->installEventFilter(this);
    connect(m_txtMoneda, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_session.TxtMoneda_Change(text);
    });

    m_cmdFuncion[0] = new QPushButton(QStringLiteral("CANCELAR"), this);
    m_cmdFuncion[0]->setGeometry(shared::rectFromTwips(60, 7530, 1680, 360));
    m_cmdFuncion[1] = new QPushButton(QStringLiteral("GUARDAR"), this);
    m_cmdFuncion[1]->setGeometry(shared::rectFromTwips(8325, 7530, 1680, 360));
    // With auto-default off, QDialog makes neither button a default that Enter would press from
    // another control.
    for (QPushButton *boton : m_cmdFuncion)
        boton->setAutoDefault(false);
    connect(m_cmdFuncion[0], &QPushButton::clicked, this, &QDialog::reject);
    // The session stores first, and only then does the dialog close as accepted.
    connect(m_cmdFuncion[1], &QPushButton::clicked, this, [this] {
        m_session.CmdGuardar_Click();
        accept();
    });
    setFixedSize(shared::pixelsFromTwips(10125), shared::pixelsFromTwips(7950));
}

void Form6::showTab()
{
    // tab() indexes the three labels and editors, so it must lie in 0 to 2.
    const int activeTab = m_session.tab();
    for (int i = 0; i < 3; ++i) {
        shared::fillBackground(m_lblFuncion[i],
                               i == activeTab ? shared::kActiveTab : shared::kInactiveTab);
        m_txtTarifas[i]->setVisible(i == activeTab);
    }
    // Focus moves to the shown editor, so typing after a tab click lands in it.
    m_txtTarifas[activeTab]->setFocus();
}

bool Form6::eventFilter(QObject *watched, QEvent *event)
{
    // Swallowing these keys means a space is never typed as the symbol, and Return or Enter never
    // reach the dialog from this box.
    if (watched == m_txtMoneda && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < 3; ++i) {
            if (watched == m_lblFuncion[i]) {
                // A press on a tab label is consumed: the session picks the tab and the window is
                // redrawn to match.
                m_session.LblFuncion_Click(i);
                showTab();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace commands
