#include "../app/modalanswerer.h"

#include "fonts/fontinstaller.h"
#include "system/privilegedrequest.h"
#include "system/systempaths.h"
#include "protocol/requestids.h"

#include <KAuth/Action>
#include <KAuth/ExecuteJob>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <memory>
#include <sched.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
constexpr QLatin1String PolkitService{"org.freedesktop.PolicyKit1"};
constexpr QLatin1String PolkitServiceFile{"/usr/share/dbus-1/system-services/org.freedesktop.PolicyKit1.service"};
constexpr QLatin1String PolkitActionsDir{"/usr/share/polkit-1/actions"};
constexpr QLatin1String FakeProgramDir{"/usr/local/sbin"};
constexpr QLatin1String AddUser{"/usr/sbin/adduser"};
constexpr QLatin1String CupsDir{"/etc/cups"};
const char ClientSwitch[] = "--client-update";
const char PairClientSwitch[] = "--client-pair";
// Enough requests at once that several always meet a helper still busy with another one.
constexpr int ConcurrentRequests = 12;
const QString BusySentence(
    QStringLiteral("The privileged helper is busy with another change, and nothing of this one was saved. Try again in a moment."));
constexpr uid_t Nobody = 65534;
constexpr QLatin1String InstalledServiceDir{"/usr/share/dbus-1/system-services"};
constexpr QLatin1String HelperFileName{"org.keld.adminmarker.markerhelper"};
constexpr QLatin1String SharedDataDir{"/usr/share"};
constexpr QLatin1String RuntimeDirs{"/run/user"};
constexpr QLatin1String DejaVuDir{"/usr/share/fonts/truetype/dejavu"};
constexpr QLatin1String FontName{"utf-8.RoundTrip"};
// Normal, oblique, bold and bold oblique, the order the font installer takes them in.
const QStringList DejaVuFaces{QStringLiteral("DejaVuSans.ttf"), QStringLiteral("DejaVuSans-Oblique.ttf"), QStringLiteral("DejaVuSans-Bold.ttf"),
                              QStringLiteral("DejaVuSans-BoldOblique.ttf")};
// The Type 42 fonts as the helper is asked for them: normal, bold, oblique, bold oblique.
const QStringList Type42Fonts{QStringLiteral("DejaVuSans.t42"), QStringLiteral("DejaVuSans-Bold.t42"), QStringLiteral("DejaVuSans-Oblique.t42"),
                              QStringLiteral("DejaVuSans-BoldOblique.t42")};

// With KELD_E2E_INSTALLED set, the helper, its D-Bus service, its bus policy, its polkit
// actions and the request module are the installed ones, where the package put them;
// otherwise they come from the build tree.
bool testsInstalledFiles()
{
    return qEnvironmentVariableIsSet("KELD_E2E_INSTALLED");
}

QStringList missingInstalledFiles()
{
    const QString name(HelperFileName);
    const QStringList paths{QString(InstalledServiceDir) + QLatin1Char('/') + name + QStringLiteral(".service"),
                            QStringLiteral("/usr/share/dbus-1/system.d/") + name + QStringLiteral(".conf"),
                            QString(PolkitActionsDir) + QLatin1Char('/') + name + QStringLiteral(".policy")};
    QStringList missing;
    for (const QString &path : paths) {
        if (!QFileInfo::exists(path))
            missing << path;
    }
    return missing;
}

bool writeFile(const QString &path, const QByteArray &content, mode_t mode = 0644)
{
    QFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    file.close();
    return written && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray pairTemplate(int request)
{
    return "[first]\nfrom request " + QByteArray::number(request) + "\n";
}

QByteArray pairVariables(int request)
{
    return "request" + QByteArray::number(request) + ";text;Request " + QByteArray::number(request) + ";\n";
}

QString systemError()
{
    return QString::fromLocal8Bit(strerror(errno));
}

bool makeFolder(const QString &path, mode_t mode)
{
    return QDir().mkpath(path) && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

/// Every file in `path` with its content.
QMap<QString, QByteArray> folderContent(const QString &path)
{
    QMap<QString, QByteArray> content;
    const QStringList names = QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names)
        content.insert(name, readFile(path + QLatin1Char('/') + name));
    return content;
}

/// Empty when `path` is a plain file of root with mode 0644, else what it is instead.
QString rootFileProblem(const QString &path)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return path + QStringLiteral(": ") + systemError();
    if (!S_ISREG(status.st_mode) || (status.st_mode & 07777) != 0644 || status.st_uid != 0 || status.st_gid != 0)
        return QStringLiteral("%1: mode %2, owner %3:%4").arg(path).arg(status.st_mode, 0, 8).arg(status.st_uid).arg(status.st_gid);
    return QString();
}

bool mountOver(const char *source, const QString &target, const char *type, unsigned long flags)
{
    return ::mount(source, QFile::encodeName(target).constData(), type, flags, nullptr) == 0;
}

QVariantMap pairRequest(int request)
{
    return {{RequestIds::MarkerTemplateKey, pairTemplate(request)}, {RequestIds::MarkerVariablesKey, pairVariables(request)}};
}

/// One reply of the helper as KAuth hands it over, with the token the helper announced before it.
struct KAuthReply {
    bool ok = false;
    QString errorText;
    QString announcedToken;
};

