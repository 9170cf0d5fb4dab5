#pragma once

#include "model/markerelement.h"

#include <QDialog>

#include <memory>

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

private:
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
};
