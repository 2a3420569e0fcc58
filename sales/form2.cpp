/*
 * Builds and drives the modal extras dialog over an `ExtrasSale`. `createControls` lays out the
 * article list, twenty quantity and amount rows level with its lines, the grand total, the buyer
 * box, REGISTRAR and a hidden notes editor. `showSale` or `showNotes` then picks the mode. In sale
 * mode each tick, scroll, typed key, edit or pick from a list goes to the `ExtrasSale`, and
 * `showRows` or `showInput` copies its rows back into the widgets. REGISTRAR saves the notes or
 * registers the sale, then closes the dialog accepted.
 */
#include "form2.h"

#include "timekeeping/stationdetails.h"

#include "shared/ansitext.h"
#include "shared/windowinput.h"
#include "shared/windowlook.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>

namespace sales {

namespace {

// Pixels: the rows beside the list stand level with its lines.
constexpr int kWidth = 368;
constexpr int kHeight = 415;
constexpr int kTop = 22;
// One height serves both the list's lines and the rows: row i sits at kTop + 1 + 17·i, so row 3 is
// at y 74.
constexpr int kLineHeight = 17;
constexpr int kListWidth = 190;
constexpr int kQuantityWidth = 62;
constexpr int kTotalWidth = 92; // 12 characters, ending 8 pixels inside the window
// The bottom band: the buyer box and REGISTRAR start here, and the grand total sits 24 pixels
// above it.
constexpr int kBottom = 392;
constexpr int kButtonHeight = 22;

} // namespace

// The sale and the station details are held by reference, so both must outlive the dialog.
Form2::Form2(ExtrasSale &sale, timekeeping::StationDetails &details, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                  | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_sale(sale)
    , m_details(details)
{
    setWindowTitle(QStringLiteral("Kronel  -  Extras"));
    setModal(true);
    setFixedSize(kWidth, kHeight);
    setFont(shared::windowFont(QStringLiteral("Tahoma"), 8));
    createControls();
}

Form2::~Form2()
{
    // An edited quantity box reports a choice when it loses the focus, which a closing window
    // takes from it: by then there is nothing left to tell.
    for (QComboBox *cbo : m_cboCantidad)
        cbo->disconnect(this);
}

void Form2::createControls()
{
    const std::array<QString, 4> titulos { QStringLiteral("ARTICULO"),
                                           QStringLiteral("CANT."),
                                           QStringLiteral("VALOR"),
                                           QStringLiteral("TOTAL") };
    // The fourth title labels the grand-total line at the foot, in the quantity column beside the
    // total box.
    const std::array<QRect, 4> lugares { QRect(8, 4, kListWidth, 16),
                                         QRect(kListWidth + 12, 4, kQuantityWidth, 16),
                                         QRect(
                                             kListWidth + kQuantityWidth + 16, 4, kTotalWidth, 16),
                                         QRect(kListWidth + 12, kBottom - 24, kQuantityWidth, 20) };
    for (std::size_t k = 0; k < titulos.size(); ++k) {
        m_lblItem[k] = new QLabel(titulos[k], this);
        m_lblItem[k]->setObjectName(QStringLiteral("LblItem(%1)").arg(k));
        m_lblItem[k]->setGeometry(lugares[k]);
    }

    m_lstArticulo = new QListWidget(this);
    m_lstArticulo->setObjectName(QStringLiteral("LstArticulo"));
    m_lstArticulo->setFont(shared::windowFont(QStringLiteral("Courier New"), 12, true));
    m_lstArticulo->setUniformItemSizes(true);
    m_lstArticulo->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_lstArticulo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lstArticulo->setFrameShape(QFrame::Box);
    m_lstArticulo->setFrameShadow(QFrame::Plain);
    m_lstArticulo->setLineWidth(1);
    // Twenty lines of 17 pixels plus 2 for the one-pixel frame gives 342 pixels, so the list shows
    // exactly as many lines as there are rows.
    m_lstArticulo->setGeometry(8, kTop, kListWidth, ExtrasSale::kRows * kLineHeight + 2);
    connect(m_lstArticulo, &QListWidget::itemChanged, this, &Form2::LstArticulo_ItemCheck);
    // With per-item scrolling the bar's value is the index of the first visible line. The sale
    // learns it, and the rows are redrawn to match the articles now beside them.
    connect(m_lstArticulo->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int top) {
        m_sale.Scroll(top);
        showRows();
    });

    // Each box offers quantities 1 to 50 in its list; it stays editable, and NoInsert keeps typed
    // values out of that list.
    QStringList cantidades;
    for (int q = 1; q <= 50; ++q)
        cantidades.append(QString::number(q));
    for (int i = 0; i < ExtrasSale::kRows; ++i) {
        const int y = kTop + 1 + i * kLineHeight;
        QComboBox *cbo = new QComboBox(this);
        cbo->setObjectName(QStringLiteral("CboCantidad(%1)").arg(i));
        cbo->setEditable(true);
        cbo->setInsertPolicy(QComboBox::NoInsert);
        cbo->addItems(cantidades);
        // Every row starts at 0 and disabled; `showRows` later sets both from the sale.
        cbo->setEditText(QStringLiteral("0"));
        cbo->setEnabled(false);
        cbo->setGeometry(kListWidth + 12, y, kQuantityWidth, kLineHeight);
        // Typed keys reach the box, which hands them to its editor past any filter; keys sent
        // to the editor itself come straight to it.
        cbo->installEventFilter(this);
        cbo->lineEdit()->installEventFilter(this);
        // textEdited fires only for the operator's own edits, not for setText. So the texts that
        // `showInput` writes do not loop back into the sale.
        connect(cbo->lineEdit(), &QLineEdit::textEdited, this, [this, i](const QString &text) {
            showInput(i, m_sale.CboCantidad_Change(i, text));
        });
        // activated fires whenever the operator picks from the list, even the item already shown.
        connect(cbo, &QComboBox::activated, this, [this, i, cbo](int index) {
            showInput(i, m_sale.CboCantidad_Click(i, cbo->itemText(index)));
        });
        m_cboCantidad[i] = cbo;

        QLineEdit *txt = new QLineEdit(QStringLiteral("0"), this);
        txt->setObjectName(QStringLiteral("TxtTotal(%1)").arg(i));
        txt->setReadOnly(true);
        // Twelve characters at most, the width the amount column is sized for.
        txt->setMaxLength(12);
        txt->setAlignment(Qt::AlignRight);
        txt->setGeometry(kListWidth + kQuantityWidth + 16, y, kTotalWidth, kLineHeight);
        m_txtTotal[i] = txt;
    }
    // The twenty-first box, at index kRows, shows the grand total in bold.
    QLineEdit *total = new QLineEdit(QStringLiteral("0"), this);
    total->setObjectName(QStringLiteral("TxtTotal(%1)").arg(ExtrasSale::kRows));
    total->setReadOnly(true);
    total->setAlignment(Qt::AlignRight);
    QFont negrita = total->font();
    negrita.setBold(true);
    total->setFont(negrita);
    total->setGeometry(kListWidth + kQuantityWidth + 16, kBottom - 24, kTotalWidth, 20);
    m_txtTotal[ExtrasSale::kRows] = total;

    m_cboEquipo = new QComboBox(this);
    m_cboEquipo->setObjectName(QStringLiteral("CboEquipo"));
    m_cboEquipo->setGeometry(8, kBottom, kListWidth, kButtonHeight);
    // The chosen buyer goes straight into the sale as its index in `CboEquipo`.
    connect(m_cboEquipo, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_sale.equipo = index;
    });
    m_cmdRegistrar = new QPushButton(QStringLiteral("REGISTRAR"), this);
    m_cmdRegistrar->setObjectName(QStringLiteral("CmdRegistrar"));
    // Not auto-default, so Enter typed in another control does not press it.
    m_cmdRegistrar->setAutoDefault(false);
    m_cmdRegistrar->setGeometry(kListWidth + 12, kBottom, kWidth - kListWidth - 20, kButtonHeight);
    connect(m_cmdRegistrar, &QPushButton::clicked, this, &Form2::CmdRegistrar_Click);

