/*
 * Runs FontInstaller::install end to end below a temporary sysroot provided by FontFixture. Each
 * test prepares source fonts and a converter script, runs the installation while a ModalAnswerer
 * answers its single message box, and then checks the box text, the progress values, the recorded
 * installfont requests and the staging folder. Faults are planted through the file system and
 * PATH. The hanging-converter tests poll from the event loop until the progress window is modal
 * and the converter has written its pid file, then close, cancel or quit. init and cleanup rebuild
 * the fixture around every test.
 */
#include "fontfixture.h"
#include "../app/modalanswerer.h"

#include "fonts/fontinstaller.h"

#include <QProcess>
#include <QPushButton>
#include <QWidget>

#include <csignal>
#include <functional>

/// The text of every message box shown while it lives, even one that closes at once.
class ShownBoxes : public QObject
{
public:
    ShownBoxes()
    {
        // A filter on the application object sees the events of every widget, so boxes created
        // deep inside the installer are caught without needing a pointer to them.
        qApp->installEventFilter(this);
    }
    QStringList texts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QMessageBox *>(watched);
        // The text is taken on Show, because in an event loop that has already ended a box closes
        // right after it appears and never reaches a modal answer.
        if (box && event->type() == QEvent::Show)
            texts << box->text();
        // Returning false lets the box handle the event as usual; the filter only watches.
        return false;
    }
};

/// The whole installation: staging, conversion, charset file, the request and every failure on the way.
class TestFontInstaller : public QObject, public FontFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Test mode moves QStandardPaths locations to test folders, so any user location the
        // installer asks for stays out of the real home folder.
        QStandardPaths::setTestModeEnabled(true);
    }
    void init()
    {
        // Each test gets fresh sysroot and source folders, an empty request list and a succeeding
        // request result.
        setUpFonts();
    }
    void cleanup()
    {
        tearDownFonts();
    }

    void installsFourFacesThroughOneRequest();
    void sameFileForTwoStylesIsConvertedOnce();
    void differentFilesWithOneNameAreRefused();
    void errorStepShowsItsMessageAndLeavesStaging_data();
    void errorStepShowsItsMessageAndLeavesStaging();
    void failedRequestShowsHelperTextAndRemovesStaging();
    void leftOverStagingIsReplaced_data();
    void leftOverStagingIsReplaced();
    void progressWindowGoesOnlyThroughCancel_data();
    void progressWindowGoesOnlyThroughCancel();
    void hungConverterIsStoppedAtTheTimeLimit();
    void loopEndedEarlyIsNoSuccess();
    void freshDemoCopyNeedsNothingMore();

private:
    /// A converter that notes its process id and then never ends.
    void installHangingConverter();
    /// Calls `action` once, from the event loop, when the hanging converter runs under the progress window.
    void whenConverterHangs(QTimer &poller, const std::function<void(InstallProgressDialog *)> &action);
    bool converterStillRuns() const;
    QString pidFile() const
    {
        // The pid file lives among the sources rather than in staging, so it survives the
        // installer removing staging on cancel or failure.
        return m_sources->filePath(QStringLiteral("converter.pid"));
    }

    /// Runs the installation with the given files, answering one message box with Ok; returns what it showed.
    Seen install(const QString &fontName, const QStringList &fonts, ProgressRecorder *progress = nullptr);
    QStringList spellFonts();
};

Seen TestFontInstaller::install(const QString &fontName, const QStringList &fonts, ProgressRecorder *progress)
{
    // Uses the caller's recorder when one is given, so the caller can read its values afterwards;
    // otherwise it uses one that lives only for this call.
    ProgressRecorder ownRecorder;
    if (!progress)
        progress = &ownRecorder;
    QWidget parent;
    // The answer is set up before install runs, because install blocks in its own modal loops
    // until its last box is answered.
    ModalAnswerer answerer;
    answerer.messageBox(QMessageBox::Ok);
    // Uses the first four entries, in style order normal, oblique, bold, bold oblique; the list
    // must have at least four.
    FontInstaller::install(fontName, fonts.at(0), fonts.at(1), fonts.at(2), fonts.at(3), &parent);
    // Any problem the answerer noted, or any count of boxes other than one, returns an empty Seen,
    // so the caller's title and text comparisons fail.
    if (!answerer.problems().isEmpty() || answerer.seen().size() != 1) {
        qWarning() << "message boxes:" << answerer.problems();
        return {};
    }
    return answerer.seen().first();
}

