#include "platform/linux/aplaysound.h"

#include "platform/linux/logging.h"
#include "platform/linux/wave.h"
#include "platform/plainfile.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <optional>
#include <utility>

namespace platform {

namespace {

// A cue is a few seconds; a larger file is no cue, and reading it whole would hold the program.
constexpr qint64 kMaxCueBytes = qint64(64) * 1024 * 1024;
// A killed player ends at once; this only bounds a player stuck in the sound driver.
constexpr int kEndWaitMs = 1000;

void refuse(const QString &path, const QString &reason)
{
    noteRefusal(QStringLiteral("play \"%1\"").arg(path), reason);
}

// The player's own words on why it stopped: the last line it wrote, which names the step that
// failed ("audio open error: ..."), or its exit code when it said nothing.
QString stopReason(const QByteArray &output, const QString &player, int exitCode)
{
    const QByteArray line = output.trimmed().split('\n').last().trimmed();
    if (line.isEmpty())
        return QStringLiteral("The player \"%1\" ended with code %2").arg(player).arg(exitCode);
    return QString::fromLocal8Bit(line);
}

} // namespace

// The device and the player are both names, of things that no one takes for the other.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
AplaySound::AplaySound(QString device, const QString &player)
    : m_device(std::move(device))
    , m_player(QStandardPaths::findExecutable(player))
    , m_playerName(player)
{
}

AplaySound::~AplaySound()
{
    // A cue does not outlive the program that played it.
    m_cue = nullptr;
    for (QProcess *player : m_players.findChildren<QProcess *>(Qt::FindDirectChildrenOnly)) {
        player->disconnect();
        player->kill();
        player->waitForFinished(kEndWaitMs);
    }
}

void AplaySound::playWave(const QString &path)
{
    // A new cue cuts off the one still playing.
    cutOff();
    QFile file(path);
    if (const QString refused = openPlainFile(file, QIODevice::ReadOnly); !refused.isEmpty())
        return refuse(path, refused);
    if (file.size() > kMaxCueBytes)
        return refuse(path, QStringLiteral("The file is too large for a sound cue"));
    // The player is handed only a file that is known to be a wave it can play, so that what it
    // refuses is the device's doing.
    const std::optional<Wave> wave = readWave(file.readAll());
    if (!wave)
        return refuse(path, QStringLiteral("The file holds no uncompressed wave"));
    if (wave->frames.isEmpty())
        return;
    if (m_player.isEmpty())
        return refuse(path, QStringLiteral("The player \"%1\" is not installed").arg(m_playerName));

    auto *player = new QProcess(&m_players);
    player->setStandardOutputFile(QProcess::nullDevice());
    QObject::connect(
        player, &QProcess::finished, player, [this, player, path] { ended(player, path); });
    QObject::connect(player,
                     &QProcess::errorOccurred,
                     player,
                     [this, player, path](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         if (player == m_cue) {
                             m_cue = nullptr;
                             refuse(path,
                                    QStringLiteral("The player \"%1\" cannot be started: %2")
                                        .arg(m_player, player->errorString()));
                         }
                         player->deleteLater();
                     });
    m_cue = player;
    // Quiet, and without waiting: a device that another program holds refuses at once. The path
    // comes after the end of the options, so that no file name reads as one.
    player->start(m_player,
                  { QStringLiteral("-q"),
                    QStringLiteral("-N"),
                    QStringLiteral("-t"),
                    QStringLiteral("wav"),
                    QStringLiteral("-D"),
                    m_device,
                    QStringLiteral("--"),
                    path },
                  QIODevice::ReadOnly);
}

void AplaySound::playMidi(const QString &path)
{
    refuse(path, QStringLiteral("This program plays no music"));
}

void AplaySound::cutOff()
{
    if (m_cue != nullptr)
        std::exchange(m_cue, nullptr)->kill();
}

void AplaySound::ended(QProcess *player, const QString &path)
{
    // A cue cut off ends as it was told to; only the cue under way can fail.
    if (player == m_cue) {
        m_cue = nullptr;
        if (player->exitStatus() != QProcess::NormalExit)
            refuse(path, QStringLiteral("The player \"%1\" stopped abnormally").arg(m_player));
        else if (player->exitCode() != 0)
            refuse(path, stopReason(player->readAllStandardError(), m_player, player->exitCode()));
    }
    player->deleteLater();
}

} // namespace platform
