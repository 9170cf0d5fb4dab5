// Opening the marking setup wizard on a server with 20,000 accounts, against a
// bare loop of the getpwent and getgrouplist calls that listing them needs.
//
// Both read the same generated password and group files, bound over
// /etc/passwd and /etc/group in a private mount namespace of this process, so
// the machine's own databases are never touched. Needs root for that.
//
// The two take turns, each first in every other round, and medians are
// reported; the wizard's own listing is timed too, to show what the widgets add.
//
//   bench_wizard [rounds]     (default 5)

#include "benchtiming.h"

#include "wizard/markingsetupwizard.h"
#include "wizard/regularusers.h"
#include "wizard/selectuserspage.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace
{
const int Accounts = 20000;
const uint FirstUid = 1000;
const uint UsersGid = 100;
const uint LpadminGid = 3100;
const uint LpmacGid = 3101;
const uint FirstTeamGid = 3200;
const int Teams = 40;

QByteArray userName(int i)
{
    return "user" + QByteArray::number(i);
}

// The machine's own system accounts and groups stay; the regular ones are ours.
QByteArray systemLines(const char *path, const QByteArrayList &dropped)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", path);
    QByteArray kept;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split(':');
        if (fields.size() < 4 || dropped.contains(fields.at(0)) || fields.at(2).toUInt() >= FirstUid)
            continue;
        kept += line + '\n';
    }
    return kept;
}

QByteArray generatedPasswd()
{
    QByteArray text = systemLines("/etc/passwd", {});
    for (int i = 0; i < Accounts; ++i) {
        // Every hundredth account has lpadmin as its primary group, so that path is walked too.
        const uint gid = i % 100 == 0 ? LpadminGid : UsersGid;
        text += userName(i) + ":x:" + QByteArray::number(FirstUid + i) + ':' + QByteArray::number(gid) + "::/home/" + userName(i) + ":/bin/sh\n";
    }
    return text;
}

QByteArray members(int count, int step, int offset)
{
    QByteArrayList names;
    for (int i = 0; i < count; ++i)
        names << userName((offset + i * step) % Accounts);
    return names.join(',');
}

QByteArray generatedGroup()
{
    QByteArray text = systemLines("/etc/group", {"users", "lpadmin", "lpmac"});
    text += "users:x:" + QByteArray::number(UsersGid) + ":\n";
    text += "lpadmin:x:" + QByteArray::number(LpadminGid) + ':' + members(50, 397, 7) + '\n';
    text += "lpmac:x:" + QByteArray::number(LpmacGid) + ':' + members(30, 661, 3) + '\n';
    for (int team = 0; team < Teams; ++team)
        text += "team" + QByteArray::number(team) + ":x:" + QByteArray::number(FirstTeamGid + team) + ':' + members(25, 797, team) + '\n';
    return text;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

bool bindOver(const QString &source, const char *target)
{
    return mount(QFile::encodeName(source).constData(), target, nullptr, MS_BIND, nullptr) == 0;
}

// Before any thread exists: unshare refuses a new mount namespace to a threaded process.
bool useGeneratedDatabases(const QTemporaryDir &folder)
{
    const QString passwd = folder.filePath(QStringLiteral("passwd"));
    const QString group = folder.filePath(QStringLiteral("group"));
    if (!writeFile(passwd, generatedPasswd()) || !writeFile(group, generatedGroup()))
        return false;
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 && bindOver(passwd, "/etc/passwd")
        && bindOver(group, "/etc/group");
}

// What any listing of the regular users costs: every entry, and the groups of each regular one.
int bareListing()
{
    int listed = 0;
    setpwent();
    while (const passwd *entry = getpwent()) {
        if (entry->pw_uid <= 999 || entry->pw_uid == 65534)
            continue;
        int count = 0;
        getgrouplist(entry->pw_name, entry->pw_gid, nullptr, &count);
        QVector<gid_t> groups(count);
        getgrouplist(entry->pw_name, entry->pw_gid, groups.data(), &count);
        listed += count > 0;
    }
    endpwent();
    return listed;
}
}

int main(int argc, char **argv)
{
    QTemporaryDir folder;
    if (geteuid() != 0 || !folder.isValid() || !useGeneratedDatabases(folder)) {
        QTextStream(stdout) << "bench_wizard: skipped, a private mount namespace with generated user databases needs root\n";
        return 0;
    }
    BenchTiming::prepareProcess();
    qputenv("KELD_MARKER_SYSROOT", DEMO_ROOT);
    QApplication app(argc, argv);
    const int rounds = BenchTiming::roundsArgument(app, 5);

    int listed = 0;
    int admins = 0;
    QVector<double> wizard, bare, listing;
    for (int round = -1; round < rounds; ++round) {
        const auto bareRun = [&] {
            return BenchTiming::timed(BenchTiming::Milliseconds, [&] {
                listed = bareListing();
            });
        };
        const auto wizardRun = [&] {
            return BenchTiming::timed(BenchTiming::Milliseconds, [&] {
                MarkingSetupWizard opened(nullptr);
                opened.show();
                QCoreApplication::processEvents();
                admins = opened.findChild<SelectUsersPage *>()->members().size();
            });
        };
        const bool bareFirst = round % 2 == 0;
        const double first = bareFirst ? bareRun() : wizardRun();
        const double second = bareFirst ? wizardRun() : bareRun();
        const double listingTime = BenchTiming::timed(BenchTiming::Milliseconds, [] {
            regularUsers(UserDirectory::system(), {QByteArrayLiteral("lpadmin"), QByteArrayLiteral("lpmac")});
        });
        if (round >= 0) {
            bare << (bareFirst ? first : second);
            wizard << (bareFirst ? second : first);
            listing << listingTime;
        }
    }

    QTextStream out(stdout);
    out << "accounts listed: " << listed << ", print administrators: " << admins << '\n';
    out << "bare getpwent + getgrouplist loop: " << BenchTiming::median(bare) << " ms\n";
    out << "opening the wizard, both user pages filled: " << BenchTiming::median(wizard) << " ms (its listing alone: " << BenchTiming::median(listing) << " ms)\n";
    out << "ratio: " << BenchTiming::median(wizard) / BenchTiming::median(bare) << " (goal <= 1.5)\n";
    return 0;
}
