// A stand-in for xdg-open on PATH: it writes the address it was asked to open into a record file, so
// tests see what the shell's "open" would have shown without a browser ever starting.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace testsupport {

class XdgOpenDouble {
 public:
  XdgOpenDouble() {
    const char* path = getenv("PATH");
    savedPath = path ? path : "";
    char pattern[] = "/tmp/vesper-xdg-open-XXXXXX";
    if (!mkdtemp(pattern)) return;
    folder = pattern;
    record = folder + "/record";
    std::filesystem::create_directory(folder + "/bin");
    std::ofstream fake(folder + "/bin/xdg-open");
    fake << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << record << ".tmp'\nmv '" << record << ".tmp' '" << record
         << "'\n";
    fake.close();
    chmod((folder + "/bin/xdg-open").c_str(), 0755);
    setenv("PATH", (folder + "/bin:" + savedPath).c_str(), 1);
  }
  ~XdgOpenDouble() {
    setenv("PATH", savedPath.c_str(), 1);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  XdgOpenDouble(const XdgOpenDouble&) = delete;
  XdgOpenDouble& operator=(const XdgOpenDouble&) = delete;

  // The addresses opened so far, one a line, once the first has arrived (empty after the wait).
  std::string waitForRecord(int milliseconds = 3000) const {
    for (int waited = 0; waited < milliseconds; waited += 10) {
      if (std::ifstream in{record}) {
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "";
  }
  bool opened() const { return std::filesystem::exists(record); }

 private:
  std::string savedPath;
  std::string folder;
  std::string record;
};

}  // namespace testsupport
