#pragma once

#include "editor/templatechangecommand.h"

#include <QStringList>
#include <QWidget>

class CStringListDelegate;
class CStringListModel;
class PageTypeListModel;
class PageWidget;
class QAction;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QListView;
class QScrollArea;
class QSplitter;
class QToolBar;
class QUndoStack;

/// The logical path of the system-wide marker template.
QString systemTemplatePath();

/**
 * The editor of the open marker template: a page preview of the selected page
 * type beside the lines of the selected position, and the marker toolbar.
 * Every edit goes straight into the one template document, is recorded on the undo
 * stack and is announced with modified().
 */
class MarkerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MarkerWidget(QWidget *parent = nullptr);
    ~MarkerWidget() override;

    /// Reads a template; a large one shows how far reading is and can be cancelled, which leaves
    /// the open document as it was. False when the file cannot be read or reading was cancelled.
    bool loadTemplate(const QString &path);
    /// Whether the last `loadTemplate` was cancelled rather than failed.
    bool loadCancelled() const;
    bool saveTemplate(const QString &path, QString &errorText);
    QToolBar *toolBar() const;
    /// The size that shows the whole page preview beside the line list.
    QSize wholePageSizeHint();
    /// The changes of the open document; emptied when a template is loaded.
    QUndoStack *undoStack() const;
    /// Puts the document back into `state` and shows its page type and position.
    void showState(const EditorState &state);

Q_SIGNALS:
    void modified();

public Q_SLOTS:
    void setCurrentPosition(const QString &position);
    void setPageType(int index);
    void updatePreview();
    void refreshPreview();
    void updateMarkers();
    void addLine();
    void removeLine();
    void editLine();
    void updateButtons();
    void showSettings();
    void moveMarker(const QString &oldPos, const QString &newPos);
    void updateFixedPosition();
    void addMarkerWithFixedPosition();

protected:
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void setLinesTitle(const QString &title);
    void refuseLine(int row, const QString &text, const QString &reason);

private:
    ReadProgress readingProgress(const QString &path, qint64 size);
    void createToolBar();
    void setupSpinBox(QDoubleSpinBox *spinBox, const QString &prefix, const QString &objectName);
    void createLayout();
    void connectSignals();
    void showFixedPosition();
    void restoreSettings();
    QSize pageRoom();
    bool saveSystemTemplate(QString &errorText);
    bool saveFile(const QString &path, QString &errorText);
    void reportDroppedLines(const QString &path, const LineProblems &problems);
    QString positionOnPage(const QString &position) const;
    QModelIndex selectedLine() const;
    bool acceptLine(const QString &text);
    void moveMarkerLines(const QString &oldPos, const QString &newPos);
    void recordChange(const QString &text, TemplateChangeCommand::Id id = TemplateChangeCommand::Unmerged);
    void recordChange(const QString &text, const QString &positionBefore, TemplateChangeCommand::Id id = TemplateChangeCommand::Unmerged);

    QStringList m_lines;
    CStringListModel *m_model;
    CStringListDelegate *m_delegate;
    PageWidget *m_pageWidget;
    QListView *m_listView;
    QScrollArea *m_scrollArea;
    QSplitter *m_splitter;
    QComboBox *m_pageTypeComboBox;
    PageTypeListModel *m_pageTypeModel;
    QAction *m_settingsAction;
    QGroupBox *m_linesGroupBox;
    QToolBar *m_toolBar;
    QAction *m_addLineAction = nullptr;
    QAction *m_removeLineAction = nullptr;
    QAction *m_editLineAction = nullptr;
    QString m_position = QStringLiteral("top-left");
    int m_pageType = 0;
    QDoubleSpinBox *m_xSpinBox;
    QDoubleSpinBox *m_ySpinBox;
    QAction *m_xSpinBoxAction = nullptr;
    QAction *m_ySpinBoxAction = nullptr;
    QUndoStack *m_undoStack;
    /// The document as the undo stack last saw it: the state before the next change.
    MarkerTemplate::Snapshot m_recorded;
    /// While an action changes the line model in several steps, it records the change itself.
    bool m_changingLines = false;
    bool m_loadCancelled = false;
    /// Without a stored split, the first showing divides the room between page and lines.
    bool m_splitterToPlace = false;
};
