#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// The first field of a one-line text file: the text of its first line up to the first comma or
// the line's end, leading blanks skipped. The files differ in what a double quote does, so each
// rule has its own reader. Both give nothing when the file holds no line at all.
namespace shared {

// Every double quote is dropped, wherever it stands, and a comma ends the field even between
// quotes: '","' reads as an empty field. The currency file is read so.
std::optional<QString> firstFieldQuotesIgnored(QByteArrayView bytes);

// A field that opens with a double quote runs to the next one, commas and all, and is taken
// without its quotes: '"a,b",c' reads as 'a,b'. The station's settings file is read so, which lets
// a shared-folder path with a comma in it be stored and read back whole.
std::optional<QString> firstFieldQuotedWhole(QByteArrayView bytes);

} // namespace shared