/// Four distinct faces named after their styles.
QStringList TestFontInstaller::spellFonts()
{
    // Each style gets a different file name, so the tests can tell which argument ended up in
    // which charset column and request entry.
    return {sourceFont(QStringLiteral("regular.ttf"), QStringLiteral("DejaVuSans.ttf")),
            sourceFont(QStringLiteral("italic.ttf"), QStringLiteral("DejaVuSans-Oblique.ttf")),
            sourceFont(QStringLiteral("heavy.ttf"), QStringLiteral("DejaVuSans-Bold.ttf")),
            sourceFont(QStringLiteral("heavyitalic.ttf"), QStringLiteral("DejaVuSans-BoldOblique.ttf"))};
}

void TestFontInstaller::installsFourFacesThroughOneRequest()
{
    // The shipped converter makes the .t42 files come from a real conversion of real faces.
    installShippedConverter();
    const QStringList fonts = spellFonts();
    // Modes must not depend on the umask: the helper refuses files others could change.
    const mode_t oldMask = ::umask(0);
    // With umask 0, any mode the installer does not set itself explicitly would show up wider than
    // owner-only.
    ProgressRecorder progress;
    const Seen seen = install(QStringLiteral("utf-8.Demo"), fonts, &progress);
    ::umask(oldMask);

    QCOMPARE(seen.title, QStringLiteral("Information"));
    QCOMPARE(seen.text, QStringLiteral("Font <b>utf-8.Demo</b> has been installed successfully"));
    // The first value is the bar's value when the dialog appears, and each later value is one the
    // bar took; reordering or reweighting the installer's progress changes this list.
    QCOMPARE(progress.values, QList<int>({0, 10, 20, 40, 60, 80, 100}));
    QCOMPARE(m_requests.size(), 1);
    const RecordedRequest &request = m_requests.first();
    QCOMPARE(request.action, QStringLiteral("installfont"));
    QCOMPARE(request.arguments.value(QStringLiteral("name")).toString(), QStringLiteral("utf-8.Demo"));
    // The request carries bare file names, not paths, in charset column order normal, bold,
    // italic, bold italic, which is why heavy comes before italic.
    QCOMPARE(request.arguments.value(QStringLiteral("fonts")).toStringList(),
             QStringList({QStringLiteral("regular.t42"), QStringLiteral("heavy.t42"), QStringLiteral("italic.t42"), QStringLiteral("heavyitalic.t42")}));
    // Exactly two arguments are sent: the font name and the file list, with no staging path.
    QCOMPARE(request.arguments.size(), 2);

    // lstat is used, so a symbolic link in place of the folder would fail here. The folder must be
    // a real directory that only its owner can enter.
    QCOMPARE(request.stagingMode, uint(S_IFDIR | 0700));
    // QMap keys come out sorted, so this list is alphabetical. It holds each staged .ttf copy, its
    // .t42 and the charset file named after the font: nine entries and nothing else.
    QCOMPARE(request.staging.keys(), QStringList({QStringLiteral("heavy.t42"), QStringLiteral("heavy.ttf"), QStringLiteral("heavyitalic.t42"),
                                                  QStringLiteral("heavyitalic.ttf"), QStringLiteral("italic.t42"), QStringLiteral("italic.ttf"),
                                                  QStringLiteral("regular.t42"), QStringLiteral("regular.ttf"), QStringLiteral("utf-8.Demo")}));
    for (auto it = request.staging.cbegin(); it != request.staging.cend(); ++it)
        QVERIFY2(it.value().mode == (S_IFREG | 0600), qPrintable(QStringLiteral("%1 has mode %2").arg(it.key()).arg(it.value().mode, 0, 8)));
    for (const QString &font : fonts) {
        QFile source(font);
        QVERIFY(source.open(QIODevice::ReadOnly));
        // Each staged copy holds the source's exact bytes, looked up by the source's file name.
        QVERIFY(request.staging.value(QFileInfo(font).fileName()).content == source.readAll());
        QVERIFY(request.staging.value(CharsetFile::type42FileName(font)).content.startsWith("%!PS-TrueTypeFont"));
    }
    const QByteArray charset = request.staging.value(QStringLiteral("utf-8.Demo")).content;
    QVERIFY(charset.startsWith("0000 00FF ltor single regular.t42 heavy.t42 italic.t42 heavyitalic.t42\n"));
    QCOMPARE(charset, CharsetFile::charsetText(QStringLiteral("regular.t42"), QStringLiteral("italic.t42"), QStringLiteral("heavy.t42"),
                                               QStringLiteral("heavyitalic.t42")));
    // After a successful request the installer removes the staging folder.
    QVERIFY(!QFileInfo::exists(stagingDir()));
}

