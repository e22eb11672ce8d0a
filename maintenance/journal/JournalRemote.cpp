/*
 * Logs in to a camera over libssh and streams one command's output at a time from a reader thread.
 * setSecurity comes first: it connects, checks the host key, authenticates and starts the reader.
 * run then swaps the channel under channel_lock and hands the reader a generation number under
 * cmd_lock; readerLoop tags what it emits with that number, so that a consumer can tell a replaced
 * command's output from the current one's. readerLoop, waitForRoom and consumed share the count of
 * bytes in flight, which holds the reader back. The reader has to be joined before the session is
 * freed.
 */
#include "JournalRemote.h"

#include "JournalAsker.h"
#include "Logger.h"
#include "SourceText.h"

#include <libssh/libssh.h>

#include <pthread.h>

#include <chrono>
#include <vector>

namespace KX_JOURNALCTL {

namespace {

constexpr long kRemoteConnectSeconds = 5;
constexpr long kRemoteChannelSeconds = 1;
constexpr int kRemoteChannelRetryMs = 50;
constexpr int kRemotePollMs = 100;
constexpr int kRemoteWaitMs = 10000;
constexpr int kRemoteReadBytes = 65536;
// What is kept of a command's error output: its end, for the reason of a failure.
constexpr qsizetype kRemoteErrorBytes = 4096;
// How long the exit status is waited for after the end of the output.
constexpr int kRemoteExitStatusMs = 1000;
constexpr int kRemoteExitStatusPollMs = 20;

void remote_ssh_init_once()
{
    // A local static is initialised once even when several threads get here together, so every
    // constructor can call this.
    static const int done = ssh_init();
    (void)done;
}

QString remote_key_type_name(ssh_key key)
{
    switch (ssh_key_type(key)) {
    case SSH_KEYTYPE_ED25519:
        return QStringLiteral("ED25519");
    case SSH_KEYTYPE_RSA:
        return QStringLiteral("RSA");
    case SSH_KEYTYPE_ECDSA_P256:
    case SSH_KEYTYPE_ECDSA_P384:
    case SSH_KEYTYPE_ECDSA_P521:
        return QStringLiteral("ECDSA");
    default:
        return QString::fromLatin1(ssh_key_type_to_char(ssh_key_type(key)));
    }
}

// The exit status of a command whose output has ended; -1 when none came in time (a command ended
// by a signal has none). Looked for without blocking, so that the wait is ours to bound whatever a
// blocking call of this libssh would do.
int remote_exit_status(ssh_session session, ssh_channel channel)
{
    const int blocking = ssh_is_blocking(session);
    // The caller holds channel_lock, so nothing else uses the session while it is non-blocking;
    // the former mode is put back for the calls that follow.
    ssh_set_blocking(session, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRemoteExitStatusMs);
    int status = ssh_channel_get_exit_status(channel);
    // A negative status means none has come yet. With 1000 ms to wait and 20 ms between looks
    // there are about 50 looks at most.
    while (status < 0 && !ssh_channel_is_closed(channel) && ssh_is_connected(session) != 0
        && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kRemoteExitStatusPollMs));
        status = ssh_channel_get_exit_status(channel);
    }
    ssh_set_blocking(session, blocking);
    return status < 0 ? -1 : status;
}

} // namespace

jcRemote::jcRemote(QObject* parent)
    : QObject(parent)
{
    remote_ssh_init_once();
}

jcRemote::~jcRemote()
{
    // The reader uses the session, so it is stopped and joined before the session is freed.
    close();
    if (session) {
        ssh_disconnect(session);
        ssh_free(session);
        session = nullptr;
    }
}

// Stores the reason, frees the session and returns false, so that a caller can end with it. With
// the session null, run and runAndWait return early and the destructor has nothing left to free.
bool jcRemote::fail(LoginFailure why, const KX_LOG::UserText& text)
{
    login_failure = why;
    error_text = text;
    KX_LOG_TRACE() << "bool jcRemote::setSecurity(const KX_JOURNALCTL::SSH_SETTINGS*)" << error_text.logged;
    if (session) {
        ssh_disconnect(session);
        ssh_free(session);
        session = nullptr;
    }
    return false;
}

