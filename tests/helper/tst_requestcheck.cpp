/*
 * Checks that the helper's request checks refuse malformed or hostile requests before anything on
 * disk changes, and that they accept the requests the program itself sends. Each refusal row
 * builds a fresh HelperTestRoot, writes an old cupsd.conf, and alters the staging area as its
 * Staging value says. It then runs update or installFont through HelperActions with a
 * RecordingCommandRunner and the knownUser predicate. Passing means the result failed, the error
 * text holds the expected refusal, no command was recorded and the root's snapshot is unchanged.
 * Token rows call RequestCheck::checkRequestToken directly, and an empty expected refusal means
 * the token must pass.
 */
#include "../teststrings.h"

#include "helper/helperactions.h"
#include "helper/requestcheck.h"
#include "protocol/requestids.h"

#include "helpertestroot.h"
#include "recordingcommandrunner.h"

#include <QTest>

#include <unistd.h>

namespace
{
// How the staging area differs from what the font installer leaves behind.
enum class Staging {
    // AsLeft is the unaltered layout; every other value names one deviation that prepareStaging
    // applies on top of the two staged files.
    AsLeft,
    SymlinkedDir,
    MissingDir,
    FileAsDir,
    WorldWritableDir,
    GroupWritableDir,
    // Here the folder itself is untouched, but the test calls installFont as uid getuid() + 1, so
    // the folder's owner differs from the caller.
    ForeignDir,
    SymlinkedFont,
    HardLinkedFont,
    FifoFont,
    DirectoryFont,
    // prepareStaging chowns the font to 65534:65534, which only succeeds with root; the test skips
    // this row otherwise.
    ForeignFont,
    GroupWritableFont,
    WorldWritableCharset,
    OversizedFont,
    OversizedCharset,
    MissingCharsetsDir,
    MissingFontsDir,
};

const QByteArray NonAsciiUser("j\xc3\xa9r\xc3\xb4me"); // jérôme in UTF-8, as the user database holds it
const QByteArray Latin1User("j\xe9r\xf4me");               // the same name in Latin-1: no UTF-8

// Several odd names such as "-anna", "anna boris", "anna/x", "anna:x" and Latin1User count as
// known here, so their refusals must come from the name or encoding checks and not from the user
// lookup. "zoe" and "anna;reboot" are unknown.
bool knownUser(const QByteArray &user)
{
    return user == "anna" || user == "-anna" || user == "anna boris" || user == "anna/x" || user == "anna:x" || user == NonAsciiUser
        || user == Latin1User;
}

// Takes QVariant for both values so rows can pass the wrong types, such as bytes for the name or a
// plain string or numbers for the font list.
QVariantMap fontRequest(const QVariant &name, const QVariant &fonts)
{
    return {{RequestIds::NameKey, name}, {RequestIds::FontsKey, fonts}};
}

// Names exactly the two files prepareStaging stages, so with Staging::AsLeft this request should
// be accepted.
QVariantMap validFontRequest()
{
    return fontRequest(QStringLiteral("utf-8.Demo"), QStringList{QStringLiteral("regular.t42")});
}

// Every update request carries the marker template as the bytes "template";
// acceptsWhatTheProgramSends reads those bytes back from the marker path.
QVariantMap updateRequest(const QString &key, const QVariant &value)
{
    return {{RequestIds::MarkerTemplateKey, QByteArray("template")}, {key, value}};
}
}

// Needed so Staging can be a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(Staging)

class TestRequestCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusesHostileRequestAndChangesNothing_data();
    void refusesHostileRequestAndChangesNothing();
    void acceptsWhatTheProgramSends();
    void refusesHostileRequestToken_data();
    void refusesHostileRequestToken();

private:
    // Returns false if any filesystem step fails, and the caller then fails or skips the row.
    static bool prepareStaging(const HelperTestRoot &root, Staging staging);
};