    m_txtDetalle = new QPlainTextEdit(this);
    m_txtDetalle->setObjectName(QStringLiteral("TxtDetalle"));
    m_txtDetalle->setFont(shared::windowFont(QStringLiteral("Courier New"), 9.75, true));
    m_txtDetalle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Covers the window above the bottom band, so in notes mode it hides the list and the rows
    // beneath it.
    m_txtDetalle->setGeometry(0, 0, kWidth, kBottom - 4);
    m_txtDetalle->hide();
    // The box holds at most a station's notes, line breaks counted as the file stores them.
    connect(m_txtDetalle, &QPlainTextEdit::textChanged, this, [this] {
        const QString nuevo = shared::ansi::withCrLf(m_txtDetalle->toPlainText());
        // Counted with CR LF: a two-line text of 10 characters with one line feed counts 11. An
        // edit over the limit is undone by putting back the last accepted text, turned back to LF
        // for the editor.
        if (nuevo.size() <= timekeeping::RegistroDetalle::kDetalle)
            m_detalle = nuevo;
        else
            shared::refuseEdit(m_txtDetalle, shared::ansi::withLf(m_detalle));
    });
    shared::pressFocusedButtonsOnEnter(this);
}

void Form2::showSale(const QStringList &CboEquipo, int chosenStation)
{
    {
        // Signals are blocked so that clearing and filling the items, each set unchecked, never
        // reaches `LstArticulo_ItemCheck` or the sale.
        const QSignalBlocker bloqueo(m_lstArticulo);
        m_lstArticulo->clear();
        for (const QString &nombre : m_sale.LstArticulo()) {
            auto *item = new QListWidgetItem(nombre, m_lstArticulo);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(Qt::Unchecked);
            // As tall as a row beside it; as wide as the list lets it be, so that no scroll bar
            // takes the room of its twentieth line.
            item->setSizeHint(QSize(0, kLineHeight));
        }
    }
    // The sale gets the buyer list and the chosen index before `ActualizarInfoForm2` is called.
    m_sale.CboEquipo = CboEquipo;
    m_cboEquipo->clear();
    m_cboEquipo->addItems(CboEquipo);
    m_cboEquipo->setCurrentIndex(chosenStation);
    m_sale.equipo = chosenStation;
    m_sale.ActualizarInfoForm2();
    showRows();
}

