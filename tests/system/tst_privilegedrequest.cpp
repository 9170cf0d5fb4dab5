/*
 * Tests PrivilegedRequest and DemoRequestExecutor. For PrivilegedRequest it covers how run() hands
 * an action and its arguments to an injected executor or to a backend, how errorTextFor() turns
 * KAuth codes into sentences, and how a request recognises its own reply by a token, then retries
 * or withdraws. For DemoRequestExecutor it covers requests carried out as files below a temporary
 * sysroot, with fonts taken from a staging directory. init() gives each test function fresh
 * sysroot and staging directories containing the CUPS directories. cleanup() resets the static
 * executor, the backend and the sysroot variable so that no test leaks into the next.
 * ScriptedBackend replays a fixed list of replies and records every call for the checks.
 */
#include "system/demorequestexecutor.h"
#include "system/privilegedrequest.h"
#include "system/privilegedrequestbackend.h"
#include "protocol/requestids.h"

#include <KAuth/ActionReply>

#include <QDir>
#include <QRegularExpression>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <unistd.h>

namespace
{
// An unreadable or absent file reads as "<missing>", so a failed comparison shows that the file
// was absent rather than empty.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// True only when the file opened and every byte was written.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Has the same 32-hex-digit form as a generated token, so the code under test must compare the
// value and cannot tell replies apart by shape.
const QString OtherToken(QStringLiteral("ffffffffffffffffffffffffffffffff"));
// The script gives this text with a failed withdrawal; tests compare error texts against it to see
// that the helper's own sentence reaches the caller.
const QString BusySentence(
    QStringLiteral("The privileged helper is busy with another change, and nothing of this one was saved. Try again in a moment."));

/**
 * A helper reached through KAuth, as a script: each request or withdrawal the program sends
 * gets the next reply of the script, answering the sender's own token or another caller's;
 * the last reply repeats.
 */
class ScriptedBackend : public PrivilegedRequestBackend
{
public:
    // Own and Other replies carry the sender's token or OtherToken in the reply data.
    // SuccessWithoutToken returns true with empty reply data. BusyRefusal and AuthorisationDenied
    // set only a KAuth error code.
    enum Reply { OwnSuccess, OwnFailure, OtherSuccess, OtherFailure, SuccessWithoutToken, BusyRefusal, AuthorisationDenied };

    // By default a withdrawal is confirmed at once: its reply carries the sender's token, fails,
    // and brings BusySentence.
    ScriptedBackend(const QList<Reply> &requestReplies, const QList<Reply> &withdrawalReplies = {OwnFailure})
        : m_requestReplies(requestReplies)
        , m_withdrawalReplies(withdrawalReplies)
    {
    }

    // Records the arguments and action in call order. It then chooses the withdrawal script when
    // WithdrawKey is true and the request script otherwise, and fills the out-parameters from the
    // chosen reply.
    bool execute(const QString &action, const QVariantMap &arguments, int *errorCode, QString *errorString, QVariantMap *replyData) override
    {
        sent << arguments;
        actions << action;
        const bool withdrawal = arguments.value(RequestIds::WithdrawKey).toBool();
        QList<Reply> &script = withdrawal ? m_withdrawalReplies : m_requestReplies;
        // A reply is consumed only while more than one remains, so the last one repeats. For
        // example, {OtherSuccess, OwnSuccess} answers OtherSuccess first and OwnSuccess to every
        // later call.
        const Reply reply = script.size() > 1 ? script.takeFirst() : script.first();
        // Taken from what was sent, so an Own reply echoes whatever token the code under test
        // generated.
        const QString ownToken = arguments.value(RequestIds::RequestTokenKey).toString();
        switch (reply) {
        case OwnSuccess:
        case OtherSuccess:
            *replyData = {{RequestIds::RequestTokenKey, reply == OwnSuccess ? ownToken : OtherToken}};
            return true;
        case SuccessWithoutToken:
            return true;
        case OwnFailure:
        case OtherFailure:
            *replyData = {{RequestIds::RequestTokenKey, reply == OwnFailure ? ownToken : OtherToken}};
            *errorCode = -1;
            *errorString = withdrawal ? BusySentence : QStringLiteral("Unable to restart CUPS");
            return false;
        case BusyRefusal:
            *errorCode = KAuth::ActionReply::HelperBusyError;
            return false;
        case AuthorisationDenied:
            *errorCode = KAuth::ActionReply::AuthorizationDeniedError;
            return false;
        }
        // Reached only for a value outside the enum.
        return false;
    }

