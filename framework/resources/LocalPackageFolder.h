#pragma once
// One local package folder during an update check, the files of its list compared one by one with
// their listed MD5. The folder is opened once and each file relative to it; a file is read into one
// buffer kept from file to file (one read when it is no larger than the buffer) and digested with
// one digest context kept likewise, so thousands of small files cost little beyond their MD5.
// Not copyable; one thread at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/util/Result.h"

namespace Corvane {

class LocalPackageFolder {
 public:
  // Larger files are read in pieces of this size.
  static constexpr std::size_t kMaxBuffer = 1 << 20;

  // `folder` ends in "/" (as the data path's package folders do). A folder that cannot be opened
  // is read through full paths, with the same answers.
  explicit LocalPackageFolder(std::string folder);
  ~LocalPackageFolder();
  LocalPackageFolder(const LocalPackageFolder&) = delete;
  LocalPackageFolder& operator=(const LocalPackageFolder&) = delete;

  // True when folder + `path` holds no regular file or one whose MD5 differs from `md5` (lower-case
  // hexadecimal, as FileList keeps it); a file that exists but cannot be read fails with
  // "md5file() fail, error:" and the reason, as Util::md5file does.
  [[nodiscard]] Result<bool> NeedsDownload(const std::string& path, std::string_view md5);

 private:
  struct Digest;

  std::string folder_;
  int folderFd_ = -1;
  std::vector<std::uint8_t> buffer_;  // grown to the largest file read, up to kMaxBuffer
  std::unique_ptr<Digest> digest_;
};

}  // namespace Corvane
