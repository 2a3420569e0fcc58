/*
 * Byte helpers shared by the notepad tests: whole-file reads and writes, and a sample holding
 * every byte value except CR and LF.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace notepad::test {

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A failed read yields a marker, not an empty array, so it cannot pass for an expected empty
    // file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

inline bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every byte but the line ends, spread over CR LF lines.
inline QByteArray everyByteInLines()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            bytes.append(char(b));
        // Ends a CR LF line after byte 31, 63, … 255: eight lines, the first 30 bytes long since
        // 10 and 13 are left out.
        if (b % 32 == 31)
            bytes.append("\r\n");
    }
    return bytes;
}

} // namespace notepad::test
