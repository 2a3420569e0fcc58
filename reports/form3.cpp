/*
 * Runs the modal invoice settings window. It lays out fixed-size controls from the metrics of a
 * fixed-pitch font and fills them from the settings' Form3Controls. Only then does it connect
 * them, so each edit is copied back into those same fields. The prefix, number and rate boxes sit
 * over a disabled sample receipt, in the columns its blanks leave free. Keys in the font size,
 * number and rate boxes pass through an event filter to the settings' key rules, which let each
 * key through or swallow it, and the rate box's length limit is applied again after each key and
 * each change.
 */
#include "form3.h"

#include "shared/windowinput.h"
#include "shared/windowlook.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace reports {

namespace {

const QString kSample = QStringLiteral("\n"
                                       "                FECHA     HORA\n"
                                       "DESCRIPCION     CANT      VALOR\n"
                                       "-------------------------------\n"
                                       "       IMPUESTO      %\n");

// The settings keep CR LF breaks, while the text boxes work with LF alone.
QString withoutCrLf(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

QString withCrLf(QString text)
{
    // Each LF becomes CR LF, so "A\nB", 3 characters in the box, is 4 as stored, and the label
    // limit counts every break as two.
    return text.replace(u'\n', QLatin1String("\r\n"));
}

// A box that selects its first characters whenever it gets the focus.
class SelectingLineEdit : public QLineEdit
{
public:
    // selected is how many leading characters to select on focus.
    SelectingLineEdit(int selected, QWidget *parent)
        : QLineEdit(parent)
        , m_selected(selected)
    {
    }

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        // Clamped to the text, so a box holding "5" with 4 to select selects just that one
        // character.
        setSelection(0, std::min(m_selected, int(text().size())));
    }

private:
    int m_selected;
};

// Qt puts the caret at the end when the limit changes; the rules change it while typing.
void setMaxLengthKeepingCaret(QLineEdit *box, int maxLength)
{
    // Leaving an unchanged limit alone keeps the caret where it is.
    if (box->maxLength() == maxLength)
        return;
    // selectionStart is -1 when nothing is selected; then only the caret position is restored.
    const int start = box->selectionStart();
    const int length = int(box->selectedText().size());
    const int caret = box->cursorPosition();
    box->setMaxLength(maxLength);
    if (start >= 0)
        box->setSelection(start, length);
    else
        box->setCursorPosition(caret);
}

// The character code of a typed key as the key rules take it; nothing for the keys that type
// nothing (arrows, Delete), for the editing shortcuts, which edit as usual, and for the keys of
// the window (Esc closes it, Tab moves on), which type a control character but are no typing.
std::optional<int> keyAscii(const QKeyEvent *event)
{
    // Control combinations such as copy and paste go straight to the box, past the key rules.
    if (event->modifiers() & Qt::ControlModifier)
        return std::nullopt;
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Tab
        || event->key() == Qt::Key_Backtab)
        return std::nullopt;
    // Return and Enter give 13 and Backspace gives 8, the codes the key rules test for.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return 13;
    if (event->key() == Qt::Key_Backspace)
        return 8;
    if (event->text().isEmpty())
        return std::nullopt;
    // The first UTF-16 code unit of the typed text stands as the key's code.
    return int(event->text().at(0).unicode());
}

} // namespace

