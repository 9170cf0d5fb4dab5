#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "system/filewriting.h"
#include "system/systempaths.h"
#include "editor/markerwidget.h"
#include "fonts/charsetfile.h"
#include "fonts/fontinstaller.h"
#include "fonts/fontwizard.h"
#include "model/markertemplate.h"
#include "platform/keldintegration.h"
#include "platform/micdetect.h"
#include "platform/packagemanager.h"
#include "variables/markervareditor.h"
#include "variables/variablesdialog.h"
#include "variables/variablestore.h"
#include "wizard/markingsetupwizard.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QUndoGroup>
#include <QUndoStack>

#include <algorithm>

namespace
{
const QString SizeKey = QStringLiteral("MainWindow/Size");
const QString StateKey = QStringLiteral("MainWindow/State");
const QString LastFileKey = QStringLiteral("MainWindow/LastFile");
const QString RecentFilesKey = QStringLiteral("MainWindow/RecentFiles");
constexpr int MaxRecentFiles = 5;
constexpr int FontWarningTimeout = 10000;
constexpr int HandOverRetry = 250;

/// With the template filter chosen, a name without the extension gets it.
QString withTemplateSuffix(const QString &name, const QString &selectedFilter)
{
    const QString suffix = QStringLiteral(".template");
    if (selectedFilter.endsWith(QLatin1String("(*.template)")) && !name.endsWith(suffix))
        return name + suffix;
    return name;
}

bool isReadOnlyFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isWritable();
}

/// A toolbar's width with its controls that come and go (the fixed-position boxes) shown.
int toolBarWidth(QToolBar *toolBar)
{
    int width = toolBar->sizeHint().width();
    const QList<QAction *> actions = toolBar->actions();
    for (QAction *action : actions) {
        QWidget *control = toolBar->widgetForAction(action);
        if (control && !action->isVisible())
            width += control->sizeHint().width() + toolBar->layout()->spacing();
    }
    return width;
}

/// The system's reason why `path` cannot be read, for the load failure message.
QString readError(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString() : file.errorString();
}
}

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui_MainWindow)
    , m_undoGroup(new QUndoGroup(this))
    , m_settings(new QSettings(this))
{
    ui->setupUi(this);
    setWindowTitle(tr("Vozuzi Vedivo[*]"));
    setWindowIconText(tr("Vozuzi Vedivo"));
    menuBar()->addMenu(new KeldHelpMenu(this));
    ui->menuView->addAction(ui->mainToolBar->toggleViewAction());
    createEditActions();
    setCentralWidget(nullptr);
    connect(ui->action_Quit, &QAction::triggered, this, &QWidget::close);

    const QString lastFile = readSettings();
    updateActions();
    if (!lastFile.isEmpty() && QFileInfo::exists(lastFile))
        loadFile(lastFile);
    else
        on_action_Open_System_Template_triggered();
    // Without a stored size the window opens as large as its toolbars need, once they hold the editor's.
    if (!m_settings->contains(SizeKey))
        resize(firstStartSize());
}

void MainWindow::paintEvent(QPaintEvent *event)
{
    QMainWindow::paintEvent(event);
    if (m_painted)
        return;
    m_painted = true;
    // What start-up stored goes to disk as soon as the window is on screen.
    QTimer::singleShot(0, m_settings, &QSettings::sync);
}

void MainWindow::createEditActions()
{
    QAction *undo = m_undoGroup->createUndoAction(this, tr("&Undo"));
    undo->setObjectName(QStringLiteral("action_Undo"));
    undo->setIcon(QIcon::fromTheme(QStringLiteral("edit-undo")));
    undo->setShortcut(QKeySequence(tr("Ctrl+Z")));
    QAction *redo = m_undoGroup->createRedoAction(this, tr("&Redo"));
    redo->setObjectName(QStringLiteral("action_Redo"));
    redo->setIcon(QIcon::fromTheme(QStringLiteral("edit-redo")));
    redo->setShortcut(QKeySequence(tr("Ctrl+Shift+Z")));
    ui->menuEdit->addAction(undo);
    ui->menuEdit->addAction(redo);
}