KAuthReply sendThroughKAuth(const QVariantMap &arguments)
{
    KAuth::Action action(RequestIds::UpdateAction);
    action.setHelperId(RequestIds::HelperId);
    action.setArguments(arguments);
    KAuth::ExecuteJob *job = action.execute();
    KAuthReply reply;
    QObject::connect(job, &KAuth::ExecuteJob::newData, job, [&reply](const QVariantMap &data) {
        reply.announcedToken = data.value(RequestIds::RequestTokenKey).toString();
    });
    reply.ok = job->exec();
    QObject::disconnect(job, &KAuth::ExecuteJob::newData, nullptr, nullptr);
    reply.errorText = job->errorString();
    return reply;
}

/// Sends one pair and says what became of it: its number once the helper has restarted CUPS for it, else why not.
QString sendPair(int request, const QString &performedLog)
{
    QString errorText;
    if (!PrivilegedRequest::run(QStringLiteral("update"), pairRequest(request), &errorText))
        return QStringLiteral("error: ") + errorText;
    const QList<QByteArray> performed = readFile(performedLog).split('\n');
    return performed.contains(QByteArray::number(request)) ? QString::number(request) : QStringLiteral("success before its update: %1").arg(request);
}

/**
 * A client process of its own. The denied client runs as another user: this binary, the bus
 * and nothing else it needs may sit below /root. A pair client sends its pair once the test
 * writes a line to its input, so that all of them ask at the same moment.
 */
int runClient(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The installed request module, not the one beside this binary in the build tree.
    if (testsInstalledFiles())
        QCoreApplication::removeLibraryPath(QCoreApplication::applicationDirPath());
    if (qstrcmp(argv[1], PairClientSwitch) == 0) {
        QTextStream(stdin).readLine();
        QTextStream(stdout) << sendPair(QByteArray(argv[2]).toInt(), QFile::decodeName(argv[3])) << Qt::endl;
        return 0;
    }
    QString errorText;
    const bool ok = PrivilegedRequest::run(QStringLiteral("update"), {{RequestIds::MarkerTemplateKey, QByteArray(argv[2])}}, &errorText);
    QTextStream(stdout) << (ok ? QStringLiteral("ok") : QStringLiteral("error: ") + errorText) << Qt::endl;
    return ok ? 0 : 1;
}
}

class TestKAuthRoundTrip : public QObject
{
    Q_OBJECT

public:
    ~TestKAuthRoundTrip() override;

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void rootClientUpdateWritesTemplateAndRestartsCups();
    void helperErrorReachesClient();
    void failedRestartTextSaysWhatBecameOfTheConfiguration();
    void failedGroupChangeComesBackAsWarning();
    void helperPerformsEachTokenOnceAndNeverAWithdrawnOne();
    void fontIsConvertedStagedAndInstalled();
    void groupWritableStagedFileIsRefused();
    void concurrentUpdatesReportOnlyWhatWasDone_data();
    void concurrentUpdatesReportOnlyWhatWasDone();
    // Last: KAuth announces a reply to every client of the action on the bus, and this process,
    // busy waiting for the refused client, would take that reply for its own next request.
    void nonRootClientIsRefusedAndNothingWritten();

private:
    QString missingPrerequisite() const;
    bool enterPrivateMounts();
    QString prepareFontFolders();
    QByteArray referenceConversion(const QString &trueType);
    bool writeFakeSystemctl();
    bool prepareBusFiles();
    bool startBus();
    void stopDaemons();
    QString dir(const QString &name) const;
    QStringList runPairsInThisProgram();
    QStringList runPairsInSeparatePrograms();

    QTemporaryDir m_dir{QStringLiteral("/tmp/keld-kauth-e2e-XXXXXX")};
    QList<qint64> m_pids;
    bool m_busStarted = false;
    /// Why the font cases cannot run here; empty when they can.
    QString m_fontsUnavailable;
};

TestKAuthRoundTrip::~TestKAuthRoundTrip()
{
    stopDaemons();
}

QString TestKAuthRoundTrip::dir(const QString &name) const
{
    return m_dir.path() + QLatin1Char('/') + name;
}

QString TestKAuthRoundTrip::missingPrerequisite() const
{
    if (::geteuid() != 0)
        return QStringLiteral("needs root: it mounts over system folders in its own namespace and runs the helper as root");
    for (const char *program : {"dbus-daemon", "setpriv"}) {
        if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty())
            return QStringLiteral("%1 is not installed (tools/install-deps installs it)").arg(QLatin1String(program));
    }
    for (const QLatin1String path : {PolkitServiceFile, PolkitActionsDir, CupsDir, FakeProgramDir}) {
        if (!QFileInfo::exists(path))
            return QStringLiteral("%1 is missing (tools/install-deps installs polkitd, dbus and cups-daemon)").arg(path);
    }
    return QString();
}

