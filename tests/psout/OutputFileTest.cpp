// Regular files replaced only when complete, devices written directly, and
// the routing of device names.
#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "PsoutSupport.h"

namespace tl::test {
namespace {

std::vector<std::string> names(const std::string& dir) {
  std::vector<std::string> out;
  DIR* d = opendir(dir.c_str());
  while (dirent* e = readdir(d))
    if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") out.emplace_back(e->d_name);
  closedir(d);
  return out;
}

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
  EXPECT_EQ(fs.examine(path).kind, TargetKind::Missing);
  auto f = fs.openWrite(path);
  ASSERT_TRUE(f);
  f->write("abc\r\n");
  EXPECT_EQ(fs.examine(path).kind, TargetKind::Missing);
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

// A device that is not one of the dialog's device names is never opened.
TEST(SystemFiles, OtherDevicesAreRefused) {
  SystemFileSystem fs;
  EXPECT_EQ(fs.examine("/dev/full").kind, TargetKind::Device);
  EXPECT_FALSE(fs.openWrite("/dev/full"));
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
    EXPECT_EQ(fs.examine(name).kind, TargetKind::DeviceName);
    auto f = fs.openWrite(name);
    ASSERT_TRUE(f) << name;
    f->write(name);
    EXPECT_TRUE(f->close());
  }
  EXPECT_EQ(readFile(dir + "/ttyS1"), "com2");
  EXPECT_EQ(readFile(dir + "/lp2"), "LPT3");
  EXPECT_EQ(readFile(dir + "/lp0"), "Prn");
}

// A save writes only to a regular file (new or existing) or a device name;
// a folder, a pipe (which would block), a socket or another device is
// refused before anything is opened.
TEST(SystemFiles, TargetKinds) {
  SystemFileSystem fs;
  const std::string dir = tempDir();
  fs.setDeviceRoot(dir);
  writeFile(dir + "/plain.ps", "old");
  ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
  mkdir((dir + "/folder").c_str(), 0700);
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string sockPath = dir + "/sock";
  ASSERT_LT(sockPath.size(), sizeof addr.sun_path);
  sockPath.copy(addr.sun_path, sockPath.size());
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  const struct {
    std::string name;
    TargetKind kind;
    bool opens;
  } cases[] = {{dir + "/plain.ps", TargetKind::Regular, true}, {dir + "/new.ps", TargetKind::Missing, true},
               {"LPT2", TargetKind::DeviceName, true},          {dir + "/folder", TargetKind::Folder, false},
               {dir + "/fifo", TargetKind::Pipe, false},        {sockPath, TargetKind::Socket, false},
               {"/dev/null", TargetKind::Device, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(fs.examine(c.name).kind, c.kind) << c.name;
    EXPECT_EQ(writableKind(c.kind), c.opens) << c.name;
    auto f = fs.openWrite(c.name);
    EXPECT_EQ(f != nullptr, c.opens) << c.name;
    if (f) f->abandon();
  }
  close(sock);
  EXPECT_EQ(readFile(dir + "/plain.ps"), "old");
}

// A file the user may not write is not replaced (the folder is writable, so
// the rename alone would replace it). Root may write any file.
TEST(SystemFiles, ReadOnlyFileIsNotReplaced) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write a read-only file; the dialog's part is tested through a fake";
  SystemFileSystem fs;
  const std::string path = tempDir() + "/kept.ps";
  writeFile(path, "old");
  chmod(path.c_str(), 0444);
  const Target t = fs.examine(path);
  EXPECT_EQ(t.kind, TargetKind::Regular);
  EXPECT_TRUE(t.readOnly);
  EXPECT_FALSE(fs.openWrite(path));
  EXPECT_EQ(readFile(path), "old");
}

// An existing file that cannot be read still exists: it gets the replace
// question, not a silent replacement.
TEST(SystemFiles, UnreadableFileExists) {
  SystemFileSystem fs;
  const std::string path = tempDir() + "/secret.ps";
  writeFile(path, "old");
  chmod(path.c_str(), 0200);
  EXPECT_EQ(fs.examine(path).kind, TargetKind::Regular);
}

// The replaced file keeps its group where allowed and its permission bits,
// but never a setuid or setgid bit.
TEST(SystemFiles, ReplacedFileKeepsGroupAndModeWithoutSetId) {
  SystemFileSystem fs;
  const std::string path = tempDir() + "/tool";
  writeFile(path, "old");
  // Another owner and group where the test may give them (root).
  if (geteuid() == 0) {
    ASSERT_EQ(chown(path.c_str(), 4321, 4322), 0);
  }
  ASSERT_EQ(chmod(path.c_str(), 06754), 0);
  struct stat before {};
  ASSERT_EQ(stat(path.c_str(), &before), 0);
  ASSERT_EQ(before.st_mode & 07777, 06754u);
  auto f = fs.openWrite(path);
  ASSERT_TRUE(f);
  f->write("new");
  ASSERT_TRUE(f->close());
  struct stat after {};
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, 0754u);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(readFile(path), "new");
}

// While a save runs, its temporary file sits beside the target under a name
// that says whose it is, even for a name at the folder's length limit.
TEST(SystemFiles, TemporaryFileIsNamedAsOurs) {
  SystemFileSystem fs;
  const std::string dir = tempDir();
  for (const std::string& base : {std::string("graph.ps"), std::string(255, 'g')}) {
    auto f = fs.openWrite(dir + "/" + base);
    ASSERT_TRUE(f) << base.size();
    const std::vector<std::string> during = names(dir);
    ASSERT_EQ(during.size(), 1u);
    EXPECT_EQ(during[0].rfind("." + base.substr(0, 20), 0), 0u) << during[0];
    EXPECT_NE(during[0].find(".tagliner-"), std::string::npos) << during[0];
    f->write("x");
    ASSERT_TRUE(f->close());
    EXPECT_EQ(names(dir), std::vector<std::string>{base});
    unlink((dir + "/" + base).c_str());
  }
}

// A signal that ends the program during a save removes the temporary file
// first and still ends the program by that signal; the old file stays.
TEST(SystemFiles, EndingSignalDuringSaveRemovesTheTemporaryFile) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    const std::string dir = tempDir();
    const std::string target = dir + "/graph.ps";
    writeFile(target, "old");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      signal(sig, SIG_DFL);
      SystemFileSystem fs;
      auto f = fs.openWrite(target);
      if (!f) _exit(10);
      f->write(std::string(100000, 'x'));
      raise(sig);
      _exit(11);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << sig << " exit " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_EQ(names(dir), std::vector<std::string>{"graph.ps"}) << sig;
    EXPECT_EQ(readFile(target), "old");
  }
}

// Once the save is over, the signals are as they were.
TEST(SystemFiles, SignalsAreRestoredAfterTheSave) {
  SystemFileSystem fs;
  struct sigaction before {};
  sigaction(SIGTERM, nullptr, &before);
  auto f = fs.openWrite(tempDir() + "/a.ps");
  ASSERT_TRUE(f);
  struct sigaction during {};
  sigaction(SIGTERM, nullptr, &during);
  EXPECT_NE(during.sa_handler, before.sa_handler);
  f->write("x");
  ASSERT_TRUE(f->close());
  struct sigaction after {};
  sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
}  // namespace tl::test
