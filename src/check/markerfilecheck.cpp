/*
 * Sorts the files given to the check into templates, variables files and scheduler configurations,
 * and checks each one. checkMarkerFiles first collects the known variable names: the built-in
 * ones, those of variables files among the paths, and those of the system's variables file. It
 * then reads each path, passes scheduler configurations to checkCupsdConf and everything else to
 * markerFileProblems, prints the findings, and returns the worst status.
 */
#include "check/markerfilecheck.h"

#include "check/cupsdconfcheck.h"

#include "model/markertemplate.h"
#include "system/filereading.h"
#include "system/systempaths.h"
#include "variables/builtinvariables.h"
#include "variables/markervariable.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

namespace
{
bool beginsTemplate(const QByteArray &line)
{
    const int equals = line.indexOf('=');
    const int colon = line.indexOf(':');
    // Exactly one "=", with any ":" after it: "a=b" qualifies, while "a=b=c" and "x:y=z" do not.
    if (equals >= 0 && line.indexOf('=', equals + 1) < 0 && (colon < 0 || colon > equals))
        return true;
    // colon > 0 keeps the key non-empty; only a key that names a page type counts.
    return colon > 0 && Markers::pageTypeFromKey(QString::fromUtf8(line.left(colon))) >= 0;
}

bool beginsCupsdConf(const QByteArray &line)
{
    // "Listen localhost:631" and "<Location /" match; "Foo=bar" does not, because a blank or the
    // line end must follow the word.
    static const QRegularExpression directive(QStringLiteral("^(?:<[A-Za-z]|[A-Za-z]+(?:\\s|$))"));
    return directive.match(QString::fromLatin1(line)).hasMatch();
}

// The whole file, or an empty array and the reason it cannot be read, in the words of the check.
QByteArray fileToCheck(const QString &path, QString *problem)
{
    if (QFileInfo(path).isDir()) {
        *problem = QStringLiteral("is a folder, not a file");
        return QByteArray();
    }
    QString reason;
    const std::optional<QByteArray> content = readWholeFile(path, &reason);
    if (!content)
        *problem = QStringLiteral("cannot be read: %1").arg(reason);
    // An empty file is readable, so callers test `problem`, not the array's emptiness.
    return content.value_or(QByteArray());
}

void addRequestedAttributes(const QByteArray &content, QSet<QString> &names)
{
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    // Only attribute names are wanted here; this file's own problems are reported when it is
    // checked in its turn.
    const MarkerVariableList variables = readMarkerVariables(buffer);
    for (const MarkerVariable &variable : variables)
        names.insert(variable.attribute);
}

// A template is checked against the variables file of this system and every one checked with it.
QSet<QString> knownVariableNames(const QStringList &paths)
{
    QSet<QString> names;
    for (const BuiltInVariable &variable : builtInVariables())
        names.insert(variable.name);
    for (const QString &path : paths) {
        QString readProblem;
        const QByteArray content = fileToCheck(path, &readProblem);
        // Unreadable paths are passed over silently here; the main loop reports them.
        if (readProblem.isEmpty() && markerFileKind(QFileInfo(path).fileName(), content) == MarkerFileKind::Variables)
            addRequestedAttributes(content, names);
    }
    // A missing or unreadable system file adds no names.
    QFile system(SystemPaths::resolve(SystemPaths::MarkerVariables));
    if (system.open(QIODevice::ReadOnly))
        addRequestedAttributes(system.readAll(), names);
    return names;
}
}

MarkerFileKind markerFileKind(const QString &fileName, const QByteArray &content)
{
    // Tested before ".conf", which "cupsd.conf" also ends with.
    if (fileName.endsWith(QLatin1String("cupsd.conf")) || fileName.endsWith(QLatin1String("cupsd.conf.default")))
        return MarkerFileKind::CupsdConf;
    if (fileName.endsWith(QLatin1String(".template")))
        return MarkerFileKind::Template;
    if (fileName.endsWith(QLatin1String(".conf")) || fileName.endsWith(QLatin1String(".conf.default")))
        return MarkerFileKind::Variables;
    // Only the first line that is neither blank nor a comment decides.
    for (const QByteArray &rawLine : content.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (beginsTemplate(line))
            return MarkerFileKind::Template;
        return beginsCupsdConf(line) ? MarkerFileKind::CupsdConf : MarkerFileKind::Variables;
    }
    // Empty or comment-only content is read as a variables file.
    return MarkerFileKind::Variables;
}

LineProblems markerFileProblems(MarkerFileKind kind, const QByteArray &content, const QSet<QString> *knownVariables)
{
    if (kind == MarkerFileKind::CupsdConf)
        return cupsdConfProblems(content);
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    if (kind == MarkerFileKind::Template)
        return MarkerTemplate::readProblems(buffer, knownVariables);
    LineProblems problems;
    readMarkerVariables(buffer, &problems);
    return problems;
}

int checkMarkerFiles(const QStringList &paths, QTextStream &out, QTextStream &err)
{
    bool unreadable = false;
    bool anyProblem = false;
    // Built once before the loop, so a template also sees variables from files listed after it.
    const QSet<QString> knownVariables = knownVariableNames(paths);
    for (const QString &path : paths) {
        QString readProblem;
        const QByteArray content = fileToCheck(path, &readProblem);
        if (!readProblem.isEmpty()) {
            err << path << ": " << readProblem << '\n';
            unreadable = true;
            continue;
        }
        const MarkerFileKind kind = markerFileKind(QFileInfo(path).fileName(), content);
        if (kind == MarkerFileKind::CupsdConf) {
            // The call comes before `|| anyProblem`, so it still runs once a problem has been
            // found.
            anyProblem = checkCupsdConf(path, content, out, err) || anyProblem;
            continue;
        }
        const LineProblems problems = markerFileProblems(kind, content, &knownVariables);
        for (const LineProblem &problem : problems) {
            out << path << ':' << problem.lineNumber << ": " << (problem.warning ? "warning: " : "") << problem.message << '\n';
            // A variable this system does not know may well be known where the file goes.
            anyProblem = anyProblem || !problem.warning;
        }
    }
    out.flush();
    err.flush();
    // An unreadable file outranks any problem found.
    if (unreadable)
        return CheckUnreadable;
    return anyProblem ? CheckProblems : CheckClean;
}
