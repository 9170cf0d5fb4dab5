#pragma once

#include <QMainWindow>
#include <QStringList>

class MarkerWidget;
class QActionGroup;
class QSettings;
class QUndoGroup;
class Ui_MainWindow;

/**
 * The program's only top-level window: menus, toolbar, status bar and the
 * lifecycle of the one marker template shown by the central MarkerWidget.
 *
 * m_fileName is the path the program really opened (below KELD_MARKER_SYSROOT
 * in the demo); every comparison with a system path is made on its logical form.
 */
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    /// Opens `path` without touching the recent files; reports a failure itself.
    bool openFile(const QString &path);
    /// Opens a file a later start of the program was given, once the user has settled unsaved changes.
    void openHandedOverFile(const QString &path);
    /// Opens `path` and moves it to the end of the recent files; a null path does nothing.
    void loadFile(const QString &path);

    /// False after telling the user when `path` is a system file and the session may not change it.
    static bool checkSystemFileAccess(QWidget *parent, const QString &path);

public Q_SLOTS:
    void on_action_New_triggered();
    void on_action_Open_triggered();
    void on_action_Open_System_Template_triggered();
    void on_action_Close_triggered();
    void on_action_Save_triggered();
    void on_action_Save_As_triggered();
    void on_action_Save_As_System_Template_triggered();
    void on_action_Extra_Marker_Settings_triggered();
    void on_action_Variable_Preview_triggered();
    void on_action_Variable_Request_triggered();
    void on_action_Install_Font_triggered();
    void on_action_Marking_Setup_Wizard_triggered();
    void openMarker(QAction *action);
    void setModified();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private Q_SLOTS:
    void followUndoStack(bool clean);

private:
    void createEditActions();
    QSize firstStartSize();
    QString documentName() const;
    bool loadDocument(const QString &path);
    bool confirmDiscard();
    void updateActions();
    void updateRecentFilesGroup();
    void addRecentFile(const QString &path);
    void createMarkerWidget();
    void deleteMarkerWidget();
    void setDocumentTitle(const QString &name);
    bool isSystemTemplateOpen() const;
    QString askSaveFileName();
    bool refusesReplacement(const QString &path);
    QString readSettings();
    void writeSettings() const;

    Ui_MainWindow *ui;
    MarkerWidget *m_markerWidget = nullptr;
    QString m_fileName;
    QStringList m_recentFiles;
    QActionGroup *m_recentGroup = nullptr;
    /// Undo and Redo act on the stack of the open editor.
    QUndoGroup *m_undoGroup;
    /// Holds the recent files start-up stores until the first paint has synced them.
    QSettings *m_settings;
    bool m_painted = false;
};
