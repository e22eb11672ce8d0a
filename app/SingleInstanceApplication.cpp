#include "SingleInstanceApplication.h"

#include "SingleInstanceListener.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QtEndian>

#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Pause between connection attempts while the primary is not listening yet.
constexpr int kConnectRetry_ms = 50;

QString user_identity()
{
#ifdef Q_OS_UNIX
    return QString::number(::getuid());
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

// The user's private runtime folder (0700) where there is one, so that no other user can take
// the name first or listen in our place; the temporary folder elsewhere (per user on Windows).
QString instance_folder()
{
#ifdef Q_OS_UNIX
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return runtime;
#endif
    return QDir::tempPath();
}

}  // namespace

QString SingleInstanceApplication::instanceNameFor(const QString& program_path)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(user_identity().toUtf8());
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(program_path.toUtf8());
    const QString base = QFileInfo(program_path).completeBaseName();
    return (base.isEmpty() ? QStringLiteral("app") : base) + u'-' +
           QString::fromLatin1(hash.result().toHex().left(24));
}

QString SingleInstanceApplication::serverNameFor(const QString& program_path)
{
    return QDir(instance_folder()).filePath(instanceNameFor(program_path));
}

SingleInstanceApplication::SingleInstanceApplication(int& argc, char** argv)
    : QApplication(argc, argv)
    , server_name_(serverNameFor(QCoreApplication::applicationFilePath()))
    , lock_file_(std::make_unique<QLockFile>(server_name_ + QStringLiteral(".lock")))
{
    // Only a lock whose process has gone is stale; a long-running instance keeps its lock.
    lock_file_->setStaleLockTime(0);
    tryBecomePrimary();
}

SingleInstanceApplication::~SingleInstanceApplication()
{
    // The socket must be gone before the lock is released: a copy waiting to take over removes
    // and recreates the socket as soon as it holds the lock.
    if (listener_) {
        QMetaObject::invokeMethod(listener_, &SingleInstanceListener::stop, Qt::BlockingQueuedConnection);
        listener_thread_->quit();
        listener_thread_->wait();
        delete listener_;
        listener_ = nullptr;
    }
    lock_file_.reset();
}

bool SingleInstanceApplication::isPrimary() const
{
    return listener_ != nullptr;
}

QString SingleInstanceApplication::serverName() const
{
    return server_name_;
}

void SingleInstanceApplication::tryBecomePrimary()
{
    if (listener_)
        return;
    if (!lock_file_->tryLock(0)) {
        if (!take_over_timer_) {
            take_over_timer_ = new QTimer(this);
            take_over_timer_->setInterval(kTakeOverInterval_ms);
            connect(take_over_timer_, &QTimer::timeout, this, &SingleInstanceApplication::tryBecomePrimary);
            take_over_timer_->start();
        }
        return;
    }
    if (take_over_timer_) {
        take_over_timer_->stop();
        take_over_timer_->deleteLater();
        take_over_timer_ = nullptr;
    }
    listener_thread_ = std::make_unique<QThread>();
    listener_thread_->setObjectName(QStringLiteral("single-instance"));
    listener_ = new SingleInstanceListener(server_name_);
    listener_->moveToThread(listener_thread_.get());
    connect(listener_, &SingleInstanceListener::messageReceived, this, &SingleInstanceApplication::handleMessage);
    listener_thread_->start();
    // Listening before the constructor returns: a copy started right after us must find us.
    QMetaObject::invokeMethod(listener_, &SingleInstanceListener::start, Qt::BlockingQueuedConnection);
}

void SingleInstanceApplication::handleMessage(const QString& text)
{
    emit messageReceived(text);
    if (activate_on_message_)
        activateWindow();
}

bool SingleInstanceApplication::sendMessage(const QString& text, int timeout_ms)
{
    if (isPrimary())
        return false;
    const QByteArray payload = text.toUtf8();
    if (static_cast<quint64>(payload.size()) > SingleInstanceListener::kMaxMessageBytes)
        return false;

    QDeadlineTimer deadline(timeout_ms);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(server_name_);
        if (socket.waitForConnected(static_cast<int>(deadline.remainingTime())))
            break;
        // Nobody listens: the holder of the lock may just have quit.
        tryBecomePrimary();
        if (isPrimary() || deadline.hasExpired())
            return false;
        QThread::msleep(kConnectRetry_ms);
    }

    QByteArray frame(4, Qt::Uninitialized);
    qToBigEndian<quint32>(static_cast<quint32>(payload.size()), frame.data());
    frame.append(payload);
    socket.write(frame);
    if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
        return false;
    while (socket.bytesAvailable() < 1) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            return false;
    }
    char ack = 0;
    return socket.read(&ack, 1) == 1 && ack == SingleInstanceListener::kAck;
}

void SingleInstanceApplication::setActivationWindow(QWidget* window, bool activate_on_message)
{
    activation_window_ = window;
    activate_on_message_ = activate_on_message;
}

QWidget* SingleInstanceApplication::activationWindow() const
{
    return activation_window_;
}

void SingleInstanceApplication::activateWindow()
{
    if (!activation_window_)
        return;
    activation_window_->setWindowState(activation_window_->windowState() & ~Qt::WindowMinimized);
    activation_window_->raise();
    activation_window_->activateWindow();
}

#include "moc_SingleInstanceApplication.cpp"