    // Counts every sent map that has the withdraw key, whatever its value, whereas execute() picks
    // the script by the key's boolean value.
    int withdrawals() const
    {
        return int(std::count_if(sent.cbegin(), sent.cend(), [](const QVariantMap &arguments) { return arguments.contains(RequestIds::WithdrawKey); }));
    }

    // Public so that tests can inspect every call afterwards; the requests and withdrawals are
    // interleaved in the order they were made.
    QList<QVariantMap> sent;
    QStringList actions;

private:
    QList<Reply> m_requestReplies;
    QList<Reply> m_withdrawalReplies;
};
}

// Lets QTest::addColumn and QFETCH carry a list of scripted replies in data rows.
Q_DECLARE_METATYPE(QList<ScriptedBackend::Reply>)

class TestPrivilegedRequest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void passesActionAndArgumentsToExecutor();
    void neverReturnsEmptyErrorText();
    void usesDemoExecutorInsideSysroot();

    void mapsSilentErrorsToSentences_data();
    void mapsSilentErrorsToSentences();
    void keepsKAuthTextWhenGiven();
    void namesTheMissingHelper_data();
    void namesTheMissingHelper();
    void carriesWarningsOfSuccessOnly();

    void tellsOwnRepliesFromOthers_data();
    void tellsOwnRepliesFromOthers();
    void waitsForItsOwnReply_data();
    void waitsForItsOwnReply();
    void sendsAFreshTokenWithEachRequest();
    void withdrawsAfterAFewTriesAndSaysNothingWasSaved();
    void withdrawalBringsTheAnswerMissedWhilePausing();
    void unconfirmedWithdrawalIsNeverASuccess();

    void demoWritesKnownFilesOnly();
    void demoRefusesTextAsFileContent();
    void demoReportsUnwritableFile();
    void demoInstallsStagedFonts();
    void demoRefusesClimbingFontName();
    void demoPutsBackWhatItReplacedWhenALaterFileFails();
    void demoReplacesALinkItself();
    void demoStagingDirIsTheCallersBelowTheSysroot();
    void demoNamesWhatTheHelperWouldRun_data();
    void demoNamesWhatTheHelperWouldRun();

private:
    QString sysrootPath(const QString &logicalPath) const;

    // Held by pointer so that init() can replace them before each test function; a replaced
    // QTemporaryDir removes its directory.
    std::unique_ptr<QTemporaryDir> m_sysroot;
    std::unique_ptr<QTemporaryDir> m_staging;
};

void TestPrivilegedRequest::init()
{
    m_sysroot = std::make_unique<QTemporaryDir>();
    m_staging = std::make_unique<QTemporaryDir>();
    // Creates the directories the demo executor writes into, so tests start from a tree like the
    // real one with no files in it.
    for (const char *dir : {"/etc/cups", "/usr/share/cups/charsets", "/usr/share/cups/fonts"})
        QDir().mkpath(sysrootPath(QLatin1String(dir)));
}

void TestPrivilegedRequest::cleanup()
{
    // The executor and backend are static settings; clearing them keeps a lambda that captured a
    // finished test's locals, or a destroyed ScriptedBackend, from being used by the next test.
    PrivilegedRequest::setExecutor({});
    PrivilegedRequest::setBackend(nullptr);
    qunsetenv("KELD_MARKER_SYSROOT");
}

// Joined without a separator, so the logical path must start with '/': "/etc/cups" becomes
// "<tmp>/etc/cups". Tests also pass request keys here, since a file key is the logical path of its
// file.
QString TestPrivilegedRequest::sysrootPath(const QString &logicalPath) const
{
    return m_sysroot->path() + logicalPath;
}

void TestPrivilegedRequest::passesActionAndArgumentsToExecutor()
{
    QString seenAction;
    QVariantMap seenArguments;
    PrivilegedRequest::setExecutor([&](const QString &action, const QVariantMap &arguments) {
        seenAction = action;
        seenArguments = arguments;
        // The executor's failure text must reach the caller unchanged.
        return PrivilegedRequest::Result{false, QStringLiteral("helper said no")};
    });
    const QVariantMap arguments{{RequestIds::MarkerTemplateKey, QByteArray("t")}};
    QString errorText;
    QVERIFY(!PrivilegedRequest::run(QStringLiteral("update"), arguments, &errorText));
    QCOMPARE(seenAction, QStringLiteral("update"));
    QCOMPARE(seenArguments, arguments);
    QCOMPARE(errorText, QStringLiteral("helper said no"));

    // A successful executor makes run() return true; the error text is not checked after a
    // success.
    PrivilegedRequest::setExecutor([](const QString &, const QVariantMap &) { return PrivilegedRequest::Result{true, QString()}; });
    QVERIFY(PrivilegedRequest::run(QStringLiteral("installfont"), {}, &errorText));
}