// Everything that must not reach the real system is mounted over, visible only to this process and its children.
bool TestKAuthRoundTrip::enterPrivateMounts()
{
    if (!mountOver("none", QStringLiteral("/"), nullptr, MS_REC | MS_PRIVATE))
        return false;
    // First: the overlay would hide the polkit actions mounted below /usr/share further down.
    m_fontsUnavailable = prepareFontFolders();
    if (!mountOver("tmpfs", CupsDir, "tmpfs", 0) || !mountOver("tmpfs", FakeProgramDir, "tmpfs", 0))
        return false;
    ::chmod(QFile::encodeName(CupsDir).constData(), 0755);
    ::chmod(QFile::encodeName(FakeProgramDir).constData(), 0755);
    if (testsInstalledFiles())
        return writeFakeSystemctl();
    // The helper only searches its fixed path, whose first folder now holds a systemctl that records its call.
    // It fails while a flag file exists, as a systemctl whose CUPS rejects its configuration.
    if (!writeFakeSystemctl())
        return false;
    const QString actions = dir(QStringLiteral("actions"));
    return QDir().mkpath(actions) && ::chmod(QFile::encodeName(actions).constData(), 0755) == 0
        && QFile::copy(QStringLiteral(KELD_HELPER_FILES_DIR "/org.keld.adminmarker.markerhelper.policy"), actions + QStringLiteral("/org.keld.adminmarker.markerhelper.policy"))
        && ::chmod(QFile::encodeName(actions + QStringLiteral("/org.keld.adminmarker.markerhelper.policy")).constData(), 0644) == 0
        && mountOver(QFile::encodeName(actions).constData(), PolkitActionsDir, nullptr, MS_BIND);
}

/**
 * The program runs its converter from a fixed folder below /usr/share, and the helper installs
 * into /usr/share/cups/fonts and /usr/share/cups/charsets; none of them need exist on this
 * machine, and nothing may be made on its real disk. An overlay whose changes land in a tmpfs
 * lets this namespace add them to /usr/share; the target folders get empty tmpfs folders of
 * their own, so fonts already installed here neither show nor change. The runtime folder of
 * root, where the program stages, is made on a tmpfs over /run/user.
 */
QString TestKAuthRoundTrip::prepareFontFolders()
{
    if (QStandardPaths::findExecutable(QStringLiteral("fontforge")).isEmpty())
        return QStringLiteral("fontforge is not installed (tools/install-deps installs fontforge-nox)");
    for (const QString &face : DejaVuFaces) {
        if (!QFileInfo::exists(QString(DejaVuDir) + QLatin1Char('/') + face))
            return QStringLiteral("%1/%2 is missing (tools/install-deps installs fonts-dejavu-core)").arg(DejaVuDir, face);
    }
    if (!QFileInfo(RuntimeDirs).isDir())
        return QStringLiteral("%1 is missing: this system makes no runtime folders for its users").arg(RuntimeDirs);
    const QString changes = dir(QStringLiteral("share-changes"));
    if (!QDir().mkpath(changes) || !mountOver("tmpfs", changes, "tmpfs", 0) || !QDir(changes).mkpath(QStringLiteral("upper"))
        || !QDir(changes).mkpath(QStringLiteral("work")))
        return QStringLiteral("cannot mount a tmpfs at %1: %2").arg(changes, systemError());
    const QByteArray options = "lowerdir=" + QFile::encodeName(SharedDataDir) + ",upperdir=" + QFile::encodeName(changes) + "/upper,workdir="
        + QFile::encodeName(changes) + "/work";
    const bool overlaid = ::mount("overlay", QFile::encodeName(SharedDataDir).constData(), "overlay", 0, options.constData()) == 0;
    const QString overlayError = systemError();
    // The overlay holds the tmpfs by a mount of its own, so this one can go and the temporary folder is removed as usual.
    ::umount2(QFile::encodeName(changes).constData(), MNT_DETACH);
    if (!overlaid)
        return QStringLiteral("cannot lay an overlay over %1: %2").arg(SharedDataDir, overlayError);
    for (const QLatin1String target : {SystemPaths::FontsDir, SystemPaths::CharsetsDir}) {
        if (!makeFolder(target, 0755) || !mountOver("tmpfs", target, "tmpfs", 0) || ::chmod(QFile::encodeName(target).constData(), 0755) != 0)
            return QStringLiteral("cannot mount a tmpfs over %1: %2").arg(target, systemError());
    }
    // The installed package brings its own converter, which is then the one to test.
    const QString converter = SystemPaths::ConverterScript;
    if (!testsInstalledFiles()) {
        QFile::remove(converter);
        if (!makeFolder(QFileInfo(converter).path(), 0755) || !QFile::copy(QStringLiteral(KELD_CONVERTER_SCRIPT), converter)
            || ::chmod(QFile::encodeName(converter).constData(), 0755) != 0)
            return QStringLiteral("cannot put the converter at %1: %2").arg(converter, systemError());
    }
    if (!mountOver("tmpfs", RuntimeDirs, "tmpfs", 0) || ::chmod(QFile::encodeName(RuntimeDirs).constData(), 0755) != 0
        || !makeFolder(QFileInfo(RequestIds::stagingDirFor(0)).path(), 0700))
        return QStringLiteral("cannot make the runtime folder of root below a tmpfs over %1: %2").arg(RuntimeDirs, systemError());
    return QString();
}

