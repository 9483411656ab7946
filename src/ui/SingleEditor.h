#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QLocalServer;

// One editor per user and display: a later start hands its files to the
// editor that runs already, through a local socket in a folder only this
// user can reach, and ends; `vantorel --new-instance` starts a second editor.

// Where this user's running editor listens on this display; empty (with the
// reason) when no private folder can be had for it.
QString EditorSocketPath(QString* reason = nullptr);

// Hands `files` (as CommandLineFiles gives them, made absolute from this
// process's folder) to the editor listening at `socketPath`. True once that
// editor has taken them; false when none listens there, the socket is not
// this user's, or it does not answer within a few seconds. Waits in an
// event loop of its own, so that a listener in this same process answers.
bool HandToRunningEditor(const QStringList& files, const QString& socketPath);

// The running editor's side: takes each later start's files and gives them
// to `open` once the start has been answered.
class EditorDoor : public QObject {
    Q_OBJECT
public:
    explicit EditorDoor(std::function<void(const QStringList&)> open, QObject* parent = nullptr);
    ~EditorDoor() override;

    // Listens at `socketPath`, first removing a socket of this user left
    // there by an editor that did not end normally. False when it cannot.
    bool Listen(const QString& socketPath);

private:
    void Accept();

    std::function<void(const QStringList&)> open_;
    QLocalServer* server_;
};

// What the running editor does with a later start's files: brings its open
// windows to the front (the level window active) and opens the files as
// `vantorel FILE...` would, asking about unsaved work first.
void OpenFromLaterStart(const QStringList& files);
