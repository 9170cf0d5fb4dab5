#pragma once

#include <QString>
#include <QVector>

/// A variable every installation knows, with a sample value for previews.
/// Description and sample value are untranslated source texts of the context "Variables".
struct BuiltInVariable {
    QString name;
    QString description;
    QString previewValue;
};

/// The 24 built-in variables, in catalogue order.
const QVector<BuiltInVariable> &builtInVariables();
