#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace notepad {

// The text of one file as the editor shows it: lines joined by "\n". The file holds it in
// Windows-1252 with CR LF line ends; the file's last line keeps or lacks its line end as the text
// does, so a file opened and saved unchanged keeps its bytes.
class Document
{
public:
    enum class LoadResult { Loaded, Missing, Failed, TooLarge };

    explicit Document(QString path);

    const QString &path() const { return m_path; }
    // The name shown in the window title.
    QString fileName() const;

    // A missing file is an empty text that the first save creates. A file that exists but cannot
    // be read, or is longer than the editor takes (shared::kTextFileLimit), leaves the text empty
    // and must not be saved over: a part of it saved would lose the rest.
    LoadResult load();
    bool save(const QString &text) const;

    const QString &text() const { return m_text; }

    // A line ends with CR LF, a lone CR or a lone LF in the file; with "\n" in the text.
    static QString textFromFile(QByteArrayView bytes);
    static QByteArray fileFromText(QStringView text);

private:
    QString m_path;
    QString m_text;
};

} // namespace notepad
