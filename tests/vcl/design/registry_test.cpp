/*
 * Checks that TRegistryIniFile keeps the values of a registry-style key path in an ini file under
 * the user's configuration folder. The tests point XDG_CONFIG_HOME at a scratch folder of their
 * own before they name a key, so \Software\Maker becomes Software/Maker.ini there and real
 * settings stay untouched. Results are examined from two sides: through the reading methods, often
 * on a second object for the same key, and through the text of the file itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "vcl/design/Registry.h"
#include "vcl/sysutils/Exceptions.h"
#include "vcl/testing/ScopedEnv.h"

using namespace vcl;
using vcl::testing::TScopedEnv;
namespace fs = std::filesystem;

namespace {

class RegistryIniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep test programs that run at the same time out
    // of each other's folders.
    root = fs::temp_directory_path() /
           ("registry_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier process with the same id may have left; a missing folder is no error
    // here.
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }

  // A file that cannot be opened gives an empty string, so a missing file and an empty one look
  // the same to the caller.
  static std::string Contents(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path root;
};

TEST_F(RegistryIniFileTest, KeyPathNamesAFileUnderTheConfigHome) {
  TScopedEnv config("XDG_CONFIG_HOME", root.string());
  EXPECT_EQ(TRegistryIniFile::FileNameOf("\\Software\\QEV Maker"),
            (root / "Software" / "QEV Maker.ini").string());
  // A path without any name has no file to stand for, and dot segments could lead out of the
  // configuration folder, so both kinds are refused.
  for (const char* bad : {"", "\\", "\\Software\\..\\x", "\\Software\\.\\x"})
    EXPECT_THROW(TRegistryIniFile::FileNameOf(bad), EFOpenError) << bad;

  // A relative XDG_CONFIG_HOME is ignored for ~/.config.
  TScopedEnv relative("XDG_CONFIG_HOME", "relative/dir");
  TScopedEnv home("HOME", root.string());
  EXPECT_EQ(TRegistryIniFile::FileNameOf("\\Software\\QEV Maker"),
            (root / ".config" / "Software" / "QEV Maker.ini").string());
}

TEST_F(RegistryIniFileTest, BooleansAreStoredAsOneAndZeroAndReadBack) {
  TScopedEnv config("XDG_CONFIG_HOME", root.string());
  {
    TRegistryIniFile ini("\\Software\\QEV Maker");
    EXPECT_FALSE(ini.ReadBool("Suite", "ThousSep", false));  // no file yet: defaults
    EXPECT_TRUE(ini.ReadBool("Suite", "CurrSymbol", true));
    // Reading alone must not create the file.
    EXPECT_FALSE(fs::exists(ini.FileName()));
    ini.WriteBool("Suite", "ThousSep", true);
    ini.WriteBool("Suite", "CurrSymbol", false);
    ini.WriteString("Other", "Name", " padded = text ");
    // The object is still alive here, so each write must reach the disk without waiting for the
    // destructor. Spaces around a value are kept as they are.
    EXPECT_EQ(Contents(ini.FileName()),
              "[Suite]\nThousSep=1\nCurrSymbol=0\n\n[Other]\nName= padded = text \n\n");
  }
  // The path, section and value names now differ in case from those written, yet must find the
  // same entries.
  TRegistryIniFile again("\\software\\QEV Maker");
  EXPECT_TRUE(again.ReadBool("suite", "thoussep", false));
  EXPECT_FALSE(again.ReadBool("Suite", "CurrSymbol", true));
  EXPECT_EQ(again.ReadString("Other", "Name", ""), " padded = text ");
  EXPECT_EQ(again.ReadSection("Suite"), (std::vector<std::string>{"ThousSep", "CurrSymbol"}));
  again.WriteBool("Suite", "ThousSep", false);  // replaced in place
  // The order is unchanged and ThousSep appears once, so the write neither appended a second line
  // nor moved the first.
  EXPECT_EQ(again.ReadSection("Suite"), (std::vector<std::string>{"ThousSep", "CurrSymbol"}));
  EXPECT_FALSE(again.ReadBool("Suite", "ThousSep", true));
}

TEST_F(RegistryIniFileTest, UnreadableValuesGiveTheDefault) {
  TScopedEnv config("XDG_CONFIG_HOME", root.string());
  fs::create_directories(root / "Software");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // object below reads it.
  std::ofstream(root / "Software" / "Maker.ini")
      << "; a comment\r\nstray line\r\n[S]\r\nFlag=True\r\nCount= 12 \r\nNumber=x\r\nTwo=2\r\n";
  TRegistryIniFile ini("\\Software\\Maker");
  // Asking with both defaults shows that True is not parsed as a value: each call returns just the
  // default it was given.
  EXPECT_TRUE(ini.ReadBool("S", "Flag", true));
  EXPECT_FALSE(ini.ReadBool("S", "Flag", false));
  // A number other than 0 counts as true, here 2.
  EXPECT_TRUE(ini.ReadBool("S", "Two", false));
  EXPECT_EQ(ini.ReadInteger("S", "Count", 0), 12);
  EXPECT_EQ(ini.ReadInteger("S", "Number", -1), -1);
  EXPECT_EQ(ini.ReadInteger("Missing", "Count", 5), 5);
  EXPECT_TRUE(ini.ValueExists("S", "Number"));
  ini.DeleteKey("S", "Number");
  // A new object has to read the file again, which proves the deletion was saved and not just made
  // in memory.
  EXPECT_FALSE(TRegistryIniFile("\\Software\\Maker").ValueExists("S", "Number"));
  ini.EraseSection("S");
  EXPECT_FALSE(TRegistryIniFile("\\Software\\Maker").SectionExists("S"));
}

TEST_F(RegistryIniFileTest, WhatTheFormatCannotHoldIsRefusedAndNothingChanges) {
  TScopedEnv config("XDG_CONFIG_HOME", root.string());
  TRegistryIniFile ini("\\Software\\Maker");
  ini.WriteString("S", "Kept", "1");
  const std::string before = Contents(ini.FileName());
  // A line break would split the entry, an equals sign would shift the end of the name, and a
  // bracket would close the section early.
  EXPECT_THROW(ini.WriteString("S", "Name", "two\nlines"), EConvertError);
  EXPECT_THROW(ini.WriteString("S", "A=B", "x"), EConvertError);
  EXPECT_THROW(ini.WriteString("S]", "A", "x"), EConvertError);
  EXPECT_THROW(ini.WriteString("S", "", "x"), EConvertError);
  EXPECT_EQ(Contents(ini.FileName()), before);

  // A file that cannot be written raises and keeps what was held.
  fs::remove(ini.FileName());
  fs::create_directories(ini.FileName());  // a folder in the file's place
  EXPECT_THROW(ini.WriteBool("S", "Flag", true), EFCreateError);
  // The failed write must not leave its value in memory, or the object would report something the
  // disk never received.
  EXPECT_FALSE(ini.ValueExists("S", "Flag"));
}

}  // namespace
