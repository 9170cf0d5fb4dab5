/*
 * Runs a findings command on UTF-8 standard output and standard error, after turning off the
 * "keld-admin-marker.warning" logging category.
 */
#include "app/findingsoutput.h"

#include <QLoggingCategory>
#include <QTextStream>

#include <cstdio>

int runWithFindingsOutput(const FindingsCommand &command)
{
    QLoggingCategory::setFilterRules(QStringLiteral("keld-admin-marker.warning=false"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setCodec("UTF-8");
    err.setCodec("UTF-8");
    return command(out, err);
}