void Form2::showNotes(int station, const commands::ExtrasWindow::Notas &notas)
{
    // From here REGISTRAR saves `m_detalle` for this station instead of registering a sale.
    m_notesMode = true;
    m_estacion = station;
    setWindowTitle(notas.Caption);
    m_txtDetalle->setPlainText(shared::ansi::withLf(notas.TxtDetalle));
    // The operator adds to the notes: what is typed goes after the extras lines, not into them.
    m_txtDetalle->moveCursor(QTextCursor::End);
    m_txtDetalle->show();
    m_txtDetalle->raise();
    m_txtDetalle->setFocus();
    // REGISTRAR takes the full width, since the buyer box is hidden.
    m_cmdRegistrar->setGeometry(0, kBottom, kWidth, kButtonHeight);
    m_cmdRegistrar->setText(notas.CmdRegistrar);
    QPalette verde = m_cmdRegistrar->palette();
    verde.setColor(QPalette::Button, shared::colorFromRef(0x00C0FFC0));
    m_cmdRegistrar->setPalette(verde);
    m_cmdRegistrar->setAutoFillBackground(true);
    m_cmdRegistrar->raise();
    m_cboEquipo->hide();
}

// Copies every row from the sale (enabled state, quantity and amount), then the grand total. A
// quantity box is rewritten only when its text differs from the sale's.
void Form2::showRows()
{
    for (int i = 0; i < ExtrasSale::kRows; ++i) {
        const ExtraRow &row = m_sale.row(i);
        m_cboCantidad[i]->setEnabled(row.enabled);
        if (m_cboCantidad[i]->currentText() != row.CboCantidad)
            m_cboCantidad[i]->setEditText(row.CboCantidad);
        m_txtTotal[i]->setText(row.TxtTotal);
    }
    m_txtTotal[ExtrasSale::kRows]->setText(m_sale.TxtTotal20());
}

// After all rows are redrawn, the edited row's editor is given the text the sale accepted. With
// seleccionar, the first character is selected and the box takes the focus, so the next character
// typed replaces it.
void Form2::showInput(int i, const ExtrasSale::Input &entry)
{
    showRows();
    QLineEdit *editor = m_cboCantidad[i]->lineEdit();
    if (editor->text() != entry.text)
        editor->setText(entry.text);
    if (entry.seleccionar) {
        editor->setSelection(0, 1);
        m_cboCantidad[i]->setFocus();
    }
}

// k indexes the whole list; the row on screen is k - TopIndex. With TopIndex 5, article 7 lies in
// row 2. Article 30 is beyond the rows, so only the rows are redrawn.
void Form2::LstArticulo_ItemCheck(QListWidgetItem *item)
{
    const int k = m_lstArticulo->row(item);
    const ExtrasSale::Input entry = m_sale.ItemCheck(k, item->checkState() == Qt::Checked);
    const int i = k - m_sale.TopIndex();
    if (i >= 0 && i < ExtrasSale::kRows)
        showInput(i, entry);
    else
        showRows();
}

bool Form2::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *tecla = static_cast<QKeyEvent *>(event);
    // Only typed characters are judged; editing keys, shortcuts (a paste, whose text the Change
    // judges) and Esc for the window pass.
    if (tecla->text().isEmpty() || tecla->key() == Qt::Key_Escape || tecla->key() == Qt::Key_Delete
        || (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0)
        return QDialog::eventFilter(watched, event);
    // The filter sits on both the box and its editor; either way the editor's current length is
    // what the sale judges.
    auto *editor = qobject_cast<QLineEdit *>(watched);
    if (auto *box = qobject_cast<QComboBox *>(watched))
        editor = box->lineEdit();
    if (editor == nullptr)
        return QDialog::eventFilter(watched, event);
    // Only the key's first character is judged. Pass lets it reach the editor, Drop swallows it,
    // and Registrar swallows it and moves the focus to REGISTRAR.
    switch (m_sale.CboCantidad_KeyPress(tecla->text().at(0), editor->text().size())) {
    case ExtrasSale::Tecla::Pass:
        return false;
    case ExtrasSale::Tecla::Drop:
        return true;
    case ExtrasSale::Tecla::Registrar:
        m_cmdRegistrar->setFocus();
        return true;
    }
    return true;
}

// Both modes end accepted after their save. In notes mode the saved text is `m_detalle`, the last
// CR LF text that passed the length check.
void Form2::CmdRegistrar_Click()
{
    if (m_notesMode)
        m_details.ActualizarDetalle(m_estacion, m_detalle);
    else
        m_sale.RegistrarValorExtra();
    accept();
}

} // namespace sales
