#include "app/cupsdconfcommand.h"

#include "system/filewriting.h"
#include "wizard/answeroptions.h"
#include "wizard/cupsdconfig.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <unistd.h>

namespace
{
const int Written = 0;
const int Refused = 2;

int refuse(QTextStream &err, const QString &sentence)
{
    err << "keld-admin-marker --cupsd-conf: " << sentence << '\n';
    return Refused;
}

QString cannotWrite(const QString &reason)
{
    return QCoreApplication::translate("CupsdConfCommand", "cannot write the configuration: %1").arg(reason);
}
}

int cupsdConfCommand(const QStringList &arguments, QIODevice &out, QTextStream &err)
{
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
    return cupsdConfCommand(QCoreApplication::arguments().mid(2), out, err);
}
