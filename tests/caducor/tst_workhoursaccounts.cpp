#include "shared/exchange.h"
#include "shared/firstfield.h"
#include "shared/recordfile.h"
#include "shared/registrocronometro.h"
#include "shared/wholefile.h"
#include "tests/realpart.h"
#include "tests/system/openwatch.h"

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

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// Two accounts of one station PC, each a real user id, start the real station client from the
// shop's "Multimedia/Equipos", with the settings folder that an administrator made for every
// account of the PC (mode 1777). Each account's day is recorded, and each keeps its settings to
// itself: what one account leaves in the shared folder rules no other account's station.
class TestWorkHoursAccounts : public QObject
{
    Q_OBJECT

private:
    static constexpr uid_t kFirst = 64101;
    static constexpr uid_t kSecond = 64102;

    std::unique_ptr<QTemporaryDir> m_dir;
    // The client's program file, in the shop's "Multimedia/Equipos", and the shared settings
    // folder.
    QString m_program;
    QString m_shared;
    // What the client wrote to its standard error in its last run.
    QByteArray m_clientLog;

    QString home(uid_t uid) const { return m_dir->filePath(QStringLiteral("home-%1").arg(uid)); }
    QString multimedia() const { return m_dir->filePath(QStringLiteral("Sala/Multimedia")); }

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

    // The settings file beside the account's days, once both are there.
    std::optional<QString> ownSettings(uid_t uid) const
    {
        const std::optional<QString> log = recordedDay(m_shared, uid);
        if (!log)
            return std::nullopt;
        const QString settings = QFileInfo(*log).path() + QStringLiteral("/EQ #01.INI");
        return QFileInfo::exists(settings) ? std::optional(settings) : std::nullopt;
    }

    static bool setMode(const QString &path, mode_t mode)
    {
        return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
    }

    // The mode of the entry at `path` itself, as the accounts see it; -1 when there is none.
    static int modeOf(const QString &path)
    {
        struct stat status
        {
        };
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
            return -1;
        return int(status.st_mode & 07777);
    }

    // The account's place in the shared folder: named after its login, or its user id where it
    // has none.
    QString loginFolder(uid_t uid) const
    {
        const passwd *entry = ::getpwuid(uid);
        return m_shared + u'/'
            + (entry != nullptr ? QFile::decodeName(entry->pw_name) : QString::number(uid));
    }

    // A shop's station file in folder, with station 1 stopped or running, and the cues that the
    // client plays as it unlocks and as it locks.
    static bool makeShop(const QString &folder, qint16 detenido)
    {
        shared::RegistroCronometro station;
        station.Tiempo = shared::RecordVariant::fromDate(35.0 / 1440.0);
        station.Limite = shared::RecordVariant::fromText(QStringLiteral("OFF"));
        station.Detenido = detenido;
        const std::optional<QByteArray> record = shared::encodeWholeRecord(station);
        const QString sounds = folder + QStringLiteral("/Sonidos");
        return record && QDir().mkpath(sounds) && setMode(folder, 0755) && setMode(sounds, 0755)
            && shared::saveWholeFile(folder + QStringLiteral("/Kronel.DAT"), *record)
            && shared::saveWholeFile(sounds + QStringLiteral("/Kronel-1.wav"), "RIFF")
            && shared::saveWholeFile(sounds + QStringLiteral("/Kronel-2.wav"), "RIFF")
            && setMode(folder + QStringLiteral("/Kronel.DAT"), 0644)
            && setMode(sounds + QStringLiteral("/Kronel-1.wav"), 0644)
            && setMode(sounds + QStringLiteral("/Kronel-2.wav"), 0644);
    }

    // A process as this account, with a umask that keeps its files to itself unless the program
    // opens them to the others, or with the session's `mask`.
    static void becomeAccount(QProcess &process, uid_t uid, mode_t mask = 077)
    {
        process.setChildProcessModifier([uid, mask] {
            ::umask(mask);
            // Never run on as root: the test would prove nothing.
            if (::setgroups(0, nullptr) != 0 || ::setresgid(uid, uid, uid) != 0
                || ::setresuid(uid, uid, uid) != 0)
                ::_exit(127);
        });
    }

    // A shell command as this account, to its end; $1, $2, ... are the arguments.
    static bool shellAs(uid_t uid, const QString &command, const QStringList &arguments)
    {
        QProcess shell;
        becomeAccount(shell, uid);
        shell.setProcessChannelMode(QProcess::ForwardedChannels);
        shell.start(QStringLiteral("/bin/sh"),
                    QStringList { QStringLiteral("-c"), command, QStringLiteral("sh") }
                        + arguments);
        return shell.waitForFinished(30000) && shell.exitStatus() == QProcess::NormalExit
            && shell.exitCode() == 0;
    }

