#pragma once

#include "model/markertemplate.h"

#include <QUndoCommand>

class MarkerWidget;

/// Where the editor stood for a change: the page type and position it showed.
struct EditorPlace {
    int pageType;
    QString position;
};

/// The document and the editor's place at one moment.
struct EditorState {
    MarkerTemplate::Snapshot document;
    EditorPlace place;
};

/**
 * One change of the template document, undone and redone by putting back the
 * whole document as it was before or after. The change itself is made by the
 * editor before the command is pushed, so the first redo does nothing.
 */
class TemplateChangeCommand : public QUndoCommand
{
public:
    /// Commands of one kind and id merge when one continues where the other ended.
    enum Id { Unmerged = -1, MoveFixedMarker = 1 };

    TemplateChangeCommand(MarkerWidget *editor, const QString &text, const EditorState &before, const EditorState &after, Id id = Unmerged);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

private:
    MarkerWidget *m_editor;
    EditorState m_before;
    EditorState m_after;
    Id m_id;
    bool m_done = true;
};
