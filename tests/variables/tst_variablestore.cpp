/*
 * Tests the VariableStore singleton: its catalogue of built-in variables, custom names, sorting,
 * saving to and loading from QSettings, and how descriptions follow the language. init empties the
 * settings and reloads, so each test starts from the bare catalogue. The tests write settings
 * either through the store or by hand in its array format ("Variables" with key, value and
 * description per index), then reload and compare. Several tests load a Russian translation to
 * show that the program's own descriptions are stored in source form but shown translated, while
 * user texts are kept as written.
 */
#include "russiantexts.h"

#include "variables/builtinvariables.h"
#include "variables/variablestore.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTest>

/// Settings as a store wrote them: one entry per variable.
static void storeSettings(const QList<QStringList> &entries)
{
    QSettings settings;
    // Each entry must hold at least three strings, read as key, value and description in that
    // order.
    settings.beginWriteArray(QStringLiteral("Variables"), entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("key"), entries.at(i).at(0));
        settings.setValue(QStringLiteral("value"), entries.at(i).at(1));
        settings.setValue(QStringLiteral("description"), entries.at(i).at(2));
    }
    settings.endArray();
}

static QString storedDescription(const QString &name)
{
    QSettings settings;
    // If a name appears more than once, the last entry's description wins. An absent name gives an
    // empty string.
    const int size = settings.beginReadArray(QStringLiteral("Variables"));
    QString description;
    for (int i = 0; i < size; ++i) {
        settings.setArrayIndex(i);
        if (settings.value(QStringLiteral("key")).toString() == name)
            description = settings.value(QStringLiteral("description")).toString();
    }
    settings.endArray();
    return description;
}

class TestVariableStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("keld-admin-marker-test"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_variablestore"));
    }

    void init()
    {
        QSettings().clear();
        VariableStore::instance().load();
    }

    void withoutSettingsHoldsTheCatalogue()
    {
        const VariableStore &store = VariableStore::instance();
        QStringList catalogue;
        for (const BuiltInVariable &variable : builtInVariables()) {
            catalogue << variable.name;
            // With empty settings, every built-in name is present, not custom, and holds its
            // catalogue preview value.
            QVERIFY2(!store.isCustom(variable.name), qPrintable(variable.name));
            QCOMPARE(store.value(variable.name), variable.previewValue);
        }
        catalogue.sort();
        QCOMPARE(store.names(), catalogue);
        QCOMPARE(store.value(QStringLiteral("DATE")), QStringLiteral("22.01.2018"));
        QCOMPARE(store.description(QStringLiteral("DATE")), QStringLiteral("Current date"));
        QVERIFY(!store.isCustom(QStringLiteral("DATE")));
        // Any name outside the catalogue counts as custom, even one never set in the store.
        QVERIFY(store.isCustom(QStringLiteral("SCRIPT:/usr/bin/x")));
        // An unknown name reads as an empty string.
        QCOMPARE(store.value(QStringLiteral("NO_SUCH_NAME")), QString());
    }

    void namesSortUpperCaseFirst()
    {
        const QStringList names = VariableStore::instance().names();
        // Names are in QString code-unit order, so upper-case letters sort before lower-case ones:
        // "CATEGORY_NAME" before "copies", and "copies" before "job-name".
        QVERIFY(names.indexOf(QStringLiteral("CATEGORY_NAME")) < names.indexOf(QStringLiteral("copies")));
        QVERIFY(names.indexOf(QStringLiteral("copies")) < names.indexOf(QStringLiteral("job-name")));
        QVERIFY(std::is_sorted(names.cbegin(), names.cend()));
    }

    void savedEntriesReplaceCatalogueValuesAfterRestart()
    {
        VariableStore &store = VariableStore::instance();
        store.setVariable(QStringLiteral("CURRENT_COPY"), QStringLiteral("7"), QStringLiteral("Copy shown in previews"));
        store.setVariable(QStringLiteral("SCRIPT:/usr/bin/x"), QStringLiteral("stamp"), QStringLiteral("A script"));
        store.writeSettings();

        // clear() empties the store entirely, so the values that come back after load() can only
        // come from the saved settings.
        store.clear();
        QVERIFY(store.names().isEmpty());
        store.load();
        QCOMPARE(store.value(QStringLiteral("CURRENT_COPY")), QStringLiteral("7"));
        QCOMPARE(store.description(QStringLiteral("CURRENT_COPY")), QStringLiteral("Copy shown in previews"));
        // A saved built-in stays built-in, and the saved value and description replace the
        // catalogue ones.
        QVERIFY(!store.isCustom(QStringLiteral("CURRENT_COPY")));
        QCOMPARE(store.value(QStringLiteral("SCRIPT:/usr/bin/x")), QStringLiteral("stamp"));
        QVERIFY(store.isCustom(QStringLiteral("SCRIPT:/usr/bin/x")));
        // Only the custom script adds a name to the catalogue.
        QCOMPARE(store.names().size(), builtInVariables().size() + 1);
    }

    void saveWritesEveryVariableInNameOrder()
    {
        VariableStore &store = VariableStore::instance();
        store.setVariable(QStringLiteral("AAA"), QStringLiteral("v"), QStringLiteral("d"));
        store.save();

        QSettings settings;
        const int size = settings.beginReadArray(QStringLiteral("Variables"));
        // save() writes one entry per name, built-ins included, in the order names() returns.
        QCOMPARE(size, store.names().size());
        QStringList keys;
        for (int i = 0; i < size; ++i) {
            settings.setArrayIndex(i);
            keys.append(settings.value(QStringLiteral("key")).toString());
        }
        settings.endArray();
        QCOMPARE(keys, store.names());
        // This holds because no name in the catalogue sorts before "AAA".
        QCOMPARE(keys.first(), QStringLiteral("AAA"));
    }

    void missingSettingsFieldsReadAsEmpty()
    {
        {
            QSettings settings;
            settings.beginWriteArray(QStringLiteral("Variables"), 1);
            settings.setArrayIndex(0);
            settings.setValue(QStringLiteral("key"), QStringLiteral("DATE"));
            settings.endArray();
        }
        VariableStore &store = VariableStore::instance();
        // The entry holds only a key, so the missing fields read as empty and override DATE's
        // catalogue value and description.
        store.load();
        QCOMPARE(store.value(QStringLiteral("DATE")), QString());
        QCOMPARE(store.description(QStringLiteral("DATE")), QString());
        QCOMPARE(store.names().size(), builtInVariables().size());
    }

    void previewValuesMapNamesToValues()
    {
        VariableStore &store = VariableStore::instance();
        store.setVariable(QStringLiteral("FREEIPA:mail"), QStringLiteral("a@b"), QStringLiteral("Mail"));
        const QMap<QString, QString> values = store.previewValues();
        // QMap keys come sorted, so they must match names() exactly.
        QCOMPARE(values.keys(), store.names());
        QCOMPARE(values.value(QStringLiteral("FREEIPA:mail")), QStringLiteral("a@b"));
        QCOMPARE(values.value(QStringLiteral("TIME")), QStringLiteral("10:30:54"));
    }

    // Started once in English, then in Russian: what the program wrote follows the language.
    void programTextsFollowTheLanguageOfEachStart()
    {
        VariableStore &store = VariableStore::instance();
        store.setVariable(QStringLiteral("CURRENT_COPY"), QStringLiteral("7"), QStringLiteral("Copy shown in previews"));
        store.save();
        // Saved while English is loaded, a built-in description is stored as its source text.
        QCOMPARE(storedDescription(QStringLiteral("DATE")), QStringLiteral("Current date"));

        RussianTexts russian;
        QVERIFY(russian.isLoaded());
        store.load();
        // After the translation loads, load() shows built-in descriptions translated.
        QCOMPARE(store.description(QStringLiteral("DATE")), QStringLiteral("Текущая дата"));
        QCOMPARE(store.description(QStringLiteral("CURRENT_PAGE")), QStringLiteral("Текущая страница"));
        // What the user wrote stays as written.
        QCOMPARE(store.value(QStringLiteral("CURRENT_COPY")), QStringLiteral("7"));
        QCOMPARE(store.description(QStringLiteral("CURRENT_COPY")), QStringLiteral("Copy shown in previews"));
        // Saved in Russian, the program's own texts are kept in their source form.
        store.save();
        QCOMPARE(storedDescription(QStringLiteral("DATE")), QStringLiteral("Current date"));
    }

    // Earlier versions stored the texts of the language they ran in.
    void russianTextsStoredEarlierReadInEnglish()
    {
        {
            RussianTexts russian;
            QVERIFY(russian.isLoaded());
            // QCoreApplication::translate returns the Russian form while RussianTexts is alive, so
            // this stores what a store running in Russian would have written.
            storeSettings({{QStringLiteral("DATE"), QStringLiteral("22.01.2018"), QCoreApplication::translate("Variables", "Current date")},
                           {QStringLiteral("TIME"), QStringLiteral("10:30:54"), QStringLiteral("Время печати")}});
        }
        VariableStore &store = VariableStore::instance();
        store.load();
        // A stored description equal to the translation of a built-in's text is read back in
        // source form once Russian is unloaded.
        QCOMPARE(store.description(QStringLiteral("DATE")), QStringLiteral("Current date"));
        QCOMPARE(store.value(QStringLiteral("DATE")), QStringLiteral("22.01.2018"));
        // Not a text of the program: the user's own.
        QCOMPARE(store.description(QStringLiteral("TIME")), QStringLiteral("Время печати"));
    }

    void clearKeepsBuiltInNames()
    {
        VariableStore &store = VariableStore::instance();
        store.clear();
        // clear() removes every name, yet built-in names are still recognised, and setting one
        // does not make it custom.
        QVERIFY(!store.isCustom(QStringLiteral("DATE")));
        store.setVariable(QStringLiteral("DATE"), QStringLiteral("x"), QString());
        QVERIFY(!store.isCustom(QStringLiteral("DATE")));
    }
};

QTEST_GUILESS_MAIN(TestVariableStore)
#include "tst_variablestore.moc"
