#pragma once

#include "fonts/charsetfile.h"
#include "protocol/requestids.h"
#include "system/privilegedrequest.h"
#include "system/systempaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

/// One entry of the staging folder as the helper would have found it.
struct StagedEntry {
    uint mode = 0;
    QByteArray content;
};
using StagingSnapshot = QMap<QString, StagedEntry>;

/// One installfont request and the staging folder at the moment it was sent.
struct RecordedRequest {
    QString action;
    QVariantMap arguments;
    StagingSnapshot staging;
    uint stagingMode = 0;
};

inline const QString DejaVuDir = QStringLiteral("/usr/share/fonts/truetype/dejavu/");

/// A converter that writes a small Type 42 stand-in and notes each file it was given.
inline QByteArray loggingConverter(const QString &log)
{
    return "#!/bin/sh\necho \"$1\" >> '" + QFile::encodeName(log) + "'\nprintf '%%!PS-TrueTypeFont\\n' > \"${1%.*}.t42\"\n";
}

inline QString fontStagingDir()
{
    return SystemPaths::resolve(RequestIds::stagingDirFor(::getuid()));
}

/// The user's runtime folder below the sysroot, made as a session would make it.
inline void createRuntimeDir()
{
    const QString runtimeDir = QFileInfo(fontStagingDir()).path();
    QVERIFY(QDir().mkpath(runtimeDir));
    QVERIFY(QFile::setPermissions(runtimeDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

/// `script` as the converter below the sysroot.
inline void installConverter(const QByteArray &script)
{
    const QString path = SystemPaths::resolve(SystemPaths::ConverterScript);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(script), script.size());
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

/// Every value a progress dialog's bar takes, from the moment the dialog shows.
class ProgressRecorder : public QObject
{
public:
    ProgressRecorder()
    {
        qApp->installEventFilter(this);
    }
    QList<int> values;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<QProgressDialog *>(watched);
        if (event->type() == QEvent::Show && dialog && !m_watched.contains(dialog)) {
            m_watched << dialog;
            auto *bar = dialog->findChild<QProgressBar *>();
            values << bar->value();
            connect(bar, &QProgressBar::valueChanged, this, [this](int value) {
                values << value;
            });
        }
        return false;
    }

private:
    QList<QObject *> m_watched;
};

/**
 * A system below a fresh KELD_MARKER_SYSROOT with the user's runtime folder
 * and the CUPS font folders, TrueType files in a folder of their own, and a
 * request layer that records each request with the staging folder it found.
 */
class FontFixture
{
protected:
    void setUpFonts()
    {
        m_requests.clear();
        m_requestResult = {true, QString()};
        m_root.reset(new QTemporaryDir);
        m_sources.reset(new QTemporaryDir);
        qputenv("KELD_MARKER_SYSROOT", QFile::encodeName(m_root->path()));
        createRuntimeDir();
        QVERIFY(QDir().mkpath(SystemPaths::resolve(SystemPaths::FontsDir)));
        QVERIFY(QDir().mkpath(SystemPaths::resolve(SystemPaths::CharsetsDir)));
        PrivilegedRequest::setExecutor([this](const QString &action, const QVariantMap &arguments) {
            m_requests.append({action, arguments, snapshot(), mode(stagingDir())});
            return m_requestResult;
        });
    }

    void tearDownFonts()
    {
        PrivilegedRequest::setExecutor({});
        qunsetenv("KELD_MARKER_SYSROOT");
    }

    static QString runtimeDir()
    {
        return QFileInfo(stagingDir()).path();
    }

    static QString stagingDir()
    {
        return fontStagingDir();
    }

    static uint mode(const QString &path)
    {
        struct stat status = {};
        return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : 0;
    }

    static StagingSnapshot snapshot()
    {
        StagingSnapshot entries;
        const QDir dir(stagingDir());
        for (const QString &name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            QFile file(dir.filePath(name));
            const bool isFile = QFileInfo(file).isFile() && file.open(QIODevice::ReadOnly);
            entries.insert(name, {mode(file.fileName()), isFile ? file.readAll() : QByteArray()});
        }
        return entries;
    }

    /// The converter this program ships, from the source tree.
    static void installShippedConverter()
    {
        QFile script(QStringLiteral(KELD_SOURCE_DIR "/data/converter.pe"));
        QVERIFY(script.open(QIODevice::ReadOnly));
        installConverter(script.readAll());
    }

    /// A TrueType file `name` among the sources, copied from a DejaVu face or holding `content`.
    QString sourceFont(const QString &name, const QString &dejaVuFace = QStringLiteral("DejaVuSans.ttf"), const QByteArray &content = QByteArray())
    {
        const QString path = m_sources->filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        if (content.isEmpty()) {
            QFile::copy(DejaVuDir + dejaVuFace, path);
        } else {
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(content);
        }
        return path;
    }

    QScopedPointer<QTemporaryDir> m_root;
    QScopedPointer<QTemporaryDir> m_sources;
    QList<RecordedRequest> m_requests;
    PrivilegedRequest::Result m_requestResult;
};
