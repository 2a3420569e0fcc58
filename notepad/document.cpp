#include "document.h"

#include "shared/ansitext.h"
#include "shared/wholefile.h"

#include <QFileInfo>

namespace notepad {

Document::Document(QString path)
    : m_path(std::move(path))
{
}

QString Document::fileName() const
{
    return QFileInfo(m_path).fileName();
}

Document::LoadResult Document::load()
{
    m_text.clear();
    if (!QFileInfo::exists(m_path))
        return LoadResult::Missing;
    if (QFileInfo(m_path).size() > shared::kTextFileLimit)
        return LoadResult::TooLarge;
    const std::optional<QByteArray> bytes
        = shared::readWholeFileWithin(m_path, shared::kTextFileLimit);
    if (!bytes)
        return LoadResult::Failed;
    m_text = textFromFile(*bytes);
    return LoadResult::Loaded;
}

bool Document::save(const QString &text) const
{
    return shared::saveWholeFile(m_path, fileFromText(text)).done();
}

namespace {

bool endsWithLineEnd(QByteArrayView bytes)
{
    return bytes.endsWith('\r') || bytes.endsWith('\n');
}

} // namespace

QString Document::textFromFile(QByteArrayView bytes)
{
    QString text = shared::ansi::decodeLines(bytes).join(u'\n');
    // The codec's lines need no end after the last one; the text keeps the file's.
    if (endsWithLineEnd(bytes))
        text.append(u'\n');
    return text;
}

QByteArray Document::fileFromText(QStringView text)
{
    // A pasted CR or CR LF ends a line as "\n" does: the codec splits the text as it splits a file.
    const QByteArray plain = shared::ansi::encode(text);
    QByteArray bytes = shared::ansi::encodeLines(shared::ansi::decodeLines(plain));
    if (!plain.isEmpty() && !endsWithLineEnd(plain))
        bytes.chop(2);
    return bytes;
}

} // namespace notepad
