#pragma once

// A file system with little or no room left, for the tests of writing to a full disk: a small
// tmpfs mounted on a temporary folder and filled up to the room asked for. Mounting needs root
// (or the right to mount); where it fails, Mounted() is false and says why, and the test skips.

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

class FullDisk {
public:
    // A tmpfs of sizeKb, filled until at most roomBytes are left.
    explicit FullDisk(int sizeKb = 300, qint64 roomBytes = 0) {
        if (!dir_.isValid()) {
            why_ = QStringLiteral("no temporary folder");
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(sizeKb) + "k";
        if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0,
                    options.constData()) != 0) {
            why_ = QStringLiteral("cannot mount a tmpfs: %1").arg(std::strerror(errno));
            return;
        }
        mounted_ = true;
        Fill(qint64(sizeKb) * 1024 - roomBytes);
    }
    ~FullDisk() {
        if (mounted_) {
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
        }
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool Mounted() const { return mounted_; }
    QString Why() const { return why_; }
    QString Path() const { return dir_.path(); }
    QString FilePath(const QString& name) const { return dir_.filePath(name); }
    // What the file system holds besides the filler, hidden files included.
    QStringList Entries() const {
        QStringList entries =
            QDir(dir_.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        entries.removeAll(QStringLiteral("filler"));
        return entries;
    }

private:
    // Writes the filler until it holds bytes or the disk is full.
    void Fill(qint64 bytes) {
        const int fd = ::open(QFile::encodeName(dir_.filePath("filler")).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const QByteArray block(4096, 'x');
        qint64 written = 0;
        while (fd >= 0 && written < bytes) {
            const ssize_t n =
                ::write(fd, block.constData(),
                        static_cast<size_t>(std::min<qint64>(block.size(), bytes - written)));
            if (n <= 0) {
                break;
            }
            written += n;
        }
        if (fd >= 0) {
            ::close(fd);
        }
    }

    QTemporaryDir dir_;
    bool mounted_ = false;
    QString why_;
};
