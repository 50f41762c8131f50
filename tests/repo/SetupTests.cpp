// The README's set-up commands on a fresh Debian, played against stand-ins for the system's
// package tools: nothing installed (not even make), as root and as a user with sudo.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "testkit/TestWorld.h"

namespace fs = std::filesystem;

namespace {

class FreshMachine : public ::testing::Test {
 protected:
  TestKit::TempDir dir;
  fs::path bin = dir.path() / "bin", log = dir.path() / "calls.log";

  // Stand-ins that log their calls: dpkg-query knows no package, `id -u` says $FAKE_UID.
  FreshMachine() {
    fs::create_directories(bin);
    Tool("dpkg-query", "exit 1");
    Tool("apt-get", "echo \"apt-get $*\" >> \"$CALLS\"");
    Tool("sudo", "echo \"sudo $1 ...\" >> \"$CALLS\"; exec \"$@\"");
    Tool("env", "echo \"env $1\" >> \"$CALLS\"; shift; exec \"$@\"");
    Tool("id", "echo \"$FAKE_UID\"");
    Tool("make", "echo \"make $*\" >> \"$CALLS\"");
  }
  void Tool(const std::string& name, const std::string& body) {
    std::ofstream(bin / name) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(bin / name, fs::perms::owner_all);
  }
  // Runs the README's command with only the stand-ins and the shell's basics on the path.
  int Run(const std::string& uid, const std::string& args, bool withSudo = true) {
    if (!withSudo) fs::remove(bin / "sudo");
    fs::path basics = dir.path() / "basics";
    fs::create_directories(basics);
    for (const char* tool : {"bash", "sh", "cat", "grep", "dirname"})
      for (const char* folder : {"/usr/bin/", "/bin/"})
        if (fs::exists(std::string(folder) + tool) && !fs::exists(basics / tool)) {
          fs::create_symlink(std::string(folder) + tool, basics / tool);
        }
    std::string command = "env -i PATH='" + bin.string() + ":" + basics.string() + "' CALLS='" + log.string() +
                          "' FAKE_UID=" + uid + " '" + (fs::path(GRAVEMOOR_SOURCE) / "build.sh").string() + "' " +
                          args + " >/dev/null 2>&1";
    return std::system(command.c_str());
  }
  std::string Calls() {
    std::ifstream in(log);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(FreshMachine, AsRootItInstallsMakeAndThePackagesThenRunsTheTarget) {
  ASSERT_EQ(Run("0", "test"), 0);
  std::string calls = Calls();
  EXPECT_EQ(calls.find("sudo"), std::string::npos) << calls;
  EXPECT_NE(calls.find("apt-get update -qq\nenv DEBIAN_FRONTEND=noninteractive\napt-get install -y -qq make g++ cmake"),
            std::string::npos)
      << calls;
  // The test target plays the web build in a browser: its tools come too.
  EXPECT_NE(calls.find(" python3 emscripten chromium python3-websocket brotli\nmake test\n"), std::string::npos) << calls;
}

TEST_F(FreshMachine, AUserGoesThroughSudoOrIsToldWhatToDo) {
  ASSERT_EQ(Run("1000", "play"), 0);
  std::string calls = Calls();
  EXPECT_NE(calls.find("sudo apt-get ...\napt-get update -qq\nsudo env ...\nenv DEBIAN_FRONTEND=noninteractive\n"
                       "apt-get install -y -qq make "),
            std::string::npos)
      << calls;
  EXPECT_NE(calls.find(" python3\nmake play\n"), std::string::npos) << "no web tools to play: " << calls;
  fs::remove(log);
  EXPECT_NE(Run("1000", "test", false), 0);
  EXPECT_EQ(Calls(), "") << "without sudo nothing is attempted";
}

}  // namespace
