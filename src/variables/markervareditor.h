#pragma once

#include <QDialog>

class MarkerVarEditorWidget;

/**
 * The modal "Variable Request Settings" dialog. Ok writes the whole variables
 * file through the privileged helper; nothing is written before. When the
 * request fails or is cancelled the dialog stays open with every edit, so the
 * administrator can try again or cancel.
 */
class MarkerVarEditor : public QDialog
{
    Q_OBJECT

public:
    explicit MarkerVarEditor(QWidget *parent);

    /// 0 when the file could not be read, 1 otherwise (also after Cancel).
    int exec() override;
    /// Stays open while a row could not be saved as it stands or the request failed.
    void accept() override;

private:
    bool save();

    MarkerVarEditorWidget *m_widget;
};
