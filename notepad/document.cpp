#include "document.h"

#include "shared/ansitext.h"
#include "shared/wholefile.h"

#include <QFileInfo>

namespace notepad {

Document::Document(QString path)
    : m_path(std::move(path))
{}

QString Document::fileName() const
{
    return QFileInfo(m_path).fileName();
}

Document::LoadResult Document::load()
{
    m_text.clear();
    if (!QFileInfo::exists(m_path))
        return LoadResult::Missing;
    const std::optional<QByteArray> bytes = shared::readWholeFile(m_path);
    if (!bytes)
        return LoadResult::Failed;
    m_text = textFromFile(*bytes);
    return LoadResult::Loaded;
}

bool Document::save(const QString &text) const
{
    return shared::saveWholeFile(m_path, fileFromText(text));
}

QString Document::textFromFile(QByteArrayView bytes)
{
    QString text = shared::ansi::decode(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QByteArray Document::fileFromText(QStringView text)
{
    const QByteArray plain = shared::ansi::encode(text);
    QByteArray bytes;
    bytes.reserve(plain.size() + plain.count('\n'));
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const char c = plain[i];
        if (c == '\r' || c == '\n') {
            bytes.append("\r\n");
            if (c == '\r' && i + 1 < plain.size() && plain[i + 1] == '\n')
                ++i;
        } else {
            bytes.append(c);
        }
    }
    return bytes;
}

} // namespace notepad
