/*
 * Implements the "--cupsd-conf" mode. Given answer options, it writes the configuration they
 * produce. Given "--from FILE", it reads an existing configuration and prints the options line
 * that would rebuild it. Every outcome returns one of three exit statuses, and every refusal goes
 * through refuse(), so stderr always carries one prefixed sentence. cupsdConfMain sets up the
 * streams and hands over the arguments that follow the mode flag.
 */
#include "app/cupsdconfcommand.h"

#include "check/cupsdconfcheck.h"
#include "system/filereading.h"
#include "system/filewriting.h"
#include "wizard/answeroptions.h"
#include "wizard/cupsdconfig.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <algorithm>

#include <unistd.h>

namespace
{
// The exit statuses: 0 written, 1 for a file the wizard did not produce, 2 for every refusal.
const int Written = 0;
const int NotTheWizards = 1;
const int Refused = 2;
const QString FromOption = QStringLiteral("--from");

// Prefixes the sentence with the mode name and returns Refused, so a caller can return its result
// directly.
int refuse(QTextStream &err, const QString &sentence)
{
    err << "keld-admin-marker --cupsd-conf: " << sentence << '\n';
    return Refused;
}

QString cannotWrite(const QString &reason)
{
    return QCoreApplication::translate("CupsdConfCommand", "cannot write the configuration: %1").arg(reason);
}

// The options a file was written with, as one line that gives the same file again.
int printAnswersOf(const QString &path, QIODevice &out, QTextStream &err)
{
    // An unreadable file is refused (2). A file that yields no answers gets 1, with
    // cupsdConfOrigin's account of where it came from. Otherwise the options are written
    // space-joined on one line.
    QString reason;
    const std::optional<QByteArray> conf = readWholeFile(path, &reason);
    if (!conf)
        return refuse(err, path + QStringLiteral(": ") + QCoreApplication::translate("CupsdConfCommand", "cannot be read: %1").arg(reason));
    const std::optional<WizardAnswers> answers = answersFromCupsdConf(*conf);
    if (!answers) {
        err << "keld-admin-marker --cupsd-conf: " << path << ": " << cupsdConfOrigin(*conf) << '\n';
        return NotTheWizards;
    }
    QString error;
    if (!FileWriting::writeAll(out, wizardAnswerOptions(*answers).join(QLatin1Char(' ')).toUtf8() + '\n', &error))
        return refuse(err, cannotWrite(error));
    return Written;
}
}

int cupsdConfCommand(const QStringList &arguments, QIODevice &out, QTextStream &err)
{
    const QString fromEquals = FromOption + QLatin1Char('=');
    const auto isFrom = [&fromEquals](const QString &argument) {
        return argument == FromOption || argument.startsWith(fromEquals);
    };
    // "--from" anywhere in the arguments selects this branch. The list cannot be empty here, so
    // first() is safe.
    if (std::any_of(arguments.cbegin(), arguments.cend(), isFrom)) {
        QStringList from = arguments;
        // "--from=/tmp/a" is split into "--from" and "/tmp/a", so both spellings reach the same
        // check. ["--x", "--from=a"] still fails, because its first element is not "--from".
        if (from.first().startsWith(fromEquals)) {
            from.replace(0, from.first().mid(fromEquals.size()));
            from.prepend(FromOption);
        }
        if (from.size() != 2 || from.first() != FromOption)
            return refuse(err, QCoreApplication::translate("CupsdConfCommand", "--from takes one file and no other option"));
        return printAnswersOf(from.at(1), out, err);
    }
    QString error;
    const std::optional<WizardAnswers> answers = wizardAnswersFromOptions(arguments, &error);
    if (!answers)
        return refuse(err, error);
    if (!FileWriting::writeAll(out, cupsdConfFor(*answers), &error))
        return refuse(err, cannotWrite(error));
    return Written;
}

int cupsdConfMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    err.setCodec("UTF-8");
    // Unbuffered: a full pipe or disk shows in the write itself, not in a flush nobody checks.
    QFile out;
    if (!out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return refuse(err, cannotWrite(out.errorString()));
    // mid(2) drops the program name and "--cupsd-conf".
    return cupsdConfCommand(QCoreApplication::arguments().mid(2), out, err);
}
