#pragma once

#include <string>

namespace engine {

// A fresh directory under the system temp folder, removed with its contents.
class TempDir {
  public:
    // The folder is named `prefix` plus six random characters.
    explicit TempDir(const std::string& prefix = "pipfold-test-");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

}  // namespace engine
