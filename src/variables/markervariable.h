#pragma once

#include "model/lineproblem.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class QIODevice;

/// One line of the marker variables file.
class MarkerVariable
{
public:
    enum Type {
        Hidden = 0,
        Regular = 1,
        Optional = 2,
    };

    QString attribute;
    QString name;
    QString defaultValue;
    int type = Hidden;

    bool operator==(const MarkerVariable &other) const;
};

using MarkerVariableList = QList<MarkerVariable>;

/// With `problems`, also lists the lines that reading skips or reads differently from what they say.
MarkerVariableList readMarkerVariables(QIODevice &device, LineProblems *problems = nullptr);
/// False when a write fails or comes up short, with the reason in `errorText` when given.
bool writeMarkerVariables(const MarkerVariableList &variables, QIODevice &device, QString *errorText = nullptr);

/// The translated label of a request type ("Hidden", "Regular", "Optional").
QString markerVariableTypeLabel(int type);

/// The display name the system knows for an attribute, or an empty string.
QString defaultVariableName(const QString &attribute);
/// The attributes that have a default name, in table order.
QStringList knownVariableAttributes();

/// Why a variable would not read back unchanged from the file.
struct MarkerVariableProblem {
    QString field; ///< "attribute", "name", "defaultValue" or "type"
    QChar character; ///< null for "type"
    QString message; ///< a sentence naming the field, the character and the value
};
/// Empty when the variable survives a write followed by a read. An empty
/// attribute is no problem: such a row is left out of the file on purpose.
std::optional<MarkerVariableProblem> checkMarkerVariable(const MarkerVariable &variable);

/// A variable that requests the same attribute as an earlier one: both indexes into the list.
struct RepeatedAttribute {
    int first;
    int again;
};
/// Every variable whose attribute an earlier variable already requests, in list order; empty attributes are ignored.
QList<RepeatedAttribute> repeatedAttributes(const MarkerVariableList &variables);

/// The complete text of a variables file holding `variables`, as writeMarkerVariables writes it.
QByteArray markerVariablesFileContent(const MarkerVariableList &variables);
