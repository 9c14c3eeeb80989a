#include "ground/file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string_view>

#include "ground/file_descriptor.h"
#include "ground/system_reason.h"
#include "ground/translated_text.h"
#include "ground/utf8.h"

namespace morvalin {
namespace {

constexpr std::string_view kTemporaryPrefix = ".morvalin-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::size_t kTemporaryRandomLength = 6;
constexpr std::string_view kTemporaryAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// The kernel gives up after 40 links as well.
constexpr int kMaxLinkHops = 40;
// A younger temporary file may belong to a save still running in another process.
constexpr std::time_t kLeftoverAgeSeconds = 60;

Failure refuse(const std::string& fileName, const std::string& reason, int error = 0) {
  return {
      fillPieces(trText("FileWriter", "Soubor %1 nelze zapsat: %2"), {shownName(fileName), reason}),
      error};
}

Failure refuseWithSystemReason(const std::string& fileName, int error) {
  return refuse(fileName, systemReasonText(error, FileAccess::Writing), error);
}

// A save that cannot even begin: the verb says whether a new file was to be made or an existing
// one replaced, the reason why not.
Failure cannotCreate(const std::string& fileName, int error) {
  return {fillPieces(trText("FileWriter", "Soubor %1 nelze vytvořit: %2"),
                     {shownName(fileName), systemReasonText(error, FileAccess::Writing)}),
          error};
}

Failure cannotReplace(const std::string& fileName, int error) {
  return {fillPieces(trText("FileWriter", "Soubor %1 nelze přepsat: %2"),
                     {shownName(fileName), systemReasonText(error, FileAccess::Writing)}),
          error};
}

Failure cannotBegin(const std::string& fileName, bool exists, int error) {
  return exists ? cannotReplace(fileName, error) : cannotCreate(fileName, error);
}

std::string notRegularFile() {
  return trText("FileWriter", "není to obyčejný soubor");
}

std::string danglingLink() {
  return trText("FileWriter", "symbolický odkaz nikam nevede");
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The kernel's protected_symlinks rule, applied whatever the system's setting and to every
// folder that others may write to, sticky or not: there another user may plant a link to any
// file this process can write. Without the sticky bit the kernel would follow such a link, and
// a group's members are others too. The folder's owner could replace the folder itself.
bool isUntrustedLink(const std::string& link, const struct stat& linkStatus) {
  struct stat folder {};
  if (stat(folderOf(link).c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & (S_IWOTH | S_IWGRP)) != 0;
  return shared && linkStatus.st_uid != geteuid() && linkStatus.st_uid != folder.st_uid;
}

// The name a link leads to; a relative link text counts from the link's own folder.
Result<std::string> followLink(const std::string& fileName, const std::string& link,
                               const struct stat& linkStatus) {
  // The size lstat reports is only a hint (zero on some file systems), hence the growing buffer.
  std::string text(static_cast<std::size_t>(linkStatus.st_size) + 1, '\0');
  for (;;) {
    const ssize_t length = readlink(link.c_str(), text.data(), text.size());
    if (length < 0) return refuseWithSystemReason(fileName, errno);
    if (static_cast<std::size_t>(length) < text.size()) {
      text.resize(static_cast<std::size_t>(length));
      break;
    }
    text.resize(text.size() * 2);
  }
  if (text.empty()) return refuse(fileName, danglingLink());
  if (text.front() == '/' || link.find('/') == std::string::npos) return text;
  return link.substr(0, link.rfind('/') + 1) + text;
}

std::string canonicalName(const std::string& path) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string name(resolved);
  std::free(resolved);
  return name;
}

// Write failures report errno; a write that makes no progress without one would loop forever.
int writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written =
        pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return EIO;
    done += static_cast<std::size_t>(written);
  }
  return 0;
}

bool isTemporaryName(std::string_view name) {
  if (name.size() != kTemporaryPrefix.size() + kTemporaryRandomLength + kTemporarySuffix.size() ||
      !name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) {
    return false;
  }
  const std::string_view random = name.substr(kTemporaryPrefix.size(), kTemporaryRandomLength);
  return random.find_first_not_of(kTemporaryAlphabet) == std::string_view::npos;
}

// Best effort: a leftover that cannot be removed harms nothing but the listing.
void removeLeftovers(int folderFd) {
  const int readable = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (readable < 0) return;
  DIR* folder = fdopendir(readable);
  if (folder == nullptr) {
    ::close(readable);
    return;
  }
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = readdir(folder)) {
    if (!isTemporaryName(entry->d_name)) continue;
    struct stat status {};
    if (fstatat(folderFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(status.st_mode) && status.st_uid == geteuid() &&
        now - status.st_mtime > kLeftoverAgeSeconds) {
      unlinkat(folderFd, entry->d_name, 0);
    }
  }
  closedir(folder);
}

// Removes the temporary file unless it has been renamed over the target.
class TemporaryFile {
 public:
  TemporaryFile(int folderFd, mode_t mode) : folderFd_(folderFd) {
    thread_local std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kTemporaryAlphabet.size() - 1);
    // Exclusive creation makes a name taken by another save a retry, never a shared file.
    for (int attempt = 0; attempt < 100; ++attempt) {
      name_ = kTemporaryPrefix;
      for (std::size_t i = 0; i < kTemporaryRandomLength; ++i) {
        name_ += kTemporaryAlphabet[pick(engine)];
      }
      name_ += kTemporarySuffix;
      fd_ = openat(folderFd_, name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      onDisk_ = fd_ >= 0;
      if (fd_ >= 0 || errno != EEXIST) return;
    }
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (onDisk_) unlinkat(folderFd_, name_.c_str(), 0);
  }