// The action column picks update or installFont, and the refusal column is a substring that
// errorText must contain, not the whole message.
void TestRequestCheck::refusesHostileRequestAndChangesNothing_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QVariantMap>("arguments");
    QTest::addColumn<Staging>("staging");
    QTest::addColumn<QString>("refusal");

    const QString update = QStringLiteral("update");
    const QString font = QStringLiteral("installfont");
    const QStringList regular{QStringLiteral("regular.t42")};

    QTest::newRow("dot-dot name") << font << fontRequest(QStringLiteral(".."), regular) << Staging::AsLeft << QStringLiteral("Refused file name \"..\"");
    QTest::newRow("dot name") << font << fontRequest(QStringLiteral("."), regular) << Staging::AsLeft << QStringLiteral("Refused file name \".\"");
    QTest::newRow("climbing name") << font << fontRequest(QStringLiteral("../../etc/passwd"), regular) << Staging::AsLeft
                                   << QStringLiteral("Refused file name \"../../etc/passwd\"");
    QTest::newRow("absolute name") << font << fontRequest(QStringLiteral("/etc/shadow"), regular) << Staging::AsLeft << QStringLiteral("Refused file name \"/etc/shadow\"");
    // An empty name and a missing name key give the same text, so an absent name is read as an
    // empty string.
    QTest::newRow("empty name") << font << fontRequest(QString(), regular) << Staging::AsLeft << QStringLiteral("Refused file name \"\"");
    QTest::newRow("missing name") << font << QVariantMap{{RequestIds::FontsKey, regular}} << Staging::AsLeft << QStringLiteral("Refused file name \"\"");
    // QChar(0) keeps an embedded NUL inside the QString; only the message prefix is checked
    // because the quoted name holds the NUL.
    QTest::newRow("name with NUL") << font << fontRequest(QString(QStringLiteral("utf-8.Demo") + QChar(0) + QStringLiteral("x")), regular) << Staging::AsLeft
                                   << QStringLiteral("Refused file name");
    // 256 letters 'a', one past a 255-byte name.
    QTest::newRow("overlong name") << font << fontRequest(QString(256, QLatin1Char('a')), regular) << Staging::AsLeft << QStringLiteral("Refused file name");
    // The bad name is second, after a valid one, so every listed font is checked and not just the
    // first.
    QTest::newRow("climbing font") << font << fontRequest(QStringLiteral("utf-8.Demo"), QStringList{QStringLiteral("regular.t42"), QStringLiteral("../x.t42")})
                                   << Staging::AsLeft << QStringLiteral("Refused file name \"../x.t42\"");
    // The name must be a QString; the same text sent as QByteArray is refused by type.
    QTest::newRow("name as bytes") << font << fontRequest(QByteArray("utf-8.Demo"), regular) << Staging::AsLeft << QStringLiteral("Refused value of \"name\"");
    QTest::newRow("fonts as string") << font << fontRequest(QStringLiteral("utf-8.Demo"), QStringLiteral("regular.t42")) << Staging::AsLeft
                                     << QStringLiteral("Refused value of \"fonts\"");
    QTest::newRow("fonts as numbers") << font << fontRequest(QStringLiteral("utf-8.Demo"), QVariantList{1, 2}) << Staging::AsLeft
                                      << QStringLiteral("Refused value of \"fonts\"");
    // The staging path is a symlink to a real directory, so the refusal only comes from a check
    // that does not follow links.
    QTest::newRow("symlinked staging dir") << font << validFontRequest() << Staging::SymlinkedDir << QStringLiteral("not a directory");
    QTest::newRow("missing staging dir") << font << validFontRequest() << Staging::MissingDir << QStringLiteral("No such file or directory");
    QTest::newRow("file as staging dir") << font << validFontRequest() << Staging::FileAsDir << QStringLiteral("not a directory");
    QTest::newRow("world-writable staging dir") << font << validFontRequest() << Staging::WorldWritableDir << QStringLiteral("writable by others");
    QTest::newRow("group-writable staging dir") << font << validFontRequest() << Staging::GroupWritableDir << QStringLiteral("writable by others than its owner");
    QTest::newRow("foreign staging dir") << font << validFontRequest() << Staging::ForeignDir << QStringLiteral("not owned by the requesting user");
    QTest::newRow("symlinked font") << font << validFontRequest() << Staging::SymlinkedFont << QStringLiteral("not a regular file");
    // A second name for the font exists outside the staging area, giving it a link count of 2.
    QTest::newRow("hard-linked font") << font << validFontRequest() << Staging::HardLinkedFont << QStringLiteral("has more than one name");
    QTest::newRow("fifo as font") << font << validFontRequest() << Staging::FifoFont << QStringLiteral("not a regular file");
    QTest::newRow("directory as font") << font << validFontRequest() << Staging::DirectoryFont << QStringLiteral("not a regular file");
    QTest::newRow("foreign-owned font") << font << validFontRequest() << Staging::ForeignFont << QStringLiteral("not owned by the requesting user");
    QTest::newRow("group-writable font") << font << validFontRequest() << Staging::GroupWritableFont
                                         << QStringLiteral("regular.t42: writable by others than its owner");
    QTest::newRow("world-writable charset") << font << validFontRequest() << Staging::WorldWritableCharset
                                            << QStringLiteral("utf-8.Demo: writable by others than its owner");
    // The font is grown to MaxFontFileSize + 1 bytes, one past the cap that the message names.
    QTest::newRow("font over the size cap") << font << validFontRequest() << Staging::OversizedFont
                                            << QStringLiteral("larger than %1 bytes").arg(RequestCheck::MaxFontFileSize);
    QTest::newRow("charset over the size cap") << font << validFontRequest() << Staging::OversizedCharset
                                               << QStringLiteral("larger than %1 bytes").arg(RequestCheck::MaxCharsetFileSize);
    QTest::newRow("font listed twice") << font << fontRequest(QStringLiteral("utf-8.Demo"), QStringList{QStringLiteral("regular.t42"), QStringLiteral("regular.t42")})
                                       << Staging::AsLeft << QStringLiteral("Refused file name \"regular.t42\": listed twice");
    // The charset file name also counts as taken, so listing it among the fonts is reported as a
    // duplicate.
    QTest::newRow("charset listed as font") << font << fontRequest(QStringLiteral("utf-8.Demo"), QStringList{QStringLiteral("utf-8.Demo")}) << Staging::AsLeft
                                            << QStringLiteral("Refused file name \"utf-8.Demo\": listed twice");
    // These system folders live under the test root, and removing one must stop the install before
    // any copy.
    QTest::newRow("missing charsets folder") << font << validFontRequest() << Staging::MissingCharsetsDir
                                             << QStringLiteral("/usr/share/cups/charsets: No such file or directory");
    QTest::newRow("missing fonts folder") << font << validFontRequest() << Staging::MissingFontsDir
                                          << QStringLiteral("/usr/share/cups/fonts: No such file or directory");
    // gone.t42 is never staged. regular.t42 passes its checks first, yet the snapshot must still
    // match, so nothing may be installed until the last font has been checked.
    QTest::newRow("missing later font") << font << fontRequest(QStringLiteral("utf-8.Demo"), QStringList{QStringLiteral("regular.t42"), QStringLiteral("gone.t42")})
                                        << Staging::AsLeft << QStringLiteral("No such file or directory");

    // File contents must arrive as bytes; a QString is refused by type.
    QTest::newRow("file content as string") << update << QVariantMap{{RequestIds::CupsdConfKey, QStringLiteral("conf")}} << Staging::AsLeft
                                            << QStringLiteral("Refused value of \"/etc/cups/cupsd.conf\"");
    // 1024 * 1024 + 1 = 1048577 bytes, one byte past 1 MiB.
    QTest::newRow("file content over 1 MiB") << update << QVariantMap{{RequestIds::CupsdConfKey, QByteArray(1024 * 1024 + 1, 'x')}} << Staging::AsLeft
                                             << QStringLiteral("Refused value of \"/etc/cups/cupsd.conf\": larger than 1 MiB");
    QTest::newRow("users as string") << update << updateRequest(RequestIds::LpadminAddKey, QStringLiteral("anna")) << Staging::AsLeft
                                     << QStringLiteral("Refused value of \"lpadmin:add\"");
    QTest::newRow("users as numbers") << update << updateRequest(RequestIds::LpmacRemoveKey, QVariantList{1000}) << Staging::AsLeft
                                      << QStringLiteral("Refused value of \"lpmac:remove\"");
    // User names must arrive as a byte list; a decoded QStringList is refused by type even though
    // "anna" is known.
    QTest::newRow("users as decoded strings") << update << updateRequest(RequestIds::LpadminAddKey, QStringList{QStringLiteral("anna")})
                                              << Staging::AsLeft << QStringLiteral("Refused value of \"lpadmin:add\"");
    QTest::newRow("option-like user") << update << updateRequest(RequestIds::LpadminAddKey, userNameList({"-anna"})) << Staging::AsLeft
                                      << QStringLiteral("Refused user name \"-anna\"");
    QTest::newRow("user with space") << update << updateRequest(RequestIds::LpmacAddKey, userNameList({"anna boris"})) << Staging::AsLeft
                                     << QStringLiteral("Refused user name \"anna boris\"");
    QTest::newRow("user with shell syntax") << update << updateRequest(RequestIds::LpmacAddKey, userNameList({"anna;reboot"})) << Staging::AsLeft
                                            << QStringLiteral("Refused user name \"anna;reboot\"");
    QTest::newRow("user with newline") << update << updateRequest(RequestIds::LpmacAddKey, userNameList({"anna\nroot"})) << Staging::AsLeft
                                       << QStringLiteral("Refused user name");
    // The explicit length 9 keeps the NUL and "root"; without it the literal would stop at "anna".
    QTest::newRow("user with NUL") << update << updateRequest(RequestIds::LpmacAddKey, QVariant::fromValue(QByteArrayList{QByteArray("anna\0root", 9)}))
                                   << Staging::AsLeft << QStringLiteral("Refused user name");
    QTest::newRow("user with slash") << update << updateRequest(RequestIds::LpmacAddKey, userNameList({"anna/x"})) << Staging::AsLeft
                                     << QStringLiteral("Refused user name \"anna/x\": not a valid user name");
    QTest::newRow("user with colon") << update << updateRequest(RequestIds::LpmacAddKey, userNameList({"anna:x"})) << Staging::AsLeft
                                     << QStringLiteral("Refused user name \"anna:x\": not a valid user name");
    QTest::newRow("user only a dollar") << update << updateRequest(RequestIds::LpmacAddKey, userNameList({"$"})) << Staging::AsLeft
                                        << QStringLiteral("Refused user name \"$\": not a valid user name");
    // knownUser accepts Latin1User, so this refusal comes from checking that the bytes fit the
    // encoding.
    QTest::newRow("user beyond the encoding") << update << updateRequest(RequestIds::LpmacAddKey, QVariant::fromValue(QByteArrayList{Latin1User}))
                                              << Staging::AsLeft << QStringLiteral("not in the system's character encoding");
    QTest::newRow("empty user") << update << updateRequest(RequestIds::LpadminRemoveKey, userNameList({""})) << Staging::AsLeft
                                << QStringLiteral("Refused user name \"\"");
    // "anna" is valid, but the whole request fails on "zoe" and, as the test asserts, no command
    // for "anna" may have run.
    QTest::newRow("unknown user after a known one") << update << updateRequest(RequestIds::LpadminAddKey, userNameList({"anna", "zoe"}))
                                                    << Staging::AsLeft << QStringLiteral("Refused user name \"zoe\": no such user");
}