bool TestKAuthRoundTrip::writeFakeSystemctl()
{
    // With a flag file it takes as long as a real scheduler's restart, keeping the helper busy.
    const QByteArray fakeSystemctl = "#!/bin/sh\nif [ -e " + QFile::encodeName(dir(QStringLiteral("cups-slow"))) + " ]; then sleep 0.5; fi\n"
        "echo \"$@\" >> " + QFile::encodeName(dir(QStringLiteral("systemctl.log"))) + "\n"
        // Which request's pair the scheduler was restarted for.
        "sed -n 's/^from request //p' " + QFile::encodeName(QString(CupsDir)) + "/marker.template >> " + QFile::encodeName(dir(QStringLiteral("performed.log"))) + "\n"
        "if [ -e " + QFile::encodeName(dir(QStringLiteral("cups-fails"))) + " ]; then echo 'Job for cups.service failed.' >&2; exit 1; fi\n";
    return writeFile(QString(FakeProgramDir) + QStringLiteral("/systemctl"), fakeSystemctl, 0755);
}

bool TestKAuthRoundTrip::prepareBusFiles()
{
    const bool installed = testsInstalledFiles();
    const QString services = installed ? QString(InstalledServiceDir) : dir(QStringLiteral("services"));
    const QString policies = dir(QStringLiteral("system.d"));
    QDir().mkpath(services);
    QDir().mkpath(policies);
    const QByteArray helperService = "[D-BUS Service]\nName=" + QByteArray(RequestIds::HelperId.data()) + "\nExec=" KELD_HELPER_EXECUTABLE "\nUser=root\n";
    const QByteArray config = "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                              " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                              "<busconfig>\n"
                              "  <type>system</type>\n"
                              "  <listen>unix:path=" + QFile::encodeName(dir(QStringLiteral("system_bus_socket"))) + "</listen>\n"
                              "  <auth>EXTERNAL</auth>\n"
                              "  <servicedir>" + QFile::encodeName(services) + "</servicedir>\n"
                              "  <policy context=\"default\">\n"
                              "    <allow user=\"*\"/>\n"
                              "    <deny own=\"*\"/>\n"
                              "    <deny send_type=\"method_call\"/>\n"
                              "    <allow send_type=\"signal\"/>\n"
                              "    <allow send_requested_reply=\"true\" send_type=\"method_return\"/>\n"
                              "    <allow send_requested_reply=\"true\" send_type=\"error\"/>\n"
                              "    <allow receive_type=\"method_call\"/>\n"
                              "    <allow receive_type=\"method_return\"/>\n"
                              "    <allow receive_type=\"error\"/>\n"
                              "    <allow receive_type=\"signal\"/>\n"
                              "    <allow send_destination=\"org.freedesktop.DBus\" send_interface=\"org.freedesktop.DBus\"/>\n"
                              "    <allow send_destination=\"org.freedesktop.DBus\" send_interface=\"org.freedesktop.DBus.Introspectable\"/>\n"
                              "    <allow send_destination=\"org.freedesktop.DBus\" send_interface=\"org.freedesktop.DBus.Properties\"/>\n"
                              "  </policy>\n"
                              "  <includedir>/usr/share/dbus-1/system.d</includedir>\n"
                              "  <includedir>" + QFile::encodeName(policies) + "</includedir>\n"
                              "</busconfig>\n";
    if (installed)
        return ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755) == 0 && writeFile(dir(QStringLiteral("bus.conf")), config);
    return ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755) == 0
        && writeFile(services + QStringLiteral("/org.keld.adminmarker.markerhelper.service"), helperService)
        && writeFile(services + QStringLiteral("/org.freedesktop.PolicyKit1.service"), readFile(PolkitServiceFile))
        && QFile::copy(QStringLiteral(KELD_HELPER_FILES_DIR "/org.keld.adminmarker.markerhelper.conf"), policies + QStringLiteral("/org.keld.adminmarker.markerhelper.conf"))
        && writeFile(dir(QStringLiteral("bus.conf")), config);
}

bool TestKAuthRoundTrip::startBus()
{
    QProcess bus;
    bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + dir(QStringLiteral("bus.conf")), QStringLiteral("--fork"), QStringLiteral("--print-pid")});
    if (!bus.waitForFinished() || bus.exitCode() != 0) {
        qWarning() << "dbus-daemon failed:" << bus.readAllStandardError();
        return false;
    }
    const qint64 pid = bus.readAllStandardOutput().trimmed().toLongLong();
    if (pid <= 0)
        return false;
    m_pids << pid;
    m_busStarted = true;
    // KAuth and Qt D-Bus read the address once, on their first use of the system bus.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + QFile::encodeName(dir(QStringLiteral("system_bus_socket"))));
    return true;
}

void TestKAuthRoundTrip::initTestCase()
{
    const QString missing = missingPrerequisite();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    qunsetenv("KELD_MARKER_SYSROOT");
    QVERIFY(m_dir.isValid());
    if (testsInstalledFiles()) {
        const QStringList missing = missingInstalledFiles();
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not installed: ") + missing.join(QStringLiteral(", "))));
        // The request module is then found only in Qt's plugin folders, where the package put it.
        QCoreApplication::removeLibraryPath(QCoreApplication::applicationDirPath());
    }
    if (::unshare(CLONE_NEWNS) != 0) {
        const QString reason = QStringLiteral("cannot create a mount namespace (unshare(CLONE_NEWNS): %1)").arg(systemError());
        QSKIP(qPrintable(reason));
    }
    QVERIFY2(enterPrivateMounts(), qPrintable(QStringLiteral("cannot mount the private test folders: ") + systemError()));
    QVERIFY(prepareBusFiles());
    QVERIFY(startBus());
}