  bool isOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // Returns errno of a failed close, 0 on success: a file system may report a lost write only
  // here.
  int close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }
  // Returns errno of a failed rename, 0 on success.
  int renameOver(const std::string& baseName) {
    if (renameat(folderFd_, name_.c_str(), folderFd_, baseName.c_str()) != 0) return errno;
    onDisk_ = false;
    return 0;
  }
  // Gives the file `baseName` unless that name is taken; returns errno of a failure (EEXIST for
  // a taken name), 0 on success.
  int nameAnew(const std::string& baseName) {
    if (renameat2(folderFd_, name_.c_str(), folderFd_, baseName.c_str(), RENAME_NOREPLACE) == 0) {
      onDisk_ = false;
      return 0;
    }
    // Some file systems have no exclusive rename; a hard link never replaces a name either, and
    // the temporary name goes with the destructor.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    return linkat(folderFd_, name_.c_str(), folderFd_, baseName.c_str(), 0) == 0 ? 0 : errno;
  }

 private:
  int folderFd_;
  int fd_ = -1;
  bool onDisk_ = false;
  std::string name_;
};

// Makes a rename in the folder durable. The file has its name whole already, so a failure here
// (some file systems cannot sync a folder) is no failure of the save.
void syncFolder(int folderFd) {
  const int folder = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    ::close(folder);
  }
}

Result<void> replaceThroughTemporary(const std::string& fileName, int folderFd,
                                     const std::string& baseName, const struct stat* existing,
                                     const std::vector<std::uint8_t>& bytes) {
  // A new file gets the mode the umask and any default ACL give it; the copy of an existing
  // file stays private until it has the old file's mode.
  TemporaryFile temporary(folderFd, existing != nullptr ? 0600 : 0666);
  if (!temporary.isOpen()) return cannotBegin(fileName, existing != nullptr, errno);

  if (const int error = writeAll(temporary.fd(), bytes))
    return refuseWithSystemReason(fileName, error);
  if (existing != nullptr) {
    // Owner first: a change of owner clears the set-user-ID and set-group-ID bits, and writing
    // clears them for a process without CAP_FSETID, so the mode comes last.
    struct stat written {};
    if (fstat(temporary.fd(), &written) != 0) return refuseWithSystemReason(fileName, errno);
    if ((written.st_uid != existing->st_uid || written.st_gid != existing->st_gid) &&
        fchown(temporary.fd(), existing->st_uid, existing->st_gid) != 0 && errno != EPERM) {
      return refuseWithSystemReason(fileName, errno);
    }
    if (fchmod(temporary.fd(), existing->st_mode & 07777) != 0) {
      return refuseWithSystemReason(fileName, errno);
    }
  }
  if (fsync(temporary.fd()) != 0) return refuseWithSystemReason(fileName, errno);
  if (const int error = temporary.close()) return refuseWithSystemReason(fileName, error);
  if (const int error = temporary.renameOver(baseName))
    return refuseWithSystemReason(fileName, error);
  syncFolder(folderFd);
  return {};
}