// Both files are staged before the switch, so each case alters a full, valid layout; font is only
// a path computed before the file exists.
bool TestRequestCheck::prepareStaging(const HelperTestRoot &root, Staging staging)
{
    const QString dir = root.stagingDir();
    const QString font = root.staged(QStringLiteral("regular.t42"));
    root.stage(QStringLiteral("utf-8.Demo"), "charset");
    root.stage(QStringLiteral("regular.t42"), "font");
    switch (staging) {
    case Staging::AsLeft:
        return true;
    case Staging::ForeignDir: // the test user's folder where the staging folder of the next uid is looked for
        // The explicit chmod to 0755 makes the folder's mode independent of the umask, so the
        // writability checks do not fail first.
        return QDir().mkpath(root.path(RequestIds::stagingDirFor(::getuid() + 1)))
            && ::chmod(QFile::encodeName(root.path(RequestIds::stagingDirFor(::getuid() + 1))).constData(), 0755) == 0;
    case Staging::SymlinkedDir:
        // The real directory moves to dir.real, and a link with the old name points to it.
        return QDir().rename(dir, dir + QStringLiteral(".real")) && QFile::link(dir + QStringLiteral(".real"), dir);
    case Staging::MissingDir:
        return QDir(dir).removeRecursively();
    case Staging::FileAsDir:
        // Puts a regular file where the staging directory should be.
        return QDir(dir).removeRecursively() && HelperTestRoot::write(dir, "not a dir");
    case Staging::WorldWritableDir:
        // Mode 0777 lets everyone write; 0775 on the next case lets only the group write besides
        // the owner.
        return ::chmod(QFile::encodeName(dir).constData(), 0777) == 0;
    case Staging::GroupWritableDir:
        return ::chmod(QFile::encodeName(dir).constData(), 0775) == 0;
    case Staging::HardLinkedFont:
        // Hard link under the test root, outside the staging folder, so the font now has two
        // names.
        return ::link(QFile::encodeName(font).constData(), QFile::encodeName(root.path(QStringLiteral("/elsewhere.t42"))).constData()) == 0;
    case Staging::OversizedFont:
        // truncate extends the file with zero bytes to one byte past the cap.
        return ::truncate(QFile::encodeName(font).constData(), RequestCheck::MaxFontFileSize + 1) == 0;
    case Staging::OversizedCharset:
        return ::truncate(QFile::encodeName(root.staged(QStringLiteral("utf-8.Demo"))).constData(), RequestCheck::MaxCharsetFileSize + 1) == 0;
    case Staging::MissingCharsetsDir:
        return QDir(root.path(QStringLiteral("/usr/share/cups/charsets"))).removeRecursively();
    case Staging::MissingFontsDir:
        return QDir(root.path(QStringLiteral("/usr/share/cups/fonts"))).removeRecursively();
    case Staging::SymlinkedFont:
        // The link target is an existing file under the root, so only a check that refuses links,
        // not a missing-file check, catches it.
        return QFile::remove(font) && QFile::link(root.path(QStringLiteral("/etc/cups/cupsd.conf")), font);
    case Staging::FifoFont:
        // A FIFO with the font's name, so opening it for reading could block; the check must
        // reject it by type.
        return QFile::remove(font) && ::mkfifo(QFile::encodeName(font).constData(), 0644) == 0;
    case Staging::DirectoryFont:
        return QFile::remove(font) && QDir().mkdir(font);
    case Staging::ForeignFont:
        // chown to another owner needs root, so this returns false for ordinary users.
        return ::chown(QFile::encodeName(font).constData(), 65534, 65534) == 0;
    case Staging::GroupWritableFont:
        return ::chmod(QFile::encodeName(font).constData(), 0664) == 0;
    case Staging::WorldWritableCharset:
        return ::chmod(QFile::encodeName(root.staged(QStringLiteral("utf-8.Demo"))).constData(), 0666) == 0;
    }
    // Only reached for a value outside the enumeration.
    return false;
}

