#pragma once

#include <QObject>

// What changed in the document, as the windows need to know it: `parts` (a
// mask of part::) names the parts whose content changed, 0 for a change of
// cursors and selections only; `whole` says the document was replaced as a
// whole (a load, undo, redo, a restore) and every picture drawn anew, so
// what a window reads from it once (the block names) is read again.
struct DocumentChange {
    unsigned parts = 0;
    bool whole = false;
};

// The one notification of changes to the document. Edits, undo, redo, loads
// and moves of the cursors announce what they changed once the model has
// drawn it; every window connects to `changed` in its constructor and shows
// what its pictures now hold. No window is called by name.
class DocumentEvents : public QObject {
    Q_OBJECT
public:
    static DocumentEvents& Instance();

signals:
    void changed(const DocumentChange& change);
};

void AnnounceChange(unsigned parts);
void AnnounceWholeChange();

// Calls `follow(change)` on every announcement while `receiver` lives.
template <class Follow>
void FollowDocument(QObject* receiver, Follow follow) {
    QObject::connect(&DocumentEvents::Instance(), &DocumentEvents::changed, receiver, follow);
}
