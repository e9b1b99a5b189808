/*
 * Reads whole files and writes files all-or-nothing using POSIX calls. Reads and writes
 * interrupted by a signal (EINTR) are retried. Every failure reports through SetError, which
 * formats errno, so SetError must run before anything else can change errno.
 */
#include "core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace core {
namespace {

void SetError(std::string* error, const std::string& what, const std::string& path) {
  if (error) *error = what + " \"" + path + "\": " + std::strerror(errno);
}

// "a/b.cfg" gives "a", "b.cfg" gives ".", and "/b.cfg" gives "/". This is the folder that is
// fsynced after the rename.
std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, std::string* error) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, "Cannot open", path);
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(error, "Cannot read", path);
      close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    // read may return fewer bytes than asked for; whatever arrived is appended before the next
    // read.
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  close(fd);
  return bytes;
}

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                         std::string* error) {
  std::string temp = path + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) {
    SetError(error, "Cannot create a file beside", path);
    return false;
  }
  // mkstemp makes the file private; a saved file gets the usual permissions.
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);

  auto fail = [&](const char* what) {
    SetError(error, what, path);
    // errno is restored after close and unlink so the caller sees the write's own cause.
    int saved = errno;
    close(fd);
    unlink(temp.c_str());
    errno = saved;
    return false;
  };

  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("Cannot write");
    }
    done += size_t(n);
  }
  if (fsync(fd) != 0) return fail("Cannot flush");
  if (close(fd) != 0) {
    SetError(error, "Cannot close", path);
    unlink(temp.c_str());
    return false;
  }
  // The temporary file sits in the same folder as the target, so rename replaces the target in one
  // step.
  if (rename(temp.c_str(), path.c_str()) != 0) {
    SetError(error, "Cannot replace", path);
    unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  int dir = open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    // A failed directory fsync is ignored, because the new file is already in place.
    fsync(dir);
    close(dir);
  }
  return true;
}

}  // namespace core