// An executor failure without text must still give the caller a sentence.
void TestPrivilegedRequest::neverReturnsEmptyErrorText()
{
    PrivilegedRequest::setExecutor([](const QString &, const QVariantMap &) { return PrivilegedRequest::Result{false, QString()}; });
    QString errorText;
    QVERIFY(!PrivilegedRequest::run(QStringLiteral("update"), {}, &errorText));
    QVERIFY2(!errorText.isEmpty(), "a failure reached the caller without any text");
}

void TestPrivilegedRequest::usesDemoExecutorInsideSysroot()
{
    // With the sysroot variable set and neither executor nor backend installed, run() carries out
    // the request with the demo executor below the sysroot.
    qputenv("KELD_MARKER_SYSROOT", QFile::encodeName(m_sysroot->path()));
    QString errorText;
    QVERIFY2(PrivilegedRequest::run(QStringLiteral("update"), {{RequestIds::MarkerTemplateKey, QByteArray("demo")}}, &errorText), qPrintable(errorText));
    QCOMPARE(readFile(sysrootPath(RequestIds::MarkerTemplateKey)), QByteArray("demo"));
}

void TestPrivilegedRequest::mapsSilentErrorsToSentences_data()
{
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QString>("expected");

    QTest::newRow("authorisation denied") << int(KAuth::ActionReply::AuthorizationDeniedError) << QStringLiteral("Authorisation was refused");
    QTest::newRow("cancelled") << int(KAuth::ActionReply::UserCancelledError) << QStringLiteral("Authorisation was cancelled");
    QTest::newRow("invalid action") << int(KAuth::ActionReply::InvalidActionError) << QStringLiteral("not installed");
    QTest::newRow("no such action") << int(KAuth::ActionReply::NoSuchActionError) << QStringLiteral("not installed");
    QTest::newRow("D-Bus") << int(KAuth::ActionReply::DBusError) << QStringLiteral("could not be reached or started");
    QTest::newRow("backend") << int(KAuth::ActionReply::BackendError) << QStringLiteral("could not be reached or started");
    QTest::newRow("busy") << int(KAuth::ActionReply::HelperBusyError) << QStringLiteral("busy");
    // A helper failure without KAuth text falls back to a sentence naming the numeric code.
    QTest::newRow("helper error without text") << -1 << QStringLiteral("error code -1");
}

void TestPrivilegedRequest::mapsSilentErrorsToSentences()
{
    QFETCH(int, errorCode);
    QFETCH(QString, expected);
    const QString text = PrivilegedRequest::errorTextFor(errorCode, QString());
    QVERIFY2(text.contains(expected), qPrintable(text));
}

// Any non-empty KAuth text wins over the code's own sentence, even for a denied authorisation.
void TestPrivilegedRequest::keepsKAuthTextWhenGiven()
{
    QCOMPARE(PrivilegedRequest::errorTextFor(-1, QStringLiteral("Unable to restart CUPS")), QStringLiteral("Unable to restart CUPS"));
    QCOMPARE(PrivilegedRequest::errorTextFor(KAuth::ActionReply::AuthorizationDeniedError, QStringLiteral("Not authorized")),
             QStringLiteral("Not authorized"));
}

// Three routes lead to the same install advice: KAuth's text for an action polkit does not know,
// given with its code; the same text with code -1 and the action name appended; and a silent
// NoSuchActionError. The missing helper is therefore recognised by its text as well as by its
// code.
void TestPrivilegedRequest::namesTheMissingHelper_data()
{
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QString>("errorString");

    QTest::newRow("KAuth's text for an action polkit does not know") << int(KAuth::ActionReply::InvalidActionError)
                                                                      << QStringLiteral("Tried to start an invalid action");
    QTest::newRow("the same text with the action's name") << -1 << QStringLiteral("Tried to start an invalid action: org.keld.adminmarker.markerhelper.update");
    QTest::newRow("no such action, silent") << int(KAuth::ActionReply::NoSuchActionError) << QString();
}