void TestRequestCheck::refusesHostileRequestAndChangesNothing()
{
    QFETCH(QString, action);
    QFETCH(QVariantMap, arguments);
    QFETCH(Staging, staging);
    QFETCH(QString, refusal);

    HelperTestRoot root;
    // Gives the root a file that a wrongly accepted update would overwrite, so the snapshot
    // comparison can catch it.
    QVERIFY(HelperTestRoot::write(root.path(RequestIds::CupsdConfKey), "old conf"));
    // Only ForeignFont may be skipped, and only when not running as root; any other setup failure
    // fails the row.
    if (!prepareStaging(root, staging)) {
        if (staging == Staging::ForeignFont && ::geteuid() != 0)
            QSKIP("giving a file to another user needs root");
        QFAIL("cannot prepare the staging directory");
    }
    // From the helper's view the staging area belongs to someone else when another user asks.
    const uint caller = staging == Staging::ForeignDir ? ::getuid() + 1 : ::getuid();
    RecordingCommandRunner runner;
    const HelperActions actions(root.root(), runner, knownUser);
    // Taken after staging and before the action, so it compares just what the action itself might
    // change.
    const QStringList before = root.snapshot();

    // update takes no caller uid; only installFont checks ownership against one.
    const HelperResult result = action == QLatin1String("update") ? actions.update(arguments) : actions.installFont(arguments, caller);

    QVERIFY2(!result.ok, "a hostile request was carried out");
    QVERIFY2(result.errorText.contains(refusal), qPrintable(result.errorText));
    // Refusal must happen before any external command, not after some have run.
    QCOMPARE(runner.commands, QStringList());
    QCOMPARE(root.snapshot(), before);
}

