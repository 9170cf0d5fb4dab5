#include "editor/markerwidget.h"

#include "system/filewriting.h"
#include "system/privilegedrequest.h"
#include "system/systempaths.h"
#include "editor/addfixedpositiondialog.h"
#include "editor/cstringlistdelegate.h"
#include "editor/cstringlistmodel.h"
#include "editor/extrasettingsdialog.h"
#include "editor/pagetypelistmodel.h"
#include "editor/pagewidget.h"
#include "editor/stringeditor.h"
#include "protocol/requestids.h"
#include "keldmarkerlog.h"
#include "model/markerstring.h"
#include "model/markertemplate.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QProgressDialog>
#include <QScrollArea>
#include <QSettings>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

#include <memory>

namespace
{
const QString ShowToolBarKey = QStringLiteral("MarkerWidget/ShowToolBar");
const QString SplitterPosKey = QStringLiteral("MarkerWidget/SplitterPos");

bool isFixedPosition(const QString &position)
{
    return position.startsWith(QLatin1Char('{'));
}

// Whole numbers get no decimals, so a position typed as 20 reads back as {20;...}.
QString fixedPositionText(double x, double y)
{
    return QStringLiteral("{%1;%2}").arg(QString::number(x, 'g', -1), QString::number(y, 'g', -1));
}

// What a change of the line model did, for the undo menu.
QString lineChangeText(const QStringList &before, const QStringList &after)
{
    if (after.size() > before.size())
        return MarkerWidget::tr("Add line");
    if (after.size() < before.size())
        return MarkerWidget::tr("Remove line");
    QStringList sortedBefore = before;
    QStringList sortedAfter = after;
    sortedBefore.sort();
    sortedAfter.sort();
    return sortedBefore == sortedAfter ? MarkerWidget::tr("Move line") : MarkerWidget::tr("Edit line");
}

// The page's first position with lines, named ones in their fixed order before fixed ones.
QString firstPosition(const PositionMap &positions)
{
    for (const QString &named : markerPositions()) {
        if (positions.contains(named))
            return named;
    }
    return positions.isEmpty() ? markerPositions().first() : positions.firstKey();
}

QWidget *boxed(QGroupBox *box, QWidget *content)
{
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(content);
    return box;
}
}

QString systemTemplatePath()
{
    return SystemPaths::SystemTemplate;
}

MarkerWidget::MarkerWidget(QWidget *parent)
    : QWidget(parent)
    , m_model(new CStringListModel(this))
    , m_delegate(new CStringListDelegate(this))
    , m_pageWidget(new PageWidget(this))
    , m_listView(new QListView(this))
    , m_scrollArea(new QScrollArea(this))
    , m_splitter(new QSplitter(Qt::Horizontal, this))
    , m_pageTypeComboBox(new QComboBox(this))
    , m_pageTypeModel(new PageTypeListModel(m_pageTypeComboBox))
    , m_settingsAction(new QAction(QIcon::fromTheme(QStringLiteral("configure")), tr("Extra Marker Settings"), this))
    , m_linesGroupBox(new QGroupBox(tr("No marker selected"), this))
    , m_toolBar(new QToolBar(tr("Show Marker toolbar"), this))
    , m_xSpinBox(new QDoubleSpinBox(this))
    , m_ySpinBox(new QDoubleSpinBox(this))
    , m_undoStack(new QUndoStack(this))
{
    m_pageWidget->setObjectName(QStringLiteral("m_pageWidget"));
    m_listView->setObjectName(QStringLiteral("m_listView"));
    m_listView->setMovement(QListView::Free);
    m_listView->setDragDropMode(QAbstractItemView::InternalMove);
    m_listView->setModel(m_model);
    m_listView->setItemDelegate(m_delegate);
    m_listView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Every row is one line of text: measured once, not once per line of a large template.
    m_listView->setUniformItemSizes(true);

    m_scrollArea->setWidget(m_pageWidget);
    m_scrollArea->setAlignment(Qt::AlignCenter);

    MarkerTemplate::instance().clear();
    m_recorded = MarkerTemplate::instance().snapshot();

    m_pageTypeComboBox->setObjectName(QStringLiteral("m_pageTypeComboBox"));
    m_pageTypeComboBox->setMinimumWidth(200);
    m_pageTypeComboBox->setModel(m_pageTypeModel);
    m_pageTypeComboBox->setModelColumn(0);

    createToolBar();
    createLayout();
    connectSignals();

    refreshPreview();
    setCurrentPosition(m_position);
    setLinesTitle(m_pageTypeComboBox->currentText());
    updateButtons();
    restoreSettings();
}

