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
#include "helper/requestids.h"
#include "keldmarkerlog.h"
#include "model/markertemplate.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QSettings>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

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
{
    m_pageWidget->setObjectName(QStringLiteral("m_pageWidget"));
    m_listView->setObjectName(QStringLiteral("m_listView"));
    m_listView->setMovement(QListView::Free);
    m_listView->setDragDropMode(QAbstractItemView::InternalMove);
    m_listView->setModel(m_model);
    m_listView->setItemDelegate(m_delegate);
    m_listView->setSelectionBehavior(QAbstractItemView::SelectRows);

    m_scrollArea->setWidget(m_pageWidget);
    m_scrollArea->setAlignment(Qt::AlignCenter);

    MarkerTemplate::instance().clear();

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
}

void MarkerWidget::createLayout()
{
    m_linesGroupBox->setObjectName(QStringLiteral("m_linesGroupBox"));
    m_splitter->addWidget(boxed(new QGroupBox(tr("Page"), this), m_scrollArea));
    m_splitter->addWidget(boxed(m_linesGroupBox, m_listView));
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
    connect(m_xSpinBox, SIGNAL(valueChanged(double)), this, SLOT(updateFixedPosition()));
    connect(m_ySpinBox, SIGNAL(valueChanged(double)), this, SLOT(updateFixedPosition()));
}

void MarkerWidget::restoreSettings()
{
    const QSettings settings;
    m_toolBar->setVisible(settings.value(ShowToolBarKey, true).toBool());
    m_splitter->restoreState(settings.value(SplitterPosKey).toByteArray());
}

bool MarkerWidget::loadTemplate(const QString &path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    MarkerTemplate &document = MarkerTemplate::instance();
    document.clear();
    document.load(file);
    file.close();
    m_position = QStringLiteral("top-left");
    m_pageType = 0;
    refreshPreview();
    setCurrentPosition(m_position);
    m_pageTypeComboBox->setCurrentIndex(m_pageType);
    return true;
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
    setCurrentPosition(m_position);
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
    MarkerTemplate::instance().setStrings(m_pageType, m_position, m_model->stringList());
    Q_EMIT modified();
}

void MarkerWidget::addLine()
{
    StringEditor editor(this);
    editor.setMarkerString(QString());
    if (editor.exec() != QDialog::Accepted)
        return;
    const int row = m_listView->currentIndex().row() + 1;
    m_model->insertRows(row, 1);
    const QModelIndex index = m_model->index(row);
    m_listView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::Clear | QItemSelectionModel::Select | QItemSelectionModel::Current);
    m_model->setData(index, editor.getMarkerString(), Qt::EditRole);
}

void MarkerWidget::removeLine()
{
    const QModelIndex index = m_listView->currentIndex();
    if (index.isValid())
        m_model->removeRows(index.row(), 1);
}

void MarkerWidget::editLine()
{
    const QModelIndex index = m_listView->currentIndex();
    if (!index.isValid())
        return;
    StringEditor editor(this);
    editor.setMarkerString(index.data(Qt::EditRole).toString());
    if (editor.exec() == QDialog::Accepted)
        m_model->setData(index, editor.getMarkerString(), Qt::EditRole);
}

void MarkerWidget::updateButtons()
{
    qCDebug(KELD_MARKER) << "void MarkerWidget::updateButtons()";
    setUpdatesEnabled(false);
    const bool hasCurrentLine = m_listView->currentIndex().isValid();
    m_addLineAction->setEnabled(true);
    m_removeLineAction->setEnabled(hasCurrentLine);
    m_editLineAction->setEnabled(hasCurrentLine);
    setUpdatesEnabled(true);
}

void MarkerWidget::showSettings()
{
    ExtraSettingsDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_pageTypeModel->refreshThresholdLabel();
    refreshPreview();
    Q_EMIT modified();
}

void MarkerWidget::moveMarker(const QString &oldPos, const QString &newPos)
{
    MarkerTemplate &document = MarkerTemplate::instance();
    const QStringList lines = document.strings(m_pageType, oldPos);
    document.setStrings(m_pageType, oldPos, QStringList());
    document.setStrings(m_pageType, newPos, lines);
    const auto pageType = Markers::PageType(m_pageType);
    m_pageWidget->setStrings(oldPos, pageType, QStringList());
    m_pageWidget->setStrings(newPos, pageType, lines);
    setCurrentPosition(newPos);
    Q_EMIT modified();
}

void MarkerWidget::updateFixedPosition()
{
    if (!isFixedPosition(m_position))
        return;
    const QString newPos = fixedPositionText(m_xSpinBox->value(), m_ySpinBox->value());
    // Typing a number passes through other values; one of them may name another marker,
    // whose lines must not be silently replaced on the way.
    if (newPos != m_position && !MarkerTemplate::instance().strings(m_pageType, newPos).isEmpty()) {
        showFixedPosition();
        return;
    }
    m_pageWidget->setCurrentPosition(newPos);
    moveMarker(m_position, newPos);
    m_position = newPos;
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
    Q_EMIT modified();
}

void MarkerWidget::setLinesTitle(const QString &title)
{
    m_linesGroupBox->setTitle(title);
}
