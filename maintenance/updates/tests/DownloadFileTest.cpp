// The download file over several writeback stretches: what it commits is the data, written back
// to the disk as it came; what it does not commit, or could not bring to the disk, leaves no trace.

#include "DownloadFile.h"
#include "UpdaterTestSupport.h"

#include <QFileInfo>

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The disk's answers, for this test program: the real ones, or an I/O error from the data sync or
// from the ranged writeback.
enum class DownloadDisk { Real, SyncFails, WriteBackFails };
std::atomic<DownloadDisk> g_download_disk { DownloadDisk::Real };

} // namespace

// These stand in for the C library's (the library code and Qt's save file call them here).
extern "C" int fdatasync(int fd)
{
    if (g_download_disk == DownloadDisk::SyncFails) {
        errno = EIO;
        return -1;
    }
    return static_cast<int>(syscall(SYS_fdatasync, fd));
}

extern "C" int sync_file_range(int fd, off64_t offset, off64_t count, unsigned int flags)
{
    if (g_download_disk == DownloadDisk::WriteBackFails) {
        errno = EIO;
        return -1;
    }
    return static_cast<int>(syscall(SYS_sync_file_range, fd, offset, count, flags));
}

using namespace update_test;

namespace {

// Pieces of uneven sizes, none of them on a stretch boundary, over three and a half stretches.
QByteArray download_file_body()
{
    QByteArray body(DownloadFile::STRETCH_BYTES * 7 / 2 + 12345, Qt::Uninitialized);
    for (qsizetype i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>((i * 2654435761U) >> 13);
    return body;
}

bool download_file_feed(DownloadFile& file, const QByteArray& body)
{
    qsizetype at = 0;
    for (qsizetype piece = 1; at < body.size(); piece = piece * 3 % 1500007 + 65536) {
        const qsizetype size = std::min(piece, body.size() - at);
        if (!file.write(body.constData() + at, size))
            return false;
        at += size;
    }
    return true;
}

// The umask for one scope (a process-wide setting: the tests of this program run one at a time).
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask)
        : old(::umask(mask))
    {
    }
    ~ScopedUmask() { ::umask(old); }

private:
    mode_t old;
};

constexpr QFileDevice::Permissions kDownloadFileMode
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

} // namespace

TEST(DownloadFileTest, CommitKeepsTheDataWrittenBackAsItCame)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.path() + "/package.tar.xz";
    write_file(path, "an older package\n");
    // the older file's mode is not the new one's: it was executable
    ASSERT_TRUE(QFile::setPermissions(path, kDownloadFileMode | QFileDevice::ExeOwner | QFileDevice::ExeUser));
    const QByteArray body = download_file_body();
    DownloadFile file(path);
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(download_file_feed(file, body));
    // nothing under the final name before the commit
    EXPECT_EQ(read_file(path), "an older package\n");
    ASSERT_TRUE(file.commit()) << file.errorString().toStdString();

    EXPECT_TRUE(read_file(path) == body);
    EXPECT_EQ(QFileInfo(path).permissions(), kDownloadFileMode);
    EXPECT_EQ(folder_entries(folder.path()), QStringList { "package.tar.xz" });
    const DownloadFile::Figures& figures = file.figures();
    EXPECT_EQ(figures.written, body.size());
    // all but the stretches still under way when the body ended had reached the disk before the
    // commit (none on a file system without ranged writeback)
    EXPECT_GE(figures.written_back_before_commit, DownloadFile::STRETCH_BYTES);
    EXPECT_LE(figures.written_back_before_commit, body.size() - DownloadFile::STRETCH_BYTES);
    EXPECT_GT(figures.commit_ns, 0);
}

// A new file gets the default mode, so that the umask decides who else may read it.
TEST(DownloadFileTest, ANewFileTakesTheUmask)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const mode_t mask : { mode_t(022), mode_t(027), mode_t(077) }) {
        SCOPED_TRACE(mask);
        const QString path = folder.path() + QStringLiteral("/package-%1.exe").arg(mask, 0, 8);
        {
            const ScopedUmask scoped(mask);
            DownloadFile file(path);
            ASSERT_TRUE(file.open());
            ASSERT_TRUE(file.write("MZ", 2));
            ASSERT_TRUE(file.commit()) << file.errorString().toStdString();
        }
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0666 & ~mask);
    }
}

TEST(DownloadFileTest, WhatIsNotCommittedLeavesNoTrace)
{
    const QByteArray body = download_file_body();
    for (const bool older_file : { false, true }) {
        for (const bool by_destructor : { false, true }) {
            SCOPED_TRACE(std::string(by_destructor ? "dropped" : "discarded")
                + (older_file ? " over an older file" : ""));
            QTemporaryDir folder;
            ASSERT_TRUE(folder.isValid());
            const QString path = folder.path() + "/package.tar.xz";
            if (older_file)
                write_file(path, "an older package\n");
            {
                DownloadFile file(path);
                ASSERT_TRUE(file.open());
                ASSERT_TRUE(download_file_feed(file, body));
                if (!by_destructor) {
                    file.discard();
                    // a discarded file keeps nothing, also when asked to commit afterwards
                    EXPECT_FALSE(file.commit());
                }
            }
            EXPECT_EQ(folder_entries(folder.path()),
                older_file ? QStringList { "package.tar.xz" } : QStringList {});
            if (older_file) {
                EXPECT_EQ(read_file(path), "an older package\n");
            }
        }
    }
}

// A disk that fails the writeback or the final sync: the commit fails, the final name keeps what it
// had and no temporary stays. (A failed writeback is reported once: the later sync succeeds.)
TEST(DownloadFileTest, DataThatDidNotReachTheDiskIsNotKept)
{
    const QByteArray body = download_file_body();
    for (const DownloadDisk disk : { DownloadDisk::SyncFails, DownloadDisk::WriteBackFails }) {
        SCOPED_TRACE(disk == DownloadDisk::SyncFails ? "sync fails" : "writeback fails");
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.path() + "/package.tar.xz";
        write_file(path, "an older package\n");
        DownloadFile file(path);
        ASSERT_TRUE(file.open());
        if (disk == DownloadDisk::WriteBackFails)
            g_download_disk = disk;
        const bool fed = download_file_feed(file, body);
        g_download_disk = disk == DownloadDisk::SyncFails ? disk : DownloadDisk::Real;
        const bool committed = fed && file.commit();
        g_download_disk = DownloadDisk::Real;
        EXPECT_FALSE(committed);
        EXPECT_TRUE(file.errorString().contains("Unable to write the file to the disk")) << file.errorString().toStdString();
        EXPECT_EQ(read_file(path), "an older package\n");
        EXPECT_EQ(folder_entries(folder.path()), QStringList { "package.tar.xz" });
    }
}
