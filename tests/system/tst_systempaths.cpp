/*
 * Checks that SystemPaths maps logical system paths below the folder named by KELD_MARKER_SYSROOT,
 * and maps them back. Each test sets the variable itself and none clears it, so the two tests do
 * not depend on the order they run in.
 */
#include "system/systempaths.h"

#include <QTest>

class TestSystemPaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resolvesBelowTheSysroot_data();
    void resolvesBelowTheSysroot();
    void logicalUndoesResolve();
};

void TestSystemPaths::resolvesBelowTheSysroot_data()
{
    QTest::addColumn<QString>("sysroot");
    QTest::addColumn<QString>("expected");

    // An empty variable and a sysroot of "/" both leave the logical path as it is, and a trailing
    // slash is not doubled: "/tmp/demo/" plus "/etc/cups/marker.template" gives
    // "/tmp/demo/etc/cups/marker.template".
    QTest::newRow("unset") << QString() << QStringLiteral("/etc/cups/marker.template");
    QTest::newRow("root itself") << QStringLiteral("/") << QStringLiteral("/etc/cups/marker.template");
    QTest::newRow("folder") << QStringLiteral("/tmp/demo") << QStringLiteral("/tmp/demo/etc/cups/marker.template");
    QTest::newRow("trailing slash") << QStringLiteral("/tmp/demo/") << QStringLiteral("/tmp/demo/etc/cups/marker.template");
}

void TestSystemPaths::resolvesBelowTheSysroot()
{
    QFETCH(QString, sysroot);
    QFETCH(QString, expected);
    qputenv("KELD_MARKER_SYSROOT", sysroot.toLocal8Bit());
    QCOMPARE(SystemPaths::resolve(SystemPaths::SystemTemplate), expected);
}

void TestSystemPaths::logicalUndoesResolve()
{
    qputenv("KELD_MARKER_SYSROOT", "/tmp/demo");
    // Round trip: resolve gives "/tmp/demo/etc/cups/cupsd.conf", and logical strips the prefix
    // from it again.
    QCOMPARE(SystemPaths::logical(SystemPaths::resolve(SystemPaths::CupsdConf)), QStringLiteral("/etc/cups/cupsd.conf"));
    // A path outside the prefix is already logical, even when it merely shares its first letters.
    QCOMPARE(SystemPaths::logical(QStringLiteral("/tmp/demo2/x.template")), QStringLiteral("/tmp/demo2/x.template"));
    QCOMPARE(SystemPaths::logical(QStringLiteral("/home/a/x.template")), QStringLiteral("/home/a/x.template"));
}

QTEST_GUILESS_MAIN(TestSystemPaths)
#include "tst_systempaths.moc"
