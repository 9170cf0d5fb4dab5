#pragma once

#include "model/markerelement.h"

#include <QDialog>
#include <QMap>

#include <memory>
#include <optional>

class LineWidget;

namespace Ui
{
class StringEditor;
}

/// Builds one marker line from its font settings and a row of elements.
class StringEditor : public QDialog
{
    Q_OBJECT

public:
    explicit StringEditor(QWidget *parent = nullptr);
    ~StringEditor() override;

    void setMarkerString(const QString &markerString);
    QString getMarkerString() const;
    void setFontControls(const QFont &font);

public Q_SLOTS:
    void updatePreview();
    void updateButtons();
    void setCurrentElement(int index);
    void changeElementType(int type);
    void changeElementText(const QString &text);
    void changeElementMultiLineMode(bool mode);
    void changeVariable(int index);
    void appendElement();
    void prependElement();
    void moveElementLeft();
    void moveElementRight();
    void deleteElement();

private Q_SLOTS:
    void replaceKeptStyle();
    void replaceKeptSize();
    void replaceKeptUnderline();

private:
    QString composedString() const;
    QString lineProblem() const;
    void updateAcceptance();
    void keepFontFields(const QString &markerString);
    void showKeptFields();
    /// The names of one kind the user may pick, each with its description.
    QMap<QString, QString> offeredVariables(MarkerElement::ElementType type) const;
    QString emptyElementHint(MarkerElement::ElementType type) const;
    bool hasCurrentElement() const;
    MarkerElement &currentElement();
    void fillVariables(MarkerElement::ElementType type);
    void showPlainText(const QString &text);
    void showNamedElement(const MarkerElement &element);
    void relayout();
    void insertElement(int index);
    void selectAfterRowChange(int index);

    std::unique_ptr<Ui::StringEditor> ui;
    std::unique_ptr<QList<MarkerElement>> m_elements;
    LineWidget *m_lineWidget;
    int m_currentIndex = -1;
    // What the font controls cannot show is written back as the line had it,
    // until the user sets the control; the family is never shown and always kept.
    QString m_family;
    std::optional<QString> m_keptStyle;
    std::optional<QString> m_keptSize;
    std::optional<QString> m_keptUnderline;
    QString m_lostText;
};
