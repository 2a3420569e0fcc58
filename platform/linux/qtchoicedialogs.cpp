#include "qtchoicedialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QTreeView>

namespace platform {

namespace {

// The file dialog's columns, as Qt's file model numbers them.
enum Column { Name, Size, Type, Modified };

// Qt's file model writes sizes and dates in the machine's locale, which on a bare Linux machine is
// C ("15 Dec 2026"): these follow the programs' own, as everything else they show does.
class ProgramLocaleFiles : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || files == nullptr
            || (index.column() != Size && index.column() != Modified))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == Modified)
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        return files->isDir(source) ? QString() : QLocale().formattedDataSize(files->size(source));
    }
};

// Qt sizes the columns for English heads and dates; here each fits its head and what it shows,
// and the names take the room left.
void fitColumns(QFileDialog &dialog)
{
    auto *details = dialog.findChild<QTreeView *>();
    if (details == nullptr)
        return;
    QHeaderView *header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(Name, QHeaderView::Stretch);
    for (int column : { Size, Type, Modified })
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

} // namespace

QString QtChoiceDialogs::openFile(const QString &title, const QString &filter)
{
    // Qt's own dialog, not the desktop's: it speaks the programs' language and shows their dates.
    QFileDialog dialog(QApplication::activeWindow(), title, QString(), filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setProxyModel(new ProgramLocaleFiles(&dialog));
    fitColumns(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

int QtChoiceDialogs::chooseItem(const QString &title,
                                const QString &label,
                                const QStringList &items,
                                int current)
{
    if (items.isEmpty())
        return -1;
    bool ok = false;
    const QString item = QInputDialog::getItem(QApplication::activeWindow(),
                                               title,
                                               label,
                                               items,
                                               qBound(0, current, items.size() - 1),
                                               false,
                                               &ok);
    return ok ? int(items.indexOf(item)) : -1;
}

} // namespace platform
