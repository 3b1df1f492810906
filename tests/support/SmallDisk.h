#pragma once

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

// A small file system of its own, for as long as the object lives, that a test can fill: a
// tmpfs, which only root may mount. Its directory may be entered by every user.
class SmallDisk {
public:
  explicit SmallDisk(const char* size) : root(QDir(directory.path()).filePath("disk").toStdString()) {
    ::chmod(directory.path().toLocal8Bit().constData(), 0755);
    ::mkdir(root.c_str(), 0755);
    const std::string options = std::string("size=") + size + ",mode=0755";
    mounted = ::mount("tmpfs", root.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted)
      ::umount2(root.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool isMounted() const { return mounted; }
  std::string path(const std::string& name) const { return root + "/" + name; }

  // Fills the disk with one file until no more than `room` bytes are left.
  void fillLeaving(unsigned long room) const {
    struct statvfs disk;
    ::statvfs(root.c_str(), &disk);
    const unsigned long available = disk.f_bavail * disk.f_frsize;
    const int filler = ::open(path("filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const QByteArray bytes(static_cast<int>(available > room ? available - room : 0), 'f');
    [[maybe_unused]] const ssize_t written = ::write(filler, bytes.constData(), bytes.size());
    ::close(filler);
  }

private:
  QTemporaryDir directory;
  std::string root;
  bool mounted = false;
};
