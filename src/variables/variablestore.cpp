#include "variables/variablestore.h"

#include "system/systempaths.h"
#include "system/translationfolders.h"
#include "variables/builtinvariables.h"
#include "variables/markervariable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSettings>
#include <QTranslator>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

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

using Translators = std::vector<std::unique_ptr<QTranslator>>;

/// The program's translations into every language it ships.
Translators shippedTranslators()
{
    Translators translators;
    for (const QString &folder : translationFolders()) {
        const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("keld-admin-marker_*.qm")}, QDir::Files);
        for (const QFileInfo &file : files) {
            auto translator = std::make_unique<QTranslator>();
            if (translator->load(file.absoluteFilePath()))
                translators.push_back(std::move(translator));
        }
    }
    return translators;
}

/**
 * Whether `text` is what the program itself wrote for `source`, in any language
 * it ships: stored texts used to be the translations of their day, so a text the
 * user never touched may be Russian under an English session. `shipped` is read
 * only when a text is neither the source nor today's translation, which a store
 * written by this version never holds unless the user changed it.
 */
bool isProgramText(const QString &text, const QString &source, std::optional<Translators> &shipped)
{
    if (text == source || text == translatedVariableText(source))
        return true;
    if (!shipped)
        shipped = shippedTranslators();
    const QByteArray key = source.toLatin1();
    return std::any_of(shipped->cbegin(), shipped->cend(), [&text, &key](const std::unique_ptr<QTranslator> &translator) {
        const QString translated = translator->translate("Variables", key.constData());
        return !translated.isEmpty() && text == translated;
    });
}

QHash<QString, BuiltInVariable> builtInsByName()
{
    QHash<QString, BuiltInVariable> builtIns;
    for (const BuiltInVariable &variable : builtInVariables())
        builtIns.insert(variable.name, variable);
    return builtIns;
}

/// A built-in variable's text as stored: the source when it is what the program shows by itself, so any language translates it again.
QString storedText(const QString &shown, const QString &source)
{
    return shown == translatedVariableText(source) ? source : shown;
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

    // Whatever the user saved last wins, a built-in variable's sample value included; what the
    // program wrote by itself is shown in today's language.
    const QHash<QString, BuiltInVariable> builtIns = builtInsByName();
    std::optional<Translators> shipped;
    QSettings settings;
    const int size = settings.beginReadArray(ArrayKey);
    for (int i = 0; i < size; ++i) {
        settings.setArrayIndex(i);
        const QString name = settings.value(NameKey).toString();
        QString value = settings.value(ValueKey).toString();
        QString description = settings.value(DescriptionKey).toString();
        const auto builtIn = builtIns.constFind(name);
        if (builtIn != builtIns.cend()) {
            if (isProgramText(value, builtIn->previewValue, shipped))
                value = translatedVariableText(builtIn->previewValue);
            if (isProgramText(description, builtIn->description, shipped))
                description = translatedVariableText(builtIn->description);
        }
        setVariable(name, value, description);
    }
    settings.endArray();
}

void VariableStore::save() const
{
    const QHash<QString, BuiltInVariable> builtIns = builtInsByName();
    QSettings settings;
    settings.beginWriteArray(ArrayKey, m_variables.size());
    int index = 0;
    for (auto it = m_variables.cbegin(); it != m_variables.cend(); ++it) {
        settings.setArrayIndex(index++);
        settings.setValue(NameKey, it.key());
        const auto builtIn = builtIns.constFind(it.key());
        const bool isBuiltIn = builtIn != builtIns.cend();
        settings.setValue(ValueKey, isBuiltIn ? storedText(it.value().first, builtIn->previewValue) : it.value().first);
        settings.setValue(DescriptionKey, isBuiltIn ? storedText(it.value().second, builtIn->description) : it.value().second);
    }
    settings.endArray();
}

void VariableStore::writeSettings() const
{
    save();
}
