#pragma once

#include <QCoreApplication>
#include <QTranslator>

/// The program's Russian texts, from the translation built beside the tests, installed while it lives.
class RussianTexts
{
public:
    RussianTexts()
    {
        m_loaded = m_translator.load(QStringLiteral(KELD_BINARY_DIR "/bin/translations/keld-admin-marker_ru.qm"));
        QCoreApplication::installTranslator(&m_translator);
    }
    ~RussianTexts()
    {
        QCoreApplication::removeTranslator(&m_translator);
    }
    bool isLoaded() const
    {
        return m_loaded;
    }

private:
    QTranslator m_translator;
    bool m_loaded = false;
};
