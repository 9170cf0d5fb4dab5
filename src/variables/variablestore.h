#pragma once

#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

/**
 * Preview values and descriptions of the built-in and custom variables,
 * shared by every preview of the program and kept in the user's settings.
 */
class VariableStore
{
public:
    /// Created and loaded on the first call; lives until the process ends.
    static VariableStore &instance();

    QStringList names() const;
    QString value(const QString &name) const;
    QString description(const QString &name) const;
    bool isCustom(const QString &name) const;
    QMap<QString, QString> previewValues() const;
    /**
     * What a marker line may name, each with the text that describes it: every
     * variable of the store, and every attribute the system's variables file
     * requests, described by its display name where the store has no description.
     */
    QMap<QString, QString> offeredDescriptions() const;

    void clear();
    void setVariable(const QString &name, const QString &value, const QString &description);

    void load();
    void save() const;
    /// What the main window calls when it closes: the store goes to the settings.
    void writeSettings() const;

private:
    VariableStore() = default;

    QMap<QString, QPair<QString, QString>> m_variables;
    QSet<QString> m_builtInNames;
};
