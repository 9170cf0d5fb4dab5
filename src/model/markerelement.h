#pragma once

#include <QList>
#include <QMetaType>
#include <QRegularExpression>
#include <QString>

/// One element of a marker text: plain text, a variable, a script or a FreeIPA attribute.
class MarkerElement
{
public:
    enum ElementType {
        PlainText = 0,
        Variable = 1,
        Script = 2,
        FreeIpaAttribute = 3,
    };

    ElementType m_type = PlainText;
    QString m_text;
    bool m_multiLine = false;

    bool operator==(const MarkerElement &other) const;
};

Q_DECLARE_METATYPE(MarkerElement::ElementType)

using MarkerElementList = QList<MarkerElement>;

/// Registers MarkerElement::ElementType under its own name; safe to call repeatedly.
void registerMarkerElementType();

/// Splits a marker text (field 5 of a marker string) into its elements.
MarkerElementList splitMarkerText(const QString &text);
/// Writes the elements back as a marker text.
QString joinMarkerElements(const MarkerElementList &elements);

/// What plain text may hold so that a written line reads back as the same text:
/// no character that opens an element and nothing that ends or breaks the line.
const QRegularExpression &plainTextPattern();
/// Whether the element, once written into a marker line, reads back as itself.
bool isWritableElement(const MarkerElement &element);