MarkerWidget::~MarkerWidget()
{
    QSettings settings;
    settings.setValue(ShowToolBarKey, m_toolBar->toggleViewAction()->isChecked());
    settings.setValue(SplitterPosKey, m_splitter->saveState());
    // The main window hosts the toolbar; deleting it here takes its View menu entry along.
    delete m_toolBar;
}

void MarkerWidget::createToolBar()
{
    m_toolBar->setObjectName(QStringLiteral("markerWidgetToolbar"));
    m_toolBar->addWidget(new QLabel(tr("Marker").leftJustified(8), m_toolBar));
    m_toolBar->addWidget(m_pageTypeComboBox);
    m_toolBar->addAction(m_settingsAction);
    m_toolBar->addSeparator();
    m_toolBar->addAction(QIcon::fromTheme(QStringLiteral("draw-text")), tr("Add marker with fixed position"), this, SLOT(addMarkerWithFixedPosition()));
    setupSpinBox(m_xSpinBox, QStringLiteral("X = "), QStringLiteral("m_xSpinBox"));
    setupSpinBox(m_ySpinBox, QStringLiteral("Y = "), QStringLiteral("m_ySpinBox"));
    m_xSpinBoxAction = m_toolBar->addWidget(m_xSpinBox);
    m_ySpinBoxAction = m_toolBar->addWidget(m_ySpinBox);
    m_toolBar->addSeparator();
    m_addLineAction = m_toolBar->addAction(QIcon::fromTheme(QStringLiteral("list-add")), tr("Add line"), this, SLOT(addLine()));
    m_removeLineAction = m_toolBar->addAction(QIcon::fromTheme(QStringLiteral("list-remove")), tr("Remove line"), this, SLOT(removeLine()));
    m_editLineAction = m_toolBar->addAction(QIcon::fromTheme(QStringLiteral("document-edit")), tr("Edit line"), this, SLOT(editLine()));
}

void MarkerWidget::setupSpinBox(QDoubleSpinBox *spinBox, const QString &prefix, const QString &objectName)
{
    spinBox->setObjectName(objectName);
    spinBox->setPrefix(prefix);
    spinBox->setSuffix(tr(" pt"));
    spinBox->setMaximum(9999);
    spinBox->setMinimum(0);
    spinBox->setDecimals(2);
    // A typed number moves the marker once, when typing ends, not through every prefix of it.
    spinBox->setKeyboardTracking(false);
}

void MarkerWidget::createLayout()
{
    m_linesGroupBox->setObjectName(QStringLiteral("m_linesGroupBox"));
    m_splitter->addWidget(boxed(new QGroupBox(tr("Page"), this), m_scrollArea));
    m_splitter->addWidget(boxed(m_linesGroupBox, m_listView));
    // Room the window gains goes to the page preview; the line list has what it needs.
    m_splitter->setStretchFactor(0, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);
}

