#pragma once

#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "PrivateMounts.h"

// A small file system of its own, for as long as the object lives, that a test can fill; only
// root may mount one. Its directory may be entered by every user.
class SmallDisk {
public:
  // A tmpfs of `size`, such as "64k".
  explicit SmallDisk(const char* size) {
    const std::string tmpfsOptions = std::string("size=") + size + ",mode=0755";
    mounted = inPrivateMounts() && ::mount("tmpfs", root.c_str(), "tmpfs", 0, tmpfsOptions.c_str()) == 0;
    if (!mounted)
      whyNot = std::string("no tmpfs may be mounted here: ") + std::strerror(errno);
  }
  // A file system of `type` on an image of `megabytes` MiB, made by mkfs.<type> with
  // `makeOptions` and mounted through a loop device with `mountOptions`.
  SmallDisk(const char* type, int megabytes, const QStringList& makeOptions,
            const QString& mountOptions) {
    QFile file(image);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(megabytes) << 20)) {
      whyNot = "no image file";
      return;
    }
    file.close();
    if (QProcess::execute(QString("mkfs.") + type, QStringList(makeOptions) << "-q" << image) != 0) {
      whyNot = std::string("no ") + type + " could be made (is mkfs." + type + " installed?)";
      return;
    }
    if (!inPrivateMounts()) {
      whyNot = std::string("no mount namespace may be made here: ") + std::strerror(errno);
      return;
    }
    options = "loop," + mountOptions;
    mounted = mountImage();
    if (mounted)
      ::chmod(root.c_str(), 0755);
    else
      whyNot = std::string("no ") + type + " image may be mounted here";
  }
  ~SmallDisk() {
    if (mounted)
      ::umount2(root.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool isMounted() const { return mounted; }
  // Unmounts a disk made on an image and mounts the image again, as after a restart: what its
  // journal holds is then replayed. False where that fails.
  bool mountAgain() {
    mounted = ::umount2(root.c_str(), 0) == 0 && mountImage();
    return mounted;
  }
  // Puts everything written to the disk so far on it.
  void sync() const {
    const int disk = ::open(root.c_str(), O_RDONLY | O_DIRECTORY);
    ::syncfs(disk);
    ::close(disk);
  }
  // Cuts the power of an ext4 disk: what it has not put on the disk yet, its journal's last part
  // too, is lost, and it takes no more writes until it is mounted again. False, errno saying
  // why, where that is refused.
  bool cutPower() const {
    constexpr unsigned long shutDown = _IOR('X', 125, std::uint32_t);  // EXT4_IOC_SHUTDOWN
    std::uint32_t how = 2;  // EXT4_GOING_FLAGS_NOLOGFLUSH
    const int disk = ::open(root.c_str(), O_RDONLY | O_DIRECTORY);
    const bool cut = ::ioctl(disk, shutDown, &how) == 0;
    const int error = errno;
    ::close(disk);
    errno = error;
    return cut;
  }
  // Why the disk is not mounted, for a test that skips.
  const std::string& failure() const { return whyNot; }
  std::string path(const std::string& name) const { return root + "/" + name; }

  // Fills the disk until no more than `room` bytes are left: a file of that size is written, the
  // disk filled to its last block and the file removed again. What a copy-on-write file system
  // has left shows only as it is used, so its room cannot be read beforehand.
  void fillLeaving(unsigned long room) const {
    const std::string spare = path("spare");
    const int spareFile = ::open(spare.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const QByteArray spareBytes(static_cast<int>(room), 's');
    [[maybe_unused]] const ssize_t spared = ::write(spareFile, spareBytes.constData(), spareBytes.size());
    ::close(spareFile);
    const int filler = ::open(path("filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::syncfs(filler);
    const QByteArray bytes(1 << 16, 'f');
    while (::write(filler, bytes.constData(), bytes.size()) > 0) {
    }
    ::unlink(spare.c_str());
    ::syncfs(filler);
    ::close(filler);
  }

private:
  QTemporaryDir directory;
  const QString image = directory.filePath("image");
  QString options;
  std::string root = makeRoot();
  bool mounted = false;
  std::string whyNot;

  bool mountImage() const {
    return QProcess::execute("mount", {"-o", options, image, QString::fromStdString(root)}) == 0;
  }

  std::string makeRoot() const {
    ::chmod(directory.path().toLocal8Bit().constData(), 0755);
    const std::string disk = QDir(directory.path()).filePath("disk").toStdString();
    ::mkdir(disk.c_str(), 0755);
    return disk;
  }
};
