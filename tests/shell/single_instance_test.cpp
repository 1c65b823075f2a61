/*
 * The tests play both ends of the hand-over in one process: a SingleInstance listens at a socket
 * in a temporary folder, and HandOver or a raw local socket connects to it. Files the listener
 * accepts are collected in a vector, which fills only while the event loop runs, so each test
 * waits before it counts them. Other tests plant socket files beforehand to see which ones Listen
 * replaces, and the last checks how the address is derived from the environment.
 */
#include "shell/single_instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QLocalSocket>
#include <QTest>
#include <cstring>
#include <string>
#include <vector>

#include "support/temp_folder.h"

// One window per user and program folder: a second start hands its plan
// file to the first over a socket only the user reaches, and nobody else
// can take the address or feed the window.
namespace kiremo::shell::testing {
namespace {

class SingleInstanceTest : public ::testing::Test {
 protected:
  QString Address() const { return QString::fromStdString(folder / "kiremo.sock"); }
  // Waits for the files handed to `taken` while events go on.
  bool WaitForTaken(std::size_t count) {
    // Waiting has to process events, because the listener lives in this same thread. It gives up
    // after three seconds and returns false.
    return QTest::qWaitFor([&] { return taken.size() >= count; }, 3000);
  }
  // A socket file as a window that crashed leaves it: bound, nobody listening.
  void LeaveDeadSocket() {
    // Plain system calls are used because closing such a descriptor leaves the socket file on
    // disk, whereas a QLocalServer removes its own file when it closes.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = Address().toStdString();
    // Copying at most one byte less than the field holds keeps the final zero of the cleared
    // structure as the terminator.
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
  }
  // What a peer that is no second start gets back for `bytes`.
  QByteArray Answer(const QByteArray& bytes) {
    QLocalSocket peer;
    peer.connectToServer(Address());
    EXPECT_TRUE(peer.waitForConnected(1000));
    peer.write(bytes);
    QByteArray answer;
    // Ends on a full line or on a hang-up, so a refusal without words returns an empty answer
    // instead of waiting out the limit. Silence on an open connection fails the check below.
    const bool ended = QTest::qWaitFor(
        [&] {
          answer += peer.readAll();
          return answer.contains('\n') || peer.state() == QLocalSocket::UnconnectedState;
        },
        3000);
    EXPECT_TRUE(ended) << "the window neither answered nor hung up";
    // Bytes may still be buffered when the connection closes, so the rest is read once more.
    return answer + peer.readAll();
  }