void TestPrivilegedRequest::namesTheMissingHelper()
{
    QFETCH(int, errorCode);
    QFETCH(QString, errorString);
    const QString text = PrivilegedRequest::errorTextFor(errorCode, errorString);
    QVERIFY2(text.contains(QLatin1String("privileged helper")) && text.contains(QLatin1String("not installed")), qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("package keld-admin-marker")) && text.contains(QLatin1String("cmake --install")), qPrintable(text));
}

// Warnings reach the caller only with a success. The second run starts with the list still filled
// by the first, so the emptiness shows that run() cleared it on failure.
void TestPrivilegedRequest::carriesWarningsOfSuccessOnly()
{
    const QStringList groupWarnings{QStringLiteral("anna could not be added to lpadmin")};
    PrivilegedRequest::setExecutor([&](const QString &, const QVariantMap &) { return PrivilegedRequest::Result{true, QString(), groupWarnings}; });
    QString errorText;
    QStringList warnings;
    QVERIFY(PrivilegedRequest::run(QStringLiteral("update"), {}, &errorText, &warnings));
    QCOMPARE(warnings, groupWarnings);

    PrivilegedRequest::setExecutor([&](const QString &, const QVariantMap &) { return PrivilegedRequest::Result{false, QStringLiteral("no"), groupWarnings}; });
    QVERIFY(!PrivilegedRequest::run(QStringLiteral("update"), {}, &errorText, &warnings));
    QVERIFY(warnings.isEmpty());

    // warningsOf reads the list under WarningsKey; reply data without that key gives no warnings.
    QCOMPARE(PrivilegedRequest::warningsOf({{RequestIds::WarningsKey, groupWarnings}}), groupWarnings);
    QVERIFY(PrivilegedRequest::warningsOf({}).isEmpty());
}

// A reply is the caller's own when it carries the caller's token. Replies with another token, an
// empty token, a success with no token, a busy refusal or an already-started error are someone
// else's and must not end the wait. Authorisation refused or cancelled, and a helper that was
// never reached, carry no token but still count as the caller's own answer.
void TestPrivilegedRequest::tellsOwnRepliesFromOthers_data()
{
    const QString own(QStringLiteral("0123456789abcdef0123456789abcdef"));
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QVariantMap>("replyData");
    QTest::addColumn<bool>("isOwn");

    const QVariantMap ownData{{RequestIds::RequestTokenKey, own}};
    const QVariantMap otherData{{RequestIds::RequestTokenKey, OtherToken}};
    QTest::newRow("own success") << true << 0 << ownData << true;
    QTest::newRow("own failure") << false << -1 << ownData << true;
    QTest::newRow("another caller's success") << true << 0 << otherData << false;
    QTest::newRow("another caller's failure") << false << -1 << otherData << false;
    QTest::newRow("a refused token's answer") << false << -1 << QVariantMap{{RequestIds::RequestTokenKey, QString()}} << false;
    QTest::newRow("success without token") << true << 0 << QVariantMap() << false;
    QTest::newRow("busy refusal") << false << int(KAuth::ActionReply::HelperBusyError) << QVariantMap() << false;
    QTest::newRow("already started") << false << int(KAuth::ActionReply::AlreadyStartedError) << QVariantMap() << false;
    QTest::newRow("authorisation refused") << false << int(KAuth::ActionReply::AuthorizationDeniedError) << QVariantMap() << true;
    QTest::newRow("authorisation cancelled") << false << int(KAuth::ActionReply::UserCancelledError) << QVariantMap() << true;
    QTest::newRow("helper not reached") << false << int(KAuth::ActionReply::DBusError) << QVariantMap() << true;
}

void TestPrivilegedRequest::tellsOwnRepliesFromOthers()
{
    QFETCH(bool, ok);
    QFETCH(int, errorCode);
    QFETCH(QVariantMap, replyData);
    QFETCH(bool, isOwn);
    QCOMPARE(PrivilegedRequest::isOwnReply(ok, errorCode, replyData, QStringLiteral("0123456789abcdef0123456789abcdef")), isOwn);
}

