/*
 * Makes a uniquely named folder under /tmp, fills it on request and removes it with the object.
 */
#include "a11y/TempDir.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace a11ytest {

TempDir::TempDir() {
  char name[] = "/tmp/zumbel-a11y.XXXXXX";
  if (mkdtemp(name) == nullptr) throw std::runtime_error("cannot make a folder in /tmp");
  path_ = name;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Write(const std::string& name, const std::string& text) const {
  const std::string path = path_ + "/" + name;
  // Lets a name hold subfolders: ".config/a.conf" first gets its ".config"; folders already there
  // are no error.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << text;
  return path;
}

}  // namespace a11ytest