  testing_support::TempFolder folder;
  std::vector<std::string> taken;
};

TEST_F(SingleInstanceTest, AFileReachesTheWindowThatListensAndNoOtherWindowTakesItsAddress) {
  EXPECT_FALSE(SingleInstance::HandOver(Address(), "/ev/plan.dkf", 500)) << "nobody listens yet";
  SingleInstance first(Address());
  ASSERT_TRUE(first.Listen([&](const std::string& file) { taken.push_back(file); }));
  SingleInstance second(Address());
  // The address is taken while the first window listens, so Listen reports false, and a call of
  // this callback would fail the test.
  EXPECT_FALSE(second.Listen([](const std::string&) { ADD_FAILURE() << "the second window took a file"; }));

  EXPECT_TRUE(SingleInstance::HandOver(Address(), "/ev/ders planı.dkf"));
  EXPECT_TRUE(SingleInstance::HandOver(Address(), "/ev/b.dkf"));
  ASSERT_TRUE(WaitForTaken(2));
  // Paths must arrive in the order sent, with the space and the Turkish letter unchanged.
  EXPECT_EQ(taken, (std::vector<std::string>{"/ev/ders planı.dkf", "/ev/b.dkf"}));
}

TEST_F(SingleInstanceTest, AnAddressLeftByAWindowThatEndedIsTakenOver) {
  LeaveDeadSocket();
  EXPECT_FALSE(SingleInstance::HandOver(Address(), "/ev/plan.dkf", 500));
  SingleInstance window(Address());
  ASSERT_TRUE(window.Listen([&](const std::string& file) { taken.push_back(file); }));
  EXPECT_TRUE(SingleInstance::HandOver(Address(), "/ev/plan.dkf"));
  ASSERT_TRUE(WaitForTaken(1));
}

TEST_F(SingleInstanceTest, PeersThatSendNoPlanPathAreTurnedAway) {
  SingleInstance window(Address());
  ASSERT_TRUE(window.Listen([&](const std::string& file) { taken.push_back(file); }));
  struct Case {
    const char* what;
    QByteArray bytes;
    QByteArray answer;
  };
  // The explicit length 12 counts the NUL and the line end; built from the bare literal, the array
  // would stop after "/ev/a". The last case sends 20480 bytes without a line end and expects a
  // hang-up with no reply.
  const std::vector<Case> cases = {
      {"a path of the sender's folder", "plan.dkf\n", "no\n"},
      {"an empty line", "\n", "no\n"},
      {"a NUL inside", QByteArray("/ev/a\0b.dkf\n", 12), "no\n"},
      {"no end of line in 20 KiB", QByteArray(20 * 1024, 'x'), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Answer(c.bytes), c.answer);
  }
  // Gives a wrongly accepted path time to reach the callback before the vector is checked.
  QTest::qWait(50);
  EXPECT_TRUE(taken.empty());
  EXPECT_TRUE(SingleInstance::HandOver(Address(), "/ev/plan.dkf")) << "the window still listens";
  ASSERT_TRUE(WaitForTaken(1));
}

TEST_F(SingleInstanceTest, AnotherUsersSocketAtTheAddressIsNeitherUsedNorRemoved) {
  if (::geteuid() != 0) GTEST_SKIP() << "planting another user's socket needs root";
  LeaveDeadSocket();
  // Only root may give a file away; lchown changes the entry at the address itself and would not
  // follow a link.
  ASSERT_EQ(::lchown(Address().toLocal8Bit().constData(), 4343, 4343), 0);
  EXPECT_FALSE(SingleInstance::HandOver(Address(), "/ev/plan.dkf", 500));
  SingleInstance window(Address());
  EXPECT_FALSE(window.Listen([](const std::string&) {}));
  struct stat status {};
  // The file must still exist with its foreign owner after both attempts, which shows that Listen
  // did not replace it.
  ASSERT_EQ(::lstat(Address().toLocal8Bit().constData(), &status), 0);
  EXPECT_EQ(status.st_uid, 4343u);
}

TEST_F(SingleInstanceTest, TheAddressBelongsToTheProgramFolderAndAPrivateRuntimeFolder) {
  const QString runtime = QString::fromStdString(folder / "run");
  QDir().mkpath(runtime);
  ::chmod(runtime.toLocal8Bit().constData(), 0700);
  // The variable belongs to the whole process, so it is saved here and put back at the end for the
  // tests that follow.
  const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
  const QString address = SingleInstance::AddressFor("/home/ogrenci/.local/share/kiremo/");
  EXPECT_TRUE(address.startsWith(runtime + "/kiremo-")) << address.toStdString();
  // The same folder must give the same address each time, or a second start could not find the
  // first.
  EXPECT_EQ(SingleInstance::AddressFor("/home/ogrenci/.local/share/kiremo/"), address);
  EXPECT_NE(SingleInstance::AddressFor("/home/ogrenci/kiremo/"), address) << "a portable copy runs on its own";

  ::chmod(runtime.toLocal8Bit().constData(), 0777);
  EXPECT_TRUE(SingleInstance::AddressFor("/x/").startsWith(QDir::tempPath() + "/kiremo-"))
      << "a runtime folder others may write to is not used";
  // A null array means the variable was not set at all, which differs from set but empty, so it is
  // removed rather than set to nothing.
  if (saved.isNull()) {
    qunsetenv("XDG_RUNTIME_DIR");
  } else {
    qputenv("XDG_RUNTIME_DIR", saved);
  }
}

}  // namespace
}  // namespace kiremo::shell::testing
