/*
 * Tests the helpers of PackageManager in three ways: matching a package against dpkg-query style
 * status lines with a pattern, deciding whether a string is acceptable as a package name, and
 * querying the live package database. The pattern "ii\\s%1" has a placeholder for the name. The
 * rows check that the name is matched whole and literally, and only with the installed status.
 */
#include "platform/packagemanager.h"

#include <QTest>

using KeldAdmin::PackageManager;

class TestPackageManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statusListMatches_data();
    void statusListMatches();
    void validPackageName_data();
    void validPackageName();
    void installedPackageIsFound();
};

void TestPackageManager::statusListMatches_data()
{
    QTest::addColumn<QString>("statusList");
    QTest::addColumn<QString>("package");
    QTest::addColumn<bool>("installed");

    // The lines as dpkg-query prints them: a three-letter status, a blank, the name.
    QTest::newRow("installed") << QStringLiteral("ii  bash\nii  fontforge-nox\nun  zsh\n") << QStringLiteral("fontforge-nox") << true;
    QTest::newRow("removed, config left") << QStringLiteral("rc  fontforge-nox\n") << QStringLiteral("fontforge-nox") << false;
    QTest::newRow("not installed") << QStringLiteral("un  fontforge-nox\n") << QStringLiteral("fontforge-nox") << false;
    QTest::newRow("unknown") << QStringLiteral("ii  bash\n") << QStringLiteral("fontforge-nox") << false;
    // This row and the next show that the name must match as a whole field: neither a longer name
    // nor a name with a leading extra character counts.
    QTest::newRow("longer name only") << QStringLiteral("ii  fontforge-nox-dbg\n") << QStringLiteral("fontforge-nox") << false;
    QTest::newRow("name inside another") << QStringLiteral("ii  xfontforge-nox\n") << QStringLiteral("fontforge-nox") << false;
    // Regular expression characters in the name, such as + and ., must be matched as themselves.
    QTest::newRow("plus signs taken literally") << QStringLiteral("ii  g++\n") << QStringLiteral("g++") << true;
    QTest::newRow("dot is no wildcard") << QStringLiteral("ii  libfooXbar\n") << QStringLiteral("libfoo.bar") << false;
    QTest::newRow("empty list") << QString() << QStringLiteral("bash") << false;
}

void TestPackageManager::statusListMatches()
{
    QFETCH(QString, statusList);
    QFETCH(QString, package);
    QFETCH(bool, installed);
    // In C++ source "ii\\s%1" is the pattern ii\s%1: the status ii, one whitespace character, then
    // the name put in for %1.
    QCOMPARE(PackageManager::statusListMatches(statusList, package, QStringLiteral("ii\\s%1")), installed);
}

void TestPackageManager::validPackageName_data()
{
    QTest::addColumn<QString>("package");
    QTest::addColumn<bool>("valid");

    QTest::newRow("plain") << QStringLiteral("fontforge-nox") << true;
    QTest::newRow("plus and dot") << QStringLiteral("libstdc++6.0") << true;
    // A name that begins with dashes would read as a command line option. Tabs, newlines, upper
    // case and names of a single character are rejected too.
    QTest::newRow("option-like") << QStringLiteral("--purge") << false;
    QTest::newRow("newline injection") << QStringLiteral("bash\tinstall\nevil") << false;
    QTest::newRow("upper case") << QStringLiteral("Bash") << false;
    QTest::newRow("one letter") << QStringLiteral("a") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestPackageManager::validPackageName()
{
    QFETCH(QString, package);
    QFETCH(bool, valid);
    QCOMPARE(PackageManager::isValidPackageName(package), valid);
}

void TestPackageManager::installedPackageIsFound()
{
    // dpkg itself is installed on every Debian system this runs on.
    QVERIFY(PackageManager::isPackageInstalled(QStringLiteral("dpkg"), QStringLiteral("ii\\s%1")));
    // A well-formed name of a package that is not installed must give false.
    QVERIFY(!PackageManager::isPackageInstalled(QStringLiteral("keld-no-such-package"), QStringLiteral("ii\\s%1")));
}

QTEST_GUILESS_MAIN(TestPackageManager)

#include "tst_packagemanager.moc"