// Services the bus activated are found by name; each one, and then the bus, is stopped by its PID.
void TestKAuthRoundTrip::stopDaemons()
{
    if (m_busStarted) {
        QDBusConnectionInterface *bus = QDBusConnection::systemBus().interface();
        for (const QString &name : {QString(PolkitService), QString(RequestIds::HelperId)}) {
            const QDBusReply<uint> pid = bus ? bus->servicePid(name) : QDBusReply<uint>();
            if (pid.isValid())
                m_pids.prepend(pid.value());
        }
        m_busStarted = false;
    }
    for (const qint64 pid : qAsConst(m_pids))
        ::kill(pid_t(pid), SIGTERM);
    for (int round = 0; round < 50; ++round) {
        bool anyAlive = false;
        for (const qint64 pid : qAsConst(m_pids))
            anyAlive = anyAlive || ::kill(pid_t(pid), 0) == 0;
        if (!anyAlive)
            break;
        QThread::msleep(100);
    }
    for (const qint64 pid : qAsConst(m_pids))
        ::kill(pid_t(pid), SIGKILL);
    m_pids.clear();
}

void TestKAuthRoundTrip::cleanupTestCase()
{
    stopDaemons();
}

void TestKAuthRoundTrip::rootClientUpdateWritesTemplateAndRestartsCups()
{
    QString errorText;
    QVERIFY2(PrivilegedRequest::run(QStringLiteral("update"), {{RequestIds::MarkerTemplateKey, QByteArray("[first]\nfrom the round trip\n")}}, &errorText),
             qPrintable(errorText));
    const QString target = QString(CupsDir) + QStringLiteral("/marker.template");
    QCOMPARE(readFile(target), QByteArray("[first]\nfrom the round trip\n"));
    struct stat status;
    QCOMPARE(::lstat(QFile::encodeName(target).constData(), &status), 0);
    QCOMPARE(status.st_mode & 07777, mode_t(0644));
    QCOMPARE(status.st_uid, uid_t(0));
    QCOMPARE(status.st_gid, gid_t(0));
    QCOMPARE(readFile(dir(QStringLiteral("systemctl.log"))), QByteArray("restart cups\n"));
}

void TestKAuthRoundTrip::helperErrorReachesClient()
{
    QString errorText;
    QVERIFY(!PrivilegedRequest::run(QStringLiteral("installfont"), {{RequestIds::NameKey, QStringLiteral("../../etc/passwd")}}, &errorText));
    QCOMPARE(errorText, QStringLiteral("Refused file name \"../../etc/passwd\": not a plain file name"));
}

void TestKAuthRoundTrip::nonRootClientIsRefusedAndNothingWritten()
{
    const QString target = QString(CupsDir) + QStringLiteral("/marker.template");
    const QByteArray before = readFile(target);
    const QString client = dir(QStringLiteral("client"));
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), client));
    QVERIFY(::chmod(QFile::encodeName(client).constData(), 0755) == 0);
    // The request module is looked up beside the program, and in Qt's plugin folders where the package puts it.
    if (!testsInstalledFiles()) {
        const QString module = QStringLiteral("keldadminmarker/keldmarkerkauth.so");
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("keldadminmarker")));
        QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + QLatin1Char('/') + module, dir(module)));
        QVERIFY(::chmod(QFile::encodeName(dir(QStringLiteral("keldadminmarker"))).constData(), 0755) == 0);
    }

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_dir.path());
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("setpriv"),
                  {QStringLiteral("--reuid=%1").arg(Nobody), QStringLiteral("--regid=%1").arg(Nobody), QStringLiteral("--clear-groups"), client,
                   QLatin1String(ClientSwitch), QStringLiteral("intruder")});
    QVERIFY(process.waitForFinished(120000));
    const QByteArray output = process.readAllStandardOutput();
    QVERIFY2(process.exitCode() == 1, QByteArray(output + process.readAllStandardError()).constData());
    QVERIFY2(output.contains("Authorisation was refused"), output.constData());
    QCOMPARE(readFile(target), before);
}

// KAuth hands the program only the text of a failed reply, so the text must tell whether printing works.
void TestKAuthRoundTrip::failedRestartTextSaysWhatBecameOfTheConfiguration()
{
    const QString target = QString(CupsDir) + QStringLiteral("/marker.template");
    QVERIFY(writeFile(target, "[first]\nworking\n"));
    const QByteArray restartsBefore = readFile(dir(QStringLiteral("systemctl.log")));
    QVERIFY(writeFile(dir(QStringLiteral("cups-fails")), QByteArray()));
    QString errorText;
    const bool ok = PrivilegedRequest::run(QStringLiteral("update"), {{RequestIds::MarkerTemplateKey, QByteArray("[first]\nrejected\n")}}, &errorText);
    QFile::remove(dir(QStringLiteral("cups-fails")));
    QVERIFY(!ok);
    QCOMPARE(errorText,
             QStringLiteral("Unable to restart CUPS (systemctl restart cups failed with exit code 1 (Job for cups.service failed.)). "
                            "The previous configuration was restored, but CUPS did not start again."));
    QCOMPARE(readFile(target), QByteArray("[first]\nworking\n"));
    QCOMPARE(readFile(dir(QStringLiteral("systemctl.log"))), restartsBefore + "restart cups\nrestart cups\n");
}