// tries is the number of calls the backend saw; every row expects the wait to end without any
// withdrawal.
void TestPrivilegedRequest::waitsForItsOwnReply_data()
{
    QTest::addColumn<QList<ScriptedBackend::Reply>>("replies");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("tries");
    QTest::addColumn<QString>("errorText");

    using B = ScriptedBackend;
    QTest::newRow("own success at once") << QList<B::Reply>{B::OwnSuccess} << true << 1 << QString();
    QTest::newRow("another caller's success, then its own") << QList<B::Reply>{B::OtherSuccess, B::OwnSuccess} << true << 2 << QString();
    QTest::newRow("a busy refusal, then its own") << QList<B::Reply>{B::BusyRefusal, B::OwnSuccess} << true << 2 << QString();
    QTest::newRow("a success without token, then its own") << QList<B::Reply>{B::SuccessWithoutToken, B::OwnSuccess} << true << 2 << QString();
    // A failure answering another caller does not end the wait either; only the third reply, the
    // caller's own success, does.
    QTest::newRow("another caller's failure, then its own success")
        << QList<B::Reply>{B::OtherFailure, B::BusyRefusal, B::OwnSuccess} << true << 3 << QString();
    QTest::newRow("another caller's success, then its own failure")
        << QList<B::Reply>{B::OtherSuccess, B::OwnFailure} << false << 2 << QStringLiteral("Unable to restart CUPS");
    // KAuth gives no text here, so the sentence comes from errorTextFor for the denied code, after
    // one try.
    QTest::newRow("KAuth refuses the authorisation") << QList<B::Reply>{B::AuthorisationDenied} << false << 1
                                                     << QStringLiteral("Authorisation was refused: this account may not change the print system configuration.");
}

void TestPrivilegedRequest::waitsForItsOwnReply()
{
    QFETCH(QList<ScriptedBackend::Reply>, replies);
    QFETCH(bool, ok);
    QFETCH(int, tries);
    QFETCH(QString, errorText);

    ScriptedBackend backend(replies);
    PrivilegedRequest::setBackend(&backend);
    QString shownText;
    QCOMPARE(PrivilegedRequest::run(QStringLiteral("update"), {{RequestIds::MarkerTemplateKey, QByteArray("t")}}, &shownText), ok);
    QCOMPARE(shownText, errorText);
    QCOMPARE(backend.sent.size(), tries);
    QCOMPARE(backend.withdrawals(), 0);
    // A request is sent again as it was: the helper knows it by its token and performs it once.
    for (const QVariantMap &sent : qAsConst(backend.sent))
        QCOMPARE(sent, backend.sent.first());
}

// Each run() adds a fresh token under RequestTokenKey and otherwise sends the caller's arguments
// untouched.
void TestPrivilegedRequest::sendsAFreshTokenWithEachRequest()
{
    ScriptedBackend backend({ScriptedBackend::OwnSuccess});
    PrivilegedRequest::setBackend(&backend);
    const QVariantMap arguments{{RequestIds::NameKey, QStringLiteral("utf-8.Demo")}, {RequestIds::FontsKey, QStringList{QStringLiteral("a.t42")}}};
    QString errorText;
    QVERIFY(PrivilegedRequest::run(QStringLiteral("installfont"), arguments, &errorText));
    QVERIFY(PrivilegedRequest::run(QStringLiteral("installfont"), arguments, &errorText));
    QCOMPARE(backend.actions, (QStringList{QStringLiteral("installfont"), QStringLiteral("installfont")}));
    // A token must be exactly 32 lowercase hex digits, nothing before or after.
    const QRegularExpression tokenPattern(QStringLiteral("\\A[0-9a-f]{32}\\z"));
    QStringList tokens;
    // Iterated by value so that take() removes the token from a copy, leaving backend.sent intact.
    for (QVariantMap sent : qAsConst(backend.sent)) {
        tokens << sent.take(RequestIds::RequestTokenKey).toString();
        QVERIFY2(tokenPattern.match(tokens.last()).hasMatch(), qPrintable(tokens.last()));
        QCOMPARE(sent, arguments);
    }
    QVERIFY2(tokens.first() != tokens.last(), "two requests carried the same token");
}

