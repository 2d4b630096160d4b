// The drag's rules kept between starts: a regular file of the user's, read
// and replaced whole; whatever else stands in its place is left alone,
// never waited for and never written through.
#include "desktop/drag_setting.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace elastica {
namespace {

class DragSetting : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(::mkdtemp(folder_), nullptr);
    path_ = std::string(folder_) + "/Elastica/elastica.conf";
  }
  void TearDown() override {
    const std::string remove = std::string("rm -rf '") + folder_ + "'";
    ASSERT_EQ(std::system(remove.c_str()), 0);
  }
  void Write(const std::string& path, const std::string& text) const {
    ::mkdir((std::string(folder_) + "/Elastica").c_str(), 0700);
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  char folder_[32] = "/tmp/elastica-conf-XXXXXX";
  std::string path_;
};

TEST_F(DragSetting, AChoiceIsKeptAndReadBack) {
  EXPECT_EQ(ReadDragChoice(path_).natural, std::nullopt);
  EXPECT_EQ(ReadDragChoice(path_).problem, "");
  ASSERT_EQ(KeepDragChoice(path_, true), "");
  EXPECT_EQ(ReadDragChoice(path_).natural, std::optional(true));
  ASSERT_EQ(KeepDragChoice(path_, false), "");
  EXPECT_EQ(ReadDragChoice(path_).natural, std::optional(false));
  EXPECT_EQ(Read(path_), "[General]\ndrag=classic\n\n");
  struct stat status = {};
  ASSERT_EQ(::stat(path_.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u) << "the user's alone";
}

TEST_F(DragSetting, WhatElseTheFileHoldsStays) {
  // As an earlier version wrote it, with a line of another program's.
  Write(path_, "[Other]\ndrag=natural\n\n[General]\nsize=3\ndrag=natural\r\n");
  EXPECT_EQ(ReadDragChoice(path_).natural, std::optional(true));
  ASSERT_EQ(KeepDragChoice(path_, false), "");
  EXPECT_EQ(Read(path_), "[Other]\ndrag=natural\n\n[General]\nsize=3\ndrag=classic\r\n");
  Write(path_, "[General]\nsize=3\n");
  ASSERT_EQ(KeepDragChoice(path_, true), "");
  EXPECT_EQ(Read(path_), "[General]\ndrag=natural\nsize=3\n");
}

// A value no version of ours wrote is no choice: it is said, with any
// control character in it shown, and left standing until a choice is made.
TEST_F(DragSetting, AValueThatIsNoChoiceIsSaidAndLeft) {
  struct Case {
    std::string stored, said;
  };
  for (const Case& c : {Case{"sideways", "sideways"}, Case{"", ""}, Case{"natural ", "natural "},
                        Case{"\x1b[2J", "\\x1B[2J"}}) {
    const std::string text = "[General]\ndrag=" + c.stored + "\n";
    Write(path_, text);
    const KeptDrag kept = ReadDragChoice(path_);
    EXPECT_EQ(kept.natural, std::nullopt) << c.stored;
    EXPECT_EQ(kept.problem, path_ + " holds drag=" + c.said + ", neither natural nor classic");
    EXPECT_EQ(Read(path_), text) << "reading leaves it";
  }
  ASSERT_EQ(KeepDragChoice(path_, true), "");
  EXPECT_EQ(ReadDragChoice(path_).natural, std::optional(true));
  EXPECT_EQ(ReadDragChoice(path_).problem, "");
}

// None of these is read or written, and none hangs: the choice holds for
// the run, and the reason names the file.
TEST_F(DragSetting, OnlyARegularFileOfTheUsersIsReadOrWritten) {
  const std::string elsewhere = std::string(folder_) + "/elsewhere";
  std::ofstream(elsewhere) << "[General]\ndrag=natural\n";
  const std::string folder = std::string(folder_) + "/Elastica";
  const struct {
    const char* name;
    std::function<void()> make;
  } cases[] = {
      {"a link", [&] { ASSERT_EQ(::symlink(elsewhere.c_str(), path_.c_str()), 0); }},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0); }},
      {"a folder", [&] { ASSERT_EQ(::mkdir(path_.c_str(), 0700), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ::mkdir(folder.c_str(), 0700);
    c.make();
    const KeptDrag kept = ReadDragChoice(path_);
    EXPECT_EQ(kept.natural, std::nullopt);
    EXPECT_EQ(kept.problem, path_ + " is not a regular file");
    EXPECT_EQ(KeepDragChoice(path_, false), path_ + " is not a regular file");
    EXPECT_EQ(Read(elsewhere), "[General]\ndrag=natural\n") << "written through";
    ASSERT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0);
  }
}

// A lock left by an earlier version's settings changes nothing.
TEST_F(DragSetting, AnOldLockIsNoHindrance) {
  ASSERT_EQ(::mkdir((std::string(folder_) + "/Elastica").c_str(), 0700), 0);
  ASSERT_EQ(::mkdir((path_ + ".lock").c_str(), 0700), 0);
  ASSERT_EQ(KeepDragChoice(path_, true), "");
  EXPECT_EQ(ReadDragChoice(path_).natural, std::optional(true));
}

}  // namespace
}  // namespace elastica