void TestFontInstaller::sameFileForTwoStylesIsConvertedOnce()
{
    const QString log = m_sources->filePath(QStringLiteral("converted.log"));
    installConverter(loggingConverter(log));
    const QString a = sourceFont(QStringLiteral("a.ttf"));
    const QString b = sourceFont(QStringLiteral("b.ttf"));
    const QString c = sourceFont(QStringLiteral("c.ttf"));
    ProgressRecorder progress;

    // File a serves as both the normal and the bold face. The log below shows the converter ran
    // three times, once per distinct file.
    const Seen seen = install(QStringLiteral("utf-8.Twice"), {a, b, a, c}, &progress);

    QCOMPARE(seen.title, QStringLiteral("Information"));
    QFile converted(log);
    QVERIFY(converted.open(QIODevice::ReadOnly));
    // The trailing empty string stands for the newline the script writes after the last path; the
    // converter received the staged copies, not the sources.
    QCOMPARE(converted.readAll(), (QStringList{stagingDir() + QStringLiteral("/a.ttf"), stagingDir() + QStringLiteral("/b.ttf"),
                                               stagingDir() + QStringLiteral("/c.ttf"), QString()})
                                      .join(QLatin1Char('\n'))
                                      .toUtf8());
    // The bar still goes through all its values, even though one conversion was skipped.
    QCOMPARE(progress.values, QList<int>({0, 10, 20, 40, 60, 80, 100}));
    QCOMPARE(m_requests.size(), 1);
    // The request lists each Type 42 file once, while the charset line keeps a in both the normal
    // and the bold column.
    QCOMPARE(m_requests.first().arguments.value(QStringLiteral("fonts")).toStringList(),
             QStringList({QStringLiteral("a.t42"), QStringLiteral("b.t42"), QStringLiteral("c.t42")}));
    QVERIFY(m_requests.first().staging.value(QStringLiteral("utf-8.Twice")).content.startsWith("0000 00FF ltor single a.t42 a.t42 b.t42 c.t42\n"));
}

void TestFontInstaller::differentFilesWithOneNameAreRefused()
{
    installConverter(loggingConverter(m_sources->filePath(QStringLiteral("converted.log"))));
    const QString first = sourceFont(QStringLiteral("one/Sans.ttf"));
    // Two different files share the name Sans.ttf and so would both become Sans.t42 in the one
    // staging folder.
    const QString second = sourceFont(QStringLiteral("two/Sans.ttf"), QStringLiteral("DejaVuSans-Bold.ttf"));

    // The files are passed as normal, oblique, bold and bold oblique, so the clash is between the
    // first and the third argument.
    const Seen seen = install(QStringLiteral("utf-8.Clash"), {first, first, second, second});

    QCOMPARE(seen.title, QStringLiteral("Error"));
    QCOMPARE(seen.text, QStringLiteral("Unable to copy TTF fonts<br>%1 and %2 would both be installed as Sans.t42.").arg(first, second));
    QVERIFY(m_requests.isEmpty());
    // The refusal comes before any conversion, since the logging converter never wrote its log.
    QVERIFY(!QFileInfo::exists(m_sources->filePath(QStringLiteral("converted.log"))));
}

// Each value is one way to make the run fail, set up in the switch of the test below.
enum class Fault { RemoveFails, NoRuntimeFolder, SourceMissing, NotAFont, NoType42Written, EmptyType42Written, NoConverter };
Q_DECLARE_METATYPE(Fault)