void TestKAuthRoundTrip::failedGroupChangeComesBackAsWarning()
{
    if (!QFileInfo::exists(AddUser))
        QSKIP("adduser is not installed (tools/install-deps installs it)");
    const QString fake = dir(QStringLiteral("adduser"));
    QVERIFY(writeFile(fake, "#!/bin/sh\necho 'adduser: refused by the test' >&2\nexit 1\n", 0755));
    QVERIFY2(mountOver(QFile::encodeName(fake).constData(), AddUser, nullptr, MS_BIND), qPrintable(systemError()));
    KAuth::Action action(RequestIds::UpdateAction);
    action.setHelperId(RequestIds::HelperId);
    action.setArguments({{RequestIds::LpadminAddKey, QVariant::fromValue(QByteArrayList{"nobody"})}, {RequestIds::RequestTokenKey, QString(32, QLatin1Char('a'))}});
    KAuth::ExecuteJob *job = action.execute();
    const bool ok = job->exec();
    ::umount2(QFile::encodeName(AddUser).constData(), MNT_DETACH);
    QVERIFY2(ok, qPrintable(job->errorString()));
    QCOMPARE(job->data().value(RequestIds::WarningsKey).toStringList(),
             QStringList{QStringLiteral("Unable to add nobody to the group lpadmin: /usr/sbin/adduser -- nobody lpadmin failed with exit code 1 (adduser: refused by the test).")});
}

/**
 * A caller sends its token again while it waits for its own answer, and withdraws it when the
 * helper stays busy; the helper must perform a token once, a withdrawn one never, and announce
 * each token before its answer, a failed one included, whose reply carries no data to the caller.
 */
void TestKAuthRoundTrip::helperPerformsEachTokenOnceAndNeverAWithdrawnOne()
{
    const QString target = QString(CupsDir) + QStringLiteral("/marker.template");
    const QString restartLog = dir(QStringLiteral("systemctl.log"));
    const QString performedToken(QStringLiteral("11111111111111111111111111111111"));
    const QString withdrawnToken(QStringLiteral("22222222222222222222222222222222"));
    const QByteArray restartsBefore = readFile(restartLog);

    const QVariantMap request{{RequestIds::MarkerTemplateKey, QByteArray("[first]\nonce\n")}, {RequestIds::RequestTokenKey, performedToken}};
    for (int sent = 0; sent < 2; ++sent) {
        const KAuthReply reply = sendThroughKAuth(request);
        QVERIFY2(reply.ok, qPrintable(reply.errorText));
        QCOMPARE(reply.announcedToken, performedToken);
    }
    QCOMPARE(readFile(restartLog), restartsBefore + "restart cups\n");
    QVERIFY(writeFile(target, "[first]\nchanged since\n"));
    const KAuthReply withdrawnAfterwards = sendThroughKAuth({{RequestIds::RequestTokenKey, performedToken}, {RequestIds::WithdrawKey, true}});
    QVERIFY2(withdrawnAfterwards.ok, "withdrawing a performed request did not bring its answer");

    const KAuthReply withdrawal = sendThroughKAuth({{RequestIds::RequestTokenKey, withdrawnToken}, {RequestIds::WithdrawKey, true}});
    QVERIFY(!withdrawal.ok);
    QCOMPARE(withdrawal.errorText, BusySentence);
    QCOMPARE(withdrawal.announcedToken, withdrawnToken);
    const KAuthReply late = sendThroughKAuth({{RequestIds::MarkerTemplateKey, QByteArray("[first]\nlate\n")}, {RequestIds::RequestTokenKey, withdrawnToken}});
    QVERIFY(!late.ok);
    QCOMPARE(late.errorText, BusySentence);
    QCOMPARE(readFile(target), QByteArray("[first]\nchanged since\n"));
    QCOMPARE(readFile(restartLog), restartsBefore + "restart cups\n");

    const KAuthReply tokenless = sendThroughKAuth({{RequestIds::MarkerTemplateKey, QByteArray("[first]\nno token\n")}});
    QVERIFY(!tokenless.ok);
    QCOMPARE(tokenless.errorText, QStringLiteral("Refused value of \"requestToken\": not a request token"));
    QCOMPARE(tokenless.announcedToken, QString());
    QCOMPARE(readFile(target), QByteArray("[first]\nchanged since\n"));
}

// The bytes the shipped converter writes for `trueType`, converted here beside the program's own run.
QByteArray TestKAuthRoundTrip::referenceConversion(const QString &trueType)
{
    const QString copy = dir(QStringLiteral("reference/") + QFileInfo(trueType).fileName());
    if (!QDir().mkpath(QFileInfo(copy).path()) || !QFile::copy(trueType, copy))
        return QByteArray();
    QProcess converter;
    converter.start(SystemPaths::ConverterScript, {copy});
    if (!converter.waitForFinished(-1) || converter.exitStatus() != QProcess::NormalExit || converter.exitCode() != 0) {
        qWarning() << "reference conversion of" << trueType << "failed:" << converter.readAllStandardError();
        return QByteArray();
    }
    return readFile(QFileInfo(copy).path() + QLatin1Char('/') + QFileInfo(copy).completeBaseName() + QStringLiteral(".t42"));
}

