// Installs the build into a scratch prefix, as a user or packager would, and checks what arrived: the
// program folder with the bridge beside the program, the links in bin, the desktop entry, the metainfo
// and the manual page (each accepted by its own checker), the icons, a working installed program, and
// an uninstallation that removes every installed file again.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs a shell command line; answers its exit status and fills `output` with stdout and stderr.
int run(const std::string& command, std::string* output = nullptr) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  std::string out;
  std::array<char, 4096> chunk;
  size_t got;
  while ((got = fread(chunk.data(), 1, chunk.size(), pipe)) > 0) out.append(chunk.data(), got);
  int status = pclose(pipe);
  if (output) *output = out;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The lines of one group ("[Desktop Entry]", "[Desktop Action Reboot]") of a desktop entry.
std::vector<std::string> groupOf(const std::string& entry, const std::string& header) {
  std::vector<std::string> lines;
  bool inside = false;
  for (const std::string& line : linesOf(entry)) {
    if (!line.empty() && line[0] == '[') inside = line == header;
    else if (inside && !line.empty()) lines.push_back(line);
  }
  return lines;
}

bool hasLine(const std::vector<std::string>& lines, const std::string& wanted) {
  for (const std::string& line : lines)
    if (line == wanted) return true;
  return false;
}

class InstallTest : public ::testing::Test {
 protected:
  // One installation per test program run (each test may run in a process of its own).
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/vesper-install-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    scratch = pattern;
    // A prefix with a blank and a dollar sign: the desktop entry has to quote the program's path.
    prefix = scratch + "/pre fix$";
    // The component's own manifest keeps a developer's install_manifest.txt untouched; the lock keeps
    // test programs running side by side from reading one another's manifest.
    const std::string build = VESPER_BUILD_DIR;
    std::string output;
    installStatus = run("flock " + quoted(build + "/install-test.lock") + " sh -c 'cmake --install \"$0\" --component "
                        "Unspecified --prefix \"$1\" && cp \"$0/install_manifest_Unspecified.txt\" \"$2\"' " +
                        quoted(build) + " " + quoted(prefix.string()) + " " + quoted(manifestCopy()), &output);
    installOutput = output;
    manifest = linesOf(readFile(manifestCopy()));
  }

  static void TearDownTestSuite() {
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
  }

  void SetUp() override { ASSERT_EQ(installStatus, 0) << installOutput; }

  static std::string manifestCopy() { return scratch + "/manifest.txt"; }
  static fs::path desktopEntry() { return prefix / "share/applications/org.example.vesper.desktop"; }

  static inline std::string scratch;
  static inline fs::path prefix;
  static inline int installStatus = -1;
  static inline std::string installOutput;
  static inline std::vector<std::string> manifest;
};

TEST_F(InstallTest, ProgramFolderHoldsTheProgramWithTheBridgeBesideIt) {
  for (const char* name : {"vesper", "reg", "MenuPorter118.dll", "menuporter-host"})
    EXPECT_TRUE(fs::is_regular_file(prefix / "lib/vesper" / name)) << name;
  EXPECT_EQ(access((prefix / "lib/vesper/vesper").c_str(), X_OK), 0);
  for (auto [link, target] : {std::pair{"vesper", "vesper"}, std::pair{"vesper-reg", "reg"}}) {
    fs::path path = prefix / "bin" / link;
    ASSERT_TRUE(fs::is_symlink(path)) << link;
    EXPECT_EQ(fs::read_symlink(path), fs::path("../lib/vesper") / target) << "relative, so the prefix can move";
    EXPECT_EQ(fs::canonical(path), fs::canonical(prefix / "lib/vesper" / target));
  }
}