void MarkerWidget::connectSignals()
{
    connect(m_pageTypeComboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(setPageType(int)));
    connect(m_pageTypeComboBox, SIGNAL(currentTextChanged(QString)), this, SLOT(setLinesTitle(QString)));
    connect(m_settingsAction, SIGNAL(triggered(bool)), this, SLOT(showSettings()));
    connect(m_pageWidget, SIGNAL(positionSelected(QString)), this, SLOT(setCurrentPosition(QString)));
    connect(m_pageWidget, SIGNAL(markerMoved(QString, QString)), this, SLOT(moveMarker(QString, QString)));
    // A line dragged to another row may arrive as a move instead of an insert and a removal.
    for (const char *signal : {SIGNAL(dataChanged(QModelIndex, QModelIndex, QVector<int>)),
                               SIGNAL(rowsInserted(QModelIndex, int, int)),
                               SIGNAL(rowsRemoved(QModelIndex, int, int)),
                               SIGNAL(rowsMoved(QModelIndex, int, int, QModelIndex, int))}) {
        connect(m_model, signal, this, SLOT(updateMarkers()));
        connect(m_model, signal, this, SLOT(updatePreview()));
        connect(m_model, signal, this, SLOT(updateButtons()));
    }
    connect(m_listView->selectionModel(), SIGNAL(currentRowChanged(QModelIndex, QModelIndex)), this, SLOT(updateButtons()));
    connect(m_listView->selectionModel(), SIGNAL(selectionChanged(QItemSelection, QItemSelection)), this, SLOT(updateButtons()));
    // Shown once the inline editor has closed, so the question does not interrupt its commit.
    connect(m_delegate, SIGNAL(lineRefused(int, QString, QString)), this, SLOT(refuseLine(int, QString, QString)), Qt::QueuedConnection);
    connect(m_xSpinBox, SIGNAL(valueChanged(double)), this, SLOT(updateFixedPosition()));
    connect(m_ySpinBox, SIGNAL(valueChanged(double)), this, SLOT(updateFixedPosition()));
}

void MarkerWidget::restoreSettings()
{
    const QSettings settings;
    m_toolBar->setVisible(settings.value(ShowToolBarKey, true).toBool());
    m_splitterToPlace = !settings.contains(SplitterPosKey);
    m_splitter->restoreState(settings.value(SplitterPosKey).toByteArray());
}

void MarkerWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_splitterToPlace)
        return;
    m_splitterToPlace = false;
    // The page pane stretches when the window grows, which on a wide first window would leave
    // grey beside the page and cut the lines, wider than the list's hint, short.
    const int pagePane = m_splitter->widget(0)->sizeHint().width() + pageRoom().width();
    const int linesPane = m_splitter->width() - m_splitter->handleWidth() - pagePane;
    if (linesPane > m_splitter->widget(1)->sizeHint().width())
        m_splitter->setSizes({pagePane, linesPane});
}

bool MarkerWidget::loadTemplate(const QString &path)
{
    m_loadCancelled = false;
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    MarkerTemplate &document = MarkerTemplate::instance();
    const MarkerTemplate::Snapshot before = document.snapshot();
    document.clear();
    LineProblems problems;
    if (!document.load(file, &problems, readingProgress(path, file.size()))) {
        document.restore(before);
        m_loadCancelled = true;
        return false;
    }
    file.close();
    m_recorded = document.snapshot();
    m_undoStack->clear();
    m_position = QStringLiteral("top-left");
    m_pageType = 0;
    refreshPreview();
    setCurrentPosition(m_position);
    m_pageTypeComboBox->setCurrentIndex(m_pageType);
    reportDroppedLines(path, problems);
    return true;
}

bool MarkerWidget::loadCancelled() const
{
    return m_loadCancelled;
}

// A file read within a moment shows nothing. A longer one shows how far reading is in a window-modal
// progress dialog, which keeps the window answering while it blocks every other action, and can be cancelled.
ReadProgress MarkerWidget::readingProgress(const QString &path, qint64 size)
{
    constexpr int moment = 100;
    constexpr int answerEvery = 50;
    constexpr int steps = 1000;
    auto dialog = std::make_shared<std::unique_ptr<QProgressDialog>>();
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    return [this, path, size, dialog, clock](qint64 bytesRead) {
        if (!*dialog) {
            if (clock->elapsed() < moment)
                return true;
            *dialog = std::make_unique<QProgressDialog>(this);
            (*dialog)->setWindowModality(Qt::WindowModal);
            (*dialog)->setMinimumDuration(0);
            (*dialog)->setLabelText(tr("Reading %1").arg(path));
            (*dialog)->setRange(0, steps);
            (*dialog)->show();
        } else if (clock->elapsed() < answerEvery) {
            return true;
        }
        clock->restart();
        (*dialog)->setValue(int(bytesRead * steps / std::max<qint64>(size, 1)));
        QCoreApplication::processEvents();
        return !(*dialog)->wasCanceled();
    };
}

