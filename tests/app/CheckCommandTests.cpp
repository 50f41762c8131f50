// `gravemoor --check LEVEL`, run as a level author runs it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

struct Outcome {
  // Stays -1 when the program could not be started or was ended by a signal, so it can't be
  // mistaken for an exit code.
  int status = -1;
  std::string out;
};

Outcome Gravemoor(const std::string& args) {
  Outcome run;
  // The arguments go through the shell as written, and error output is merged into the same pipe,
  // so the tests see one text.
  FILE* pipe = popen((std::string(GRAVEMOOR_EXE) + " " + args + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
  // Waits for the program to end. The pipe has been read to its end by then, so the program can't
  // be stuck writing into a full one.
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(CheckCommand, ListsEveryFaultAndFailsWithoutRunningTheLevel) {
  std::string level = std::string(GRAVEMOOR_FIXTURES) + "/BrokenMotor.json";
  Outcome run = Gravemoor("--check " + level);
  EXPECT_EQ(run.status, 1) << run.out;
  const std::string place = level + ": /objects/0/components/";
  // The whole output is compared, so the order counts and nothing else may be printed: first the
  // field values of each component in turn, then the references left unset.
  EXPECT_EQ(run.out,
            place + "0/fields/height: height of CharacterController must lie in 0..100 (found -2)\n" +
            place + "1/fields/JumpHeight: JumpHeight of FirstPersonController must lie in 0..20 (found -1)\n" +
            place + "1/fields/Stamina: Stamina of FirstPersonController is runtime state, which the game sets: a level may not set it\n" +
            place + "1: object \"Player\": FirstPersonController.Camera is required but not set\n" +
            place + "1: object \"Player\": FirstPersonController.FPSHandParent is required but not set\n");
}

TEST(CheckCommand, RunsTheGamesOwnChecks) {
  std::string level = std::string(GRAVEMOOR_FIXTURES) + "/TwoManagers.json";
  Outcome run = Gravemoor("--check " + level);
  EXPECT_EQ(run.status, 1) << run.out;
  // The place points at the second manager, nested under another object, while the text names the
  // object that holds the first.
  EXPECT_EQ(run.out, level + ": /objects/1/children/0: a second GravemoorGameManager (the first is on \"Rules\"): a level has one\n");
}

TEST(CheckCommand, TheShippedLevelsHaveNoFault) {
  Outcome run = Gravemoor("--check sandbox");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out, "sandbox: no faults\n");
}

}  // namespace
