#pragma once

#include <QLocalServer>
#include <QString>
#include <functional>
#include <string>

namespace kiremo::shell {

// One window per user and program folder: a second start with a plan file
// hands the file to the window that runs and ends. The window listens on a
// local socket only its user can reach.
class SingleInstance {
 public:
  using Take = std::function<void(const std::string& file)>;

  // Where the window of this user's `program_folder` listens: in the
  // user's runtime folder, else in the temporary folder.
  static QString AddressFor(const std::string& program_folder);
  // Sends `file` (an absolute path) to the window listening at `address`;
  // true once that window has taken it. False when none listens, the
  // address is another user's, or no answer comes within `wait_ms`.
  static bool HandOver(const QString& address, const std::string& file, int wait_ms = 3000);

  explicit SingleInstance(QString address) : address_(std::move(address)) {}
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Listens at the address unless another window does already (a second
  // window without a file leaves the address to the first). Each file
  // handed over goes to `take`, from the event loop.
  bool Listen(Take take);

 private:
  void Accept();

  QString address_;
  QLocalServer server_;
  Take take_;
};

}  // namespace kiremo::shell