// The helper stayed busy with others: the request is withdrawn, and the helper's confirmation is shown.
void TestPrivilegedRequest::withdrawsAfterAFewTriesAndSaysNothingWasSaved()
{
    // The request script ends on OtherSuccess, which repeats, so the helper never answers this
    // request. The withdrawal is first refused as busy and then confirmed with BusySentence, which
    // gives two withdrawals.
    ScriptedBackend backend({ScriptedBackend::OtherSuccess, ScriptedBackend::BusyRefusal, ScriptedBackend::OtherFailure, ScriptedBackend::OtherSuccess},
                            {ScriptedBackend::BusyRefusal, ScriptedBackend::OwnFailure});
    PrivilegedRequest::setBackend(&backend);
    QString errorText;
    QVERIFY(!PrivilegedRequest::run(QStringLiteral("update"), {{RequestIds::MarkerTemplateKey, QByteArray("t")}}, &errorText));
    QCOMPARE(errorText, BusySentence);
    QCOMPARE(backend.withdrawals(), 2);
    const int requests = backend.sent.size() - backend.withdrawals();
    // Bounds the number of tries without fixing it: more than one request, fewer than ten.
    QVERIFY2(requests > 1 && requests < 10, qPrintable(QString::number(requests)));
    // A withdrawal names the request only by the token of the first send and carries nothing else,
    // so all sends of one request share that token.
    const QVariantMap withdrawal{{RequestIds::RequestTokenKey, backend.sent.first().value(RequestIds::RequestTokenKey)}, {RequestIds::WithdrawKey, true}};
    QCOMPARE(backend.sent.last(), withdrawal);
}

// The helper performed the request while the program paused between two tries.
void TestPrivilegedRequest::withdrawalBringsTheAnswerMissedWhilePausing()
{
    // Every request is refused as busy, but the withdrawal answers with the caller's own success,
    // so run() reports that success after one withdrawal.
    ScriptedBackend backend({ScriptedBackend::BusyRefusal}, {ScriptedBackend::OwnSuccess});
    PrivilegedRequest::setBackend(&backend);
    QString errorText;
    QVERIFY2(PrivilegedRequest::run(QStringLiteral("update"), {{RequestIds::MarkerTemplateKey, QByteArray("t")}}, &errorText), qPrintable(errorText));
    QCOMPARE(backend.withdrawals(), 1);
}

// A withdrawal answered without a token never confirms anything. run() tries it more than once,
// then fails with a sentence saying the helper was busy and did not say whether the change was
// made.
void TestPrivilegedRequest::unconfirmedWithdrawalIsNeverASuccess()
{
    ScriptedBackend backend({ScriptedBackend::OtherSuccess}, {ScriptedBackend::SuccessWithoutToken});
    PrivilegedRequest::setBackend(&backend);
    QString errorText;
    QVERIFY(!PrivilegedRequest::run(QStringLiteral("update"), {{RequestIds::MarkerTemplateKey, QByteArray("t")}}, &errorText));
    QVERIFY2(errorText.contains(QLatin1String("busy with another change")) && errorText.contains(QLatin1String("did not say whether")),
             qPrintable(errorText));
    QVERIFY(backend.withdrawals() > 1);
}

// A key the executor does not know is skipped without failing the request; only the known file is
// written.
void TestPrivilegedRequest::demoWritesKnownFilesOnly()
{
    const DemoRequestExecutor demo(m_sysroot->path(), m_staging->path());
    const PrivilegedRequest::Result result = demo.execute(QStringLiteral("update"),
                                                          {{RequestIds::CupsdConfKey, QByteArray("conf")},
                                                           {QStringLiteral("/etc/cups/printers.conf"), QByteArray("sneaky")},
                                                           {RequestIds::LpadminAddKey, QVariant::fromValue(QByteArrayList{"anna"})}});
    QVERIFY2(result.ok, qPrintable(result.errorText));
    QCOMPARE(readFile(sysrootPath(RequestIds::CupsdConfKey)), QByteArray("conf"));
    QVERIFY2(!QFile::exists(sysrootPath(QStringLiteral("/etc/cups/printers.conf"))), "an unknown key was written");
}

// File content must be a QByteArray. A QString for a file key is refused with the key named, and
// nothing is written.
void TestPrivilegedRequest::demoRefusesTextAsFileContent()
{
    const DemoRequestExecutor demo(m_sysroot->path(), m_staging->path());
    const PrivilegedRequest::Result result = demo.execute(QStringLiteral("update"), {{RequestIds::CupsdConfKey, QStringLiteral("conf")}});
    QVERIFY(!result.ok);
    QVERIFY2(result.errorText.contains(RequestIds::CupsdConfKey), qPrintable(result.errorText));
    QVERIFY(!QFile::exists(sysrootPath(RequestIds::CupsdConfKey)));
}