bool jcRemote::setSecurity(const SSH_SETTINGS* settings)
{
    session = ssh_new();
    if (!session)
        return fail(LoginFailure::Allocation,
            KX_LOG::userText([]() -> QString { return tr("Unable to allocate the SSH object."); }));
    const QByteArray host = settings->host.toUtf8();
    const QByteArray user = settings->user.toUtf8();
    unsigned int port = 22;
    long timeout = kRemoteConnectSeconds;
    // Keeps libssh from reading the user's and the system's ssh configuration files, which could
    // bring in settings of their own.
    bool process_config = false;
    ssh_options_set(session, SSH_OPTIONS_HOST, host.constData());
    ssh_options_set(session, SSH_OPTIONS_USER, user.constData());
    ssh_options_set(session, SSH_OPTIONS_PORT, &port);
    ssh_options_set(session, SSH_OPTIONS_TIMEOUT, &timeout);
    ssh_options_set(session, SSH_OPTIONS_PROCESS_CONFIG, &process_config);
    if (!settings->known_hosts.isEmpty()) {
        const QByteArray path = settings->known_hosts.toLocal8Bit();
        ssh_options_set(session, SSH_OPTIONS_KNOWNHOSTS, path.constData());
    }
    if (!settings->global_known_hosts.isEmpty()) {
        const QByteArray path = settings->global_known_hosts.toLocal8Bit();
        ssh_options_set(session, SSH_OPTIONS_GLOBAL_KNOWNHOSTS, path.constData());
    }
    if (ssh_connect(session) != SSH_OK)
        return fail(LoginFailure::Connection,
            KX_LOG::userText([]() -> QString { return tr("Establishing a connection to the remote host failed."); }));
    // The key is checked before the password is sent, so a host whose key is refused does not
    // receive it. checkHostKey has already stored the reason; passing it through fail releases the
    // session.
    if (!checkHostKey(settings))
        return fail(login_failure, error_text);
    const QByteArray password = settings->password.toUtf8();
    // A partial authentication, where the server wants a further method, counts as a failure too.
    if (ssh_userauth_password(session, nullptr, password.constData()) != SSH_AUTH_SUCCESS) {
        KX_LOG_TRACE() << "Did not receive SSH_AUTH_SUCCESS: " << ssh_get_error(session);
        return fail(LoginFailure::Authentication,
            KX_LOG::userText([]() -> QString { return tr("SSH Authentication on the remote host failed."); }));
    }
    // from here on a blocking call on the session waits at most this long
    timeout = kRemoteChannelSeconds;
    ssh_options_set(session, SSH_OPTIONS_TIMEOUT, &timeout);
    login_failure = LoginFailure::None;
    error_text = {};
    // Cleared before the thread starts: left set, it would end readerLoop at once.
    thread_stop = false;
    reader = std::thread([this] { readerLoop(); });
    KX_LOG_TRACE() << "sshHandler() forked.";
    return true;
}

bool jcRemote::checkHostKey(const SSH_SETTINGS* settings)
{
    // Only a key that is not on record gets as far as the question below. A changed key, or a host
    // on record with another key type, is refused without asking, and so is a failed lookup.
    switch (ssh_session_is_known_server(session)) {
    case SSH_KNOWN_HOSTS_OK:
        return true;
    case SSH_KNOWN_HOSTS_CHANGED:
    case SSH_KNOWN_HOSTS_OTHER:
        login_failure = LoginFailure::HostKeyChanged;
        error_text = KX_LOG::userText([]() -> QString { return tr("Remote Host Identification has changed."); });
        return false;
    case SSH_KNOWN_HOSTS_UNKNOWN:
    case SSH_KNOWN_HOSTS_NOT_FOUND:
        break;
    default:
        login_failure = LoginFailure::KnownHosts;
        error_text = KX_LOG::userText(
            []() -> QString { return tr("Key verification using your .ssh/known_hosts file failed."); });
        return false;
    }
    // A key not on record is shown to the operator and recorded only when accepted.
    ssh_key key = nullptr;
    QString type;
    QString fingerprint;
    if (ssh_get_server_publickey(session, &key) == SSH_OK) {
        unsigned char* hash = nullptr;
        size_t length = 0;
        if (ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA256, &hash, &length) == SSH_OK) {
            char* text = ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, length);
            if (text)
                fingerprint = QString::fromLatin1(text);
            ssh_string_free_char(text);
            ssh_clean_pubkey_hash(&hash);
        }
        type = remote_key_type_name(key);
        ssh_key_free(key);
    }
    // Without a fingerprint there is nothing for the operator to compare, and without an asker
    // nobody to answer: both refuse the key.
    const bool accepted = !fingerprint.isEmpty() && settings->asker
        && settings->asker->accept_host_key(settings->host, type, fingerprint);
    if (!accepted) {
        login_failure = LoginFailure::HostKeyRefused;
        error_text = KX_LOG::userText([]() -> QString { return tr("The camera's SSH host key was not accepted."); });
        return false;
    }
    KX_LOG_TRACE() << "Adding" << settings->host << "to known hosts.";
    // A failure to record the key does not undo its acceptance: the login goes on, and a later
    // connection may ask again.
    if (ssh_session_update_known_hosts(session) != SSH_OK)
        KX_LOG_WARN() << "bool jcRemote::checkHostKey(const KX_JOURNALCTL::SSH_SETTINGS*)"
                      << "The host key could not be recorded:" << ssh_get_error(session);
    return true;
}

