// Regular files replaced only when complete, devices written directly, and
// the routing of device names.
#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "PsoutSupport.h"

namespace tl::test {
namespace {

int entries(const std::string& dir) {
  int n = 0;
  DIR* d = opendir(dir.c_str());
  while (dirent* e = readdir(d))
    if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") ++n;
  closedir(d);
  return n;
}

TEST(DeviceNames, RoutingTable) {
  const struct {
    const char* name;
    DeviceKind kind;
    const char* path;
  } cases[] = {{"COM1", DeviceKind::Serial, "/dev/ttyS0"},   {"com3", DeviceKind::Serial, "/dev/ttyS2"},
               {"Lpt2", DeviceKind::Parallel, "/dev/lp1"},   {"LPT3", DeviceKind::Parallel, "/dev/lp2"},
               {"prn", DeviceKind::Printer, "/dev/lp0"},     {"LPT1:", DeviceKind::None, ""},
               {"C:PRN", DeviceKind::None, ""},              {"COM4", DeviceKind::None, ""},
               {"dir/COM1", DeviceKind::None, ""},           {"", DeviceKind::None, ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(deviceKind(c.name), c.kind) << c.name;
    EXPECT_EQ(devicePath(c.name), c.path) << c.name;
  }
}

TEST(SystemFiles, NewFileAppearsOnlyAtClose) {
  SystemFileSystem fs;
  std::string dir = tempDir();
  std::string path = dir + "/out.ps";
  EXPECT_FALSE(fs.canRead(path));
  auto f = fs.openWrite(path);
  ASSERT_TRUE(f);
  f->write("abc\r\n");
  EXPECT_FALSE(fs.canRead(path));
  EXPECT_TRUE(f->close());
  EXPECT_EQ(readFile(path), "abc\r\n");
  EXPECT_EQ(entries(dir), 1);
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST(SystemFiles, ReplacingKeepsModeAndFollowsLinks) {
  SystemFileSystem fs;
  std::string dir = tempDir();
  std::string target = dir + "/graph.dat";
  writeFile(target, "old");
  chmod(target.c_str(), 0640);
  std::string link = dir + "/link.dat";
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  auto f = fs.openWrite(link);
  ASSERT_TRUE(f);
  f->write("new");
  EXPECT_EQ(readFile(target), "old");
  ASSERT_TRUE(f->close());
  EXPECT_EQ(readFile(target), "new");
  struct stat st {};
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(entries(dir), 2);
}

TEST(SystemFiles, AbandonLeavesTheOldFile) {
  SystemFileSystem fs;
  std::string dir = tempDir();
  std::string target = dir + "/graph.dat";
  writeFile(target, "old");
  auto f = fs.openWrite(target);
  f->write("partial");
  f->abandon();
  f.reset();
  EXPECT_EQ(readFile(target), "old");
  EXPECT_EQ(entries(dir), 1);
}

// A real write failure on a regular file: the file size limit of the process.
TEST(SystemFiles, FailingWriteKeepsOldFileAndRemovesTemporary) {
  SystemFileSystem fs;
  std::string dir = tempDir();
  std::string target = dir + "/graph.dat";
  writeFile(target, "old graph");
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  auto f = fs.openWrite(target);
  ASSERT_TRUE(f);
  std::string chunk(70000, 'x');  // beyond the buffer: written through at once
  f->write(chunk);
  f->write("more");
  bool ok = f->ok();
  bool closed = f->close();
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(closed);
  EXPECT_EQ(readFile(target), "old graph");
  EXPECT_EQ(entries(dir), 1);
}

TEST(SystemFiles, FullDeviceFailsAtCloseAtTheLatest) {
  SystemFileSystem fs;
  EXPECT_TRUE(fs.canRead("/dev/full"));
  auto f = fs.openWrite("/dev/full");
  ASSERT_TRUE(f);
  f->write("data");
  EXPECT_FALSE(f->close());
}

TEST(SystemFiles, UnwritablePlacesFail) {
  SystemFileSystem fs;
  std::string dir = tempDir();
  EXPECT_FALSE(fs.openWrite(dir + "/missing/out.ps"));
  EXPECT_FALSE(fs.openWrite(dir));
  EXPECT_FALSE(fs.openWrite(""));
}

TEST(SystemFiles, DevicesRouteIntoTheDeviceRoot) {
  SystemFileSystem fs;
  std::string dir = tempDir();
  fs.setDeviceRoot(dir);
  for (const char* name : {"com2", "LPT3", "Prn"}) {
    EXPECT_TRUE(fs.canRead(name));
    auto f = fs.openWrite(name);
    ASSERT_TRUE(f) << name;
    f->write(name);
    EXPECT_TRUE(f->close());
  }
  EXPECT_EQ(readFile(dir + "/ttyS1"), "com2");
  EXPECT_EQ(readFile(dir + "/lp2"), "LPT3");
  EXPECT_EQ(readFile(dir + "/lp0"), "Prn");
}

}  // namespace
}  // namespace tl::test
