#pragma once

#include <QFont>
#include <QMap>
#include <QString>
#include <QStringList>

/// The font of fields 1 to 4 of a marker string.
QFont markerFont(const QString &markerString);
/// Index of the ":" that ends the family field, or -1 when there are fewer than five fields.
int markerFontEnd(const QString &markerString);
/// Why a template file could not keep the marker string as it is, or an empty string when it can.
QString markerStringProblem(const QString &markerString);
/// Field 5 and everything after it.
QString markerText(const QString &markerString);
/// One complete marker string per printed line, with the variables replaced by their values.
QStringList expandMarkerString(const QString &markerString, const QMap<QString, QString> &values);