void TestFontInstaller::errorStepShowsItsMessageAndLeavesStaging_data()
{
    // Each message is a prefix of the box text, with placeholders in angle brackets replaced by
    // real paths in the test. The last column lists the staging entries left afterwards, sorted.
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("leftInStaging");

    // The file as the user chose it, not its staged copy.
    const QString convertFailure = QStringLiteral("Unable to convert font: <sources>/regular.ttf<br>");
    // The planted folder is all that remains: rm failed, and nothing was staged after that.
    QTest::newRow("rm fails") << Fault::RemoveFails << QStringLiteral("Unable to remove temporary directory<br>rm ended with exit code 1.")
                              << QStringList{QStringLiteral("planted")};
    QTest::newRow("no runtime folder") << Fault::NoRuntimeFolder
                                       << QStringLiteral("Unable to create temporary directory<br>The runtime folder <runtime> of this user does not exist")
                                       << QStringList();
    // Copying goes normal, oblique, bold, so a missing bold source leaves only the regular and
    // italic copies.
    QTest::newRow("bold source missing") << Fault::SourceMissing << QStringLiteral("Unable to copy TTF fonts<br><sources>/heavy.ttf: ")
                                         << QStringList{QStringLiteral("italic.ttf"), QStringLiteral("regular.ttf")};
    QTest::newRow("not a font") << Fault::NotAFont << convertFailure + QStringLiteral("<converter> ended with exit code 1.")
                                << QStringList{QStringLiteral("heavy.ttf"), QStringLiteral("heavyitalic.ttf"), QStringLiteral("italic.ttf"),
                                               QStringLiteral("regular.ttf")};
    QTest::newRow("exit 0 without a font") << Fault::NoType42Written << convertFailure + QStringLiteral("The converter left no Type 42 font.")
                                           << QStringList{QStringLiteral("heavy.ttf"), QStringLiteral("heavyitalic.ttf"),
                                                          QStringLiteral("italic.ttf"), QStringLiteral("regular.ttf")};
    // The zero-byte .t42 stays in staging, yet the message is the same as when none was written,
    // so an empty file counts as no font.
    QTest::newRow("exit 0 with an empty font")
        << Fault::EmptyType42Written << convertFailure + QStringLiteral("The converter left no Type 42 font.")
        << QStringList{QStringLiteral("heavy.ttf"), QStringLiteral("heavyitalic.ttf"), QStringLiteral("italic.ttf"), QStringLiteral("regular.t42"),
                       QStringLiteral("regular.ttf")};
    QTest::newRow("converter cannot be run") << Fault::NoConverter << convertFailure + QStringLiteral("<converter>: ")
                                  << QStringList{QStringLiteral("heavy.ttf"), QStringLiteral("heavyitalic.ttf"), QStringLiteral("italic.ttf"),
                                                 QStringLiteral("regular.ttf")};
}

void TestFontInstaller::errorStepShowsItsMessageAndLeavesStaging()
{
    QFETCH(Fault, fault);
    QFETCH(QString, message);
    QFETCH(QStringList, leftInStaging);

    QStringList fonts = spellFonts();
    const QByteArray path = qgetenv("PATH");
    switch (fault) {
    case Fault::RemoveFails: {
        // A planted folder in staging must be cleared with rm. A script named rm placed first on
        // PATH always exits 1, so the clearing fails.
        QVERIFY(QDir().mkpath(stagingDir() + QStringLiteral("/planted")));
        const QString bin = m_sources->filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        QFile rm(bin + QStringLiteral("/rm"));
        QVERIFY(rm.open(QIODevice::WriteOnly));
        rm.write("#!/bin/sh\nexit 1\n");
        rm.close();
        rm.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        // The script's folder is put before the saved PATH, so only rm is replaced.
        qputenv("PATH", QFile::encodeName(bin) + ':' + path);
        break;
    }
    case Fault::NoRuntimeFolder:
        // A demo system gets its runtime folder made; a file in its place is what cannot be mended.
        QVERIFY(QDir(runtimeDir()).removeRecursively());
        QVERIFY(QFile(runtimeDir()).open(QIODevice::WriteOnly));
        break;
    case Fault::SourceMissing:
        // The file at index 2 is the bold source, heavy.ttf.
        QVERIFY(QFile::remove(fonts.at(2)));
        break;
    case Fault::NotAFont:
        // Given content, sourceFont writes these bytes instead of copying a face, so the shipped
        // converter rejects the file.
        fonts[0] = sourceFont(QStringLiteral("regular.ttf"), QString(), "not a font at all\n");
        break;
    case Fault::NoType42Written:
        // The script exits 0 but writes nothing, so only the installer's check for its output can
        // catch the failure.
        installConverter("#!/bin/sh\nexit 0\n");
        break;
    case Fault::EmptyType42Written:
        // The script truncates the .t42 to zero bytes, using the same suffix swap as the logging
        // converter.
        installConverter("#!/bin/sh\n: > \"${1%.*}.t42\"\n");
        break;
    case Fault::NoConverter:
        // Not executable: a demo system without a converter would take the one built with the program.
        installConverter("#!/bin/sh\nexit 0\n");
        QVERIFY(QFile::setPermissions(SystemPaths::resolve(SystemPaths::ConverterScript), QFile::ReadOwner | QFile::WriteOwner));
        break;
    }
    // These faults need a converter that would otherwise succeed; the other faults install their
    // own or stop before converting.
    if (fault == Fault::NotAFont || fault == Fault::SourceMissing || fault == Fault::RemoveFails)
        installShippedConverter();

    const Seen seen = install(QStringLiteral("utf-8.Demo"), fonts);
    // PATH is restored right after install, before any check can fail and leave the false rm in
    // place.
    qputenv("PATH", path);

    QCOMPARE(seen.title, QStringLiteral("Error"));
    // The detail names paths, escaped like every text in the box.
    const QString expected = message.replace(QLatin1String("<staging>"), stagingDir())
                                 .replace(QLatin1String("<runtime>"), runtimeDir())
                                 .replace(QLatin1String("<sources>"), m_sources->path())
                                 .replace(QLatin1String("<converter>"), SystemPaths::resolve(SystemPaths::ConverterScript));
    // startsWith is used because some messages end in system error text after the colon, which the
    // test does not fix.
    QVERIFY2(seen.text.startsWith(expected), qPrintable(seen.text + QStringLiteral("\ndoes not begin with\n") + expected));
    // None of these failures gets as far as the privileged request.
    QVERIFY(m_requests.isEmpty());
    // Staging is kept after these errors, holding whatever was staged up to the failure; the
    // snapshot keys come out sorted.
    QCOMPARE(snapshot().keys(), leftInStaging);
}

