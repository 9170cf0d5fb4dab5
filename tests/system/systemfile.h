#pragma once

#include "system/systempaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

/// Writes a file of the system below KELD_MARKER_SYSROOT, its folder made first; any failure fails the test.
inline void writeSystemFile(const QString &logical, const QByteArray &content)
{
    const QString path = SystemPaths::resolve(logical);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), qint64(content.size()));
}