// The whole installation as the font wizard starts it: real FontForge, staging in root's runtime folder, the built helper.
void TestKAuthRoundTrip::fontIsConvertedStagedAndInstalled()
{
    if (!m_fontsUnavailable.isEmpty())
        QSKIP(qPrintable(m_fontsUnavailable));
    // FontForge then stamps this time instead of the clock, so a second conversion yields the same bytes.
    qputenv("SOURCE_DATE_EPOCH", "1000000000");
    QStringList trueType;
    for (const QString &face : DejaVuFaces)
        trueType << QString(DejaVuDir) + QLatin1Char('/') + face;
    QWidget parent;
    ModalAnswerer answerer;
    answerer.messageBox(QMessageBox::Ok);
    FontInstaller::install(FontName, trueType.at(0), trueType.at(1), trueType.at(2), trueType.at(3), &parent);
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().title, QStringLiteral("Information"));
    QCOMPARE(answerer.seen().first().text, QStringLiteral("Font <b>utf-8.RoundTrip</b> has been installed successfully"));

    const QString fontsDir = SystemPaths::FontsDir;
    QStringList expectedFonts = Type42Fonts;
    expectedFonts.sort();
    QCOMPARE(folderContent(fontsDir).keys(), expectedFonts);
    for (const QString &face : DejaVuFaces) {
        const QString installed = fontsDir + QLatin1Char('/') + QFileInfo(face).completeBaseName() + QStringLiteral(".t42");
        const QString problem = rootFileProblem(installed);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const QByteArray content = readFile(installed);
        QVERIFY2(content.startsWith("%!PS-TrueTypeFont\n") && content.contains("/FontType 42 def"), qPrintable(installed));
        QVERIFY2(content == referenceConversion(QString(DejaVuDir) + QLatin1Char('/') + face),
                 qPrintable(installed + QStringLiteral(" differs from the converter's output")));
    }

    const QString charsetsDir = SystemPaths::CharsetsDir;
    QCOMPARE(folderContent(charsetsDir).keys(), QStringList{FontName});
    const QString charset = charsetsDir + QLatin1Char('/') + FontName;
    const QString problem = rootFileProblem(charset);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const QByteArray fonts = " DejaVuSans.t42 DejaVuSans-Bold.t42 DejaVuSans-Oblique.t42 DejaVuSans-BoldOblique.t42\n";
    QByteArray expectedCharset;
    for (const char *block : {"0000 00FF", "0100 01FF", "0200 02FF", "0300 03FF", "0400 04FF", "1E00 1EFF", "2000 20FF", "2100 21FF", "2300 23FF",
                              "2400 24FF", "2500 25FF", "2600 26FF"})
        expectedCharset += QByteArray(block) + " ltor single" + fonts;
    QCOMPARE(readFile(charset), expectedCharset);

    struct stat status;
    const bool stagingGone = ::lstat(QFile::encodeName(RequestIds::stagingDirFor(0)).constData(), &status) != 0 && errno == ENOENT;
    QVERIFY2(stagingGone, "the staging folder was left behind");
}

// The helper checks every staged file before it installs any, so nothing already installed changes.
void TestKAuthRoundTrip::groupWritableStagedFileIsRefused()
{
    if (!m_fontsUnavailable.isEmpty())
        QSKIP(qPrintable(m_fontsUnavailable));
    const QString staging = RequestIds::stagingDirFor(0);
    QVERIFY(QDir(staging).removeRecursively());
    QVERIFY(makeFolder(staging, 0700));
    QVERIFY(writeFile(staging + QLatin1Char('/') + FontName, "0000 00FF ltor single DejaVuSans.t42\n", 0600));
    for (const QString &font : Type42Fonts)
        QVERIFY(writeFile(staging + QLatin1Char('/') + font, "%!PS-TrueTypeFont\n% staged, never installed\n",
                          font == Type42Fonts.last() ? 0620 : 0600));
    const QMap<QString, QByteArray> fontsBefore = folderContent(SystemPaths::FontsDir);
    const QMap<QString, QByteArray> charsetsBefore = folderContent(SystemPaths::CharsetsDir);

    QString errorText;
    const QVariantMap arguments{{RequestIds::NameKey, FontName}, {RequestIds::FontsKey, Type42Fonts}};
    const bool ok = PrivilegedRequest::run(QStringLiteral("installfont"), arguments, &errorText);
    QVERIFY(!ok);
    QCOMPARE(errorText,
             QStringLiteral("Refused staged file /run/user/0/keld-admin-marker/DejaVuSans-BoldOblique.t42: writable by others than its owner"));
    QVERIFY(folderContent(SystemPaths::FontsDir) == fontsBefore);
    QVERIFY(folderContent(SystemPaths::CharsetsDir) == charsetsBefore);
    QCOMPARE(folderContent(staging).size(), Type42Fonts.size() + 1);
    QVERIFY(QDir(staging).removeRecursively());
}