void TestFontInstaller::failedRequestShowsHelperTextAndRemovesStaging()
{
    installConverter(loggingConverter(m_sources->filePath(QStringLiteral("converted.log"))));
    // The executor returns this failure. Its angle brackets check that the helper's text is
    // escaped as &lt; and &gt; in the box.
    m_requestResult = {false, QStringLiteral("mv: cannot move <a>")};

    const Seen seen = install(QStringLiteral("utf-8.Demo"), spellFonts());

    QCOMPARE(seen.title, QStringLiteral("Error"));
    QCOMPARE(seen.text, QStringLiteral("Unable to install font files.<br>Error: mv: cannot move &lt;a&gt;"));
    QCOMPARE(m_requests.size(), 1);
    // Unlike the earlier errors, a failed request removes the staging folder.
    QVERIFY(!QFileInfo::exists(stagingDir()));
}

void TestFontInstaller::leftOverStagingIsReplaced_data()
{
    QTest::addColumn<bool>("asLink");
    QTest::newRow("open folder with a planted font") << false;
    QTest::newRow("link to another folder") << true;
}

void TestFontInstaller::leftOverStagingIsReplaced()
{
    QFETCH(bool, asLink);
    const QString log = m_sources->filePath(QStringLiteral("converted.log"));
    installConverter(loggingConverter(log));
    const QString elsewhere = m_sources->filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(QFile(elsewhere + QStringLiteral("/planted.ttf")).open(QIODevice::WriteOnly));
    // 0x7777 sets every read, write and execute flag for owner, user, group and others, making a
    // folder anyone could change.
    QVERIFY(QFile::setPermissions(elsewhere, QFileDevice::Permissions(0x7777)));
    // Either a real folder holding planted.ttf or a symbolic link to it sits where staging goes
    // before the run.
    if (asLink)
        QVERIFY(QFile::link(elsewhere, stagingDir()));
    else
        QVERIFY(QDir().rename(elsewhere, stagingDir()));

    const Seen seen = install(QStringLiteral("utf-8.Demo"), spellFonts());

    QCOMPARE(seen.title, QStringLiteral("Information"));
    QCOMPARE(m_requests.size(), 1);
    // The request saw a new owner-only folder: the old one was not reused and the link was not
    // followed.
    QCOMPARE(m_requests.first().stagingMode, uint(S_IFDIR | 0700));
    QVERIFY(!m_requests.first().staging.contains(QStringLiteral("planted.ttf")));
    QFile converted(log);
    QVERIFY(converted.open(QIODevice::ReadOnly));
    // The planted file was never handed to the converter.
    QVERIFY(!converted.readAll().contains("planted"));
    // A link is removed, never what it points to.
    QCOMPARE(QFileInfo::exists(elsewhere + QStringLiteral("/planted.ttf")), asLink);
}