// Told now, while the file still has the lines: the next save writes the template without them,
// or with the bytes that were no UTF-8 replaced. Lines that are only read differently (an older
// form, an older variable name) keep what they say and are not told.
void MarkerWidget::reportDroppedLines(const QString &path, const LineProblems &problems)
{
    constexpr int listed = 10;
    QStringList reasons;
    for (const LineProblem &problem : problems) {
        if (problem.dropped || problem.damaged)
            reasons << tr("Line %1: %2").arg(problem.lineNumber).arg(translatedLineProblem(problem));
    }
    if (reasons.isEmpty())
        return;
    const QStringList shown = reasons.mid(0, listed);
    QMessageBox box(QMessageBox::Warning,
                    tr("Lines left out"),
                    tr("Some lines of %1 cannot be read as they stand and are left out or changed. Saving the template writes it without what was lost.").arg(path),
                    QMessageBox::Ok,
                    this);
    box.setInformativeText(shown.join(QLatin1Char('\n')) + (reasons.size() > listed ? tr("\n... and %1 more.").arg(reasons.size() - listed) : QString()));
    if (reasons.size() > listed)
        box.setDetailedText(reasons.join(QLatin1Char('\n')));
    box.exec();
}

bool MarkerWidget::saveTemplate(const QString &path, QString &errorText)
{
    if (SystemPaths::logical(path) == systemTemplatePath())
        return saveSystemTemplate(errorText);
    return saveFile(path, errorText);
}

bool MarkerWidget::saveSystemTemplate(QString &errorText)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!MarkerTemplate::instance().save(buffer, &errorText))
        return false;
    buffer.close();
    const QVariantMap arguments{{QString(RequestIds::MarkerTemplateKey), buffer.data()}};
    return PrivilegedRequest::runShowingWarnings(this, QStringLiteral("update"), arguments, &errorText);
}

// Whole or not at all: a failed write leaves the old template as it was, never half a new one.
bool MarkerWidget::saveFile(const QString &path, QString &errorText)
{
    return FileWriting::replaceFile(
        path, [](QIODevice &device, QString *reason) { return MarkerTemplate::instance().save(device, reason); }, &errorText);
}

QToolBar *MarkerWidget::toolBar() const
{
    return m_toolBar;
}

// A scroll area's own hint stops at a few dozen lines of text, well short of a page. A splitter's
// leaves out its handles, and the room they take would come off the page pane, the one that stretches.
QSize MarkerWidget::wholePageSizeHint()
{
    const QSize handles((m_splitter->count() - 1) * m_splitter->handleWidth(), 0);
    return sizeHint() + handles + pageRoom();
}

// What the page preview's scroll area needs beyond its own hint to show the whole page.
QSize MarkerWidget::pageRoom()
{
    // The page's size otherwise waits for the preview's timer; the first paint lays it out anyway.
    m_pageWidget->updateSize();
    // Room for both scroll bars: a screen too small for the page shows them.
    const int frame = 2 * m_scrollArea->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize page = m_pageWidget->size().expandedTo(m_pageWidget->minimumSize()) + QSize(frame, frame);
    return (page - m_scrollArea->sizeHint()).expandedTo(QSize(0, 0));
}

QUndoStack *MarkerWidget::undoStack() const
{
    return m_undoStack;
}

void MarkerWidget::showState(const EditorState &state)
{
    MarkerTemplate::instance().restore(state.document);
    m_recorded = state.document;
    m_pageType = state.place.pageType;
    {
        const QSignalBlocker blocker(m_pageTypeComboBox);
        m_pageTypeComboBox->setCurrentIndex(m_pageType);
    }
    m_pageTypeModel->refreshThresholdLabel();
    setLinesTitle(m_pageTypeComboBox->currentText());
    refreshPreview();
    setCurrentPosition(state.place.position);
    Q_EMIT modified();
}

void MarkerWidget::recordChange(const QString &text, TemplateChangeCommand::Id id)
{
    recordChange(text, m_position, id);
}

