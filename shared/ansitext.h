#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

// The files of the system are written in Windows-1252, the ANSI code page of the Spanish
// Windows PCs that read them too. Every conversion between file bytes and text goes through here.
namespace shared::ansi {

// Every byte maps to one character; the five bytes that Windows-1252 leaves undefined come back
// as the C1 control of the same value, so that they survive a read and a write unchanged.
QString decode(QByteArrayView bytes);

// One byte per character; a character that Windows-1252 cannot hold becomes "?".
QByteArray encode(QStringView text);

// True when encode() writes every character of text as itself, with no "?" in its place.
bool canEncode(QStringView text);

// A text file's lines. A line ends with CR LF, a lone CR or a lone LF; the last line needs no end.
QStringList decodeLines(QByteArrayView bytes);
// The same lines one by one, in order, until `take` returns false: a reader that needs only the
// first few decodes no more.
void decodeLines(QByteArrayView bytes, const std::function<bool(const QString &)> &take);

// Each line followed by CR LF.
QByteArray encodeLines(const QStringList &lines);

// A text box's text as the files hold it: every line break (LF, lone CR or CR LF) as CR LF.
QString withCrLf(QStringView text);
// A stored text as a text box takes it: every line break as LF.
QString withLf(QStringView text);

} // namespace shared::ansi
