#pragma once
// One local package folder during an update check: the entries of its list compared, in list order,
// with their files below the folder. Two threads share the work: the caller's and a helper started
// by the first query. Each takes the next entry nobody has taken yet and answers it whole (open,
// read, MD5), so the system calls of one file overlap the digest of another and neither thread idles
// while the other finishes a large file; the answers are handed back in list order, each exactly
// what checking that file alone gives. A file is read some time between the first query and its own
// answer. Every thread opens files relative to the folder, opened once, and reads them into one
// buffer and one digest context of its own, kept from file to file.
// Threads: construct, query and destroy on one thread; the destructor stops and joins the helper.
// Where no thread can be started the caller answers every entry itself. Not copyable.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/resources/FileList.h"
#include "framework/util/Result.h"

namespace Corvane {

class LocalPackageFolder {
 public:
  // Larger files are read in pieces of this size.
  static constexpr std::size_t kMaxBuffer = 1 << 20;

  // `folder` ends in "/" (as the data path's package folders do). A folder that cannot be opened
  // is read through full paths, with the same answers.
  LocalPackageFolder(std::string folder, std::vector<FileEntry> entries);
  ~LocalPackageFolder();
  LocalPackageFolder(const LocalPackageFolder&) = delete;
  LocalPackageFolder& operator=(const LocalPackageFolder&) = delete;

  [[nodiscard]] const std::vector<FileEntry>& Entries() const noexcept { return entries_; }

  // The answer for the next entry of Entries() (the first call answers for the first entry): true
  // when folder + its path holds no regular file or one whose MD5 differs from the listed one; a file
  // that exists but cannot be read fails with "md5file() fail, error:" and the reason, as
  // Util::md5file does. Asked past the last entry, fails.
  [[nodiscard]] Result<bool> NextNeedsDownload();

 private:
  class Checker;
  struct Answer {
    std::atomic<bool> done{false};
    std::optional<Result<bool>> result;  // written once, before `done`
  };

  // Takes the next entry nobody has taken and answers it; false when every entry is taken.
  bool AnswerNextUntaken(Checker& checker);
  void RunHelper();
  void WaitFor(const Answer& answer);

  std::string folder_;
  int folderFd_ = -1;
  std::vector<FileEntry> entries_;
  std::unique_ptr<Answer[]> answers_;
  std::unique_ptr<Checker> callerChecker_;
  std::size_t asked_ = 0;  // caller: entries answered so far
  bool started_ = false;

  std::atomic<std::size_t> taken_{0};
  std::atomic<bool> stopping_{false};
  std::atomic<bool> callerWaiting_{false};
  std::mutex mutex_;
  std::condition_variable answered_;
  std::thread helper_;
};

}  // namespace Corvane
