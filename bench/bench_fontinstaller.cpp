// Font installation: the whole FontInstaller::install of four DejaVu faces,
// with the helper request only recorded, against running the converter
// directly on the same four files, in the same process. Staging, copies,
// the charset file, the progress dialog and the message boxes are the overhead.

#include "benchtiming.h"

#include "fonts/fontinstaller.h"
#include "protocol/requestids.h"
#include "system/privilegedrequest.h"
#include "system/systempaths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <unistd.h>

namespace
{
const QStringList Faces{QStringLiteral("DejaVuSans.ttf"), QStringLiteral("DejaVuSans-Oblique.ttf"), QStringLiteral("DejaVuSans-Bold.ttf"),
                        QStringLiteral("DejaVuSans-BoldOblique.ttf")};

/// Closes every message box the moment it is shown, without polling.
class BoxAnswerer : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (auto *box = qobject_cast<QMessageBox *>(watched); box && event->type() == QEvent::Show)
            QMetaObject::invokeMethod(box, "accept", Qt::QueuedConnection);
        return false;
    }
};

bool convertDirectly(const QString &converter, const QStringList &fonts)
{
    for (const QString &font : fonts) {
        QProcess process;
        process.start(converter, {font});
        if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return false;
    }
    return true;
}
}

/*
 *   bench_fontinstaller [rounds]     (default 7)
 */
int main(int argc, char **argv)
{
    BenchTiming::prepareProcess();
    QApplication app(argc, argv);
    const int rounds = BenchTiming::roundsArgument(app, 7);
    QTextStream out(stdout);

    // A system of its own: the runtime folder and the converter of this source tree.
    QTemporaryDir root;
    qputenv("KELD_MARKER_SYSROOT", QFile::encodeName(root.path()));
    const QString runtimeDir = SystemPaths::resolve(QFileInfo(RequestIds::stagingDirFor(::getuid())).path());
    QDir().mkpath(runtimeDir);
    QFile::setPermissions(runtimeDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString converter = SystemPaths::resolve(SystemPaths::ConverterScript);
    QDir().mkpath(QFileInfo(converter).path());
    if (!QFile::copy(QStringLiteral(KELD_SOURCE_DIR "/data/converter.pe"), converter)) {
        out << "cannot copy the converter" << Qt::endl;
        return 1;
    }
    QTemporaryDir sources;
    QStringList fonts;
    for (const QString &face : Faces) {
        fonts << sources.filePath(face);
        QFile::copy(QStringLiteral("/usr/share/fonts/truetype/dejavu/") + face, fonts.last());
    }

    int requests = 0;
    PrivilegedRequest::setExecutor([&requests](const QString &, const QVariantMap &) {
        ++requests;
        return PrivilegedRequest::Result{true, QString()};
    });
    // The outcome box is answered as soon as it shows; its waiting is no work of the installer.
    BoxAnswerer answerer;
    app.installEventFilter(&answerer);

    bool converted = true;
    const QVector<QVector<double>> times = BenchTiming::takeTurns(1, rounds, BenchTiming::Milliseconds, {
        [&](int) {
            FontInstaller::install(QStringLiteral("utf-8.Bench"), fonts.at(0), fonts.at(1), fonts.at(2), fonts.at(3), nullptr);
        },
        [&](int) {
            converted = converted && convertDirectly(converter, fonts);
        },
    });
    if (!converted) {
        out << "the converter failed" << Qt::endl;
        return 1;
    }
    if (requests != rounds + 1) {
        out << "installations sent " << requests << " requests in " << rounds + 1 << " runs" << Qt::endl;
        return 1;
    }
    out << "rounds: " << rounds << Qt::endl;
    const double installed = BenchTiming::median(times.at(0));
    const double direct = BenchTiming::median(times.at(1));
    out << QStringLiteral("converter directly, four faces: %1 ms").arg(direct, 0, 'f', 1) << Qt::endl;
    out << QStringLiteral("FontInstaller::install:         %1 ms, ratio %2 (target <= 1.3)").arg(installed, 0, 'f', 1).arg(installed / direct, 0, 'f', 2)
        << Qt::endl;
    return 0;
}