void TestFontInstaller::installHangingConverter()
{
    // exec: the process the installer started is the one that hangs, as FontForge would.
    installConverter("#!/bin/sh\nprintf '%%!PS-TrueTypeFont\\n' > \"${1%.*}.t42\"\necho $$ > '" + QFile::encodeName(pidFile())
                     + "'\nexec sleep 600\n");
}

void TestFontInstaller::whenConverterHangs(QTimer &poller, const std::function<void(InstallProgressDialog *)> &action)
{
    // The poller fires every 10 ms inside the installer's own loops. It waits until the active
    // modal widget is the progress dialog and the pid file exists, then stops itself, so action
    // runs exactly once.
    QObject::connect(&poller, &QTimer::timeout, &poller, [this, &poller, action] {
        auto *progress = qobject_cast<InstallProgressDialog *>(QApplication::activeModalWidget());
        if (!progress || !QFileInfo::exists(pidFile()))
            return;
        poller.stop();
        action(progress);
    });
    poller.start(10);
}

bool TestFontInstaller::converterStillRuns() const
{
    QFile file(pidFile());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Signal 0 only checks that the process exists. A missing or unreadable file, or a pid of 0,
    // counts as not running.
    const pid_t pid = file.readAll().trimmed().toInt();
    return pid > 0 && ::kill(pid, 0) == 0;
}

void TestFontInstaller::progressWindowGoesOnlyThroughCancel_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Escape, the button's key") << true;
}

// Closing the window would hide it while the converter goes on, and a second
// installation would empty the staging folder under the first.
void TestFontInstaller::progressWindowGoesOnlyThroughCancel()
{
    QFETCH(bool, byKey);
    installHangingConverter();
    const QStringList fonts = spellFonts();
    bool stayedAfterClose = false;
    bool runningBefore = false;
    bool secondRunLeftStaging = false;
    QTimer poller;
    // Everything runs inside the callback while the first installation is blocked in its loop.
    // Results are stored in flags and checked after install returns, because a failing QVERIFY in
    // the lambda would only leave the lambda.
    whenConverterHangs(poller, [&](InstallProgressDialog *progress) {
        runningBefore = FontInstaller::isRunning();
        progress->close();
        // The dialog must still be visible after close(), meaning it ignored the close.
        stayedAfterClose = progress->isVisible();
        const StagingSnapshot before = snapshot();
        // A second install while one is running must leave staging untouched; comparing the keys
        // before and after shows nothing was cleared or refilled.
        FontInstaller::install(QStringLiteral("utf-8.Second"), fonts.at(0), fonts.at(1), fonts.at(2), fonts.at(3), progress->parentWidget());
        secondRunLeftStaging = snapshot().keys() == before.keys();
        auto *cancel = progress->findChild<QPushButton *>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        // Escape must cancel exactly as the button does.
        if (byKey)
            QTest::keyClick(progress, Qt::Key_Escape);
        else
            cancel->click();
    });

    const Seen seen = install(QStringLiteral("utf-8.Demo"), fonts);

    QVERIFY(runningBefore);
    QVERIFY2(stayedAfterClose, "the title bar's close hid the progress window");
    QVERIFY2(secondRunLeftStaging, "a second installation ran over the first");
    QCOMPARE(seen.title, QStringLiteral("Information"));
    // Cancelling is reported as information naming the staging path, not as an error.
    QCOMPARE(seen.text,
             QStringLiteral("The font installation was cancelled. Nothing was installed, and the temporary folder %1 has been removed.").arg(stagingDir()));
    QVERIFY2(!converterStillRuns(), "the converter was left running");
    QVERIFY(!QFileInfo::exists(stagingDir()));
    QVERIFY(m_requests.isEmpty());
    // The running flag is cleared after a cancel, so a later installation can start.
    QVERIFY(!FontInstaller::isRunning());
}

