#pragma once

#include <QString>
#include <QStringList>

namespace commands {

// The extras sale window `Form2`, which also edits a station's notes. Shown modal.
class ExtrasWindow
{
public:
    // What the window shows in its notes mode.
    struct Notas
    {
        QString Caption;
        QString TxtDetalle;
        QString CmdRegistrar;
    };

    virtual ~ExtrasWindow() = default;
    // Fills the article list from the extras table; false, with the window closed again, when
    // the table holds no article.
    virtual bool CargarValorExtra() = 0;
    // The sale, after a load that found articles: `CboEquipo` lists the buyers, and
    // `chosenStation` is the one the box shows.
    virtual void showSale(const QStringList &CboEquipo, int chosenStation) = 0;
    // The notes of `station`; saving them is the window's.
    virtual void showNotes(int station, const Notas &notas) = 0;
};

} // namespace commands
