#pragma once

#include "wholefile.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

// The network alarm's list "Recursos\Kronel.ALR": the operator writes one line per device to
// watch, " EQ #07 = \\PC07\Documentos c", in a template that the console writes. The console and
// the alarm program read it by the same rules.
namespace shared {

inline constexpr int kMaxAlarms = 255; // entries read from one list
inline constexpr int kRutaLength = 140; // a longer path is cut
// The most of a list that is read: every entry, as many lines besides, each as long as a line of
// one path can be. Entries past it, in a list grown beyond any use, are not read.
inline constexpr qint64 kAlarmListLimit = 2 * qint64(kMaxAlarms) * kOneLineLimit;

// One entry of the list.
struct RecursoAlarma
{
    quint8 NumeroEquipo = 0; // the station; 0 when the label names none or one above 255
    QString Ruta; // the shared folder, "\\" + computer + "\" + share name as a rule

    friend bool operator==(const RecursoAlarma &, const RecursoAlarma &) = default;
};

// The entry that one line of the list holds; nothing when the line holds none: it has no "=",
// nothing after its first "=" but blanks, or it still holds the template's placeholder
// "\\NombreEquipo".
std::optional<RecursoAlarma> alarmEntry(QStringView line);

// The list's entries in file order, read line by line up to kMaxAlarms of them or the end of
// kAlarmListLimit; lines end with CR LF or LF alone. Nothing when the program folder holds no
// list; an unreadable list holds no entry.
std::optional<QList<RecursoAlarma>> CargarAlarma(const QString &programFolder);

} // namespace shared