TEST_F(InstallTest, InstalledProgramPlacesItsBridgeFromTheProgramFolder) {
  const std::string system = scratch + "/system";
  std::string output;
  int status = run("cd / && HOME=" + quoted(scratch + "/home") + " XDG_DATA_HOME=" + quoted(scratch + "/data") +
                   " XDG_CONFIG_HOME=" + quoted(scratch + "/config") + " VESPER_REGISTRY=" + quoted(scratch + "/hive.db") + " VESPER_SYSTEM_DIR=" + quoted(system) +
                   " VESPER_POWER_LOG=" + quoted(scratch + "/power.log") + " " +
                   quoted((prefix / "bin/vesper").string()) + " -install", &output);
  EXPECT_EQ(status, 0) << output;
  EXPECT_TRUE(fs::is_regular_file(system + "/MenuPorter/MenuPorter118.dll"));
  std::string query;
  run("VESPER_REGISTRY=" + quoted(scratch + "/hive.db") + " " + quoted((prefix / "bin/vesper-reg").string()) +
      " query 'HKCU\\Software\\MenuPorter110\\Apps\\Vesper' /v Usable", &query);
  EXPECT_NE(query.find("0x1"), std::string::npos) << query;
  // The bridge's entry in the file managers starts the installed menu host.
  const std::string nemo = readFile(scratch + "/data/nemo/actions/menuporter-system.nemo_action");
  EXPECT_NE(nemo.find("Exec='" + (prefix / "lib/vesper/menuporter-host").string() + "'"), std::string::npos) << nemo;
}

TEST_F(InstallTest, DesktopEntryIsValidAndOffersTheFiveSwitches) {
  std::string output;
  EXPECT_EQ(run("desktop-file-validate " + quoted(desktopEntry().string()), &output), 0) << output;
  EXPECT_EQ(output, "");
  const std::string entry = readFile(desktopEntry());
  const std::string exec = "\"" + scratch + "/pre fix\\\\$/bin/vesper\"";
  auto main = groupOf(entry, "[Desktop Entry]");
  EXPECT_TRUE(hasLine(main, "Exec=" + exec)) << entry;
  EXPECT_TRUE(hasLine(main, "Name=Vesper"));
  EXPECT_TRUE(hasLine(main, "Icon=vesper"));
  EXPECT_TRUE(hasLine(main, "Actions=StandBy;Hibernate;LogOff;Reboot;Shutdown;"));
  struct Action {
    const char* id;
    const char* switchName;
    const char* english;
    const char* japanese;
  };
  for (const Action& action : {Action{"StandBy", "-suspend", "Stand By", nullptr},
                               Action{"Hibernate", "-hibernate", "Hibernate", nullptr},
                               Action{"LogOff", "-logoff", "Log Off", nullptr},
                               Action{"Reboot", "-reboot", "Reboot", nullptr},
                               Action{"Shutdown", "-shutdown", "Shutdown", nullptr}}) {
    auto group = groupOf(entry, std::string("[Desktop Action ") + action.id + "]");
    EXPECT_TRUE(hasLine(group, std::string("Name=") + action.english)) << action.id;
    EXPECT_TRUE(hasLine(group, "Exec=" + exec + " " + action.switchName)) << action.id;
  }
}

// The names come from the language pack: every language that translates a text carries it, under the
// locale name desktops use.
TEST_F(InstallTest, DesktopEntryCarriesThePacksLanguages) {
  const std::string entry = readFile(desktopEntry());
  auto main = groupOf(entry, "[Desktop Entry]");
  EXPECT_TRUE(hasLine(main, "Comment=Shut down your computer with one click"));
  EXPECT_TRUE(hasLine(main, "Comment[de]=Den Computer mit einem Klick herunterfahren"));
  EXPECT_TRUE(hasLine(main, "Comment[pt_BR]=Desligue o computador com um clique"));
  EXPECT_TRUE(hasLine(main, "Comment[sr@latin]=Isključite računar jednim klikom"));
  EXPECT_TRUE(hasLine(main, "Comment[ja]=ワンクリックでパソコンをシャットダウン"));
  // All 33 languages besides English translate the summary; each appears once.
  std::set<std::string> locales;
  for (const std::string& line : main)
    if (line.rfind("Comment[", 0) == 0) {
      EXPECT_TRUE(locales.insert(line.substr(0, line.find(']'))).second) << line;
    }
  EXPECT_EQ(locales.size(), 33u);
  auto reboot = groupOf(entry, "[Desktop Action Reboot]");
  EXPECT_TRUE(hasLine(reboot, "Name[ja]=再起動")) << readFile(desktopEntry());
  EXPECT_TRUE(hasLine(reboot, "Name[ru]=Перезагрузка"));
}