// The caller holds channel_lock and has to free the channel it gets. The deadline is looked at
// only after a failed try, so at least one is made; each new try uses a fresh channel.
ssh_channel_struct* jcRemote::openChannelLocked()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kRemoteChannelSeconds);
    while (true) {
        ssh_channel fresh = ssh_channel_new(session);
        if (!fresh) {
            KX_LOG_TRACE() << "ssh_channel_new() failed!";
            return nullptr;
        }
        if (ssh_channel_open_session(fresh) == SSH_OK)
            return fresh;
        ssh_channel_free(fresh);
        if (std::chrono::steady_clock::now() >= deadline || ssh_is_connected(session) == 0)
            return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(kRemoteChannelRetryMs));
    }
}

// Needs channel_lock, or the reader could be using the channel while it is freed. The pointer is
// cleared so that a second call does nothing and the reader finds no channel.
void jcRemote::closeChannelLocked()
{
    if (!channel)
        return;
    if (ssh_channel_is_open(channel)) {
        ssh_channel_send_eof(channel);
        ssh_channel_close(channel);
    }
    ssh_channel_free(channel);
    channel = nullptr;
}

bool jcRemote::run(const QByteArray& command, quint64 generation)
{
    KX_LOG_TRACE() << "requested_cmd:" << command.trimmed();
    if (!session)
        return false;
    {
        const std::lock_guard lock(channel_lock);
        // the reader leaves the old channel as soon as it sees the new generation
        current_generation = generation;
        // The new number is in place before the old channel goes. The reader compares it under
        // this same lock, so it cannot read the new channel's output under the old number.
        closeChannelLocked();
        channel = openChannelLocked();
        if (!channel || ssh_channel_request_exec(channel, command.constData()) != SSH_OK) {
            closeChannelLocked();
            error_text = KX_LOG::userText([]() -> QString { return tr("Unable to open an SSH channel."); });
            return false;
        }
    }
    {
        const std::lock_guard lock(cmd_lock);
        // Set only once the command has started: after a failure above, the reader leaves the old
        // command and finds nothing new to follow.
        pending_generation = generation;
        idle = false;
    }
    cmd_wait.notify_all();
    return true;
}

void jcRemote::readerLoop()
{
    pthread_setname_np(pthread_self(), "journal-ssh");
    std::vector<char> buffer(kRemoteReadBytes);
    quint64 followed = 0;
    while (!thread_stop) {
        {
            std::unique_lock lock(cmd_lock);
            idle = true;
            // Comparing numbers, and not relying on the notification alone, keeps a command that
            // was handed over while the reader was still busy. If several came meanwhile, only the
            // latest is followed.
            cmd_wait.wait(lock, [&] { return thread_stop || pending_generation != followed; });
            if (thread_stop)
                break;
            followed = pending_generation;
            idle = false;
        }
        bool more = true;
        int exit_status = -1;
        QByteArray error_output;
        while (more && !thread_stop) {
            QByteArray chunk;
            bool eof = false;
            // Waits before channel_lock is taken. Held during the wait, the lock would block a
            // run() in the consumer's thread, which could then not report the bytes that make the
            // room.
            if (!waitForRoom(followed))
                break;
            {
                const std::lock_guard lock(channel_lock);
                if (current_generation != followed || !channel)
                    break;
                ++poll_count;
                // waits in libssh for output, at most a poll period, so that a replacement or a
                // stop is seen soon
                const int waiting = ssh_channel_poll_timeout(channel, kRemotePollMs, 0);
                if (waiting > 0) {
                    // The bytes are copied into chunk, which leaves the buffer free for the error
                    // output below. A read of 0 bytes just leads to another round.
                    const int n = ssh_channel_read_nonblocking(channel, buffer.data(), kRemoteReadBytes, 0);
                    if (n > 0)
                        chunk = QByteArray(buffer.data(), n);
                    else if (n < 0)
                        more = false;
                } else if (waiting == SSH_EOF) {
                    more = false;
                    eof = true;
                } else if (waiting == SSH_ERROR) {
                    KX_LOG_WARN() << "Received SSH_ERROR: " << ssh_get_error(session);
                    more = false;
                }
                // what the command says on its error output is not part of the journal: its end
                // is kept as the reason, should the command fail
                int n_error = 0;
                // Emptied in every round, since unread error output uses up the channel's window
                // and could stall the command.
                while (ssh_channel_poll(channel, 1) > 0
                    && (n_error = ssh_channel_read_nonblocking(channel, buffer.data(), kRemoteReadBytes, 1)) > 0) {
                    error_output.append(buffer.data(), n_error);
                    // With 4000 bytes kept and 200 more read, the size is 4200: the first 104 go
                    // and the last 4096 stay.
                    if (error_output.size() > kRemoteErrorBytes)
                        error_output.remove(0, error_output.size() - kRemoteErrorBytes);
                }
                if (eof)
                    exit_status = remote_exit_status(session, channel);
            }
            if (!chunk.isEmpty()) {
                // Counted before the signal goes out; the other way round the consumer could
                // report the bytes before they were added, and the count would fall below zero.
                const qint64 now_in_flight = in_flight += chunk.size();
                qint64 most = most_in_flight.load();
                while (now_in_flight > most && !most_in_flight.compare_exchange_weak(most, now_in_flight)) { }
                emit bytesAvailable(followed, chunk);
            }
        }
        // A replaced or stopped command leaves the loop with `more` still true and so gets no
        // ended signal. A lost connection does get one, with status -1.
        if (!more)
            emit ended(followed, exit_status, error_output);
    }
    idle = true;
}