void TestPrivilegedRequest::demoReportsUnwritableFile()
{
    // A directory at the variables path makes writing that file fail.
    QVERIFY(QDir().mkpath(sysrootPath(RequestIds::MarkerVariablesKey)));
    const DemoRequestExecutor demo(m_sysroot->path(), m_staging->path());
    const PrivilegedRequest::Result result = demo.execute(
        QStringLiteral("update"), {{RequestIds::MarkerVariablesKey, QByteArray("vars")}, {RequestIds::MarkerTemplateKey, QByteArray("t")}});
    QVERIFY(!result.ok);
    QVERIFY(!result.errorText.isEmpty());
    // Nothing is left of the template file once the request has failed.
    QVERIFY2(!QFile::exists(sysrootPath(RequestIds::MarkerTemplateKey)), "a file after the failing one was written");
}

// The charset file named by NameKey and each listed font are taken from staging into the charsets
// and fonts directories. An existing font is replaced, and the staged font is no longer in staging
// afterwards.
void TestPrivilegedRequest::demoInstallsStagedFonts()
{
    QVERIFY(writeFile(m_staging->filePath(QStringLiteral("utf-8.Demo")), "charset"));
    QVERIFY(writeFile(m_staging->filePath(QStringLiteral("regular.t42")), "font"));
    QVERIFY(writeFile(sysrootPath(QStringLiteral("/usr/share/cups/fonts/regular.t42")), "old font"));
    const DemoRequestExecutor demo(m_sysroot->path(), m_staging->path());
    const PrivilegedRequest::Result result = demo.execute(
        QStringLiteral("installfont"), {{RequestIds::NameKey, QStringLiteral("utf-8.Demo")}, {RequestIds::FontsKey, QStringList{QStringLiteral("regular.t42")}}});
    QVERIFY2(result.ok, qPrintable(result.errorText));
    QCOMPARE(readFile(sysrootPath(QStringLiteral("/usr/share/cups/charsets/utf-8.Demo"))), QByteArray("charset"));
    QCOMPARE(readFile(sysrootPath(QStringLiteral("/usr/share/cups/fonts/regular.t42"))), QByteArray("font"));
    QVERIFY(!QFile::exists(m_staging->filePath(QStringLiteral("regular.t42"))));
}

// A font name with path parts is refused before anything moves: the error names it and the charset
// is still staged.
void TestPrivilegedRequest::demoRefusesClimbingFontName()
{
    QVERIFY(writeFile(m_staging->filePath(QStringLiteral("utf-8.Demo")), "charset"));
    const DemoRequestExecutor demo(m_sysroot->path(), m_staging->path());
    const PrivilegedRequest::Result result = demo.execute(
        QStringLiteral("installfont"), {{RequestIds::NameKey, QStringLiteral("utf-8.Demo")}, {RequestIds::FontsKey, QStringList{QStringLiteral("../../x")}}});
    QVERIFY(!result.ok);
    QVERIFY2(result.errorText.contains(QLatin1String("../../x")), qPrintable(result.errorText));
    QVERIFY2(QFile::exists(m_staging->filePath(QStringLiteral("utf-8.Demo"))), "the charset was moved although the request was refused");
}

