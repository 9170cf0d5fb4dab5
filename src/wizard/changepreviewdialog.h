#pragma once

#include "wizard/groupchange.h"

#include <QDialog>

#include <memory>

class QTextBlockFormat;
class QTextCharFormat;

namespace Ui
{
class ChangePreviewDialog;
}

/**
 * "Show changes…": what finishing the marking setup wizard would change,
 * shown before it is changed. Read-only; it changes nothing itself.
 *
 * Shows, one section after the other, the users who join or leave
 * `lpadmin` (print administrators) and `lpmac` (print operators), and a
 * coloured unified diff (made by `diff -u`) of the current marker variables
 * file and of the current "/etc/cups/cupsd.conf" against the bytes the wizard
 * would send. The current files are read through SystemPaths, so a sysroot
 * moves them; a missing or unreadable current file is said so and the whole
 * new text is shown as added.
 *
 * Usage from the wizard's last page:
 *     ChangePreviewDialog dialog(conf, variables, adminsPage->change(), operatorsPage->change(), this);
 *     dialog.exec();
 */
class ChangePreviewDialog : public QDialog
{
    Q_OBJECT

public:
    ChangePreviewDialog(const QByteArray &newCupsdConf,
                        const QByteArray &newMarkerVariables,
                        const GroupChange &administrators,
                        const GroupChange &operators,
                        QWidget *parent);
    ~ChangePreviewDialog() override;

private:
    void showFileChange(const QString &logicalPath, const QByteArray &newBytes);
    void showGroupChange(const QString &title, const GroupChange &change);
    void appendHeading(const QString &text);
    void appendLine(const QString &text, const QTextBlockFormat &blockFormat, const QTextCharFormat &charFormat);
    void appendDiffLine(const QString &line);
    void appendNote(const QString &text);

    std::unique_ptr<Ui::ChangePreviewDialog> ui;
    bool m_empty = true;
};