    // The client as this account, under the session's `mask`, until `done` holds; then it is
    // ended for good.
    bool runAs(uid_t uid, const std::function<bool()> &done, mode_t mask = 077)
    {
        QProcess client;
        const auto end = qScopeGuard([&] {
            if (client.state() != QProcess::NotRunning) {
                client.kill();
                client.waitForFinished();
            }
            m_clientLog = client.readAllStandardError();
        });
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KRONEL_ALL_USERS_DATA"), m_shared);
        environment.insert(QStringLiteral("HOME"), home(uid));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home(uid) + QStringLiteral("/share"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           home(uid) + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home(uid) + QStringLiteral("/cache"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home(uid));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
        client.setProcessEnvironment(environment);
        client.setWorkingDirectory(QFileInfo(m_program).path());
        client.setProgram(m_program);
        client.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        becomeAccount(client, uid, mask);
        client.start();
        if (!client.waitForStarted())
            return false;
        // A client starting and connecting on a busy machine may take a while.
        const QDeadlineTimer deadline(60000);
        while (!done() && client.state() == QProcess::Running && !deadline.hasExpired())
            QTest::qWait(50);
        return done();
    }

private slots:
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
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
        m_dir = std::make_unique<QTemporaryDir>(base
                                                + QStringLiteral("/tst_workhoursaccounts-XXXXXX"));
        QVERIFY(m_dir->isValid());
        const QString folder = multimedia() + QStringLiteral("/Equipos");
        QVERIFY(QDir().mkpath(folder));
        // The accounts pass through to the program, their homes and the shared folder.
        for (QString path = folder; path.startsWith(m_dir->path()); path = QFileInfo(path).path())
            QVERIFY(setMode(path, 0755));
        m_program = folder + QStringLiteral("/EQ #01");
        QVERIFY(QFile::copy(qEnvironmentVariable("CADUCOR_PROGRAM"), m_program));
        QVERIFY(setMode(m_program, 0755));
        m_shared = m_dir->filePath(QStringLiteral("sis"));
        QVERIFY(QDir().mkdir(m_shared));
        QVERIFY(setMode(m_shared, 01777));
        for (const uid_t uid : { kFirst, kSecond }) {
            QVERIFY(QDir().mkdir(home(uid)));
            QCOMPARE(::chown(QFile::encodeName(home(uid)).constData(), uid, uid), 0);
            QVERIFY(setMode(home(uid), 0700));
        }
    }

    void cleanup() { m_dir.reset(); }

    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void everyAccountRecordsItsDay()
    {
        // The first account's first run stores the shop's folder.
        QVERIFY(runAs(kFirst, [&] { return ownSettings(kFirst).has_value(); }));
        const std::optional<QString> firstLog = recordedDay(m_shared, kFirst);
        QVERIFY(firstLog);
        const QByteArray firstDays = [&] {
            QFile log(*firstLog);
            return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
        }();

        QVERIFY2(runAs(kSecond, [&] { return ownSettings(kSecond).has_value(); }),
                 "the second account's day was not recorded");
        QVERIFY(*recordedDay(m_shared, kSecond) != *firstLog);
        // The first account's days stay as it left them.
        QFile log(*firstLog);
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(log.readAll(), firstDays);

        // Each account keeps its settings beside its days, none in the shared folder itself.
        for (const uid_t uid : { kFirst, kSecond })
            QCOMPARE(QFileInfo(*ownSettings(uid)).ownerId(), uid);
        QVERIFY(!QFileInfo::exists(m_shared + QStringLiteral("/EQ #01.INI")));
    }

