#pragma once

#include "timekeeping/ratetables.h"

#include "tests/testfiles.h"

#include <QTemporaryDir>

#include <sys/stat.h>

#include <array>
#include <memory>

namespace fixture {

// A program folder with the three default tables and the currency file, loaded as at start-up.
struct RateFixture
{
    RateFixture()
        : dir(testfiles::newProgramFolder(QStringLiteral("Recursos")))
        , tarifas(dir->path())
    {
        tarifas.CargarMoneda();
        tarifas.CrearTarifas();
        tarifas.CargarTarifas();
        initialInodes = inodes();
    }

    QString ruta(const char *name) const { return dir->filePath(QLatin1String(name)); }

    // A save replaces a file with a new one: its inode tells a rewrite even of equal bytes.
    std::array<ino_t, 4> inodes() const
    {
        std::array<ino_t, 4> result {};
        const std::array names = { "Recursos/Kronel.EMP",
                                   "Recursos/Kronel.XTR",
                                   "Recursos/Kronel.RJE",
                                   "Recursos/Kronel.MND" };
        for (size_t i = 0; i < names.size(); ++i) {
            struct stat st
            {
            };
            if (::stat(ruta(names[i]).toLocal8Bit().constData(), &st) == 0)
                result[i] = st.st_ino;
        }
        return result;
    }

    // Which of the four files were rewritten, as ".EMP .XTR .RJE .MND" flags, "0101" say.
    QString rewritten() const
    {
        const std::array<ino_t, 4> now = inodes();
        QString flags;
        for (size_t i = 0; i < now.size(); ++i)
            flags.append(now[i] == initialInodes[i] ? u'0' : u'1');
        return flags;
    }

    std::unique_ptr<QTemporaryDir> dir;
    timekeeping::RateTables tarifas;
    std::array<ino_t, 4> initialInodes {};
};

} // namespace fixture