// Runs the valid font install and a valid update in one root, as the program would send them.
void TestRequestCheck::acceptsWhatTheProgramSends()
{
    HelperTestRoot root;
    QVERIFY(prepareStaging(root, Staging::AsLeft));
    RecordingCommandRunner runner;
    const HelperActions actions(root.root(), runner, knownUser);
    const HelperResult font = actions.installFont(validFontRequest(), ::getuid());
    QVERIFY2(font.ok, qPrintable(font.errorText));
    // NonAsciiUser is passed as raw UTF-8 bytes, which knownUser accepts.
    const HelperResult update = actions.update(updateRequest(RequestIds::LpadminAddKey, QVariant::fromValue(QByteArrayList{"anna", NonAsciiUser})));
    QVERIFY2(update.ok, qPrintable(update.errorText));
    // Three commands in all across both actions; the one at index 1 must carry the non-ASCII name
    // decoded from UTF-8, after "--" so it cannot be read as an option.
    QCOMPARE(runner.commands.size(), 3);
    QCOMPARE(runner.commands.at(1), QStringLiteral("/usr/sbin/adduser -- %1 lpadmin").arg(QString::fromUtf8(NonAsciiUser)));
    // The marker template is written byte for byte as given in the request.
    QCOMPARE(HelperTestRoot::read(root.path(RequestIds::MarkerTemplateKey)), QByteArray("template"));
}

