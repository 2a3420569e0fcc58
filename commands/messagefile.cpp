#include "commands/messagefile.h"

#include "shared/exchange.h"
#include "shared/paths.h"
#include "shared/recordfile.h"
#include "shared/registromensaje.h"
#include "shared/values.h"

#include <utility>

namespace commands {

namespace {

constexpr int kRecords = 1 + MessageSlots::kSlots;

// A message as the file holds it: 240 characters, blank-padded. A record never written reads
// as blanks, not as 240 zero characters in the edit box.
QString padded(const QString &text)
{
    return text.leftJustified(MessageSlots::kMaxLength, u' ', true);
}

shared::RegistroMensaje registro(const QString &text)
{
    return { shared::FixedText(shared::trimRightSpaces(text)) };
}

} // namespace

MessageFile::MessageFile(QString programFolder, MessageSlots &messageSlots)
    : m_slots(messageSlots)
    , m_programFolder(std::move(programFolder))
{
}

QString MessageFile::path() const
{
    return shared::nativePath(shared::underMultimedia(shared::kMessageFile), m_programFolder);
}

QString MessageFile::defaultText(int k)
{
    return QStringLiteral("\r\n  Mensaje Directo (M%1)").arg(k + 1);
}

void MessageFile::CargarMensaje()
{
    QString actual;
    shared::RecordFile file(shared::RegistroMensaje::kLength);
    QByteArray first;
    const bool opened = file.open(path()).done();
    const shared::ReadResult result = opened ? file.readRaw(1, first) : shared::ReadResult::Failed;
    if (result == shared::ReadResult::Read && first.size() == shared::RegistroMensaje::kLength) {
        for (int k = 0; k < kRecords; ++k) {
            shared::RegistroMensaje r;
            const bool read = file.read(k + 1, r) == shared::ReadResult::Read;
            const QString text = padded(read ? r.Mensaje.value() : QString());
            if (k == 0)
                actual = text;
            else
                m_slots.LblMensajeTag[k - 1] = text;
        }
        file.close();
    } else {
        file.close();
        actual = padded(defaultText(0));
        for (int k = 0; k < MessageSlots::kSlots; ++k)
            m_slots.LblMensajeTag[k] = padded(defaultText(k));
        // Only a file that holds no whole record is given the defaults: one that could not be
        // read keeps the operator's messages.
        if (result != shared::ReadResult::Failed) {
            const std::array<shared::RegistroMensaje, kRecords> defaults {
                registro(defaultText(0)),
                registro(defaultText(0)),
                registro(defaultText(1)),
                registro(defaultText(2)),
            };
            shared::saveRecords<shared::RegistroMensaje>(path(), defaults);
        }
    }
    for (int k = 0; k < MessageSlots::kSlots; ++k) {
        if (m_slots.LblMensajeTag[k] == actual) {
            m_slots.LblMensaje_Click(k);
            break;
        }
    }
}

bool MessageFile::CopiarMensaje()
{
    if (m_slots.TxtMensajeTag >= 0 && m_slots.TxtMensajeTag < MessageSlots::kSlots)
        m_slots.LblMensajeTag[m_slots.TxtMensajeTag] = m_slots.TxtMensaje;
    // Replaced whole: a station that reads record 1 meanwhile never meets half a message.
    const std::array<shared::RegistroMensaje, kRecords> records {
        registro(m_slots.TxtMensaje),
        registro(m_slots.LblMensajeTag[0]),
        registro(m_slots.LblMensajeTag[1]),
        registro(m_slots.LblMensajeTag[2]),
    };
    return shared::saveRecords<shared::RegistroMensaje>(path(), records).done();
}

} // namespace commands
