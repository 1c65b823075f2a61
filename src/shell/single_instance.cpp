#include "shell/single_instance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QTimer>
#include <memory>

namespace kiremo::shell {

namespace {

// A path longer than this is no plan file's: the peer is cut off.
constexpr qsizetype kMaxMessage = 16 * 1024;
// A peer that says nothing for this long is cut off.
constexpr int kPeerWaitMs = 5000;

// The runtime folder is used only when it is what it should be: the
// user's own, closed to everyone else.
bool PrivateFolder(const QString& folder) {
  struct stat status {};
  return ::stat(QFile::encodeName(folder).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
         status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}

// The socket a window of this user listens on; never another user's, which
// would learn the files handed over and could keep them from opening.
bool OwnSocket(const QString& address) {
  struct stat status {};
  return ::lstat(QFile::encodeName(address).constData(), &status) == 0 && S_ISSOCK(status.st_mode) &&
         status.st_uid == ::getuid();
}

bool SoundPath(const QByteArray& path) { return path.startsWith('/') && !path.contains('\0'); }

struct Peer {
  QByteArray received;
  bool answered = false;
};

}  // namespace

QString SingleInstance::AddressFor(const std::string& program_folder) {
  const QByteArray id =
      QCryptographicHash::hash(QByteArray::fromStdString(program_folder), QCryptographicHash::Sha256).toHex().left(16);
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  const QString folder = !runtime.isEmpty() && PrivateFolder(runtime) ? runtime : QDir::tempPath();
  return folder + "/kiremo-" + QString::number(::getuid()) + '-' + QString::fromLatin1(id);
}

bool SingleInstance::HandOver(const QString& address, const std::string& file, int wait_ms) {
  if (!OwnSocket(address)) return false;
  QLocalSocket socket;
  socket.connectToServer(address);
  if (!socket.waitForConnected(wait_ms)) return false;
  socket.write(QByteArray::fromStdString(file) + '\n');
  QElapsedTimer clock;
  clock.start();
  QByteArray answer;
  // Events go on meanwhile: the window that answers may run in this very
  // program's event loop.
  while (!answer.contains('\n') && clock.elapsed() < wait_ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (socket.bytesToWrite() > 0) {
      socket.waitForBytesWritten(10);
    } else {
      socket.waitForReadyRead(10);
    }
    answer += socket.readAll();
    if (socket.state() == QLocalSocket::UnconnectedState) break;
  }
  answer += socket.readAll();
  return answer.startsWith("ok\n");
}

bool SingleInstance::Listen(Take take) {
  take_ = std::move(take);
  // Qt puts a fresh socket in place of whatever is at the address: a window
  // that listens keeps it, and so does another user's file.
  struct stat status {};
  if (::lstat(QFile::encodeName(address_).constData(), &status) == 0) {
    if (!OwnSocket(address_)) return false;
    QLocalSocket probe;
    probe.connectToServer(address_);
    if (probe.waitForConnected(500)) return false;
    // Left by a window that ended without closing it.
    QLocalServer::removeServer(address_);
  }
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_.listen(address_)) return false;
  QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] { Accept(); });
  return true;
}

void SingleInstance::Accept() {
  while (QLocalSocket* peer = server_.nextPendingConnection()) {
    auto state = std::make_shared<Peer>();
    QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    QTimer::singleShot(kPeerWaitMs, peer, [peer] {
      peer->abort();
      peer->deleteLater();
    });
    const auto read = [this, peer, state] {
      if (state->answered) return;
      state->received += peer->read(kMaxMessage + 1 - state->received.size());
      const qsizetype end = state->received.indexOf('\n');
      if (end < 0) {
        if (state->received.size() > kMaxMessage) {
          peer->abort();
          peer->deleteLater();
        }
        return;
      }
      state->answered = true;
      const QByteArray path = state->received.left(end);
      const bool sound = SoundPath(path);
      peer->write(sound ? "ok\n" : "no\n");
      peer->disconnectFromServer();
      // After the answer has gone: the sender need not wait for the plan.
      if (sound) QTimer::singleShot(0, &server_, [this, file = path.toStdString()] { take_(file); });
    };
    QObject::connect(peer, &QLocalSocket::readyRead, peer, read);
    if (peer->bytesAvailable() > 0) read();
  }
}

}  // namespace kiremo::shell