    void anotherAccountsSettingsRuleNothing_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("a planted file") << false;
        QTest::newRow("a planted link") << true;
    }

    // The first account leaves the station's settings file in the shared folder: one that leads
    // to a folder of its own, where station 1 runs, or a link to a file in the second account's
    // home, which that account's shell reads at its next login. The second account's client
    // follows neither: it says so in its log, stores the shop's folder in its own, and locks, as
    // the shop's station file says.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void anotherAccountsSettingsRuleNothing()
    {
        QFETCH(bool, link);
        QVERIFY(makeShop(multimedia(), -1));
        const QString elsewhere = m_dir->filePath(QStringLiteral("otra"));
        QVERIFY(makeShop(elsewhere, 0));
        const QString planted = m_shared + QStringLiteral("/EQ #01.INI");
        const QString login = home(kSecond) + QStringLiteral("/.bash_login");
        QVERIFY(
            link ? shellAs(kFirst, QStringLiteral("ln -s \"$1\" \"$2\""), { login, planted })
                 : shellAs(kFirst,
                           QStringLiteral("printf '%s\\r\\n' \"$1\" > \"$2\" && chmod 644 \"$2\""),
                           { elsewhere, planted }));
        struct stat entry
        {
        };
        QCOMPARE(::lstat(QFile::encodeName(planted).constData(), &entry), 0);
        QCOMPARE(entry.st_uid, kFirst);

        const OpenWatch shop(
            { .folders = { multimedia(), multimedia() + QStringLiteral("/Sonidos") }, .kept = {} });
        const OpenWatch first(
            { .folders = { elsewhere, elsewhere + QStringLiteral("/Sonidos") }, .kept = {} });
        REQUIRE_REAL_PART(shop.isValid() && first.isValid(), "fanotify (the test runs as root)");
        const auto played = [&](const QString &cue) {
            const QList<OpenWatch::Open> opens = shop.opens();
            return std::any_of(opens.cbegin(), opens.cend(), [&](const OpenWatch::Open &open) {
                return open.name == cue;
            });
        };
        const QString lockCue = QStringLiteral("Kronel-2.wav");
        QVERIFY(runAs(kSecond, [&] {
            return played(lockCue) || !first.opens().isEmpty() || QFileInfo::exists(login);
        }));

        QVERIFY2(first.opens().isEmpty(),
                 "the second account's client read the station file that the first account's "
                 "settings led it to");
        QVERIFY2(!QFileInfo::exists(login),
                 "the second account's client wrote through the first account's link");
        QVERIFY2(!played(QStringLiteral("Kronel-1.wav")), "the second account's station unlocked");
        QVERIFY2(played(lockCue), "the second account's station did not lock");
        QVERIFY2(m_clientLog.contains(QFile::encodeName(planted)),
                 "the client's log does not name the file it refused");
        // Its own settings lead to the shop's folder; the first account's entry stays as it was.
        const std::optional<QString> own = ownSettings(kSecond);
        QVERIFY(own);
        QCOMPARE(shared::firstFieldQuotedWhole(shared::readWholeFile(*own).value_or(QByteArray())),
                 std::optional(QFileInfo(multimedia()).canonicalFilePath()));
        QCOMPARE(QFileInfo(planted).isSymLink(), link);
    }

    void accountFolderIsItsOwnUnderAnyMask_data()
    {
        QTest::addColumn<bool>("leftOpen"); // an earlier run left the folder open to everyone
        QTest::newRow("made now") << false;
        QTest::newRow("left open by an earlier run") << true;
    }

    // Under the mask that lets every account read what another makes, Debian's own, the client
    // keeps its account's folder, its settings and its work hours to that account.
    void accountFolderIsItsOwnUnderAnyMask()
    {
        QFETCH(bool, leftOpen);
        const QString own = loginFolder(kFirst);
        if (leftOpen)
            QVERIFY(shellAs(kFirst, QStringLiteral("mkdir -m 755 \"$1\""), { own }));

        QVERIFY(runAs(
            kFirst, [&] { return ownSettings(kFirst).has_value(); }, 022));
        QCOMPARE(QFileInfo(*ownSettings(kFirst)).path(), own);
        QCOMPARE(modeOf(own), 0700);
        for (const char *file : { "EQ #01.INI", "EQ #01.RGT" })
            QCOMPARE(modeOf(own + u'/' + QLatin1String(file)), 0600);
    }

    void plantedAccountFolderIsRefusedAndSaid_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("a planted folder") << false;
        QTest::newRow("a planted link") << true;
    }

    // The first account puts a folder of its own that everyone may write, or a link to one, in
    // the second account's place in the shared folder. The second account's client keeps its
    // settings in its own data folder, writes nothing where the first account reads, and says
    // once in its log what it refused.
    void plantedAccountFolderIsRefusedAndSaid()
    {
        QFETCH(bool, link);
        const QString place = loginFolder(kSecond);
        const QString trap = m_shared + QStringLiteral("/trampa");
        QVERIFY(link ? shellAs(kFirst,
                               QStringLiteral("mkdir -m 777 \"$1\" && ln -s \"$1\" \"$2\""),
                               { trap, place })
                     : shellAs(kFirst, QStringLiteral("mkdir -m 777 \"$1\""), { place }));

        const QString fallback = home(kSecond) + QStringLiteral("/share/kronel/EQ #01.INI");
        QVERIFY(runAs(kSecond, [&] { return QFileInfo::exists(fallback); }));
        QCOMPARE(QDir(link ? trap : place).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
        const QList<QByteArray> lines = m_clientLog.split('\n');
        const QByteArray named = QFile::encodeName(place);
        QCOMPARE(std::count_if(lines.cbegin(),
                               lines.cend(),
                               [&](const QByteArray &line) { return line.contains(named); }),
                 1);
    }
};

QTEST_GUILESS_MAIN(TestWorkHoursAccounts)
#include "tst_workhoursaccounts.moc"
