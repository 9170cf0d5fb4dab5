#pragma once

#include <QDialog>

class QLineEdit;

/// Edits a whole marker string as one line of text, until the element editor takes its place.
class LineEditDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LineEditDialog(QWidget *parent = nullptr);

    void setMarkerString(const QString &markerString);
    QString getMarkerString() const;

private:
    QLineEdit *m_lineEdit;
};