// Each request starts while the ones before it still wait for their answers, all sharing one connection to the bus.
QStringList TestKAuthRoundTrip::runPairsInThisProgram()
{
    QStringList outcomes;
    for (int request = 0; request < ConcurrentRequests; ++request)
        QTimer::singleShot(0, this, [this, &outcomes, request] { outcomes << sendPair(request, dir(QStringLiteral("performed.log"))); });
    if (!QTest::qWaitFor([&outcomes] { return outcomes.size() == ConcurrentRequests; }, 600000))
        outcomes << QStringLiteral("timed out");
    return outcomes;
}

// Administrators on several desktops: a process each, released at once.
QStringList TestKAuthRoundTrip::runPairsInSeparatePrograms()
{
    std::vector<std::unique_ptr<QProcess>> clients;
    for (int request = 0; request < ConcurrentRequests; ++request) {
        clients.push_back(std::make_unique<QProcess>());
        clients.back()->start(QCoreApplication::applicationFilePath(),
                              {QLatin1String(PairClientSwitch), QString::number(request), dir(QStringLiteral("performed.log"))});
    }
    for (const auto &client : clients)
        client->write("go\n");
    QStringList outcomes;
    for (int request = 0; request < ConcurrentRequests; ++request) {
        QProcess &client = *clients.at(request);
        const bool finished = client.waitForFinished(600000);
        const QString output = QString::fromUtf8(client.readAllStandardOutput().trimmed());
        outcomes << (finished ? output : QStringLiteral("timed out: ") + QString::fromUtf8(client.readAllStandardError()));
    }
    return outcomes;
}

void TestKAuthRoundTrip::concurrentUpdatesReportOnlyWhatWasDone_data()
{
    QTest::addColumn<bool>("separatePrograms");
    QTest::addColumn<bool>("slowRestart");
    QTest::newRow("in one program") << false << false;
    QTest::newRow("from separate programs") << true << false;
    QTest::newRow("from separate programs, CUPS restarting slowly") << true << true;
}

/**
 * Requests sent at the same moment through the program's own request layer, each replacing
 * the system template and the variables file with a pair of its own: every success must be
 * an update the helper made (each restarts CUPS once), every other answer the helper's word
 * that nothing of it was saved, and the files one successful request's whole pair.
 */
void TestKAuthRoundTrip::concurrentUpdatesReportOnlyWhatWasDone()
{
    QFETCH(bool, separatePrograms);
    QFETCH(bool, slowRestart);
    const QString cups(CupsDir);
    const QString restartLog = dir(QStringLiteral("systemctl.log"));
    const int restartsBefore = readFile(restartLog).count("restart cups\n");
    const int performedBefore = readFile(dir(QStringLiteral("performed.log"))).count('\n');
    QStringList entriesAfter = folderContent(cups).keys() << QStringLiteral("cups-marker-vars.conf") << QStringLiteral("marker.template");
    entriesAfter.removeDuplicates();
    entriesAfter.sort();

    const QString slowFlag = dir(QStringLiteral("cups-slow"));
    QVERIFY(!slowRestart || writeFile(slowFlag, QByteArray()));
    const QStringList outcomes = separatePrograms ? runPairsInSeparatePrograms() : runPairsInThisProgram();
    QFile::remove(slowFlag);
    QVector<int> succeeded;
    for (const QString &outcome : outcomes) {
        bool isNumber = false;
        const int request = outcome.toInt(&isNumber);
        if (isNumber)
            succeeded << request;
        else
            QCOMPARE(outcome, QStringLiteral("error: ") + BusySentence);
    }
    const int restarts = readFile(restartLog).count("restart cups\n") - restartsBefore;
    qInfo() << ConcurrentRequests << "requests at once:" << succeeded.size() << "successes," << restarts << "CUPS restarts";
    QCOMPARE(restarts, succeeded.size());
    // Each success had its own update, once; nothing of a failed request was done.
    QVector<int> performed;
    for (const QByteArray &line : readFile(dir(QStringLiteral("performed.log"))).split('\n').mid(performedBefore))
        if (!line.isEmpty())
            performed << line.toInt();
    std::sort(performed.begin(), performed.end());
    std::sort(succeeded.begin(), succeeded.end());
    QCOMPARE(performed, succeeded);
    QVERIFY(!succeeded.isEmpty());

    const QByteArray templateContent = readFile(cups + QStringLiteral("/marker.template"));
    const int last = templateContent.mid(templateContent.lastIndexOf(' ') + 1).trimmed().toInt();
    QVERIFY2(succeeded.contains(last), templateContent.constData());
    QCOMPARE(templateContent, pairTemplate(last));
    QCOMPARE(readFile(cups + QStringLiteral("/cups-marker-vars.conf")), pairVariables(last));
    QCOMPARE(folderContent(cups).keys(), entriesAfter);
}

int main(int argc, char **argv)
{
    if ((argc == 3 && qstrcmp(argv[1], ClientSwitch) == 0) || (argc == 4 && qstrcmp(argv[1], PairClientSwitch) == 0))
        return runClient(argc, argv);
    // The font installer shows its outcome in message boxes; they need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestKAuthRoundTrip test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kauthroundtrip.moc"
