#include "shared/exchange.h"
#include "shared/recordfile.h"
#include "shared/registrocronometro.h"
#include "tests/realpart.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

// Two accounts of one station PC, each a real user id, start the real station client one after
// the other, with the settings folder that an administrator made for every account of the PC
// (mode 1777). Each account's day is recorded; the settings file that the first one wrote is
// there for the second to read.
class TestWorkHoursAccounts : public QObject
{
    Q_OBJECT

private:
    static constexpr uid_t kFirst = 64101;
    static constexpr uid_t kSecond = 64102;

    // The client's program file and the shared settings folder.
    QString m_program;
    QString m_shared;

    // The log of the station's days that the account with this user id owns, once it holds its
    // 1000 days and the newest is a day of station 1.
    static std::optional<QString> recordedDay(const QString &shared, uid_t uid)
    {
        QDirIterator logs(
            shared, { QStringLiteral("EQ #01.RGT") }, QDir::Files, QDirIterator::Subdirectories);
        while (logs.hasNext()) {
            const QFileInfo log(logs.next());
            if (log.ownerId() != uid
                || log.size() != qint64(1000) * shared::RegistroCronometro::kLength)
                continue;
            shared::RegistroCronometro day;
            shared::RecordFile file(shared::RegistroCronometro::kLength);
            if (file.open(log.filePath()) && file.read(1, day) == shared::ReadResult::Read
                && !day.Tiempo.isText(shared::kBlankStamp)
                && day.Valor == shared::Currency::fromUnits(1))
                return log.filePath();
        }
        return std::nullopt;
    }

    static bool setMode(const QString &path, mode_t mode)
    {
        return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
    }

    // The client as this account, with a umask that keeps its files to itself unless the client
    // opens them to the others, until `done` holds; then it is ended for good.
    bool runAs(uid_t uid, const QString &home, const std::function<bool()> &done) const
    {
        QProcess client;
        const auto end = qScopeGuard([&] {
            if (client.state() != QProcess::NotRunning) {
                client.kill();
                client.waitForFinished();
            }
        });
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KRONEL_ALL_USERS_DATA"), m_shared);
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/share"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        client.setProcessEnvironment(environment);
        client.setWorkingDirectory(QFileInfo(m_program).path());
        client.setProgram(m_program);
        client.setProcessChannelMode(QProcess::ForwardedChannels);
        client.setChildProcessModifier([uid] {
            ::umask(077);
            // Never run on as root: the test would prove nothing.
            if (::setgroups(0, nullptr) != 0 || ::setresgid(uid, uid, uid) != 0
                || ::setresuid(uid, uid, uid) != 0)
                ::_exit(127);
        });
        client.start();
        if (!client.waitForStarted())
            return false;
        // A client starting on a busy machine may take a while.
        const QDeadlineTimer deadline(30000);
        while (!done() && client.state() == QProcess::Running && !deadline.hasExpired())
            QTest::qWait(50);
        return done();
    }

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void everyAccountRecordsItsDay()
    {
        REQUIRE_REAL_PART(::geteuid() == 0, "root, to run the client as two accounts,");
        // Other accounts cannot reach into a temporary folder that only root may pass through.
        const auto reachable = [](QString path) {
            for (; !QFileInfo(path).isRoot(); path = QFileInfo(path).path()) {
                if (!QFileInfo(path).permissions().testFlag(QFile::ExeOther))
                    return false;
            }
            return true;
        };
        const QString base
            = reachable(QDir::tempPath()) ? QDir::tempPath() : QStringLiteral("/tmp");
        QTemporaryDir dir(base + QStringLiteral("/tst_workhoursaccounts-XXXXXX"));
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("Sala/Multimedia/Equipos"));
        QVERIFY(QDir().mkpath(folder));
        // The accounts pass through to the program, their homes and the shared folder.
        for (QString path = folder; path.startsWith(dir.path()); path = QFileInfo(path).path())
            QVERIFY(setMode(path, 0755));
        m_program = folder + QStringLiteral("/EQ #01");
        QVERIFY(QFile::copy(qEnvironmentVariable("CADUCOR_PROGRAM"), m_program));
        QVERIFY(setMode(m_program, 0755));
        m_shared = dir.filePath(QStringLiteral("sis"));
        const QString &shared = m_shared;
        QVERIFY(QDir().mkdir(shared));
        QVERIFY(setMode(shared, 01777));

        const auto home = [&](uid_t uid) {
            QString path = dir.filePath(QStringLiteral("home-%1").arg(uid));
            if (!QDir().mkdir(path) || ::chown(QFile::encodeName(path).constData(), uid, uid) != 0
                || !setMode(path, 0700))
                return QString();
            return path;
        };
        const QString firstHome = home(kFirst);
        const QString secondHome = home(kSecond);
        QVERIFY(!firstHome.isEmpty() && !secondHome.isEmpty());

        // The first account's first run stores the shared folder's path for every account.
        const QString settings = shared + QStringLiteral("/EQ #01.INI");
        QVERIFY(runAs(kFirst, firstHome, [&] {
            return recordedDay(shared, kFirst) && QFileInfo::exists(settings);
        }));
        const std::optional<QString> firstLog = recordedDay(shared, kFirst);
        QVERIFY(firstLog);
        const QByteArray firstDays = [&] {
            QFile log(*firstLog);
            return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
        }();

        QVERIFY2(
            runAs(kSecond, secondHome, [&] { return recordedDay(shared, kSecond).has_value(); }),
            "the second account's day was not recorded");
        QVERIFY(*recordedDay(shared, kSecond) != *firstLog);
        // The first account's days stay as it left them.
        QFile log(*firstLog);
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(log.readAll(), firstDays);

        // One settings file, which every account can read.
        const QFileInfo info(settings);
        QCOMPARE(info.ownerId(), kFirst);
        QVERIFY(info.permissions().testFlag(QFile::ReadOther));
    }
};

QTEST_GUILESS_MAIN(TestWorkHoursAccounts)
#include "tst_workhoursaccounts.moc"
