#pragma once

#include <QDialog>

#include <memory>

namespace Ui
{
class AddFixedPositionDialog;
}

/// Asks for the point of a new fixed-position marker, in page units and millimetres at once.
class AddFixedPositionDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AddFixedPositionDialog(QWidget *parent = nullptr);
    ~AddFixedPositionDialog() override;

    /// In page units.
    double xPosition() const;
    double yPosition() const;

private Q_SLOTS:
    void on_xposSpinBox_valueChanged(double value);
    void on_yposSpinBox_valueChanged(double value);
    void on_xposMmSpinBox_valueChanged(double value);
    void on_yposMmSpinBox_valueChanged(double value);

private:
    std::unique_ptr<Ui::AddFixedPositionDialog> ui;
};