TEST_F(InstallTest, MetainfoIsValidAndNamesTheDesktopEntry) {
  fs::path metainfo = prefix / "share/metainfo/org.example.vesper.metainfo.xml";
  std::string output;
  EXPECT_EQ(run("appstreamcli validate --no-net --pedantic " + quoted(metainfo.string()), &output), 0) << output;
  EXPECT_NE(readFile(metainfo).find("<launchable type=\"desktop-id\">org.example.vesper.desktop</launchable>"),
            std::string::npos);
}

TEST_F(InstallTest, ManualPageRenders) {
  fs::path page = prefix / "share/man/man1/vesper.1";
  std::string output;
  ASSERT_EQ(run("MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l " + quoted(page.string()), &output), 0);
  EXPECT_EQ(output.find("warning"), std::string::npos) << output;
  for (const char* part : {"NAME", "SYNOPSIS", "SWITCHES", "FILES", "ENVIRONMENT", "-install", "-shutdown",
                           "VESPER_POWER_LOG", "VESPER_REGISTRY"})
    EXPECT_NE(output.find(part), std::string::npos) << part;
}

// Icons are installed under hicolor exactly as they lie under resources/icons; an empty set installs none.
TEST_F(InstallTest, IconsFollowTheHicolorLayout) {
  fs::path source = fs::path(VESPER_SOURCE_DIR) / "resources/icons";
  std::set<std::string> expected, installed;
  if (fs::exists(source))
    for (const auto& item : fs::recursive_directory_iterator(source))
      if (item.is_regular_file() && (item.path().filename() == "vesper.png" || item.path().filename() == "vesper.svg"))
        expected.insert(fs::relative(item.path(), source).string());
  if (fs::exists(prefix / "share/icons"))
    for (const auto& item : fs::recursive_directory_iterator(prefix / "share/icons"))
      if (item.is_regular_file()) installed.insert(fs::relative(item.path(), prefix / "share/icons").string());
  EXPECT_EQ(installed, expected);
}

TEST_F(InstallTest, ManifestListsEveryInstalledFile) {
  std::set<std::string> listed(manifest.begin(), manifest.end());
  for (const auto& item : fs::recursive_directory_iterator(prefix))
    if (!item.is_directory() || item.is_symlink()) {
      EXPECT_TRUE(listed.count(item.path().string())) << item.path();
    }
}

// The uninstallation removes exactly what the manifest lists, and the program folder.
TEST_F(InstallTest, UninstallRemovesEveryInstalledFile) {
  const std::string copy = manifestCopy();
  // A file of the user's own in a shared folder stays.
  std::ofstream(prefix / "share/applications/mine.desktop") << "[Desktop Entry]\n";
  std::string output;
  ASSERT_EQ(run("cmake -DMANIFEST=" + quoted(copy) + " -P " +
                    quoted(std::string(VESPER_SOURCE_DIR) + "/cmake/Uninstall.cmake"), &output), 0) << output;
  for (const std::string& file : manifest) EXPECT_FALSE(fs::exists(fs::symlink_status(file))) << file;
  EXPECT_FALSE(fs::exists(prefix / "lib/vesper"));
  EXPECT_TRUE(fs::exists(prefix / "share/applications/mine.desktop"));
}

}  // namespace
