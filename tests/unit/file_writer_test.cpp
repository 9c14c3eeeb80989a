#include "ground/file_writer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <ostream>

#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "failure_message.h"

namespace morvalin {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes pattern(std::size_t size, std::uint8_t seed) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
  return bytes;
}

void writeRaw(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

std::optional<Bytes> readRaw(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names in a folder: a stray temporary file shows as an extra name.
std::set<std::string> listing(const std::string& folder) {
  std::set<std::string> names;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

mode_t modeOf(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

mode_t currentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// Tests run as root, where permission bits stop no write; read-only and full file systems
// come from mounts, which are always undone in TearDown.
class FileWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(temp_.isValid()); }

  void TearDown() override {
    for (auto it = mounts_.rbegin(); it != mounts_.rend(); ++it) {
      if (umount(it->c_str()) != 0) umount2(it->c_str(), MNT_DETACH);
    }
  }

  std::string path(const std::string& relative) const {
    return temp_.path().toStdString() + "/" + relative;
  }

  // Each returns false with skipReason_ set when the environment forbids mounting.
  bool mountTmpfs(const std::string& dir, const std::string& options) {
    fs::create_directories(dir);
    return check(mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()), dir, true);
  }
  bool remountTmpfsReadOnly(const std::string& dir, const std::string& options) {
    return check(mount("tmpfs", dir.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, options.c_str()), dir,
                 false);
  }
  // A bind mount and its remount ignore the file-system type, but the kernel's interface reads
  // it as a string all the same (valgrind flags a null one), so it is named "none".
  bool bindMount(const std::string& source, const std::string& target, bool readOnly) {
    if (!check(mount(source.c_str(), target.c_str(), "none", MS_BIND, nullptr), target, true)) {
      return false;
    }
    if (!readOnly) return true;
    return check(mount("none", target.c_str(), "none", MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr),
                 target, false);
  }

  std::string skipReason_;

 private:
  bool check(int result, const std::string& dir, bool isNewMount) {
    if (result == 0) {
      if (isNewMount) mounts_.push_back(dir);
      return true;
    }
    skipReason_ = "mounting is not permitted here (" + std::string(std::strerror(errno)) + ")";
    return false;
  }

  QTemporaryDir temp_;
  std::vector<std::string> mounts_;
};

TEST_F(FileWriterTest, WritesExactlyTheBytes) {
  const struct {
    const char* name;
    std::optional<Bytes> existing;
    const char* fileName;
    Bytes bytes;
  } cases[] = {
      {"new file", std::nullopt, "new.jpg", pattern(5000, 1)},
      // A longer old file: any of its tail left behind would show.
      {"replacing a file", pattern(10000, 2), "old.jpg", pattern(300, 3)},
      {"name beyond ASCII", std::nullopt, "Řez-90.jpg", pattern(100, 4)},
      // An empty stream still creates the file, with zero bytes.
      {"empty stream", pattern(50, 5), "empty.jpg", Bytes()},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = path(std::to_string(index++));
    fs::create_directories(folder);
    const std::string target = folder + "/" + c.fileName;
    if (c.existing) writeRaw(target, *c.existing);

    EXPECT_EQ(resolvedSaveTarget(target).value(), target);
    ASSERT_EQ(failureMessage(writeFileReplacing(target, c.bytes)), "");
    EXPECT_EQ(readRaw(target), c.bytes);
    EXPECT_EQ(listing(folder), std::set<std::string>{c.fileName});
    // As any program creates a file: not the private mode of a temporary file.
    EXPECT_EQ(modeOf(target), 0666 & ~currentUmask()) << std::oct << modeOf(target);
  }
}

enum class Scene {
  kMissingFolder,
  kReadOnlyFolder,
  kReadOnlyTarget,
  kWritableTargetInReadOnlyFolder,
  kFullFileSystem,
  kHardLinkedOnFullFileSystem,
  kMountedTarget,
  kLinkIntoReadOnlyFolder,
  kNameTooLong,
};

struct FailureCase {
  const char* name;
  Scene scene;
  // The message is "Soubor <name> nelze <verb>: <reason>": "vytvořit" when a new file cannot be
  // begun, "přepsat" when an existing one cannot, "zapsat" when the writing itself fails.
  const char* verb;
  const char* reason;
  std::size_t bytes;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FailureCase& c, std::ostream* out) {
  *out << c.name;
}

class FileWriterFailureTest : public FileWriterTest,
                              public ::testing::WithParamInterface<FailureCase> {
 protected:
  // Builds the scene; sets the target and the folder whose contents must not change.
  bool prepare(Scene scene) {
    switch (scene) {
      case Scene::kMissingFolder:
        folder_ = path("");
        target_ = path("missing/old.jpg");
        return true;
      case Scene::kReadOnlyFolder:
        folder_ = path("ro");
        target_ = folder_ + "/old.jpg";
        if (!mountTmpfs(folder_, "size=64k")) return false;
        writeRaw(target_, old_);
        return remountTmpfsReadOnly(folder_, "size=64k");
      case Scene::kReadOnlyTarget:
        folder_ = path("");
        target_ = path("old.jpg");
        writeRaw(target_, old_);
        return bindMount(target_, target_, true);
      case Scene::kWritableTargetInReadOnlyFolder:
        // The file itself could be overwritten in place, but no temporary file can be made
        // beside it; writing in place would lose the old picture on any failure.
        folder_ = path("ro");
        target_ = folder_ + "/old.jpg";
        writeRaw(path("outside.jpg"), old_);
        if (!mountTmpfs(folder_, "size=64k")) return false;
        writeRaw(target_, Bytes());
        if (!remountTmpfsReadOnly(folder_, "size=64k")) return false;
        return bindMount(path("outside.jpg"), target_, false);
      case Scene::kFullFileSystem:
        folder_ = path("full");
        target_ = folder_ + "/old.jpg";
        if (!mountTmpfs(folder_, "size=16k")) return false;
        writeRaw(target_, old_);
        return true;
      case Scene::kHardLinkedOnFullFileSystem:
        // Written in place, so the old bytes survive only if the shortage shows before the
        // first write.
        folder_ = path("full");
        target_ = folder_ + "/old.jpg";
        if (!mountTmpfs(folder_, "size=16k")) return false;
        writeRaw(target_, old_);
        return link(target_.c_str(), (folder_ + "/other.jpg").c_str()) == 0;
      case Scene::kMountedTarget:
        // Nothing stops the temporary file, but no file can be renamed over a mount point.
        folder_ = path("");
        target_ = path("old.jpg");
        writeRaw(target_, old_);
        writeRaw(path("mounted.jpg"), pattern(10, 1));
        return bindMount(path("mounted.jpg"), target_, false);
      case Scene::kLinkIntoReadOnlyFolder:
        // The link's folder is writable, the file's is not: the link must not be replaced.
        folder_ = path("");
        target_ = path("link.jpg");
        if (!mountTmpfs(path("ro"), "size=64k")) return false;
        writeRaw(path("ro/old.jpg"), old_);
        if (!remountTmpfsReadOnly(path("ro"), "size=64k")) return false;
        return symlink("ro/old.jpg", target_.c_str()) == 0;
      case Scene::kNameTooLong:
        folder_ = path("");
        target_ = path(std::string(256, 'n'));
        return true;
    }
    return false;
  }

  const Bytes old_ = pattern(1000, 9);
  std::string folder_, target_;
};

TEST_P(FileWriterFailureTest, FailsAndLeavesTheFolderAsItWas) {
  const FailureCase& c = GetParam();
  if (!prepare(c.scene)) GTEST_SKIP() << skipReason_;
  const std::set<std::string> before = listing(folder_);
  const std::optional<Bytes> oldContent = readRaw(target_);

  const std::string message = failureMessage(writeFileReplacing(target_, pattern(c.bytes, 42)));
  EXPECT_EQ(message, "Soubor " + target_ + " nelze " + c.verb + ": " + c.reason);
  EXPECT_EQ(readRaw(target_), oldContent);
  EXPECT_EQ(listing(folder_), before);
}

INSTANTIATE_TEST_SUITE_P(
    FileWriter, FileWriterFailureTest,
    ::testing::Values(
        FailureCase{"MissingFolder", Scene::kMissingFolder, "vytvořit",
                    "soubor nebo složka neexistuje", 100},
        FailureCase{"ReadOnlyFolder", Scene::kReadOnlyFolder, "přepsat", "disk je jen pro čtení",
                    100},
        FailureCase{"ReadOnlyTarget", Scene::kReadOnlyTarget, "přepsat", "disk je jen pro čtení",
                    100},
        FailureCase{"WritableTargetInReadOnlyFolder", Scene::kWritableTargetInReadOnlyFolder,
                    "přepsat", "disk je jen pro čtení", 100},
        // Far more than the disk holds; and a little more, small enough that a buffered writer
        // meets the full disk only when it flushes at the commit.
        FailureCase{"FullFileSystem", Scene::kFullFileSystem, "zapsat", "na disku není místo",
                    1 << 20},
        FailureCase{"FullFileSystemSmallWrite", Scene::kFullFileSystem, "zapsat",
                    "na disku není místo", 15000},
        FailureCase{"HardLinkedOnFullFileSystem", Scene::kHardLinkedOnFullFileSystem, "zapsat",
                    "na disku není místo", 1 << 20},
        // Not one of the reasons the program words itself: the system's text stands in.
        FailureCase{"MountedTarget", Scene::kMountedTarget, "zapsat", "Device or resource busy",
                    100},
        FailureCase{"LinkIntoReadOnlyFolder", Scene::kLinkIntoReadOnlyFolder, "přepsat",
                    "disk je jen pro čtení", 100},
        FailureCase{"NameTooLong", Scene::kNameTooLong, "zapsat", "název souboru je příliš dlouhý",
                    100}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// Everything about a name that a save might wrongly change: the kind of file and its device
// numbers, mode, owner, links and content, or the text of a symbolic link.
struct Entry {
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
  nlink_t links = 0;
  ino_t inode = 0;
  dev_t device = 0;
  std::string linkText;
  std::optional<Bytes> content;
  bool operator==(const Entry&) const = default;
};

void PrintTo(const Entry& e, std::ostream* out) {
  *out << "{mode " << std::oct << e.mode << std::dec << ", owner " << e.owner << ":" << e.group
       << ", links " << e.links << ", inode " << e.inode << ", link text '" << e.linkText << "', "
       << (e.content ? std::to_string(e.content->size()) + " bytes" : "no content") << "}";
}

// Every name below the folder, links not followed; FIFOs and devices are never opened.
std::map<std::string, Entry> snapshot(const std::string& folder) {
  std::map<std::string, Entry> entries;
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
    const std::string name = item.path().string();
    struct stat status {};
    if (lstat(name.c_str(), &status) != 0) continue;
    Entry& entry = entries[name.substr(folder.size())];
    entry = {.mode = status.st_mode,
             .owner = status.st_uid,
             .group = status.st_gid,
             .links = status.st_nlink,
             .inode = status.st_ino,
             .device = status.st_rdev,
             .linkText = {},
             .content = std::nullopt};
    if (S_ISLNK(status.st_mode)) entry.linkText = fs::read_symlink(item.path()).string();
    if (S_ISREG(status.st_mode)) entry.content = readRaw(name);
  }
  return entries;
}

constexpr uid_t kNobody = 65534;

// A world-writable folder with the sticky bit, like /tmp.
bool makeSharedFolder(const std::string& folder, uid_t owner) {
  return mkdir(folder.c_str(), 0700) == 0 && chown(folder.c_str(), owner, owner) == 0 &&
         chmod(folder.c_str(), 01777) == 0;
}

enum class Hostile {
  kFifo,
  kDeviceNode,
  kFolder,
  kLinkToFifo,
  kLinkToDevice,
  kDanglingLink,
  kLinkLoop,
  kOtherUsersLinkInSharedFolder,
  kOtherUsersLinkInWorldWritableFolder,
  kOtherUsersLinkInGroupWritableFolder,
};

struct RefusalCase {
  const char* name;
  Hostile scene;
  const char* reason;  // the message is "Soubor <name> nelze zapsat: <reason>"
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
  *out << c.name;
}

class FileWriterRefusalTest : public FileWriterTest,
                              public ::testing::WithParamInterface<RefusalCase> {
 protected:
  // Builds the scene and sets target_; returns false with skipReason_ set when it cannot be
  // built here.
  bool prepare(Hostile scene) {
    target_ = path("picture.jpg");
    switch (scene) {
      case Hostile::kFifo:
        return made(mkfifo(target_.c_str(), 0644));
      case Hostile::kDeviceNode:
        // A copy of /dev/full: were it replaced, no system device would be harmed.
        return made(mknod(target_.c_str(), S_IFCHR | 0666, makedev(1, 7)));
      case Hostile::kFolder:
        return made(mkdir(target_.c_str(), 0755));
      case Hostile::kLinkToFifo:
        fs::create_directories(path("pipes"));
        return made(mkfifo(path("pipes/fifo").c_str(), 0644)) &&
               made(symlink("pipes/fifo", target_.c_str()));
      case Hostile::kLinkToDevice:
        // The device node itself was renamed over through such a link.
        fs::create_directories(path("dev"));
        return made(mknod(path("dev/full").c_str(), S_IFCHR | 0666, makedev(1, 7))) &&
               made(symlink(path("dev/full").c_str(), target_.c_str()));
      case Hostile::kDanglingLink:
        return made(symlink("missing/old.jpg", target_.c_str()));
      case Hostile::kLinkLoop:
        return made(symlink("loop.jpg", target_.c_str())) &&
               made(symlink("picture.jpg", path("loop.jpg").c_str()));
      case Hostile::kOtherUsersLinkInSharedFolder:
        // Planted by another user, the link points at a file this process may overwrite.
        writeRaw(path("precious.jpg"), pattern(100, 3));
        target_ = path("shared/picture.jpg");
        return made(makeSharedFolder(path("shared"), geteuid()) ? 0 : -1) &&
               made(symlink(path("precious.jpg").c_str(), target_.c_str())) &&
               made(lchown(target_.c_str(), kNobody, kNobody));
      case Hostile::kOtherUsersLinkInWorldWritableFolder:
      case Hostile::kOtherUsersLinkInGroupWritableFolder:
        // Without the sticky bit the kernel follows such a link; the writer must not.
        writeRaw(path("precious.jpg"), pattern(100, 3));
        target_ = path("open/picture.jpg");
        return made(mkdir(path("open").c_str(), 0700)) &&
               made(chmod(path("open").c_str(),
                          scene == Hostile::kOtherUsersLinkInWorldWritableFolder ? 0777 : 0770)) &&
               made(symlink(path("precious.jpg").c_str(), target_.c_str())) &&
               made(lchown(target_.c_str(), kNobody, kNobody));
    }
    return false;
  }

  std::string target_;

 private:
  bool made(int result) {
    if (result == 0) return true;
    skipReason_ = "the scene cannot be built here (" + std::string(std::strerror(errno)) + ")";
    return false;
  }
};

// Refused before anything is created, renamed or opened: the folders stay exactly as they were.
TEST_P(FileWriterRefusalTest, RefusesAndTouchesNothing) {
  const RefusalCase& c = GetParam();
  if (!prepare(c.scene)) GTEST_SKIP() << skipReason_;
  const std::map<std::string, Entry> before = snapshot(path(""));
  const std::string expected = "Soubor " + target_ + " nelze zapsat: " + c.reason;

  const auto messageOf = [](const auto& result) {
    return result ? std::string("no error") : result.error().message;
  };
  EXPECT_EQ(messageOf(resolvedSaveTarget(target_)), expected);
  EXPECT_EQ(messageOf(writeFileReplacing(target_, pattern(100, 42))), expected);
  EXPECT_EQ(snapshot(path("")), before);
}

INSTANTIATE_TEST_SUITE_P(
    FileWriter, FileWriterRefusalTest,
    ::testing::Values(
        RefusalCase{"Fifo", Hostile::kFifo, "není to obyčejný soubor"},
        RefusalCase{"DeviceNode", Hostile::kDeviceNode, "není to obyčejný soubor"},
        RefusalCase{"Folder", Hostile::kFolder, "není to obyčejný soubor"},
        RefusalCase{"LinkToFifo", Hostile::kLinkToFifo, "není to obyčejný soubor"},
        RefusalCase{"LinkToDevice", Hostile::kLinkToDevice, "není to obyčejný soubor"},
        RefusalCase{"DanglingLink", Hostile::kDanglingLink, "symbolický odkaz nikam nevede"},
        RefusalCase{"LinkLoop", Hostile::kLinkLoop, "příliš mnoho úrovní symbolických odkazů"},
        RefusalCase{"OtherUsersLinkInSharedFolder", Hostile::kOtherUsersLinkInSharedFolder,
                    "symbolický odkaz jiného uživatele ve sdílené složce"},
        RefusalCase{"OtherUsersLinkInWorldWritableFolder",
                    Hostile::kOtherUsersLinkInWorldWritableFolder,
                    "symbolický odkaz jiného uživatele ve sdílené složce"},
        RefusalCase{"OtherUsersLinkInGroupWritableFolder",
                    Hostile::kOtherUsersLinkInGroupWritableFolder,
                    "symbolický odkaz jiného uživatele ve sdílené složce"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

enum class Kept {
  kFile,
  kHardLinks,
  kLinkToFileElsewhere,
  kChainOfLinks,
  kOwnLinkInSharedFolder,
  kFolderOwnersLinkInSharedFolder,
};

struct KeptCase {
  const char* name;
  Kept scene;
  mode_t mode;             // given to the file written
  bool ownedByNobody;      // the file written belongs to nobody:nogroup
  std::size_t nameLength;  // of the name chosen; 0 for "picture.jpg"
};

void PrintTo(const KeptCase& c, std::ostream* out) {
  *out << c.name;
}

class FileWriterKeepsTest : public FileWriterTest, public ::testing::WithParamInterface<KeptCase> {
 protected:
  // Builds the scene: target_ is the name chosen, written_ the names that must show the new
  // bytes, file_ the file really written.
  bool prepare(const KeptCase& c) {
    const std::string name = c.nameLength == 0 ? "picture.jpg" : std::string(c.nameLength, 'p');
    fs::create_directories(path("files"));
    file_ = path("files/" + name);
    target_ = file_;
    written_ = {"files/" + name};
    writeRaw(file_, pattern(3000, 5));
    // Owner first: a change of owner clears the set-ID bits.
    if (c.ownedByNobody && chown(file_.c_str(), kNobody, kNobody) != 0) return false;
    if (chmod(file_.c_str(), c.mode) != 0) return false;
    switch (c.scene) {
      case Kept::kFile:
        break;
      case Kept::kHardLinks:
        written_.insert("files/second.jpg");
        if (link(file_.c_str(), path("files/second.jpg").c_str()) != 0) return false;
        break;
      case Kept::kLinkToFileElsewhere:
        // Relative to the link's folder, not to the working folder.
        fs::create_directories(path("links"));
        target_ = path("links/picture.jpg");
        if (symlink(("../files/" + name).c_str(), target_.c_str()) != 0) return false;
        break;
      case Kept::kChainOfLinks:
        fs::create_directories(path("links"));
        target_ = path("first.jpg");
        if (symlink(path("links/second.jpg").c_str(), target_.c_str()) != 0 ||
            symlink(("../files/" + name).c_str(), path("links/second.jpg").c_str()) != 0) {
          return false;
        }
        break;
      case Kept::kOwnLinkInSharedFolder:
      case Kept::kFolderOwnersLinkInSharedFolder:
        // Trusted either way: made by this user, or by the user who owns the folder.
        target_ = path("shared/picture.jpg");
        if (!makeSharedFolder(path("shared"), kNobody) ||
            symlink(file_.c_str(), target_.c_str()) != 0) {
          return false;
        }
        if (c.scene == Kept::kFolderOwnersLinkInSharedFolder &&
            lchown(target_.c_str(), kNobody, kNobody) != 0) {
          return false;
        }
        break;
    }
    return true;
  }

  std::string target_, file_;
  std::set<std::string> written_;
};

TEST_P(FileWriterKeepsTest, WritesTheFileAndKeepsWhatItIs) {
  const KeptCase& c = GetParam();
  if (geteuid() != 0) GTEST_SKIP() << "owners and shared folders need root";
  ASSERT_TRUE(prepare(c)) << std::strerror(errno);
  const std::map<std::string, Entry> before = snapshot(path(""));
  const Bytes bytes = pattern(700, 77);

  EXPECT_EQ(resolvedSaveTarget(target_).value(), fs::canonical(file_).string());
  ASSERT_EQ(failureMessage(writeFileReplacing(target_, bytes)), "");

  // No name is added or lost (no stray temporary file, no link replaced by a file); the names
  // written keep their mode, owner and link count and hold the new bytes; nothing else changes.
  std::map<std::string, Entry> expected = before;
  std::map<std::string, Entry> after = snapshot(path(""));
  for (const std::string& name : written_) {
    expected.at(name).content = bytes;
    // A file with a single name may be replaced by another file; hard links must stay one file.
    if (written_.size() == 1) {
      expected.at(name).inode = 0;
      if (after.contains(name)) after.at(name).inode = 0;
    }
  }
  EXPECT_EQ(after, expected);
}

INSTANTIATE_TEST_SUITE_P(
    FileWriter, FileWriterKeepsTest,
    ::testing::Values(KeptCase{"ReadOnlyFile", Kept::kFile, 0444, false, 0},
                      KeptCase{"SetIdBitsOfNobody", Kept::kFile, 06750, true, 0},
                      KeptCase{"OwnedByNobody", Kept::kFile, 0640, true, 0},
                      // Beyond 248 bytes a temporary name made by appending to it is too long.
                      KeptCase{"LongestName", Kept::kFile, 0644, false, 255},
                      KeptCase{"HardLinks", Kept::kHardLinks, 0604, true, 0},
                      KeptCase{"LinkToFileElsewhere", Kept::kLinkToFileElsewhere, 0600, true, 0},
                      KeptCase{"ChainOfLinksToLongName", Kept::kChainOfLinks, 0444, false, 255},
                      KeptCase{"OwnLinkInSharedFolder", Kept::kOwnLinkInSharedFolder, 0644, false,
                               0},
                      KeptCase{"FolderOwnersLinkInSharedFolder",
                               Kept::kFolderOwnersLinkInSharedFolder, 0644, false, 0}),
    [](const ::testing::TestParamInfo<KeptCase>& info) { return info.param.name; });

// A killed save leaves its temporary file; the next save into the folder removes such files of
// this user once they are old enough not to belong to a save still running.
TEST_F(FileWriterTest, RemovesOnlyStaleTemporaryFilesOfThisUser) {
  if (geteuid() != 0) GTEST_SKIP() << "a file of another user needs root";
  const struct {
    const char* name;
    int ageSeconds;
    bool ownedByNobody;
    bool removed;
  } leftovers[] = {
      {".morvalin-Ab12Cd.tmp", 120, false, true},
      {".morvalin-Ef34Gh.tmp", 0, false, false},   // a save running now
      {".morvalin-Ij56Kl.tmp", 120, true, false},  // another user's
      {".morvalin-Mn78.tmp", 120, false, false},   // too short for the writer's names
      {"picture.jpg.morvalin-Op90Qr.tmp", 120, false, false},
  };
  const std::string target = path("picture.jpg");
  writeRaw(target, pattern(100, 1));
  std::set<std::string> expected{"picture.jpg"};
  for (const auto& leftover : leftovers) {
    const std::string name = path(leftover.name);
    writeRaw(name, pattern(10, 2));
    const timespec when{std::time(nullptr) - leftover.ageSeconds, 0};
    const timespec times[2] = {when, when};
    ASSERT_EQ(utimensat(AT_FDCWD, name.c_str(), times, 0), 0) << std::strerror(errno);
    if (leftover.ownedByNobody) {
      ASSERT_EQ(chown(name.c_str(), kNobody, kNobody), 0) << std::strerror(errno);
    }
    if (!leftover.removed) expected.insert(leftover.name);
  }

  ASSERT_EQ(failureMessage(writeFileReplacing(target, pattern(200, 3))), "");
  EXPECT_EQ(readRaw(target), pattern(200, 3));
  EXPECT_EQ(listing(path("")), expected);
}

}  // namespace
}  // namespace morvalin