Result<void> writeInPlace(const std::string& fileName, const std::string& target,
                          const std::vector<std::uint8_t>& bytes) {
  // Non-blocking so that a FIFO swapped in since the check fails to open instead of hanging.
  FileDescriptor file(open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!file.isOpen()) return cannotReplace(fileName, errno);
  struct stat status {};
  if (fstat(file.get(), &status) != 0) return refuseWithSystemReason(fileName, errno);
  if (!S_ISREG(status.st_mode)) return refuse(fileName, notRegularFile());

  // Reserving the space first turns a full disk into a failure before any old byte is
  // overwritten; the size stays, so a failed reservation changes nothing a reader sees. File
  // systems that cannot reserve are written regardless.
  if (!bytes.empty() &&
      fallocate(file.get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 &&
      errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL) {
    return refuseWithSystemReason(fileName, errno);
  }
  // Overwritten before it is cut, so the old blocks are reused rather than freed and claimed
  // again.
  if (const int error = writeAll(file.get(), bytes)) return refuseWithSystemReason(fileName, error);
  if (ftruncate(file.get(), static_cast<off_t>(bytes.size())) != 0) {
    return refuseWithSystemReason(fileName, errno);
  }
  if (fsync(file.get()) != 0) return refuseWithSystemReason(fileName, errno);
  if (const int error = file.close()) return refuseWithSystemReason(fileName, error);
  return {};
}

}  // namespace

Result<std::string> resolvedSaveTarget(const std::string& fileName) {
  std::string current = fileName;
  for (int hops = 0;; ++hops) {
    struct stat status {};
    if (lstat(current.c_str(), &status) != 0) {
      const int error = errno;
      // A missing name is a new file; a missing folder shows when the file is created.
      if (error == ENOENT && hops == 0) return fileName;
      if (error == ENOENT) return refuse(fileName, danglingLink());
      return refuseWithSystemReason(fileName, error);
    }
    if (!S_ISLNK(status.st_mode)) {
      if (!S_ISREG(status.st_mode)) return refuse(fileName, notRegularFile());
      return hops == 0 ? fileName : canonicalName(current);
    }
    if (hops == kMaxLinkHops) return refuseWithSystemReason(fileName, ELOOP);
    if (isUntrustedLink(current, status)) {
      return refuse(fileName,
                    trText("FileWriter", "symbolický odkaz jiného uživatele ve sdílené složce"));
    }
    Result<std::string> next = followLink(fileName, current, status);
    if (!next) return next;
    current = std::move(*next);
  }
}

void removeLeftoverTemporaries(const std::string& folder) {
  const FileDescriptor opened(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (opened.isOpen()) removeLeftovers(opened.get());
}

Result<void> writeFileReplacing(const std::string& fileName, const std::vector<std::uint8_t>& bytes,
                                LeftoverSweep sweep) {
  const Result<std::string> resolved = resolvedSaveTarget(fileName);
  if (!resolved) return resolved.error();
  const std::string& target = *resolved;
  struct stat existing {};
  const bool exists = lstat(target.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) return refuse(fileName, notRegularFile());
  // Renaming over a file the process may not write would replace it all the same; a read-only
  // mount of the file itself shows here too.
  if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    return cannotReplace(fileName, errno);
  }

  FileDescriptor folder(open(folderOf(target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folder.isOpen()) return cannotBegin(fileName, exists, errno);
  if (sweep == LeftoverSweep::kBeforeWriting) removeLeftovers(folder.get());

  // Renaming a new file over one of several hard links would leave the others on the old bytes.
  if (exists && existing.st_nlink > 1) return writeInPlace(fileName, target, bytes);
  return replaceThroughTemporary(fileName, folder.get(), baseNameOf(target),
                                 exists ? &existing : nullptr, bytes);
}

Result<void> writeFileNew(const std::string& fileName, const std::vector<std::uint8_t>& bytes,
                          LeftoverSweep sweep) {
  FileDescriptor folder(open(folderOf(fileName).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folder.isOpen()) return cannotCreate(fileName, errno);
  if (sweep == LeftoverSweep::kBeforeWriting) removeLeftovers(folder.get());

  TemporaryFile temporary(folder.get(), 0666);
  // EEXIST is kept for a name taken by another file: here it only says every temporary name
  // tried was taken.
  if (!temporary.isOpen()) {
    const int error = errno;
    if (error != EEXIST) return cannotCreate(fileName, error);
    return refuse(fileName, trText("FileWriter", "žádný dočasný název vedle něj není volný"));
  }
  if (const int error = writeAll(temporary.fd(), bytes))
    return refuseWithSystemReason(fileName, error);
  if (fsync(temporary.fd()) != 0) return refuseWithSystemReason(fileName, errno);
  if (const int error = temporary.close()) return refuseWithSystemReason(fileName, error);
  if (const int error = temporary.nameAnew(baseNameOf(fileName))) {
    if (error != EEXIST) return refuseWithSystemReason(fileName, error);
    return Failure{fillPieces(trText("FileWriter", "Soubor %1 nelze zapsat: už existuje"),
                              {shownName(fileName)}),
                   EEXIST};
  }
  syncFolder(folder.get());
  return {};
}

}  // namespace morvalin
