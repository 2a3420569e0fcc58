#include "platform/linux/smbfolderprobe.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include <libsmbclient.h>

#include <cerrno>

namespace platform {

namespace {

// Anonymous: the probe never uses, asks for or keeps a user's credentials.
void anonymousLogin(SMBCCTX *,
                    const char *,
                    const char *,
                    char *,
                    int,
                    char *username,
                    int usernameLength,
                    char *password,
                    int passwordLength)
{
    if (usernameLength > 0)
        username[0] = '\0';
    if (passwordLength > 0)
        password[0] = '\0';
}

// "\\computer\share\folder" as "smb://computer/share/folder". Each part is percent-encoded, so
// that a "@", ";", "?" or "%" in the list cannot turn into credentials, options or escapes of the
// URL. Empty when the path names no share.
QByteArray smbUrl(const QString &path)
{
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    const QStringList parts = path.mid(2).split(separators, Qt::SkipEmptyParts);
    if (parts.size() < 2)
        return {};
    QByteArray url = "smb:/";
    for (const QString &part : parts)
        url += '/' + QUrl::toPercentEncoding(part);
    return url;
}

} // namespace

// One libsmbclient context for the program's life: a context made and freed per probe leaves
// some memory behind each time, and the program probes every few seconds for days.
class SmbFolderProbe::Client
{
public:
    explicit Client(int timeoutMs)
        : m_context(smbc_new_context())
    {
        if (m_context == nullptr)
            return;
        smbc_setDebug(m_context, 0);
        smbc_setTimeout(m_context, timeoutMs);
        smbc_setOptionUseKerberos(m_context, 0);
        smbc_setOptionFallbackAfterKerberos(m_context, 1);
        smbc_setOptionUseCCache(m_context, 0);
        smbc_setOptionNoAutoAnonymousLogin(m_context, 0);
        smbc_setFunctionAuthDataWithContext(m_context, anonymousLogin);
        if (smbc_init_context(m_context) == nullptr) {
            smbc_free_context(m_context, 1);
            m_context = nullptr;
        }
    }

    ~Client()
    {
        if (m_context != nullptr)
            smbc_free_context(m_context, 1);
    }

    Client(const Client &) = delete;
    Client &operator=(const Client &) = delete;

    bool isValid() const { return m_context != nullptr; }

    // timedOut tells whether the computer left the question unanswered until the library gave up.
    bool opens(const QByteArray &url, bool &timedOut)
    {
        SMBCFILE *folder = smbc_getFunctionOpendir(m_context)(m_context, url.constData());
        timedOut = folder == nullptr && errno == ETIMEDOUT;
        if (folder != nullptr)
            smbc_getFunctionClosedir(m_context)(m_context, folder);
        // No connection is kept: the next probe asks the PC anew, and a PC that went away
        // answers "no" at once instead of through a dead connection.
        smbc_getFunctionPurgeCachedServers(m_context)(m_context);
        return folder != nullptr;
    }

    // As the library holds it: it raises a wait below a second to one.
    int timeoutMs() const { return smbc_getTimeout(m_context); }

private:
    SMBCCTX *m_context;
};

SmbFolderProbe::SmbFolderProbe(int timeoutMs)
    : m_timeoutMs(timeoutMs)
{
}

SmbFolderProbe::~SmbFolderProbe() = default;

bool SmbFolderProbe::FolderExists(const QString &path)
{
    m_lastTimeoutMs = 0;
    if (!path.startsWith(QLatin1String("\\\\")))
        return QFileInfo(path).isDir();

    const QByteArray url = smbUrl(path);
    if (url.isEmpty())
        return false;
    // A client that could not be set up is tried again at the next probe.
    if (!m_client || !m_client->isValid())
        m_client = std::make_unique<Client>(m_timeoutMs);
    if (!m_client->isValid())
        return false;
    bool timedOut = false;
    const bool opens = m_client->opens(url, timedOut);
    if (timedOut)
        m_lastTimeoutMs = m_client->timeoutMs();
    return opens;
}

} // namespace platform