Form3::Form3(InvoiceSettings &settings, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                  | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_settings(settings)
{
    setWindowTitle(QStringLiteral("Kronel  -  Generador de Facturas"));
    setModal(true);
    setFont(shared::windowFont(QStringLiteral("Tahoma"), 8));
    createControls();
    // Controls are filled before they are connected. Adding the printer names to the empty list
    // selects the first one, and a connected handler would then overwrite the stored printer
    // choice with it before the saved choice could be selected.
    showControls();
    conectar();
    shared::pressFocusedButtonsOnEnter(this);
    // Centred on the primary screen's free area; with no screen the window is not moved.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Form3::createControls()
{
    const QFont fixedFont = shared::windowFont(QStringLiteral("Courier New"), 9);
    const QFontMetrics metrics(fixedFont);
    // In a fixed-pitch font every character is as wide as 'M', so column counts convert straight
    // to pixels.
    const int columnWidth = metrics.horizontalAdvance(u'M');
    const int lineHeight = metrics.lineSpacing();
    const int sampleWidth = 32 * columnWidth + 24; // the 31 columns, the frame and the margins
    // Six lines hold the sample's five lines and the empty one after its last break.
    const int sampleHeight = 6 * lineHeight + 12;

    m_fraCheck[0] = new QGroupBox(QStringLiteral("Impresora"), this);
    m_fraCheck[0]->setObjectName(QStringLiteral("FraCheck(0)"));
    // Both groups are 16 pixels wider than the boxes inside them, which sit 8 pixels in.
    m_fraCheck[0]->setGeometry(8, 4, sampleWidth + 16, 56);
    m_cboImpresora = new QComboBox(m_fraCheck[0]);
    m_cboImpresora->setObjectName(QStringLiteral("CboImpresora"));
    m_cboImpresora->setGeometry(8, 22, sampleWidth - 96, 24);
    m_lblDimFuente[0] = new QLabel(QStringLiteral("Tamaño"), m_fraCheck[0]);
    m_lblDimFuente[0]->setGeometry(sampleWidth - 82, 18, 44, 14);
    m_lblDimFuente[1] = new QLabel(QStringLiteral("Fuente"), m_fraCheck[0]);
    m_lblDimFuente[1]->setGeometry(sampleWidth - 82, 32, 44, 14);
    m_cboDimFuente = new QComboBox(m_fraCheck[0]);
    m_cboDimFuente->setObjectName(QStringLiteral("CboDimFuente"));
    // Editable but with NoInsert, so a typed size stays as edit text and is never added to the
    // list.
    m_cboDimFuente->setEditable(true);
    m_cboDimFuente->setInsertPolicy(QComboBox::NoInsert);
    m_cboDimFuente->addItems(Form3Controls::CboDimFuenteItems());
    m_cboDimFuente->setGeometry(sampleWidth - 36, 22, 48, 24);

    m_fraCheck[1] = new QGroupBox(QStringLiteral("Formato"), this);
    m_fraCheck[1]->setObjectName(QStringLiteral("FraCheck(1)"));
    m_fraCheck[1]->setGeometry(8, 64, sampleWidth + 16, 3 * sampleHeight + 36);
    // Boxes 0 and 2 hold the header and footer texts; box 1 becomes the sample just below.
    for (int i = 0; i < 3; ++i) {
        m_txtEtiqueta[i] = new QPlainTextEdit(m_fraCheck[1]);
        m_txtEtiqueta[i]->setObjectName(QStringLiteral("TxtEtiqueta(%1)").arg(i));
        m_txtEtiqueta[i]->setFont(fixedFont);
        m_txtEtiqueta[i]->setLineWrapMode(QPlainTextEdit::NoWrap);
        m_txtEtiqueta[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_txtEtiqueta[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_txtEtiqueta[i]->setGeometry(8, 20 + i * (sampleHeight + 4), sampleWidth, sampleHeight);
    }
    QPlainTextEdit *sample = m_txtEtiqueta[1];
    sample->setPlainText(kSample);
    // Disabled so the sample can't be edited; the boxes laid over it still take input because they
    // are its siblings, not its children.
    sample->setEnabled(false);
    sample->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sample->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Laid over the sample, each on its line and one line tall, without a frame: the prefix and
    // the number on the first (empty) line, the rate in the blanks between "IMPUESTO" and "%". So
    // they cover none of the sample's words and neither line above or below.
    const int x0 = sample->x() + sample->frameWidth() + int(sample->document()->documentMargin());
    const int y0 = sample->y() + sample->frameWidth() + int(sample->document()->documentMargin());
    // The fractional advance is rounded for each column rather than summed as a rounded width.
    // With an advance of 7.2 pixels, column 15 lands at 108, where 7 times 15 would give 105 and
    // drift off the sample's text.
    const qreal step = QFontMetricsF(fixedFont).horizontalAdvance(u'M');
    const auto place = [=](int line, int column, int columns) {
        const int left = x0 + qRound(column * step);
        return QRect(left,
                     y0 + line * lineHeight,
                     x0 + qRound((column + columns) * step) - left,
                     lineHeight);
    };
    // Selects up to kMaxPrefijo characters on focus, which is the whole prefix because its length
    // is capped at the same value.
    m_txtPrefijo = new SelectingLineEdit(Form3Controls::kMaxPrefijo, m_fraCheck[1]);
    m_txtPrefijo->setObjectName(QStringLiteral("TxtPrefijo"));
    m_txtPrefijo->setFont(shared::windowFont(QStringLiteral("Courier New"), 9, true));
    m_txtPrefijo->setAlignment(Qt::AlignCenter);
    m_txtPrefijo->setMaxLength(Form3Controls::kMaxPrefijo);
    m_txtPrefijo->setFrame(false);
    // Columns 0 to 8 of the empty first line; the number takes columns 10 to 19, which leaves
    // column 9 blank between them.
    m_txtPrefijo->setGeometry(place(0, 0, 9));
    m_cboNumEtiqueta = new QComboBox(m_fraCheck[1]);
    m_cboNumEtiqueta->setObjectName(QStringLiteral("CboNumEtiqueta"));
    m_cboNumEtiqueta->setEditable(true);
    m_cboNumEtiqueta->setInsertPolicy(QComboBox::NoInsert);
    m_cboNumEtiqueta->setFont(fixedFont);
    m_cboNumEtiqueta->setFrame(false);
    m_cboNumEtiqueta->addItems(Form3Controls::CboNumEtiquetaItems());
    // Its editor needs the sample's top margin as well, above the empty line.
    const int margin = int(sample->document()->documentMargin());
    m_cboNumEtiqueta->setGeometry(place(0, 10, 10).adjusted(0, -margin, 0, 0));
    m_txtImpuesto = new SelectingLineEdit(Form3Controls::kTaxSelection, m_fraCheck[1]);
    m_txtImpuesto->setObjectName(QStringLiteral("TxtImpuesto"));
    m_txtImpuesto->setFont(fixedFont);
    m_txtImpuesto->setAlignment(Qt::AlignCenter);
    m_txtImpuesto->setFrame(false);
    // Columns 15 to 20, exactly the blanks between "IMPUESTO" and "%" in kSample.
    m_txtImpuesto->setGeometry(place(4, 15, 6));

    m_cmdGuardar = new QPushButton(QStringLiteral("GUARDAR FORMATO FACTURA"), this);
    // Not auto-default, so taking the focus does not make it the dialog's default button.
    m_cmdGuardar->setAutoDefault(false);
    m_cmdGuardar->setGeometry(8, m_fraCheck[1]->geometry().bottom() + 8, sampleWidth + 16, 30);
    // The window is 16 pixels wider than the groups and ends 8 pixels below the button.
    setFixedSize(sampleWidth + 32, m_cmdGuardar->geometry().bottom() + 9);
}

void Form3::showControls()
{
    const Form3Controls &c = m_settings.form3;
    m_cboImpresora->addItems(c.CboImpresoraItems);
    // indexOf gives -1 for a printer missing from the list, which leaves no printer selected.
    m_cboImpresora->setCurrentIndex(int(c.CboImpresoraItems.indexOf(c.CboImpresora)));
    m_cboDimFuente->setEditText(c.CboDimFuente);
    m_txtEtiqueta[0]->setPlainText(withoutCrLf(c.TxtEtiqueta0));
    m_txtEtiqueta[2]->setPlainText(withoutCrLf(c.TxtEtiqueta2));
    m_txtPrefijo->setText(c.TxtPrefijo);
    m_cboNumEtiqueta->setEditText(c.CboNumEtiqueta);
    m_txtImpuesto->setText(c.TxtImpuesto);
    m_txtImpuesto->setMaxLength(c.TxtImpuestoMaxLength);
}

void Form3::conectar()
{
    // The handlers write into the settings by reference, so the settings must outlive the window.
    Form3Controls &c = m_settings.form3;
    connect(m_cboImpresora, &QComboBox::currentIndexChanged, this, [this, &c](int index) {
        // A cleared selection stores an empty name, which means no printer.
        c.CboImpresora = index < 0 ? QString() : m_cboImpresora->itemText(index);
    });
    connect(m_cboDimFuente, &QComboBox::editTextChanged, this, [&c](const QString &text) {
        c.CboDimFuente = text;
    });
    connect(m_cboNumEtiqueta, &QComboBox::editTextChanged, this, [&c](const QString &text) {
        c.CboNumEtiqueta = text;
    });
    // The prefix box is not filtered: any key reaches it, its length is capped at kMaxPrefijo, and
    // it is uppercased only when saved.
    connect(m_txtPrefijo, &QLineEdit::textChanged, this, [&c](const QString &text) {
        c.TxtPrefijo = text;
    });
    connect(m_txtImpuesto, &QLineEdit::textChanged, this, &Form3::TxtImpuesto_Change);
    const std::array<std::pair<QPlainTextEdit *, QString *>, 2> labels { {
        { m_txtEtiqueta[0], &c.TxtEtiqueta0 },
        { m_txtEtiqueta[2], &c.TxtEtiqueta2 },
    } };
    for (const auto &label : labels) {
        QPlainTextEdit *box = label.first;
        QString *text = label.second;
        // The box holds at most its limit, line breaks counted as the file stores them.
        connect(box, &QPlainTextEdit::textChanged, this, [box, text] {
            const QString nuevo = withCrLf(box->toPlainText());
            if (nuevo.size() <= Form3Controls::kMaxLabel)
                *text = nuevo;
            else
                shared::refuseEdit(box, withoutCrLf(*text));
        });
    }
    connect(m_cmdGuardar, &QPushButton::clicked, this, &Form3::CmdGuardar_Click);
    // On the boxes, not their editors: a combo box hands the keys it gets to its editor past
    // the editor's filters.
    m_cboDimFuente->installEventFilter(this);
    m_cboNumEtiqueta->installEventFilter(this);
    m_txtImpuesto->installEventFilter(this);
}

void Form3::TxtImpuesto_Change()
{
    // The text is stored first because the rule works on the stored copy, not on the box.
    m_settings.form3.TxtImpuesto = m_txtImpuesto->text();
    // With a separator present the rule changes nothing, and the caret stays where typing left it.
    if (!m_settings.TxtImpuesto_Change())
        return;
    setMaxLengthKeepingCaret(m_txtImpuesto, m_settings.form3.TxtImpuestoMaxLength);
    // Setting the text fires this handler again with the cut text; the rule then leaves it
    // unchanged, so the second call sets nothing and the repetition ends. If "125" is left after
    // deleting the point from "12.5", the box becomes "12" with a limit of 2.
    if (m_txtImpuesto->text() != m_settings.form3.TxtImpuesto)
        m_txtImpuesto->setText(m_settings.form3.TxtImpuesto);
    m_txtImpuesto->setCursorPosition(int(m_txtImpuesto->text().size()));
}

bool Form3::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const std::optional<int> tecla = keyAscii(static_cast<QKeyEvent *>(event));
    // Keys without a code, such as arrows, Tab or Control shortcuts, reach the box untouched.
    if (!tecla)
        return false;
    int passedKey = 0;
    if (watched == m_cboDimFuente) {
        passedKey = m_settings.CboDimFuente_KeyPress(*tecla);
    } else if (watched == m_cboNumEtiqueta) {
        passedKey = m_settings.CboNumEtiqueta_KeyPress(*tecla);
    } else if (watched == m_txtImpuesto) {
        passedKey = m_settings.TxtImpuesto_KeyPress(*tecla);
        // The limit is applied before the box sees the key. Typing "." into "12" at a limit of 2
        // first raises the limit to 4, so the point is accepted.
        setMaxLengthKeepingCaret(m_txtImpuesto, m_settings.form3.TxtImpuestoMaxLength);
    } else {
        return QDialog::eventFilter(watched, event);
    }
    // Any nonzero code lets the original key through unchanged; only 0 swallows it.
    return passedKey == 0;
}

void Form3::CmdGuardar_Click()
{
    // Saving happens before accept closes the window.
    m_settings.CmdGuardar_Click();
    accept();
}

} // namespace reports
