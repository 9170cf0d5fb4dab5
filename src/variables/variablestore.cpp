#include "variables/variablestore.h"

#include "system/systempaths.h"
#include "variables/builtinvariables.h"
#include "variables/markervariable.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>

namespace
{
const QString ArrayKey = QStringLiteral("Variables");
const QString NameKey = QStringLiteral("key");
const QString ValueKey = QStringLiteral("value");
const QString DescriptionKey = QStringLiteral("description");

QString translatedVariableText(const QString &source)
{
    return QCoreApplication::translate("Variables", source.toLatin1().constData());
}
}

VariableStore &VariableStore::instance()
{
    static VariableStore *store = [] {
        auto *created = new VariableStore;
        created->load();
        return created;
    }();
    return *store;
}

QStringList VariableStore::names() const
{
    return m_variables.keys();
}

QString VariableStore::value(const QString &name) const
{
    return m_variables.value(name).first;
}

QString VariableStore::description(const QString &name) const
{
    return m_variables.value(name).second;
}

bool VariableStore::isCustom(const QString &name) const
{
    return !m_builtInNames.contains(name);
}

QMap<QString, QString> VariableStore::previewValues() const
{
    QMap<QString, QString> values;
    for (auto it = m_variables.cbegin(); it != m_variables.cend(); ++it)
        values.insert(it.key(), it.value().first);
    return values;
}

// Read on every call: the file changes under Variable Request Settings while the program runs.
QMap<QString, QString> VariableStore::offeredDescriptions() const
{
    QMap<QString, QString> offered;
    QFile file(SystemPaths::resolve(SystemPaths::MarkerVariables));
    if (file.open(QIODevice::ReadOnly)) {
        const MarkerVariableList requested = readMarkerVariables(file);
        for (const MarkerVariable &variable : requested) {
            const QString shown = variable.name.isEmpty() ? defaultVariableName(variable.attribute) : variable.name;
            if (!variable.attribute.isEmpty())
                offered.insert(variable.attribute, shown.isEmpty() ? variable.attribute : shown);
        }
    }
    // A list item without words could not be told from its neighbours.
    for (auto it = m_variables.cbegin(); it != m_variables.cend(); ++it)
        offered.insert(it.key(), it.value().second.isEmpty() ? offered.value(it.key(), it.key()) : it.value().second);
    return offered;
}

void VariableStore::clear()
{
    m_variables.clear();
}

void VariableStore::setVariable(const QString &name, const QString &value, const QString &description)
{
    m_variables.insert(name, qMakePair(value, description));
}

void VariableStore::load()
{
    m_variables.clear();
    for (const BuiltInVariable &variable : builtInVariables())
        setVariable(variable.name, translatedVariableText(variable.previewValue), translatedVariableText(variable.description));
    const QStringList builtInNames = names();
    m_builtInNames = QSet<QString>(builtInNames.cbegin(), builtInNames.cend());

    // Whatever the user saved last wins, a built-in variable's sample value included.
    QSettings settings;
    const int size = settings.beginReadArray(ArrayKey);
    for (int i = 0; i < size; ++i) {
        settings.setArrayIndex(i);
        setVariable(settings.value(NameKey).toString(), settings.value(ValueKey).toString(), settings.value(DescriptionKey).toString());
    }
    settings.endArray();
}

void VariableStore::save() const
{
    QSettings settings;
    settings.beginWriteArray(ArrayKey, m_variables.size());
    int index = 0;
    for (auto it = m_variables.cbegin(); it != m_variables.cend(); ++it) {
        settings.setArrayIndex(index++);
        settings.setValue(NameKey, it.key());
        settings.setValue(ValueKey, it.value().first);
        settings.setValue(DescriptionKey, it.value().second);
    }
    settings.endArray();
}

void VariableStore::writeSettings() const
{
    save();
}