// Called after the document was changed; a change that left it as it was is not recorded.
void MarkerWidget::recordChange(const QString &text, const QString &positionBefore, TemplateChangeCommand::Id id)
{
    const MarkerTemplate::Snapshot document = MarkerTemplate::instance().snapshot();
    if (document == m_recorded)
        return;
    const EditorState before{m_recorded, {m_pageType, positionBefore}};
    m_recorded = document;
    m_undoStack->push(new TemplateChangeCommand(this, text, before, {document, {m_pageType, m_position}}, id));
    Q_EMIT modified();
}

void MarkerWidget::setCurrentPosition(const QString &position)
{
    qCDebug(KELD_MARKER) << "void MarkerWidget::setCurrentPosition(const QString&)";
    m_position = position;
    qCDebug(KELD_MARKER, "m_pageType=%d, m_position=%s", m_pageType, qPrintable(m_position));
    m_lines = MarkerTemplate::instance().strings(m_pageType, m_position);
    m_model->setStringList(m_lines);
    m_pageWidget->setCurrentPosition(m_position);
    showFixedPosition();
    updateButtons();
}

void MarkerWidget::showFixedPosition()
{
    const bool fixed = isFixedPosition(m_position);
    m_xSpinBoxAction->setVisible(fixed);
    m_ySpinBoxAction->setVisible(fixed);
    if (!fixed)
        return;
    const QPointF point = fixedPositionPoint(m_position);
    const QSignalBlocker xBlocker(m_xSpinBox);
    const QSignalBlocker yBlocker(m_ySpinBox);
    m_xSpinBox->setValue(point.x());
    m_ySpinBox->setValue(point.y());
}

void MarkerWidget::setPageType(int index)
{
    m_pageType = index;
    refreshPreview();
    setCurrentPosition(positionOnPage(m_position));
}

// A named area exists on every page; a fixed marker only where it was placed.
QString MarkerWidget::positionOnPage(const QString &position) const
{
    const PositionMap positions = MarkerTemplate::instance().strings(m_pageType);
    if (!isFixedPosition(position) || positions.contains(position))
        return position;
    return firstPosition(positions);
}

void MarkerWidget::updatePreview()
{
    m_pageWidget->setStrings(m_position, Markers::PageType(m_pageType), m_model->stringList());
}

void MarkerWidget::refreshPreview()
{
    m_pageWidget->setStrings(Markers::PageType(m_pageType), MarkerTemplate::instance().strings(m_pageType));
}

void MarkerWidget::updateMarkers()
{
    qCDebug(KELD_MARKER) << "void MarkerWidget::updateMarkers()";
    MarkerTemplate &document = MarkerTemplate::instance();
    const QStringList before = document.strings(m_pageType, m_position);
    document.setStrings(m_pageType, m_position, m_model->stringList());
    if (!m_changingLines)
        recordChange(lineChangeText(before, m_model->stringList()));
}

// The line actions follow the selection the user sees: a list view also has a current
// row without a selection (it takes the first row when it gets the focus).
QModelIndex MarkerWidget::selectedLine() const
{
    const QModelIndexList rows = m_listView->selectionModel()->selectedRows();
    return rows.isEmpty() ? QModelIndex() : rows.first();
}

// Whatever dialog wrote the line, the document takes only what a template file keeps.
bool MarkerWidget::acceptLine(const QString &text)
{
    const QString problem = markerStringProblem(text);
    if (problem.isEmpty())
        return true;
    QMessageBox::warning(this, tr("Line not accepted"), tr("A template cannot hold the line \"%1\": %2.").arg(text, problem));
    return false;
}

void MarkerWidget::addLine()
{
    StringEditor editor(this);
    editor.setMarkerString(QString());
    if (editor.exec() != QDialog::Accepted || !acceptLine(editor.getMarkerString()))
        return;
    const int row = selectedLine().row() + 1;
    m_changingLines = true;
    m_model->insertRows(row, 1);
    const QModelIndex index = m_model->index(row);
    m_listView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::Clear | QItemSelectionModel::Select | QItemSelectionModel::Current);
    m_model->setData(index, editor.getMarkerString(), Qt::EditRole);
    m_changingLines = false;
    recordChange(tr("Add line"));
}

