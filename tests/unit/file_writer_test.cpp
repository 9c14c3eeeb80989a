#include "export/file_writer.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <ostream>

#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/error.h"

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

    ASSERT_NO_THROW(writeFileReplacing(target, c.bytes));
    EXPECT_EQ(readRaw(target), c.bytes);
    EXPECT_EQ(listing(folder), std::set<std::string>{c.fileName});
  }
}

enum class Scene {
  kMissingFolder,
  kReadOnlyFolder,
  kReadOnlyTarget,
  kWritableTargetInReadOnlyFolder,
  kFullFileSystem,
};

struct FailureCase {
  const char* name;
  Scene scene;
  // Without a reason the message is "Cannot create file <name>", otherwise
  // "Cannot write file <name>: <reason>".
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

  std::string message;
  try {
    writeFileReplacing(target_, pattern(c.bytes, 42));
    ADD_FAILURE() << "the write succeeded";
  } catch (const Error& e) {
    message = e.what();
  }
  EXPECT_EQ(message, c.reason == nullptr ? "Cannot create file " + target_
                                         : "Cannot write file " + target_ + ": " + c.reason);
  EXPECT_EQ(readRaw(target_), oldContent);
  EXPECT_EQ(listing(folder_), before);
}

INSTANTIATE_TEST_SUITE_P(
    FileWriter, FileWriterFailureTest,
    ::testing::Values(FailureCase{"MissingFolder", Scene::kMissingFolder, nullptr, 100},
                      FailureCase{"ReadOnlyFolder", Scene::kReadOnlyFolder, nullptr, 100},
                      FailureCase{"ReadOnlyTarget", Scene::kReadOnlyTarget, nullptr, 100},
                      FailureCase{"WritableTargetInReadOnlyFolder",
                                  Scene::kWritableTargetInReadOnlyFolder, nullptr, 100},
                      // Far more than the disk holds; and a little more, small enough that a
                      // buffered writer meets the full disk only when it flushes at the commit.
                      FailureCase{"FullFileSystem", Scene::kFullFileSystem,
                                  "No space left on device", 1 << 20},
                      FailureCase{"FullFileSystemSmallWrite", Scene::kFullFileSystem,
                                  "No space left on device", 15000}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

}  // namespace
}  // namespace morvalin