bool jcRemote::waitForRoom(quint64 followed)
{
    // The limit of 4194304 bytes is 64 full reads of 65536. With 63 of them in flight (4128768)
    // one more still fits exactly; a single byte above that makes the reader wait.
    std::unique_lock lock(flight_lock);
    // the reader reads at most kRemoteReadBytes at a time: it goes on while that still fits
    while (in_flight.load() + kRemoteReadBytes > IN_FLIGHT_BYTES) {
        if (thread_stop || current_generation != followed)
            return false;
        // The wait is timed because run() changes the generation without notifying flight_wait: a
        // replacement is noticed within about 100 ms.
        flight_wait.wait_for(lock, std::chrono::milliseconds(kRemotePollMs));
    }
    return true;
}

void jcRemote::consumed(qint64 bytes)
{
    {
        // Under the lock the subtraction cannot fall between the reader's check and its sleep,
        // where the notification would be missed.
        const std::lock_guard lock(flight_lock);
        in_flight -= bytes;
    }
    flight_wait.notify_all();
}

QString jcRemote::runAndWait(const QByteArray& command)
{
    KX_LOG_TRACE() << "requested_cmd:" << command.trimmed();
    if (!session)
        return {};
    // Held until the return, so the reader cannot read the streaming command meanwhile and a run()
    // has to wait. The streaming channel itself stays open.
    const std::lock_guard lock(channel_lock);
    ssh_channel once = openChannelLocked();
    if (!once)
        return {};
    QByteArray out;
    if (ssh_channel_request_exec(once, command.constData()) == SSH_OK) {
        std::vector<char> buffer(kRemoteReadBytes);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRemoteWaitMs);
        // At the deadline or on an error the loop just ends, and what has come so far is returned.
        while (std::chrono::steady_clock::now() < deadline) {
            const int waiting = ssh_channel_poll_timeout(once, kRemotePollMs, 0);
            if (waiting == SSH_EOF || waiting == SSH_ERROR)
                break;
            if (waiting > 0) {
                const int n = ssh_channel_read_nonblocking(once, buffer.data(), kRemoteReadBytes, 0);
                if (n < 0)
                    break;
                out.append(buffer.data(), n);
            }
        }
    }
    if (ssh_channel_is_open(once))
        ssh_channel_close(once);
    ssh_channel_free(once);
    // Decoded in one go, so a character split between two reads comes out whole.
    return QString::fromUtf8(out);
}

bool jcRemote::isRunning()
{
    const std::lock_guard lock(channel_lock);
    return channel && ssh_channel_is_open(channel) && !ssh_channel_is_eof(channel);
}

void jcRemote::close()
{
    KX_LOG_TRACE() << "void jcRemote::close()";
    if (reader.joinable()) {
        {
            // Set under cmd_lock so that the reader cannot check the flag, miss the notification
            // and then sleep on.
            const std::lock_guard lock(cmd_lock);
            thread_stop = true;
        }
        cmd_wait.notify_all();
        flight_wait.notify_all();
        KX_LOG_TRACE() << "Wait for the thread to finish.";
        // Joined before channel_lock is taken: the reader needs that lock to finish its round, and
        // each would wait for the other.
        reader.join();
    }
    const std::lock_guard lock(channel_lock);
    current_generation = 0;
    closeChannelLocked();
}

} // namespace KX_JOURNALCTL

#include "moc_JournalRemote.cpp"