void MarkerWidget::removeLine()
{
    const QModelIndex index = selectedLine();
    if (index.isValid())
        m_model->removeRows(index.row(), 1);
}

void MarkerWidget::editLine()
{
    const QModelIndex index = selectedLine();
    if (!index.isValid())
        return;
    StringEditor editor(this);
    editor.setMarkerString(index.data(Qt::EditRole).toString());
    if (editor.exec() == QDialog::Accepted && acceptLine(editor.getMarkerString()))
        m_model->setData(index, editor.getMarkerString(), Qt::EditRole);
}

// The refused text goes back into a new inline editor, so the user can mend it.
void MarkerWidget::refuseLine(int row, const QString &text, const QString &reason)
{
    QMessageBox::warning(this, tr("Line not accepted"), tr("A template cannot hold the line \"%1\": %2.").arg(text, reason));
    const QModelIndex index = m_model->index(row);
    if (!index.isValid())
        return;
    m_listView->setCurrentIndex(index);
    m_listView->edit(index);
    if (auto *lineEdit = qobject_cast<QLineEdit *>(m_listView->indexWidget(index)))
        lineEdit->setText(text);
}

void MarkerWidget::updateButtons()
{
    qCDebug(KELD_MARKER) << "void MarkerWidget::updateButtons()";
    setUpdatesEnabled(false);
    const bool hasSelectedLine = selectedLine().isValid();
    m_addLineAction->setEnabled(true);
    m_removeLineAction->setEnabled(hasSelectedLine);
    m_editLineAction->setEnabled(hasSelectedLine);
    setUpdatesEnabled(true);
}

void MarkerWidget::showSettings()
{
    ExtraSettingsDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_pageTypeModel->refreshThresholdLabel();
    refreshPreview();
    recordChange(tr("Change extra settings"));
}

void MarkerWidget::moveMarker(const QString &oldPos, const QString &newPos)
{
    // The preview passes its own current position, which the move changes.
    const QString from = oldPos;
    moveMarkerLines(from, newPos);
    recordChange(tr("Move marker"), from);
}

void MarkerWidget::moveMarkerLines(const QString &oldPos, const QString &newPos)
{
    MarkerTemplate &document = MarkerTemplate::instance();
    const QStringList lines = document.strings(m_pageType, oldPos);
    document.setStrings(m_pageType, oldPos, QStringList());
    document.setStrings(m_pageType, newPos, lines);
    const auto pageType = Markers::PageType(m_pageType);
    m_pageWidget->setStrings(oldPos, pageType, QStringList());
    m_pageWidget->setStrings(newPos, pageType, lines);
    setCurrentPosition(newPos);
}

void MarkerWidget::updateFixedPosition()
{
    if (!isFixedPosition(m_position))
        return;
    const QString newPos = fixedPositionText(m_xSpinBox->value(), m_ySpinBox->value());
    if (newPos == m_position)
        return;
    // Another marker's lines are never replaced by moving this one onto them.
    if (!MarkerTemplate::instance().strings(m_pageType, newPos).isEmpty()) {
        QMessageBox::warning(this, tr("Position taken"), tr("Another marker already stands at %1. This marker stays at %2.").arg(newPos, m_position));
        showFixedPosition();
        return;
    }
    const QString oldPos = m_position;
    m_pageWidget->setCurrentPosition(newPos);
    moveMarkerLines(oldPos, newPos);
    // Steps of the arrows, one after another, are undone as one move.
    recordChange(tr("Move marker"), oldPos, TemplateChangeCommand::MoveFixedMarker);
}

void MarkerWidget::addMarkerWithFixedPosition()
{
    AddFixedPositionDialog dialog;
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString markerString = QStringLiteral("normal:12::PT Onyra Serif:%1").arg(tr("Click here to change this text"));
    MarkerTemplate::instance().setStrings(m_pageType, fixedPositionText(dialog.xPosition(), dialog.yPosition()), {markerString});
    refreshPreview();
    // The new marker may have replaced the lines of the current position; the list must not keep showing them.
    setCurrentPosition(m_position);
    recordChange(tr("Add fixed marker"));
}

void MarkerWidget::setLinesTitle(const QString &title)
{
    m_linesGroupBox->setTitle(title);
}