// The variables file exists with old content, cupsd.conf does not exist, and a directory blocks
// the template path, so the request fails.
void TestPrivilegedRequest::demoPutsBackWhatItReplacedWhenALaterFileFails()
{
    const QString etc = sysrootPath(QStringLiteral("/etc/cups"));
    QVERIFY(writeFile(sysrootPath(RequestIds::MarkerVariablesKey), "old vars"));
    QVERIFY(QDir().mkpath(sysrootPath(RequestIds::MarkerTemplateKey)));
    const QStringList before = QDir(etc).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const DemoRequestExecutor demo(m_sysroot->path(), m_staging->path());
    const PrivilegedRequest::Result result = demo.execute(QStringLiteral("update"),
                                                          {{RequestIds::MarkerVariablesKey, QByteArray("new vars")},
                                                           {RequestIds::CupsdConfKey, QByteArray("new conf")},
                                                           {RequestIds::MarkerTemplateKey, QByteArray("t")}});
    QVERIFY(!result.ok);
    // The error names the full sysroot path of the failing file together with the system's text
    // for writing to a directory.
    QVERIFY2(result.errorText.contains(sysrootPath(RequestIds::MarkerTemplateKey)) && result.errorText.contains(QLatin1String("Is a directory")),
             qPrintable(result.errorText));
    QCOMPARE(readFile(sysrootPath(RequestIds::MarkerVariablesKey)), QByteArray("old vars"));
    QVERIFY2(!QFile::exists(sysrootPath(RequestIds::CupsdConfKey)), "a file that did not exist before stayed");
    // Comparing the whole listing, hidden entries included, shows that no temporary or backup file
    // is left behind in /etc/cups.
    QCOMPARE(QDir(etc).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

// A symbolic link at a target path is replaced by a regular file holding the new content; the file
// it pointed to keeps its old content.
void TestPrivilegedRequest::demoReplacesALinkItself()
{
    const QString elsewhere = m_staging->filePath(QStringLiteral("real-cupsd.conf"));
    QVERIFY(writeFile(elsewhere, "linked conf"));
    QVERIFY(QFile::link(elsewhere, sysrootPath(RequestIds::CupsdConfKey)));
    const DemoRequestExecutor demo(m_sysroot->path(), m_staging->path());
    const PrivilegedRequest::Result result = demo.execute(QStringLiteral("update"), {{RequestIds::CupsdConfKey, QByteArray("new conf")}});
    QVERIFY2(result.ok, qPrintable(result.errorText));
    QVERIFY(!QFileInfo(sysrootPath(RequestIds::CupsdConfKey)).isSymLink());
    QCOMPARE(readFile(sysrootPath(RequestIds::CupsdConfKey)), QByteArray("new conf"));
    QCOMPARE(readFile(elsewhere), QByteArray("linked conf"));
    // The written file gets mode rw-r--r--: owner read and write, group and others read only.
    QCOMPARE(QFileInfo(sysrootPath(RequestIds::CupsdConfKey)).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
                 | QFile::ReadGroup | QFile::ReadOther);
}

void TestPrivilegedRequest::demoStagingDirIsTheCallersBelowTheSysroot()
{
    qputenv("KELD_MARKER_SYSROOT", QFile::encodeName(m_sysroot->path()));
    // The staging path is the sysroot followed directly by the per-user path from stagingDirFor
    // for this process's uid.
    QCOMPARE(DemoRequestExecutor::stagingDir(), m_sysroot->path() + RequestIds::stagingDirFor(::getuid()));
}

// Each row lists, in order, the commands the helper would run for an action and its arguments.
void TestPrivilegedRequest::demoNamesWhatTheHelperWouldRun_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QVariantMap>("arguments");
    QTest::addColumn<QStringList>("commands");
    const QString restart = QStringLiteral("systemctl restart cups");
    QTest::newRow("template only") << "update" << QVariantMap{{RequestIds::MarkerTemplateKey, QByteArray("t")}} << QStringList{restart};
    // Each name in an add or remove list becomes one adduser or delgroup command in list order. An
    // empty list adds none, the UTF-8 bytes of a name come back decoded, and an update ends with
    // the CUPS restart.
    QTest::newRow("group changes in key and list order")
        << "update"
        << QVariantMap{{RequestIds::CupsdConfKey, QByteArray("conf")},
                       {RequestIds::LpmacRemoveKey, QVariant::fromValue(QByteArrayList{"dora"})},
                       {RequestIds::LpadminAddKey, QVariant::fromValue(QByteArrayList{"anna", "j\xc3\xa9r\xc3\xb4me"})},
                       {RequestIds::LpadminRemoveKey, QVariant::fromValue(QByteArrayList())}}
        << QStringList{QStringLiteral("/usr/sbin/adduser -- anna lpadmin"), QStringLiteral("/usr/sbin/adduser -- j\u00e9r\u00f4me lpadmin"),
                       QStringLiteral("/usr/sbin/delgroup -- dora lpmac"), restart};
    // Installing a font lists no command at all, not even the restart.
    QTest::newRow("font installation restarts nothing") << "installfont" << QVariantMap{{RequestIds::NameKey, QStringLiteral("utf-8.Demo")}}
                                                        << QStringList();
}

void TestPrivilegedRequest::demoNamesWhatTheHelperWouldRun()
{
    QFETCH(QString, action);
    QFETCH(QVariantMap, arguments);
    QFETCH(QStringList, commands);
    QCOMPARE(DemoRequestExecutor::helperCommands(action, arguments), commands);
}

QTEST_GUILESS_MAIN(TestPrivilegedRequest)

#include "tst_privilegedrequest.moc"
