/*
 * Passes the file names of a later start over a local socket to the process already listening
 * there. The sending function and EditorDoor share one wire form: a decimal length and a newline,
 * then that many bytes holding the mark and the names, answered by kTaken. Both ends must be
 * changed together. Delivery runs on Qt's event loop, and the names reach the callback only after
 * the answer has been written.
 */
#include "ui/SingleEditor.h"

#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <system_error>

#include "platform/PrivateFolder.h"
#include "ui/FileNames.h"
#include "ui/Language.h"
#include "ui/ProjectActions.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

namespace {

// A start's message: this mark, then each file name's bytes, each ended by a
// zero byte (which no file name holds). The editor answers kTaken.
const QByteArray kMark = QByteArrayLiteral("vantorel-open-1");
const QByteArray kTaken = QByteArrayLiteral("taken\n");
// 4 MiB, or 4194304 bytes, not counting the length line. The sender gives up before connecting and
// the receiver aborts when a message is longer.
constexpr qsizetype kLongestMessage = 4 << 20;
// Bounds the sender's whole wait and, separately, the life of each accepted connection.
constexpr int kAnswerMs = 5000;

// The display this start belongs to, as part of a file name.
QString DisplayName() {
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty()) display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty()) display = QStringLiteral("none");
    // The name becomes part of a file name, so ":0" turns into "_0" and "wayland-0" into
    // "wayland_0".
    for (QChar& c : display)
        if (!c.isLetterOrNumber()) c = u'_';
    return display;
}

// The receiving process may have another working folder, so "a.bin" started from /home/u is sent
// as "/home/u/a.bin". The name stays relative if the current folder cannot be read.
QByteArray Absolute(const QString& file) {
    std::string bytes = FileNameBytes(file);
    if (!bytes.empty() && bytes.front() != '/') {
        std::error_code error;
        const std::filesystem::path here = std::filesystem::current_path(error);
        if (!error) bytes = (here / bytes).string();
    }
    return QByteArray::fromStdString(bytes);
}

}  // namespace

QString EditorSocketPath(QString* reason) {
    Text why;
    const std::string folder = PrivateUserFolder("vantorel", why);
    if (folder.empty()) {
        if (reason) *reason = Shown(why);
        return QString();
    }
    return QString::fromStdString(folder) + QStringLiteral("/editor-") + DisplayName() + QStringLiteral(".socket");
}

bool HandToRunningEditor(const QStringList& files, const QString& socketPath) {
    if (socketPath.isEmpty() || !IsOwnSocket(FileNameBytes(socketPath))) return false;
    QByteArray message = kMark;
    message += '\0';
    for (const QString& file : files) message += Absolute(file) + '\0';
    if (message.size() > kLongestMessage) return false;

    QLocalSocket socket;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool taken = false;
    QByteArray answer;
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QLocalSocket::errorOccurred, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QLocalSocket::connected, &socket, [&] {
        // The length excludes its own line: for the single file "/a" it is 15 bytes of mark, a
        // zero, 2 bytes of name and a zero, so "19" and a newline go first.
        const QByteArray size = QByteArray::number(message.size()) + '\n';
        socket.write(size + message);
    });
    QObject::connect(&socket, &QLocalSocket::readyRead, &loop, [&] {
        answer += socket.readAll();
        if (answer.startsWith(kTaken)) {
            taken = true;
            loop.quit();
        }
    });
    socket.connectToServer(socketPath);
    deadline.start(kAnswerMs);
    // A connection refused at once has already emitted its error, and a quit before exec is lost;
    // without this check the loop would run until the deadline.
    if (socket.state() != QLocalSocket::UnconnectedState) loop.exec();
    socket.abort();
    return taken;
}

EditorDoor::EditorDoor(std::function<void(const QStringList&)> open, QObject* parent)
    : QObject(parent), open_(std::move(open)), server_(new QLocalServer(this)) {
    // Qt applies this option when listening begins, so it has to be set before Listen.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &EditorDoor::Accept);
}

EditorDoor::~EditorDoor() = default;

bool EditorDoor::Listen(const QString& socketPath) {
    if (socketPath.isEmpty()) return false;
    // Only a socket of our own is ever removed; anything else stays and the
    // editor runs without a door.
    if (IsOwnSocket(FileNameBytes(socketPath))) QLocalServer::removeServer(socketPath);
    // On Unix, listening fails while a socket file is left at the path, hence the removal
    // beforehand.
    return server_->listen(socketPath);
}

void EditorDoor::Accept() {
    // One signal can stand for several waiting connections, so the queue is drained.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Another user's program is not let in, whatever the socket's mode.
        if (!PeerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Data may arrive in pieces over several readyRead signals, so the buffer outlives this
        // call and is freed with its socket.
        auto* buffer = new QByteArray;
        connect(socket, &QObject::destroyed, socket, [buffer] { delete buffer; });
        QTimer::singleShot(kAnswerMs, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf('\n');
            if (end < 0) {
                // An accepted length has at most 7 digits, so this much without a newline is no
                // valid header.
                if (buffer->size() > 32) socket->abort();
                return;
            }
            bool ok = false;
            const qsizetype size = buffer->left(end).toLongLong(&ok);
            if (!ok || size < 0 || size > kLongestMessage) return socket->abort();
            // For "19" and its newline, end is 2 and nothing is parsed until 22 bytes are
            // buffered.
            if (buffer->size() - end - 1 < size) return;
            const QByteArray message = buffer->mid(end + 1, size);
            QList<QByteArray> parts = message.split('\0');
            if (parts.isEmpty() || parts.takeFirst() != kMark) return socket->abort();
            // The zero after the last name leaves an empty piece at the end of the split; a
            // message without files thus yields an empty list.
            if (!parts.isEmpty() && parts.last().isEmpty()) parts.removeLast();
            QStringList files;
            for (const QByteArray& name : parts) files << FileNameText(name.toStdString());
            socket->write(kTaken);
            socket->flush();
            socket->disconnectFromServer();
            // Opening may ask questions: the start that sent the files has
            // its answer first.
            QTimer::singleShot(0, this, [this, files] { open_(files); });
        });
    }
}

void OpenFromLaterStart(const QStringList& files) {
    if (!Form1) return;
    // Each raise puts a window above the others, so Form1 comes last to end up on top.
    for (QWidget* window : {static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3), static_cast<QWidget*>(Form5),
                            static_cast<QWidget*>(Form4), static_cast<QWidget*>(Form1)}) {
        // Qt counts a minimized window as visible, so it passes this test and is restored, while
        // closed windows stay closed.
        if (!window || !window->isVisible()) continue;
        if (window->isMinimized()) window->showNormal();
        window->raise();
    }
    Form1->activateWindow();
    OpenFiles(Form1, files);
}