// The stored default stays the smallest size; larger as far as the toolbars and a whole page
// preview need, but never beyond the screen: toolbars that do not fit side by side wrap onto
// rows of their own, and one still too wide gives way to its extension menu.
QSize MainWindow::firstStartSize()
{
    // The window manager's frame is not known before the window is shown; a title bar's height is left for it.
    const QSize room = screen()->availableGeometry().size() - QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight));
    int toolBarsWidth = 0;
    int widestToolBar = 0;
    const QList<QToolBar *> toolBars = findChildren<QToolBar *>();
    for (QToolBar *toolBar : toolBars) {
        if (toolBarArea(toolBar) == Qt::TopToolBarArea && !toolBar->isHidden()) {
            toolBarsWidth += toolBarWidth(toolBar);
            widestToolBar = std::max(widestToolBar, toolBarWidth(toolBar));
        }
    }
    if (toolBarsWidth > room.width() && m_markerWidget) {
        insertToolBarBreak(m_markerWidget->toolBar());
        toolBarsWidth = widestToolBar;
    }
    QSize wholePage;
    if (m_markerWidget)
        wholePage = sizeHint() - m_markerWidget->sizeHint() + m_markerWidget->wholePageSizeHint();
    return QSize(500, 400).expandedTo(QSize(toolBarsWidth, 0)).expandedTo(wholePage).boundedTo(room);
}

MainWindow::~MainWindow()
{
    writeSettings();
    // The marker widget deletes its toolbar, which lives in this window: let it go while both exist.
    deleteMarkerWidget();
    delete ui;
}

QString MainWindow::readSettings()
{
    const QSettings &settings = *m_settings;
    m_recentFiles = settings.value(RecentFilesKey).toStringList();
    resize(settings.value(SizeKey, QSize(500, 400)).toSize());
    restoreState(settings.value(StateKey).toByteArray(), 0);
    return settings.value(LastFileKey).toString();
}

void MainWindow::writeSettings() const
{
    QSettings settings;
    settings.setValue(SizeKey, size());
    settings.setValue(StateKey, saveState(0));
    settings.setValue(LastFileKey, m_fileName);
}