void TestFontInstaller::hungConverterIsStoppedAtTheTimeLimit()
{
    installHangingConverter();
    const auto limit = FontInstaller::timeLimit();
    // The default limit is two minutes.
    QCOMPARE(limit, std::chrono::milliseconds(std::chrono::seconds(120)));
    // The converter never ends, so a short limit is always reached.
    FontInstaller::setTimeLimit(std::chrono::milliseconds(300));
    const Seen seen = install(QStringLiteral("utf-8.Demo"), spellFonts());
    // The limit is restored immediately, because it is shared with later tests.
    FontInstaller::setTimeLimit(limit);

    QCOMPARE(seen.title, QStringLiteral("Error"));
    // The limit is shown in seconds, so 300 ms reads as 0.3.
    QCOMPARE(seen.text,
             QStringLiteral("Unable to convert font: %1<br>%2 did not finish within 0.3 seconds and was stopped.")
                 .arg(m_sources->filePath(QStringLiteral("regular.ttf")), SystemPaths::resolve(SystemPaths::ConverterScript)));
    // At the limit, the converter process itself was killed, not only abandoned.
    QVERIFY2(!converterStillRuns(), "the converter was left running");
    QVERIFY(m_requests.isEmpty());
}

// The application quitting ends every event loop, the installer's too: the converter had
// written its font but not finished, and that is no exit code 0.
void TestFontInstaller::loopEndedEarlyIsNoSuccess()
{
    installHangingConverter();
    const QStringList fonts = spellFonts();
    QTimer poller;
    whenConverterHangs(poller, [](InstallProgressDialog *) {
        // Quitting the application ends the installer's loop while the converter is still running.
        QCoreApplication::exit(0);
    });
    QWidget parent;
    // A queued call makes install start inside the application loop that exec enters below.
    QTimer::singleShot(0, &parent, [&] {
        FontInstaller::install(QStringLiteral("utf-8.Demo"), fonts.at(0), fonts.at(1), fonts.at(2), fonts.at(3), &parent);
    });
    // Once ended, the application's loop lets every later loop return at once, so the installation
    // runs to its end within it, and its message boxes close as soon as they are shown.
    ShownBoxes boxes;
    QCoreApplication::exec();

    // Exactly one box appears, saying the converter was stopped before it finished, even though
    // its .t42 was already written.
    QCOMPARE(boxes.texts,
             QStringList{QStringLiteral("Unable to convert font: %1<br>%2 was stopped before it finished.")
                             .arg(fonts.at(0), SystemPaths::resolve(SystemPaths::ConverterScript))});
    QVERIFY2(!converterStillRuns(), "the converter was left running");
    // No request was sent, so output alone was not taken as a finished conversion.
    QVERIFY2(m_requests.isEmpty(), "an unfinished conversion was taken for a finished one");
    QVERIFY(!FontInstaller::isRunning());
}

// A plain copy of the demo system has neither the user's runtime folder nor a converter.
void TestFontInstaller::freshDemoCopyNeedsNothingMore()
{
    QTemporaryDir copy;
    const QString demo = copy.filePath(QStringLiteral("demo-root"));
    // The demo tree is copied so the test can write into it without changing the source tree.
    QCOMPARE(QProcess::execute(QStringLiteral("/bin/cp"), {QStringLiteral("-r"), QStringLiteral(KELD_SOURCE_DIR "/data/demo-root"), demo}), 0);
    qputenv("KELD_MARKER_SYSROOT", QFile::encodeName(demo));
    // The copy has no runtime folder, so the installer must create it.
    QVERIFY(!QFileInfo::exists(runtimeDir()));
    // The demo's own request layer, which carries the request out below the demo folder.
    PrivilegedRequest::setExecutor({});

    const Seen seen = install(QStringLiteral("utf-8.Demo"), spellFonts());

    QCOMPARE(seen.title, QStringLiteral("Information"));
    QCOMPARE(seen.text, QStringLiteral("Font <b>utf-8.Demo</b> has been installed successfully"));
    // The installer created the runtime folder owner-only.
    QCOMPARE(mode(runtimeDir()), uint(S_IFDIR | 0700));
    // The demo's executor moved the converted font into the fonts folder below the demo root.
    QFile installed(demo + SystemPaths::FontsDir + QStringLiteral("/regular.t42"));
    QVERIFY(installed.open(QIODevice::ReadOnly));
    QVERIFY(installed.readAll().startsWith("%!PS-TrueTypeFont"));
    // The charset file was installed under the charsets folder below the demo root as well.
    QVERIFY(QFileInfo::exists(demo + SystemPaths::CharsetsDir + QStringLiteral("/utf-8.Demo")));
}

// QTEST_MAIN creates a QApplication, which the progress dialog and message boxes need.
QTEST_MAIN(TestFontInstaller)

#include "tst_fontinstaller.moc"