void TestRequestCheck::refusesHostileRequestToken_data()
{
    // The accepted form is 32 lowercase hexadecimal digits; each row below breaks one property of
    // it.
    const QString token(QStringLiteral("0123456789abcdef0123456789abcdef"));
    QTest::addColumn<QVariantMap>("arguments");
    QTest::addColumn<QString>("refusal");

    QTest::newRow("the program's token") << QVariantMap{{RequestIds::RequestTokenKey, token}} << QString();
    QTest::newRow("the program's withdrawal") << QVariantMap{{RequestIds::RequestTokenKey, token}, {RequestIds::WithdrawKey, true}} << QString();
    // A request with no token key at all, only the marker template, must still be refused.
    QTest::newRow("no token") << QVariantMap{{RequestIds::MarkerTemplateKey, QByteArray("t")}} << QStringLiteral("not a request token");
    QTest::newRow("empty token") << QVariantMap{{RequestIds::RequestTokenKey, QString()}} << QStringLiteral("not a request token");
    QTest::newRow("one digit short") << QVariantMap{{RequestIds::RequestTokenKey, token.left(31)}} << QStringLiteral("not a request token");
    QTest::newRow("one digit more") << QVariantMap{{RequestIds::RequestTokenKey, QString(token + QLatin1Char('0'))}} << QStringLiteral("not a request token");
    QTest::newRow("capital digits") << QVariantMap{{RequestIds::RequestTokenKey, token.toUpper()}} << QStringLiteral("not a request token");
    // 31 digits plus a line break keep the length at 32, so only the character rule can refuse it.
    QTest::newRow("trailing line break") << QVariantMap{{RequestIds::RequestTokenKey, QString(token.left(31) + QLatin1Char('\n'))}} << QStringLiteral("not a request token");
    // The same digits as Latin-1 bytes are refused by type.
    QTest::newRow("bytes, not text") << QVariantMap{{RequestIds::RequestTokenKey, QVariant(token.toLatin1())}} << QStringLiteral("not a request token");
    QTest::newRow("a list of tokens") << QVariantMap{{RequestIds::RequestTokenKey, QVariant(QStringList{token})}} << QStringLiteral("not a request token");
    // Withdraw must be a real bool; the text "true" is refused.
    QTest::newRow("withdrawal as text") << QVariantMap{{RequestIds::RequestTokenKey, token}, {RequestIds::WithdrawKey, QStringLiteral("true")}}
                                        << QStringLiteral("Refused value of \"withdraw\": not true or false");
}

void TestRequestCheck::refusesHostileRequestToken()
{
    QFETCH(QVariantMap, arguments);
    QFETCH(QString, refusal);
    // Problem is empty when the token passes and otherwise holds the refusal as a HelperResult.
    const RequestCheck::Problem problem = RequestCheck::checkRequestToken(arguments);
    if (refusal.isEmpty()) {
        // value_or gives an empty HelperResult only to build the failure message when a problem
        // was found.
        QVERIFY2(!problem, qPrintable(problem.value_or(HelperResult()).errorText));
        return;
    }
    QVERIFY2(problem, "a hostile token was accepted");
    QVERIFY2(problem->errorText.contains(refusal), qPrintable(problem->errorText));
}

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestRequestCheck)

#include "tst_requestcheck.moc"