bool MainWindow::openFile(const QString &path)
{
    // Kept absolute: the next start opens the last file again, maybe from another folder.
    const bool loaded = loadDocument(path.isEmpty() ? path : QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (loaded)
        updateActions();
    return loaded;
}

void MainWindow::openHandedOverFile(const QString &path)
{
    // A dialog, a request or a conversion waits in a loop of its own and may hold on to the
    // editor this would replace: the file waits until the program is back in its main loop.
    if (QThread::currentThread()->loopLevel() > 1) {
        QTimer::singleShot(HandOverRetry, this, [this, path] {
            openHandedOverFile(path);
        });
        return;
    }
    if (confirmDiscard())
        openFile(path);
}

void MainWindow::loadFile(const QString &path)
{
    if (path.isEmpty())
        return;
    m_recentFiles.removeOne(path);
    if (!loadDocument(path))
        return;
    addRecentFile(path);
    updateActions();
}

bool MainWindow::loadDocument(const QString &path)
{
    const bool createdHere = !m_markerWidget;
    if (createdHere)
        createMarkerWidget();
    if (!m_markerWidget->loadTemplate(path)) {
        const bool cancelled = m_markerWidget->loadCancelled();
        // An editor made only for this file would stay behind empty, with the actions of an open template.
        if (createdHere) {
            deleteMarkerWidget();
        }
        if (cancelled)
            return false;
        QMessageBox box(QMessageBox::Critical, tr("Failed to load template!"), tr("Failed to load template from file %1").arg(path), QMessageBox::Ok, this);
        box.setInformativeText(readError(path));
        box.exec();
        return false;
    }
    m_fileName = path;
    setWindowFilePath(m_fileName);
    setDocumentTitle(m_fileName);
    setWindowModified(false);
    return true;
}

void MainWindow::setDocumentTitle(const QString &name)
{
    setWindowTitle(name + tr("[*] - Vozuzi Vedivo"));
}

bool MainWindow::isSystemTemplateOpen() const
{
    return SystemPaths::logical(m_fileName) == systemTemplatePath();
}

QString MainWindow::documentName() const
{
    return m_fileName.isEmpty() ? tr("Unnamed.template") : m_fileName;
}

bool MainWindow::checkSystemFileAccess(QWidget *parent, const QString &path)
{
    const QString logicalPath = SystemPaths::logical(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (!logicalPath.startsWith(QLatin1String("/etc/")) && !logicalPath.startsWith(QLatin1String("/usr/")))
        return true;
    if (MICDetect::isCurrentProcessHasMaxMIC())
        return true;
    QMessageBox::critical(parent,
                          tr("Save error!"),
                          tr("The operating system is running in the mode of mandatory integrity control. To modify system file, you should log in to "
                             "the session under a high level of integrity."));
    return false;
}

void MainWindow::updateActions()
{
    setUpdatesEnabled(false);
    const bool open = m_markerWidget != nullptr;
    for (QAction *action : {ui->action_Close, ui->action_Save, ui->action_Save_As, ui->action_Save_As_System_Template, ui->action_Extra_Marker_Settings})
        action->setEnabled(open);
    for (QAction *action : {ui->action_Quit, ui->action_New, ui->action_Open})
        action->setEnabled(true);
    setUpdatesEnabled(true);
    updateRecentFilesGroup();
}

void MainWindow::updateRecentFilesGroup()
{
    // The old group may be the sender of the recent-file click being handled, so it goes later.
    if (m_recentGroup) {
        const QList<QAction *> oldActions = m_recentGroup->actions();
        for (QAction *action : oldActions)
            ui->menu_File->removeAction(action);
        m_recentGroup->deleteLater();
    }
    m_recentGroup = new QActionGroup(ui->menu_File);
    // A menu takes "&" for a shortcut mark, so the text doubles it and the path travels as data.
    for (const QString &path : qAsConst(m_recentFiles))
        m_recentGroup->addAction(QString(path).replace(QLatin1Char('&'), QLatin1String("&&")))->setData(path);
    m_recentGroup->addAction(QString())->setSeparator(true);
    connect(m_recentGroup, &QActionGroup::triggered, this, &MainWindow::openMarker);
    ui->menu_File->insertActions(ui->action_Quit, m_recentGroup->actions());
}

void MainWindow::addRecentFile(const QString &path)
{
    if (m_recentFiles.size() >= MaxRecentFiles)
        m_recentFiles.removeFirst();
    m_recentFiles.append(path);
    // Reopening the newest file, as every start does, leaves the stored list as it is: skip the disk sync.
    if (m_settings->value(RecentFilesKey).toStringList() == m_recentFiles)
        return;
    m_settings->setValue(RecentFilesKey, m_recentFiles);
    // The event loop would sync before the first paint; until then the change waits in the
    // process's settings cache, which every QSettings here reads, and the first paint syncs it.
    if (!m_painted)
        QCoreApplication::removePostedEvents(m_settings, QEvent::UpdateRequest);
}

// The pointer is cleared first: while the widget goes, its undo stack still signals
// this window, which must not reach into the half-destroyed widget.
void MainWindow::deleteMarkerWidget()
{
    MarkerWidget *going = m_markerWidget;
    m_markerWidget = nullptr;
    delete going;
}

void MainWindow::createMarkerWidget()
{
    m_markerWidget = new MarkerWidget(this);
    addToolBar(m_markerWidget->toolBar());
    ui->menuView->addAction(m_markerWidget->toolBar()->toggleViewAction());
    connect(m_markerWidget, &MarkerWidget::modified, this, &MainWindow::setModified);
    QUndoStack *stack = m_markerWidget->undoStack();
    m_undoGroup->addStack(stack);
    m_undoGroup->setActiveStack(stack);
    connect(stack, &QUndoStack::cleanChanged, this, &MainWindow::followUndoStack);
    setCentralWidget(m_markerWidget);
    statusBar()->showMessage(tr("Attention! Font family is not being accepted."), FontWarningTimeout);
}

void MainWindow::setModified()
{
    setWindowModified(true);
}

// Undoing back to the saved state makes the template unmodified again; a document that
// has never been saved has no such state (see New).
void MainWindow::followUndoStack(bool clean)
{
    setWindowModified(!clean);
}

void MainWindow::on_action_New_triggered()
{
    if (m_markerWidget && !confirmDiscard())
        return;
    deleteMarkerWidget();
    createMarkerWidget();
    m_fileName.clear();
    setDocumentTitle(tr("Unnamed.template"));
    m_markerWidget->undoStack()->resetClean();
    setWindowModified(true);
    updateActions();
}

// Whatever would drop the changes asks the same question. Saving stays the first answer, but
// only changes are saved, and only when the user says so: an experiment meant to be thrown
// away must not overwrite the file.
bool MainWindow::confirmDiscard()
{
    if (!isWindowModified())
        return true;
    const QMessageBox::StandardButton answer = QMessageBox::warning(this,
                                                                    tr("Unsaved changes"),
                                                                    tr("There are unsaved changes in %1\nWould you like to save them?").arg(documentName()),
                                                                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                                                    QMessageBox::Save);
    if (answer == QMessageBox::Discard)
        return true;
    if (answer != QMessageBox::Save)
        return false;
    // Save picks the way: a file name for an unnamed template, the helper for the system template.
    on_action_Save_triggered();
    return !isWindowModified();
}

void MainWindow::on_action_Open_triggered()
{
    if (!confirmDiscard())
        return;
    const QString directory = m_fileName.isEmpty() ? QDir::homePath() : QFileInfo(m_fileName).absolutePath();
    loadFile(QFileDialog::getOpenFileName(this, tr("Open Marker File"), directory, tr("All Files (*);;Marker Files (*.template)")));
}

void MainWindow::on_action_Open_System_Template_triggered()
{
    if (!confirmDiscard())
        return;
    for (const QString &candidate : {SystemPaths::resolve(systemTemplatePath()), SystemPaths::resolve(SystemPaths::FactoryTemplate)}) {
        if (QFileInfo::exists(candidate)) {
            loadFile(candidate);
            return;
        }
    }
    QMessageBox::warning(this, tr("Warning"), tr("Unable to find system marker template. Check <b>varnel-cups</b> installation"));
}

void MainWindow::openMarker(QAction *action)
{
    const QString path = action->data().toString();
    if (!confirmDiscard())
        return;
    loadFile(path);
}

void MainWindow::on_action_Save_triggered()
{
    if (!m_markerWidget)
        return;
    if (m_fileName.isEmpty() || !checkSystemFileAccess(this, m_fileName)) {
        on_action_Save_As_triggered();
        return;
    }
    if (isSystemTemplateOpen()) {
        on_action_Save_As_System_Template_triggered();
        return;
    }
    if (isReadOnlyFile(m_fileName)) {
        QMessageBox::critical(this, tr("Save error!"), tr("File %1 is not writable!").arg(m_fileName));
        on_action_Save_As_triggered();
        return;
    }
    if (refusesReplacement(m_fileName)) {
        on_action_Save_As_triggered();
        return;
    }
    QString errorText;
    if (!m_markerWidget->saveTemplate(m_fileName, errorText)) {
        QMessageBox::critical(this, tr("Error"), tr("Failed to save template to file %1, error: %2").arg(m_fileName, errorText));
        return;
    }
    setWindowModified(false);
}

QString MainWindow::askSaveFileName()
{
    for (;;) {
        const QString proposed = m_fileName.isEmpty() ? QDir::homePath() + QStringLiteral("/marker.template") : m_fileName;
        QString selectedFilter;
        const QString chosen = QFileDialog::getSaveFileName(this,
                                                            tr("Save Marker File As..."),
                                                            proposed,
                                                            tr("All Files (*);;Marker Template Files (*.template)"),
                                                            &selectedFilter);
        if (chosen.isEmpty())
            return QString();
        const QString name = withTemplateSuffix(chosen, selectedFilter);
        if (!checkSystemFileAccess(this, name))
            return QString();
        if (isReadOnlyFile(name))
            QMessageBox::critical(this, tr("File is busy"), tr("Marker can not be saved to file %1").arg(name));
        else if (!refusesReplacement(name))
            return name;
    }
}

// A file whose folder the user may not create files in could only be overwritten
// in place, where a full disk leaves half a template: we say so and ask for another name.
bool MainWindow::refusesReplacement(const QString &path)
{
    const QString refusal = FileWriting::replaceRefusal(path);
    if (refusal.isEmpty())
        return false;
    QMessageBox::critical(this, tr("Save error!"), refusal);
    return true;
}

void MainWindow::on_action_Save_As_triggered()
{
    if (!m_markerWidget)
        return;
    const QString name = askSaveFileName();
    if (name.isEmpty())
        return;
    m_fileName = name;
    setDocumentTitle(m_fileName);
    setWindowFilePath(m_fileName);
    QString errorText;
    if (!m_markerWidget->saveTemplate(name, errorText)) {
        QMessageBox::critical(this, tr("Failed to save template!"), tr("Failed to save template to file %1, error: %2").arg(name, errorText));
        return;
    }
    setWindowModified(false);
}

void MainWindow::on_action_Save_As_System_Template_triggered()
{
    if (!m_markerWidget)
        return;
    const QString path = SystemPaths::resolve(systemTemplatePath());
    QString errorText;
    if (!m_markerWidget->saveTemplate(path, errorText)) {
        QMessageBox::critical(this, tr("Failed to save template!"), tr("Failed to save template to file %1, error: %2").arg(path, errorText));
        return;
    }
    // The title names the file the next Save writes, so it must not keep showing the old one.
    m_fileName = path;
    setDocumentTitle(m_fileName);
    setWindowFilePath(m_fileName);
    setWindowModified(false);
}

void MainWindow::on_action_Close_triggered()
{
    if (!m_markerWidget || !confirmDiscard())
        return;
    deleteMarkerWidget();
    m_fileName.clear();
    setWindowTitle(tr("Vozuzi Vedivo"));
    setWindowModified(false);
    updateActions();
    MarkerTemplate::instance().clear();
}

void MainWindow::on_action_Extra_Marker_Settings_triggered()
{
    if (m_markerWidget)
        m_markerWidget->showSettings();
}

void MainWindow::on_action_Variable_Preview_triggered()
{
    VariablesDialog dialog(this);
    if (dialog.exec() == QDialog::Accepted && m_markerWidget)
        m_markerWidget->refreshPreview();
}

void MainWindow::on_action_Variable_Request_triggered()
{
    MarkerVarEditor editor(this);
    editor.exec();
}

void MainWindow::on_action_Install_Font_triggered()
{
    const QString package = QStringLiteral("fontforge-nox");
    if (!KeldAdmin::PackageManager::isPackageInstalled(package, QStringLiteral("ii\\s%1"))) {
        const auto answer = QMessageBox::question(
            this, tr("Package Installation"),
            tr("<b>fontforge-nox</b> package should be installed. Proceed? <br>(Press \"Install Font\" after package installation again)"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
        if (answer == QMessageBox::Yes)
            KeldAdmin::PackageManager::runSynapticWithPackageSelected(package, false);
        return;
    }
    FontWizard wizard(this);
    if (wizard.exec() != QDialog::Accepted)
        return;
    // The progress window closes before the helper is asked, and the window takes input again meanwhile.
    ui->action_Install_Font->setEnabled(false);
    FontInstaller::install(CharsetFile::charsetName(wizard.field(QStringLiteral("font_name")).toString()),
                           wizard.field(QStringLiteral("normal_font")).toString(), wizard.field(QStringLiteral("oblique_font")).toString(),
                           wizard.field(QStringLiteral("bold_font")).toString(), wizard.field(QStringLiteral("bold_oblique_font")).toString(),
                           this);
    ui->action_Install_Font->setEnabled(true);
}

void MainWindow::on_action_Marking_Setup_Wizard_triggered()
{
    MarkingSetupWizard wizard(this);
    wizard.exec();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!confirmDiscard()) {
        event->ignore();
        return;
    }
    VariableStore::instance().writeSettings();
    event->accept();
}

void MainWindow::changeEvent(QEvent *event)
{
    // Whatever made the template unmodified (a save, a load) made this state the saved one.
    if (event->type() == QEvent::ModifiedChange && !isWindowModified() && m_markerWidget)
        m_markerWidget->undoStack()->setClean();
    if (event->type() == QEvent::LanguageChange) {
        // The form would reset the title to the bare program name and drop the document's name and modified mark.
        const QString title = windowTitle();
        ui->retranslateUi(this);
        setWindowTitle(title);
    }
    QMainWindow::changeEvent(event);
}
