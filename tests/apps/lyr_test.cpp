// The lyr program end to end: the built binary run on real database files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LyrProcess.h"
#include "lyrdata/stats/QEVLYRDBDescStats.h"
#include "vcl/classes/Classes.h"
#include "vcl/controls/Forms.h"

namespace {

namespace fs = std::filesystem;

// Both paths are made by joining adjacent string literals at compile time, so the build must
// define LYR_BINARY_DIR and LYR_SOURCE_DIR as quoted strings. An unquoted definition would not
// compile here.
const std::string kLyr = LYR_BINARY_DIR "/apps/lyr";
const std::string kSample = LYR_SOURCE_DIR "/apps/sample";

// Gives each test its own directory with a database built from sample.sql and a recording handler,
// so tests can post, delete and add tables without seeing one another's changes. The usual path
// through a test is Write for a form and a key script, Run for the program, then a comparison of
// exit status, output and error text, and finally Query or Launches to see what really reached the
// database or the handler.
class LyrTest : public ::testing::Test {
 protected:
  // The order matters: the directory must exist before the database and the handler are created in
  // it, and dir_ must be set because db_, Write and the text of the handler script are all built
  // from it.
  void SetUp() override {
    // An array and not a pointer to a literal, because mkdtemp replaces the six X characters in
    // place. The resulting name is copied into dir_ before the array goes out of scope.
    char pattern[] = "/tmp/lyr-app-XXXXXX";
    dir_ = mkdtemp(pattern);
    db_ = dir_ + "/sample.db";
    // The sample is rebuilt from its SQL text for each test, so the expected rowids and values in
    // the tests depend on sample.sql. A change to its first rows changes many expectations below.
    CreateDatabase(db_, ReadText(kSample + "/sample.sql"));
    InstallRecordingHandler();
  }

  // Every run finds a recording xdg-open first on PATH: it writes each
  // argument as a line of dir_/launches, and prints, which must not reach
  // the dump.
  void InstallRecordingHandler() const {
    // An output file stream creates no directories, so bin has to exist before Write puts the
    // script into it.
    fs::create_directory(dir_ + "/bin");
    // The script appends with >>, so launches of several runs within one test pile up in a single
    // file. Quoting "$@" keeps an argument with spaces on one line; an address split into words
    // would show as several lines.
    const std::string handler = Write("bin/xdg-open",
                                      "#!/bin/sh\n"
                                      "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"" +
                                          dir_ +
                                          "/launches\"\n"
                                          "echo printed\n");
    // A file made through a stream has no execute permission, and without it the script could not
    // be started as xdg-open.
    fs::permissions(handler, fs::perms::owner_all);
  }
  // Returns what was recorded since SetUp, not just by the last run. A test that runs lyr twice
  // must expect the lines of both runs, in order.
  std::string Launches() const { return ReadText(dir_ + "/launches"); }
  // Puts the recording directory first so that its xdg-open hides one installed on the machine,
  // and keeps the rest of PATH for other programs. The fallback is needed because getenv returns
  // null for an unset variable, which must not be appended to a string.
  std::string SearchPath() const {
    const char* path = std::getenv("PATH");
    return "PATH=" + dir_ + "/bin:" + (path ? path : "/usr/bin:/bin");
  }
  // Removes the databases, scripts, pictures and launch record together, as the tests write their
  // files below dir_.
  void TearDown() override { fs::remove_all(dir_); }

  // Runs a whole script of statements on the file at path. sqlite3_open keeps an existing file, so
  // calling this with db_ adds tables to the sample database; a test that wants a table of its own
  // and nothing else removes the file first. It returns void because the ASSERT macros leave the
  // function with a plain return, which ends only this helper and not the calling test.
  static void CreateDatabase(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The error text is read from the connection, so the check has to come before the close.
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
  }

  // Returns the first column of each row joined with "|", and the word NULL for a null value. To
  // see several columns, tests join them in SQL with ||, where one null operand makes the whole
  // result null; hence the ifnull calls in their queries. The connection is opened anew after lyr
  // has ended, so it sees what was committed and not what was merely on screen.
  std::string Query(const std::string& sql) const {
    sqlite3* db = nullptr;
    sqlite3_open(db_.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    std::string result;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
      // The pointer belongs to the statement and is valid only until the next step or finalize, so
      // the text is copied into result within the same pass.
      const unsigned char* text = sqlite3_column_text(st, 0);
      result += (result.empty() ? "" : "|") +
                std::string(text ? reinterpret_cast<const char*>(text) : "NULL");
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return result;
  }

  // Creates or replaces a file in the test's directory and returns its full path, so the call can
  // stand directly in an argument list. Using a name again overwrites the earlier text.
  std::string Write(const std::string& name, const std::string& text) const {
    std::string path = dir_ + "/" + name;
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before the path is handed to a run. Binary mode keeps the bytes exactly
    // as given.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // Runs lyr with the arguments under the C locale, the recording handler's
  // PATH, plus the given variables (which replace those of the same name),
  // through the launcher (a program and its first arguments) when one is given.
  TResult Run(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
              const std::vector<std::string>& launcher = {}) const {
    // The launcher's words come first, then the path of lyr, then the arguments for lyr. A
    // launcher can therefore take lyr and its arguments as its own trailing arguments and start
    // them itself.
    std::vector<std::string> argv = launcher;
    argv.push_back(kLyr);
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> overrides = env;
    // The recording PATH is added only when the caller gives none, which lets a test run with no
    // handler at all. Searching backwards from position 0 matches only at the start, so
    // "LOCPATH=..." does not count as a PATH although it contains "PATH=".
    if (std::none_of(env.begin(), env.end(), [](auto& v) { return v.rfind("PATH=", 0) == 0; }))
      overrides.push_back(SearchPath());
    return RunProgram(argv, overrides, dir_);
  }

  // dir_ has no trailing slash, so names are appended with one. db_ is the file Query reads; a
  // test with a second database exchanges the value for a while.
  std::string dir_, db_;
};

// One long script drives most of the controls of the sample form, and the test then compares four
// views of the same run: the event lines, the final controls and fields, the handler's record and
// the rows in the database. A difference between two of them shows whether the display, the
// dataset or the storing went wrong.
TEST_F(LyrTest, FormReplaysTheKeyScriptPostsAndDumps) {
  std::string png = dir_ + "/form.png";
  // A fixed clock in UTC: the time status label shows the time in Berlin.
  TResult r = Run({"form", kSample + "/sample.dfm", "--db", db_, "--keys", kSample + "/sample.keys",
                   "--dump", "--png", png, "--now", "2026-06-24 14:45:30"},
                  {"TZ=UTC"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Err, "");
  // The controls and fields, then the events: here the posts, in order.
  const std::string dump = r.Out.substr(0, r.Out.find("\npost ") + 1);
  // The split is at the first line starting with "post ". Adding 1 leaves the newline with the
  // first part, so dump ends in a full line and the rest starts at "post". With no such line, find
  // gives npos, adding 1 wraps to 0, dump is empty and both comparisons fail visibly. The list is
  // compared whole, so an extra or missing event fails as well.
  EXPECT_EQ(r.Out.substr(dump.size()),
            "post products rowid 1: name Bolt M6 -> Bolt M6 (steel), note zinc plated -> NULL\n"
            "post products rowid 2: stock 3400 -> 3350, weight 0.004 -> 0.0045, note NULL -> "
            "packed by 100\n"
            "post products rowid 2: made 2004 -> 1997, restock_month 9 -> 10, delivery_day 6 -> 2\n"
            "post products rowid 2: added 1/15/2024 -> 3/1/2024, opens 8:00:00 AM -> 7:45:00 AM, "
            "checked 6/1/2024 9:35:00 AM -> 6/1/2024 10:05:00 AM\n"
            "modal TQEVCalculatorForm \"Quantity\" 680 204 157 246\n"
            "modal TQEVCalculatorForm \"Unit cost\" 680 238 157 246\n"
            "modal TQEVCalculatorForm \"Budget\" 680 272 157 246\n"
            "post restock rowid 1: level 40 -> 30, tolerance 0.5 -> 1.45, since 2019 -> 2024, "
            "month 12 -> 1, weekday 2 -> 1, quantity 500 -> 1500, unit_cost 7 -> 12\n"
            "post products rowid 2: hole_x 0 -> 2.5, hole_y 0.75 -> -1.25\n"

            "post products rowid 2: category fasteners -> Tools, origin JP -> JE, review_month 9 "
            "-> 12, review_day 5 -> 1\n"
            "launch xdg-open https://example.com/nuts\n"
            "post products rowid 2: pack_share 0.125 -> 0.0625, pitch 3/8 -> 1 1/2\n"
            "launch xdg-open http://example.com/bench\n"
            "post suppliers rowid 1: local_name 大阪ねじ製作所 -> 大阪ねじ製作所株式会社\n"
            "modal TQEVCalculatorForm \"Tip\" 865 301 157 246\n");
  EXPECT_EQ(
      dump,
      "control NameLabel TLabel text=\"Name\" null=0 focused=0\n"
      "control NameEdit TQEVLYRDbEdit text=\"Nut M6\" null=0 focused=0\n"
      "control CodeLabel TLabel text=\"Code\" null=0 focused=0\n"
      "control CodeEdit TQEVLYRDbEdit text=\"N-M6\" null=0 focused=0\n"
      "control NoteLabel TLabel text=\"Note\" null=0 focused=0\n"
      "control NoteEdit TQEVLYRDbEdit text=\"packed by 100\" null=0 focused=0\n"
      "control StockLabel TLabel text=\"Stock\" null=0 focused=0\n"
      "control StockEdit TQEVDbIntEdit text=\"3350\" null=0 focused=0\n"
      "control WeightLabel TLabel text=\"Weight (kg)\" null=0 focused=0\n"
      "control WeightEdit TQEVDbFloatEdit text=\"0.0045\" null=0 focused=0\n"
      "control DiscountLabel TLabel text=\"Discount\" null=0 focused=0\n"
      "control DiscountEdit TQEVDbPercentEdit text=\"5.00\" null=0 focused=0\n"
      "control PriceLabel TLabel text=\"Price\" null=0 focused=0\n"
      "control PriceEdit TQEVDbCurrencyEdit text=\"0.05\" null=0 focused=0\n"
      "control SearchEdit TEdit text=\"\" null=0 focused=0\n"
      "control MadeLabel TLabel text=\"Made in\" null=0 focused=0\n"
      "control MadeEdit TQEVDbYearEdit text=\"1997\" null=0 focused=0\n"
      "control RestockLabel TLabel text=\"Restocked\" null=0 focused=0\n"
      "control RestockEdit TQEVDbMonthEdit text=\"October\" null=0 focused=0\n"
      "control DeliveryLabel TLabel text=\"Delivered on\" null=0 focused=0\n"
      "control DeliveryEdit TQEVDbDOWEdit text=\"Monday\" null=0 focused=0\n"
      "control AddedLabel TLabel text=\"Added\" null=0 focused=0\n"
      "control AddedEdit TQEVDbDateEdit text=\"3/1/2024\" null=0 focused=0\n"
      "control OpensLabel TLabel text=\"Opens at\" null=0 focused=0\n"
      "control OpensEdit TQEVDbTimeEdit text=\"7:45 AM\" null=0 focused=0\n"
      "control CheckedEditLabel TLabel text=\"Checked\" null=0 focused=0\n"
      "control CheckedEdit TQEVDbDateTimeEdit text=\"6/1/2024 10:05:00 AM\" null=0 "
      "focused=0\n"
      "control ReorderLabel TLabel text=\"Reorder at\" null=0 focused=0\n"
      "control ReorderSpin TQEVDBIntSpinEdit text=\"150\" null=0 focused=0\n"
      "control ToleranceLabel TLabel text=\"Tolerance\" null=0 focused=0\n"
      "control ToleranceSpin TQEVDBFloatSpinEdit text=\"0.25\" null=0 focused=0\n"
      "control SinceLabel TLabel text=\"Since\" null=0 focused=0\n"
      "control SinceSpin TQEVDBYearSpinEdit text=\"2021\" null=0 focused=0\n"
      "control MonthLabel TLabel text=\"Checked in\" null=0 focused=0\n"
      "control MonthSpin TQEVDBMonthSpinEdit text=\"\" null=0 focused=0\n"
      "control WeekdayLabel TLabel text=\"Checked on\" null=0 focused=0\n"
      "control WeekdaySpin TQEVDBDOWSpinEdit text=\"Friday\" null=0 focused=0\n"
      "control QuantityLabel TLabel text=\"Order\" null=0 focused=0\n"
      "control QuantityCalc TQEVDBCalcEdit text=\"1000\" null=0 focused=0\n"
      "control CostLabel TLabel text=\"Unit cost\" null=0 focused=0\n"
      "control CostCalc TQEVDbCurrCalcEdit text=\"0.02\" null=0 focused=0\n"
      "control BudgetLabel TLabel text=\"Budget\" null=0 focused=0\n"
      "control BudgetCalc TQEVDbCurrencyCalcEdit text=\"20.00\" null=0 focused=0\n"
      "control HoleLabel TLabel text=\"Hole offset\" null=0 focused=0\n"
      "control HoleEdit TQEVDbComplexEdit text=\"(2.50,-1.25)\" null=0 focused=0\n"
      "control CategoryLabel TLabel text=\"Category\" null=0 focused=0\n"
      "control CategoryCombo TQEVDBComboBox text=\"Tools\" null=0 focused=0\n"
      "control OriginLabel TLabel text=\"Origin\" null=0 focused=0\n"
      "control OriginCombo TQEVDbCountryComboBox text=\"Jersey\" null=0 focused=0\n"
      "control ReviewMonthLabel TLabel text=\"Review month\" null=0 focused=0\n"
      "control ReviewMonthCombo TQEVDBMonthComboBox text=\"December\" null=0 focused=0\n"
      "control ReviewDayLabel TLabel text=\"Review day\" null=0 focused=0\n"
      "control ReviewDayCombo TQEVDBDOWComboBox text=\"Monday\" null=0 focused=0\n"
      "control CodeDbLabel TQEVDBLabel text=\"N-M6\" null=0 focused=0\n"
      "control WebsiteCaption TLabel text=\"Website\" null=0 focused=0\n"
      "control WebsiteLabel TQEVDbUrlLabel text=\"example.com/nuts\" null=0 focused=0\n"
      "control CheckedCaption TLabel text=\"Checked\" null=0 focused=0\n"
      "control CheckedLabel TQEVDbDateTimeLabel text=\"6/1/2024 10:05 AM\" null=0 focused=0\n"
      "control ShareLabel TLabel text=\"Pack share\" null=0 focused=0\n"
      "control ShareEdit TQEVDbFractEdit text=\"1/16\" null=0 focused=0\n"
      "control PitchLabel TLabel text=\"Pitch\" null=0 focused=0\n"
      "control PitchEdit TQEVDbFractEdit text=\"1 1/2\" null=0 focused=0\n"
      "control AddressLabel TLabel text=\"Address\" null=0 focused=0\n"
      "control AddressEdit TQEVDbIPEdit text=\"192.168.1.1\" null=0 focused=0\n"
      "control MaskLabel TLabel text=\"Mask\" null=0 focused=0\n"
      "control MaskEdit TQEVDbHexEdit text=\"000000FF\" null=0 focused=0\n"
      "control CyclesLabel TLabel text=\"Cycles\" null=0 focused=0\n"
      "control CyclesEdit TQEVDbPosEdit text=\"1200\" null=0 focused=0\n"
      "control GapLabel TLabel text=\"Gap\" null=0 focused=0\n"
      "control GapEdit TQEVDbPosFloatEdit text=\"0.0500\" null=0 focused=0\n"
      "control LeakLabel TLabel text=\"Leak rate\" null=0 focused=0\n"
      "control LeakEdit TQEVDbSciFloatEdit text=\"1.2500E-05\" null=0 focused=0\n"
      "control DepositLabel TLabel text=\"Deposit\" null=0 focused=0\n"
      "control DepositEdit TQEVDbCurrEdit text=\"19.99\" null=0 focused=0\n"
      "control DriftLabel TLabel text=\"Drift\" null=0 focused=0\n"
      "control DriftEdit TQEVComplexPartEdit text=\"0.5000\" null=0 focused=0\n"
      "control ToolsTitle TQEVLYRLabel text=\"Workshop tools\" null=0 focused=0\n"
      "control ToolsNote TQEVLYRLabel text=\"figures and conversions of the bench\" "
      "null=0 focused=0\n"
      "control ToolsLine TQEVHLine text=\"\" null=0 focused=0\n"
      "control OffsetLabel TLabel text=\"Offset\" null=0 focused=0\n"
      "control OffsetVector TQEVLabelledVectorEdit text=\"0.7500 -1.2500 2.0000\" "
      "null=0 focused=0\n"
      "control DirectionLabel TLabel text=\"Direction\" null=0 focused=0\n"
      "control DirectionVector TQEVVectorEdit text=\"1.00 0.00\" null=0 focused=0\n"
      "control TransformLabel TLabel text=\"Transform\" null=0 focused=0\n"
      "control TransformMatrix TQEVMatrixEdit text=\"1.00 0.00; 0.00 1.00\" "
      "null=0 focused=0\n"
      "control ToolsSplit TQEVVLine text=\"\" null=0 focused=0\n"
      "control ToolsCorner TQEVDLine text=\"\" null=0 focused=0\n"
      "control GravityCaption TLabel text=\"Gravity\" null=0 focused=0\n"
      "control GravityLabel TQEVMathLabel text=\"9.80665\" null=0 focused=0\n"
      "control CalibratedCaption TLabel text=\"Calibrated\" null=0 focused=0\n"
      "control CalibratedLabel TQEVDateTimeLabel text=\"2024-06-01 12:00\" null=0 focused=0\n"
      "control ManualCaption TLabel text=\"Manual\" null=0 focused=0\n"
      "control ManualLabel TQEVUrlLabel text=\"example.com/bench\" null=0 focused=0\n"
      "control SupplierLabel TLabel text=\"Supplier\" null=0 focused=0\n"
      "control SupplierEdit TQEVLYRDbEdit text=\"Société des Écrous Müller\" null=0 "
      "focused=0\n"
      "control SupplierCjkEdit TQEVLYRDbEdit text=\"大阪ねじ製作所株式会社\" null=0 "
      "focused=0\n"
      "control SupplierArabicEdit TQEVLYRDbEdit text=\"شركة البراغي العربية\" null=0 "
      "focused=0\n"
      "control PlainEdit TQEVLYREdit text=\"Spare parts\" null=0 focused=0\n"
      "control CountEdit TQEVPosEdit text=\"250\" null=0 focused=0\n"
      "control OffsetEdit TQEVIntEdit text=\"-40\" null=0 focused=0\n"
      "control LoadEdit TQEVPosFloatEdit text=\"2.50\" null=0 focused=0\n"
      "control TrimEdit TQEVFloatEdit text=\"-0.1250\" null=0 focused=0\n"
      "control ConstantEdit TQEVSciFloatEdit text=\"6.022E+23\" null=0 focused=0\n"
      "control RateEdit TQEVPercentEdit text=\"7.50%\" null=0 focused=0\n"
      "control GatewayEdit TQEVIPEdit text=\"10.0.0.1\" null=0 focused=0\n"
      "control MaskCodeEdit TQEVHexEdit text=\"00FF\" null=0 focused=0\n"
      "control FoundedEdit TQEVYearEdit text=\"1987\" null=0 focused=0\n"
      "control DueEdit TQEVDateEdit text=\"4/1/2024\" null=0 focused=0\n"
      "control AlarmEdit TQEVTimeEdit text=\"7:30:00 AM\" null=0 focused=0\n"
      "control RestDayEdit TQEVDOWEdit text=\"Sunday\" null=0 focused=0\n"
      "control CloseMonthEdit TQEVMonthEdit text=\"Mar\" null=0 focused=0\n"
      "control MeetingEdit TQEVDateTimeEdit text=\"4/1/2024 1:30:00 PM\" null=0 focused=0\n"
      "control FeeEdit TQEVCurrEdit text=\"$12.50\" null=0 focused=0\n"
      "control BudgetEdit TQEVLongCurrEdit text=\"$2,500,000.00\" null=0 focused=0\n"
      "control ListPriceEdit TQEVCurrencyEdit text=\"$19.99\" null=0 focused=0\n"
      "control ImpedanceEdit TQEVComplexEdit text=\"3.00 - 4.00i\" null=0 focused=0\n"
      "control RatioEdit TQEVFractionEdit text=\"2 1/2\" null=0 focused=0\n"
      "control ScaleEdit TQEVFractEdit text=\"3/8\" null=0 focused=1\n"
      "control QuantitySpin TQEVPosSpinEdit text=\"7\" null=0 focused=0\n"
      "control LevelSpin TQEVIntSpinEdit text=\"0\" null=0 focused=0\n"
      "control StepSpin TQEVFloatSpinEdit text=\"1.5\" null=0 focused=0\n"
      "control SeasonYearSpin TQEVYearSpinEdit text=\"2024\" null=0 focused=0\n"
      "control SeasonMonthSpin TQEVMonthSpinEdit text=\"December\" null=0 focused=0\n"
      "control SeasonDaySpin TQEVDOWSpinEdit text=\"Sat\" null=0 focused=0\n"
      "control ColourCombo TQEVComboBox text=\"Green\" null=0 focused=0\n"
      "control PayMonthCombo TQEVMonthComboBox text=\"July\" null=0 focused=0\n"
      "control PayDayCombo TQEVDOWComboBox text=\"Friday\" null=0 focused=0\n"
      "control ZoneCombo TQEVTZComboBox text=\"(UTC+01:00) Europe/Brussels\" null=0 focused=0\n"
      "control LegacyCurrencyCombo TQEVEMUComboBox text=\"DEM - Germany\" null=0 focused=0\n"
      "control HomeCountryCombo TQEVCountryComboBox text=\"Norway\" null=0 focused=0\n"
      "control TotalCalc TQEVCalcEdit text=\"42.0000\" null=0 focused=0\n"
      "control TipCalc TQEVCurrCalcEdit text=\"$14.00\" null=0 focused=0\n"
      "control LedgerCalc TQEVLongCurrCalcEdit text=\"$10000.00\" null=0 focused=0\n"
      "control CashCalc TQEVCurrencyCalcEdit text=\"$12.50\" null=0 focused=0\n"
      "control ZoneClock TQEVTimeStatusLabel text=\"4:45 PM CEST\" null=0 focused=0\n"
      "field id = 2\n"
      "field name = Nut M6\n"
      "field code = N-M6\n"
      "field stock = 3350\n"
      "field weight = 0.0045\n"
      "field discount = 0.05\n"
      "field price = 0.05\n"
      "field cost = 0.02\n"
      "field added = 3/1/2024\n"
      "field opens = 7:45:00 AM\n"
      "field checked = 6/1/2024 10:05:00 AM\n"
      "field active = True\n"
      "field note = packed by 100\n"
      "field made = 1997\n"
      "field restock_month = 10\n"
      "field delivery_day = 2\n"
      "field hole_x = 2.5\n"
      "field hole_y = -1.25\n"
      "field category = Tools\n"
      "field origin = JE\n"
      "field review_month = 12\n"
      "field review_day = 1\n"
      "field website = example.com/nuts\n"
      "field pack_share = 0.0625\n"
      "field pitch = 1 1/2\n"
      "field id = 2\n"
      "field product = Nut M6\n"
      "field level = 150\n"
      "field tolerance = 0.25\n"
      "field since = 2021\n"
      "field month = 0\n"
      "field weekday = 6\n"
      "field quantity = 1000\n"
      "field unit_cost = 2\n"
      "field budget = 20\n"
      "field id = 1\n"
      "field address = 3232235777\n"
      "field mask = 255\n"
      "field cycles = 1200\n"
      "field gap = 0.05\n"
      "field leak = 1.25E-5\n"
      "field deposit = 1999\n"
      "field drift = 0.5\n"
      "field id = 1\n"
      "field sample = A1\n"
      "field length = 10.12\n"
      "field taken = 5/1/2024\n"
      "field id = 1\n"
      "field name = Société des Écrous Müller\n"
      "field local_name = 大阪ねじ製作所株式会社\n"
      "field arabic_name = شركة البراغي العربية\n");
  // The launch events in the dump are written by lyr, these lines by the handler. Comparing both
  // shows that the recorded addresses were really passed on, once each and in the same order.
  EXPECT_EQ(Launches(), "https://example.com/nuts\nhttp://example.com/bench\n");
  // Several columns are joined into one value per row. The last row reads NULL because one null
  // operand makes the whole || expression null. Quantity prints as 1500.0 since SQLite writes a
  // REAL with a decimal part when it turns it into text, while the dump shows 1000 for the same
  // kind of value.
  EXPECT_EQ(Query("SELECT level || '/' || tolerance || '/' || since || '/' || month || '/' || "
                  "weekday || '/' || quantity || '/' || unit_cost || '/' || budget "
                  "FROM restock ORDER BY id"),
            "30/1.45/2024/1/1/1500.0/12/35|150/0.25/2021/0/6/1000.0/2/20|NULL");
  // The third product is included to show that a row the script never posts keeps its values. The
  // note of the first product is now null, so ifnull is needed to keep the rest of that row
  // visible.
  EXPECT_EQ(Query("SELECT name || '/' || code || '/' || ifnull(note, 'NULL') || '/' || stock || "
                  "'/' || weight "
                  "FROM products ORDER BY id"),
            "Bolt M6 (steel)/B-M6/NULL/1200/0.012|Nut M6/N-M6/packed by 100/3350/0.0045|"
            "Washer 6/W-6/out of stock/0/0.001");
  // The combo boxes: chosen by keys, Esc taking a pick back, the read-only
  // country snapping back; the third product's month 13 was never touched.
  EXPECT_EQ(Query("SELECT category || '/' || origin || '/' || review_month || '/' || review_day "
                  "FROM products ORDER BY id"),
            "Fasteners/DE/3/1|Tools/JE/12/1|Spares/SE/13/7");
  // Only the eight signature bytes are compared. This shows that a PNG was written, not what it
  // depicts.
  EXPECT_EQ(ReadText(png).substr(0, 8), "\x89PNG\r\n\x1a\n");
}

TEST_F(LyrTest, ComboBoxesKeepStoredValuesTheyCannotShow) {
  // A second database beside the sample, with one row whose month and country are outside the
  // lists and one row with ordinary values. The first tests that stored values survive, the second
  // that the same combo box still works afterwards.
  CreateDatabase(dir_ + "/c.db",
                 "CREATE TABLE t (id INTEGER PRIMARY KEY, month INTEGER, origin VARCHAR(40));"
                 "INSERT INTO t (month, origin) VALUES (13, 'Narnia'), (2, 'FR');");
  std::string form = Write("c.dfm", R"(object F: TForm
  object T: TSQLiteDataSet
    TableName = 't'
  end
  object S: TDataSource
    DataSet = T
  end
  object M: TQEVDBMonthComboBox
    DataSource = S
    DataField = 'month'
  end
  object C: TQEVDbCountryComboBox
    Top = 30
    DataSource = S
    DataField = 'origin'
  end
end
)");
  // The focus passes over M twice on record 1 to see whether the report repeats, then edit and
  // post run with nothing typed. On record 2, Down moves the month from 2 to 3, and the post
  // should name that one change.
  std::string keys = Write("c.keys",
                           "focus M\nkey Tab\nfocus M\nkey Tab\nedit\npost\nnext\nfocus M\n"
                           "key Down\nkey Tab\npost\n");
  TResult r = Run({"form", form, "--db", dir_ + "/c.db", "--keys", keys, "--dump"});
  ASSERT_EQ(r.Status, 1) << r.Err;  // the reports reached the application
  EXPECT_NE(r.Out.find("control M TQEVDBMonthComboBox text=\"March\""), std::string::npos) << r.Out;
  // Each unshowable value is reported once, however often the focus passes.
  const std::string reports =
      "exception EConvertError: M (month): The stored value is none of the list's items: '13'\n"
      "exception EConvertError: C (origin): The stored value is none of the list's items: "
      "'Narnia'\n";
  // The last field line is part of the expected ending, so the events must follow it directly. A
  // second report for M or C, or a post that wrote the first record, would break the match.
  EXPECT_TRUE(r.Out.ends_with("field origin = FR\n" + reports +
                              "post t rowid 1: nothing changed\n"
                              "post t rowid 2: month 2 -> 3\n"))
      << r.Out;
  std::string db = dir_ + "/c.db";
  // Query opens whatever db_ names, so the second database takes its place for one query and the
  // sample path is put back afterwards.
  std::swap(db_, db);
  EXPECT_EQ(Query("SELECT month || '/' || origin FROM t ORDER BY id"), "13/Narnia|3/FR");
  std::swap(db_, db);
}

// One run collects the special cases of the dump: a null shown by a control, a post the database
// refuses, a bounds message and a beep. A second run then checks how quotes and backslashes are
// escaped.
TEST_F(LyrTest, DumpShowsNullsQuotingAndWhatHappened) {
  std::string form = Write("f.dfm", R"(object F: TForm
  ClientWidth = 200
  ClientHeight = 80
  object D: TSQLiteDataSet
    TableName = 'products'
  end
  object S: TDataSource
    DataSet = D
  end
  object NameEdit: TQEVLYRDbEdit
    Left = 10
    Top = 10
    Width = 150
    Height = 24
    DataSource = S
    DataField = 'name'
  end
  object Note: TQEVLYRDbEdit
    Left = 10
    Top = 40
    Width = 150
    Height = 24
    DataSource = S
    DataField = 'note'
  end
  object Stock: TQEVDbBaseEdit
    Left = 10
    Top = 70
    Width = 100
    Height = 24
    DataSource = S
    DataField = 'stock'
    BoundsEnabled = True
  end
  object Qty: TQEVDbIntEdit
    Left = 120
    Top = 70
    Width = 60
    Height = 24
    DataSource = S
    DataField = 'stock'
  end
end
)");
  // The note and the duplicate name are typed on record 1; the post fails because record 2 already
  // has the name Nut M6, and cancel drops both changes. On record 2, Ctrl+N makes the note null,
  // Tab leaves Stock and brings up the bounds message, and of "7x" only the digit is accepted.
  std::string keys = Write("k.keys",
                           "# quotes and backslashes, then a duplicate name\n"
                           "focus Note\n"
                           "key Ctrl+A\n"
                           "type say \"hi\" \\o/\n"
                           "focus NameEdit\n"
                           "key Ctrl+A\n"
                           "type Nut M6\n"
                           "post\n"
                           "cancel\n"
                           "next\n"
                           "focus Note\n"
                           "key Ctrl+N\n"
                           "focus Stock\n"
                           "key Tab\n"
                           "focus Qty\n"
                           "type 7x\n");
  // The refused post reached the application's handler: exit status 1.
  TResult r = Run({"form", form, "--db", db_, "--keys", keys, "--dump"});
  ASSERT_EQ(r.Status, 1) << r.Err;
  EXPECT_EQ(r.Err, "");
  std::string out = r.Out;
  // The null flag beside the text tells a null shown as "(null)" from a field that really holds
  // those six characters.
  EXPECT_NE(out.find("control Note TQEVLYRDbEdit text=\"(null)\" null=1 focused=0\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("field note = NULL\n"), std::string::npos) << out;
  // The events close the dump, in order: the refused post, the bounds
  // message on leaving Stock, the beep for the letter typed into Qty.
  const std::string events =
      "exception EDatabaseError: D: Cannot post record 1 of table 'products': UNIQUE "
      "constraint failed: products.name\n"
      "message error: The value is not acceptable.\n"
      "beep\n";
  // Guards the subtraction on the next line. Sizes are unsigned, so with output shorter than
  // events the difference would wrap to a huge position and substr would throw, hiding the output
  // this check prints.
  ASSERT_GE(out.size(), events.size()) << out;
  EXPECT_EQ(out.substr(out.size() - events.size()), events) << out;
  // The 7 stayed and the x was refused, so the beep belongs to the second character. Nothing is
  // posted after it, and this number never reaches the database.
  EXPECT_NE(out.find("control Qty TQEVDbIntEdit text=\"7\" null=0 focused=1\n"), std::string::npos)
      << out;
  // The count stays at 1 because the refused post left record 1 with its old name and only the
  // original holder has this one.
  EXPECT_EQ(Query("SELECT count(*) FROM products WHERE name = 'Nut M6'"), "1");

  // The escaping of the dump, on a text that reached the control.
  std::string quoting = Write("q.keys", "focus Note\nkey Ctrl+A\ntype say \"hi\" \\o/\n");
  // The typed text is say "hi" \o/ and the dump puts a backslash before each quote and before the
  // backslash, giving say \"hi\" \\o/. The control line can then be read back without mistaking a
  // quote in the text for the end of it.
  r = Run({"form", form, "--db", db_, "--keys", quoting, "--dump"});
  EXPECT_NE(
      r.Out.find("control Note TQEVLYRDbEdit text=\"say \\\"hi\\\" \\\\o/\" null=0 focused=1\n"),
      std::string::npos)
      << r.Out;
}

// Goes through delete, edit, insert and append on one dataset with AutoEdit off, so a change can
// come only after an explicit action. The posts, the final controls and fields and the stored rows
// are then compared in full.
TEST_F(LyrTest, NavigationAndEditingActionsReachTheDatabase) {
  std::string form = Write("f.dfm", R"(object F: TForm
  ClientWidth = 220
  ClientHeight = 130
  object D: TSQLiteDataSet
    TableName = 'products'
  end
  object S: TDataSource
    DataSet = D
  end
  object NameEdit: TQEVLYRDbEdit
    Left = 10
    Top = 10
    Width = 200
    Height = 24
    DataSource = S
    DataField = 'name'
  end
  object CodeEdit: TQEVLYRDbEdit
    Left = 10
    Top = 40
    Width = 100
    Height = 24
    DataSource = S
    DataField = 'code'
  end
  object AddedEdit: TQEVLYRDbEdit
    Left = 10
    Top = 70
    Width = 100
    Height = 24
    DataSource = S
    DataField = 'added'
  end
  object NoteEdit: TQEVLYRDbEdit
    Left = 10
    Top = 100
    Width = 200
    Height = 24
    DataSource = S
    DataField = 'note'
  end
end
)");
  // The delete makes Washer 6 current without a further move, so the edit after it applies to that
  // record. The following prior reaches Bolt M6 because Nut M6 is gone. Comment lines starting
  // with # are part of the script and show that such lines are accepted.
  std::string keys =
      Write("k.keys",
            "# Without AutoEdit, nothing changes until edit, insert or append.\n"
            "set S.AutoEdit False\n"
            "set NoteEdit.NullStr '(empty)'\n"
            "# Nut M6 goes; Washer 6, the next record, becomes current.\n"
            "last\n"
            "prior\n"
            "delete\n"
            "edit\n"
            "click CodeEdit\n"
            "key Ctrl+A\n"
            "paste W-6Z\n"
            "post\n"
            "# Up to Bolt M6, its note cleared.\n"
            "prior\n"
            "edit\n"
            "click NoteEdit\n"
            "key Ctrl+N\n"
            "post\n"
            "# A record before the first, then one at the end whose date has no year.\n"
            "first\n"
            "insert\n"
            "click NameEdit\n"
            "paste Pin 4\n"
            "post\n"
            "append\n"
            "click NameEdit\n"
            "type Spring 8\n"
            "click AddedEdit\n"
            "type 3/5\n"
            "post\n");
  // The year 2041 makes it plain whether the missing year of 3/5 comes from --now or from the
  // system clock.
  TResult r =
      Run({"form", form, "--db", db_, "--keys", keys, "--dump", "--now", "2041-06-07 08:09:10"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Err, "");
  // The posts and the delete, in order, follow the controls and fields.
  const std::string dump = r.Out.substr(0, r.Out.find("\ndelete ") + 1);
  // The number after rowid identifies the row, not its position: Washer 6 keeps 3 after the
  // delete, and the two new records get 4 and 5. Their posts also list id and active, which no key
  // touched, as these receive values while the record is inserted or posted.
  EXPECT_EQ(r.Out.substr(dump.size()),
            "delete products rowid 2\n"
            "post products rowid 3: code W-6 -> W-6Z\n"
            "post products rowid 1: note zinc plated -> NULL\n"
            "post products rowid 4: id NULL -> 4, name NULL -> Pin 4, active NULL -> True\n"
            "post products rowid 5: id NULL -> 5, name NULL -> Spring 8, added NULL -> 3/5/2041, "
            "active NULL -> True\n");
  // The appended record is current; its year is the one --now gave.
  EXPECT_EQ(dump,
            "control NameEdit TQEVLYRDbEdit text=\"Spring 8\" null=0 focused=0\n"
            "control CodeEdit TQEVLYRDbEdit text=\"(null)\" null=1 focused=0\n"
            "control AddedEdit TQEVLYRDbEdit text=\"3/5/2041\" null=0 focused=1\n"
            "control NoteEdit TQEVLYRDbEdit text=\"(empty)\" null=1 focused=0\n"
            "field id = 5\n"
            "field name = Spring 8\n"
            "field code = NULL\n"
            "field stock = NULL\n"
            "field weight = NULL\n"
            "field discount = NULL\n"
            "field price = NULL\n"
            "field cost = NULL\n"
            "field added = 3/5/2041\n"
            "field opens = NULL\n"
            "field checked = NULL\n"
            "field active = True\n"
            "field note = NULL\n"
            "field made = NULL\n"
            "field restock_month = NULL\n"
            "field delivery_day = NULL\n"
            "field hole_x = NULL\n"
            "field hole_y = NULL\n"
            "field category = NULL\n"
            "field origin = NULL\n"
            "field review_month = NULL\n"
            "field review_day = NULL\n"
            "field website = NULL\n"
            "field pack_share = NULL\n"
            "field pitch = NULL\n");
  // Dates are stored as year-month-day, so 3/5/2041 on screen is 2041-03-05 here. The numbering
  // skips 2, which shows that the deleted row is gone and its id was not used again.
  EXPECT_EQ(Query("SELECT id || '/' || name || '/' || ifnull(code, 'NULL') || '/' || ifnull(added, "
                  "'NULL') || '/' || "
                  "ifnull(note, 'NULL') FROM products ORDER BY id"),
            "1/Bolt M6/B-M6/2024-01-15/NULL|3/Washer 6/W-6Z/2024-02-03/out of stock|"
            "4/Pin 4/NULL/NULL/NULL|5/Spring 8/NULL/2041-03-05/NULL");
}

// Three bound labels with values they can read, then with values they cannot, and a URL label that
// is clicked in both states. The runs share one launch file, so the expected record grows from one
// run to the next.
TEST_F(LyrTest, LabelsShowLaunchAndReportWhatTheyCannotDo) {
  // The table is added to the sample database. A doubled quote inside an SQL string is one quote,
  // so the first address ends in 's'. In the second row, char(10) puts a newline into the address,
  // and '12,5' stays text in the REAL column because SQLite converts only what reads as a number.
  CreateDatabase(db_,
                 "CREATE TABLE links(id INTEGER PRIMARY KEY, url TEXT, weight REAL, seen "
                 "TIMESTAMP);"
                 "INSERT INTO links VALUES (1, '-x; rm -rf ~ \"q\" ''s''', 1.5, "
                 "'2024-02-28 10:15:30'), (2, 'a' || char(10) || 'b', '12,5', 'soon');");
  std::string form = Write("l.dfm", R"(object F: TForm
  ClientWidth = 300
  ClientHeight = 100
  object D: TSQLiteDataSet
    TableName = 'links'
  end
  object S: TDataSource
    DataSet = D
  end
  object Url: TQEVDbUrlLabel
    Left = 10
    Top = 10
    Width = 200
    Height = 16
    AutoSize = False
    DataSource = S
    DataField = 'url'
  end
  object Weight: TQEVDBLabel
    Left = 10
    Top = 30
    DataSource = S
    DataField = 'weight'
  end
  object Seen: TQEVDbDateTimeLabel
    Left = 10
    Top = 50
    DataSource = S
    DataField = 'seen'
    FormatType = dtfRFC822Long
  end
  object SeenHere: TQEVDbDateTimeLabel
    Left = 10
    Top = 70
    DataSource = S
    DataField = 'seen'
    FormatType = dtfLocalRFC822
  end
end
)");
  // Kolkata is five and a half hours ahead of UTC and has no summer time, so the expected shift
  // holds for any date and its half hour shows that minutes are handled too.
  const std::vector<std::string> kolkata{"TZ=Asia/Kolkata"};
  TResult r =
      Run({"form", form, "--db", db_, "--keys", Write("a.keys", "click Url\n"), "--dump"}, kolkata);
  ASSERT_EQ(r.Status, 0) << r.Err;
  // The stored time is 10:15:30. With dtfRFC822Long it is taken as UTC and moved by 5:30 to
  // 15:45:30; with dtfLocalRFC822 it is taken as local time and only labelled +0530. The address
  // also contains double quotes, which appear escaped in the control line.
  EXPECT_EQ(r.Out.substr(0, r.Out.find("field ")),
            "control Url TQEVDbUrlLabel text=\"-x; rm -rf ~ \\\"q\\\" 's'\" null=0 focused=0\n"
            "control Weight TQEVDBLabel text=\"1.5\" null=0 focused=0\n"
            "control Seen TQEVDbDateTimeLabel text=\"Wed, 28 Feb 2024 15:45:30 +0530 "
            "(UTC+05:30)\" null=0 focused=0\n"
            "control SeenHere TQEVDbDateTimeLabel text=\"Wed, 28 Feb 2024 10:15:30 +0530\" "
            "null=0 focused=0\n");
  EXPECT_EQ(r.Out.substr(r.Out.find("launch")), "launch xdg-open http://-x; rm -rf ~ \"q\" 's'\n");
  EXPECT_EQ(Launches(), "http://-x; rm -rf ~ \"q\" 's'\n");  // one argument, one line

  // Without SingleClick only the double click opens.
  r = Run({"form", form, "--db", db_, "--keys",
           Write("d.keys",
                 "set Url.SingleClick False\nset Url.URLType utMailTo\nclick Url\ndoubleclick "
                 "Url\n")},
          kolkata);
  ASSERT_EQ(r.Status, 0) << r.Err;
  // The file still holds the line of the first run. Exactly one line is added although the script
  // clicks and double-clicks, which shows that the single click opened nothing. The mailto: prefix
  // comes from the URLType set in the script.
  EXPECT_EQ(Launches(), "http://-x; rm -rf ~ \"q\" 's'\nmailto:-x; rm -rf ~ \"q\" 's'\n");

  // Values the labels cannot read show raw, each reported once; a newline
  // in an address never reaches the handler.
  r = Run({"form", form, "--db", db_, "--keys", Write("b.keys", "next\nclick Url\n"), "--dump"},
          kolkata);
  ASSERT_EQ(r.Status, 1) << r.Err;  // the reports reached the application's handler
  EXPECT_EQ(r.Out.substr(0, r.Out.find("field ")),
            "control Url TQEVDbUrlLabel text=\"a\\nb\" null=0 focused=0\n"
            "control Weight TQEVDBLabel text=\"12,5\" null=0 focused=0\n"
            "control Seen TQEVDbDateTimeLabel text=\"soon\" null=0 focused=0\n"
            "control SeenHere TQEVDbDateTimeLabel text=\"soon\" null=0 focused=0\n");
  // Two labels are bound to seen and each makes its own report, so this text is expected twice in
  // a row below.
  const std::string seenError =
      "exception EConvertError: 'soon' is not a valid date and time value for field 'seen'\n";
  // The order is fixed: the weight report, the two date reports, then the message from the click.
  // In the message the newline appears as the four characters \x0A, so the message stays on one
  // line.
  EXPECT_NE(r.Out.find("exception EConvertError: '12,5' is not a valid floating point value for "
                       "field 'weight'\n" +
                       seenError + seenError +
                       "message error: The address holds control characters and was not "
                       "opened: http://a\\x0Ab\n"),
            std::string::npos)
      << r.Out;
  // Same content as after the second run, so the refused address started nothing.
  EXPECT_EQ(Launches(), "http://-x; rm -rf ~ \"q\" 's'\nmailto:-x; rm -rf ~ \"q\" 's'\n");
  EXPECT_EQ(r.Out.find("printed"), std::string::npos);
  // Showing the raw text must not convert it: both values are still the strings that were
  // inserted.
  EXPECT_EQ(Query("SELECT weight || '/' || seen FROM links WHERE id = 2"), "12,5/soon");

  // Without a handler on PATH the click is an error and the run fails.
  fs::create_directory(dir_ + "/empty");
  // Giving a PATH stops Run from adding the recording one, and the empty directory holds no
  // xdg-open. Lyr itself is still found because it is started by its path and not by a bare name.
  r = Run({"form", form, "--db", db_, "--keys", Write("c.keys", "click Url\n"), "--dump"},
          {"PATH=" + dir_ + "/empty"});
  EXPECT_EQ(r.Status, 1) << r.Err;
  EXPECT_EQ(r.Out.substr(r.Out.find("message")),
            "message error: Cannot open \"http://-x; rm -rf ~ \"q\" 's'\": xdg-open was not "
            "found on PATH\n");
}

// Checks one bad command line or script after another against the same rules: exit status 2,
// nothing on standard output, one line on standard error that starts with "lyr: ", and a database
// file that has not changed by a single byte.
TEST_F(LyrTest, BadInputIsOneLineExitTwoAndAnUnchangedDatabase) {
  const std::string form = kSample + "/sample.dfm";
  std::string posting = "focus NameEdit\ntype X\npost\n";
  // The error is a part of the expected line, not the whole of it, so a case fixes what matters
  // and leaves the rest of the wording free.
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The Write calls run while this list is being built, before the first case starts. Each file
  // therefore needs a name of its own; a repeated name would leave both cases with the later text.
  const std::vector<Case> cases = {
      {{}, "a command is needed"},
      {{"draw"}, "unknown command 'draw'"},
      {{"form", form}, "missing option --db"},
      {{"form", form, "--db", db_, "--colour"}, "unknown option --colour"},
      {{"form", dir_ + "/none.dfm", "--db", db_}, "form '" + dir_ + "/none.dfm' does not exist"},
      {{"form", form, "--db", dir_ + "/none.db"}, "database '" + dir_ + "/none.db' does not exist"},
      {{"form", form, "--db", db_, "--keys", Write("a.keys", posting + "jump 3\n")},
       dir_ + "/a.keys:4: unknown action 'jump'"},
      {{"form", form, "--db", db_, "--keys", Write("b.keys", posting + "focus Nobody\n")},
       dir_ + "/b.keys:4: no component named 'Nobody'"},
      {{"form", form, "--db", db_, "--keys", Write("c.keys", posting + "key Ctrl+Banana\n")},
       dir_ + "/c.keys:4: unknown key 'Ctrl+Banana'"},
      {{"form", form, "--db", db_, "--keys", Write("d.keys", posting + "set NameEdit.Colour 1\n")},
       dir_ + "/d.keys:4: 'NameEdit' (TQEVLYRDbEdit) has no property 'Colour'"},
      {{"form", Write("e.dfm", "object F: TForm\n  object X: TNoSuchClass\n  end\nend\n"), "--db",
        db_},
       "TNoSuchClass"},
      {{"form", Write("g.dfm", "object D: TDataSource\nend\n"), "--db", db_}, "not a form"},
      {{"form",
        Write("h.dfm",
              "object F: TForm\n  object D: TSQLiteDataSet\n    TableName = 'gone'\n  end\nend\n"),
        "--db", db_},
       "Table 'gone' not found"},
      {{"form", form, "--db", db_, "--png", dir_ + "/no/such/dir.png", "--keys",
        Write("i.keys", posting)},
       "does not exist"},
      {{"form", form, "--db", db_, "--png", dir_, "--keys", Write("j.keys", posting)},
       "'" + dir_ + "' is not a regular file"},
      {{"form", form, "--db", db_, "--png", "/dev/full", "--keys", Write("l.keys", posting)},
       "'/dev/full' is not a regular file"},
      {{"form", form, "--db", db_, "--now", "yesterday"}, "--now needs"},
      {{"stats", "--db", db_, "--table", "measurements"}, "missing option --field"},
      {{"stats", "--db", db_, "--table", "nope", "--field", "length"}, "Table 'nope' not found"},
      {{"stats", "--db", db_, "--table", "measurements", "--field", "depth"},
       "has no field 'depth'"},
      {{"stats", "--db", db_, "--table", "measurements", "--field", "sample"},
       "'A1' is not a valid"},
      {{"stats", "--db", db_, "--table", "measurements", "--field", "length", "--confidence",
        "120"},
       "confidence"},
      {{"stats", "--db", db_, "--table", "measurements", "--field", "length", "--mean-pop", "1,5"},
       "--mean-pop needs a number"},
      {{"stats", "--db", db_, "--table", "measurements", "--field", "length", "--alt", "up"},
       "--alt needs"},
  };
  // The raw bytes are taken and not the rows, so even a write that left the rows equal would show.
  const std::string before = ReadText(db_);
  for (const Case& c : cases) {
    TResult r = Run(c.args);
    // Many cases begin with the same command, so the label also takes the last argument to tell
    // them apart. The empty case needs its own text because front and back must not be called on
    // an empty vector.
    std::string label = c.args.empty() ? "(none)" : c.args.front() + " ... " + c.args.back();
    EXPECT_EQ(r.Status, 2) << label;
    EXPECT_EQ(r.Out, "") << label;
    // This has to stop the test. With empty text, find gives npos and size() - 1 wraps to the same
    // value, so the one-line check below would pass without any message.
    ASSERT_FALSE(r.Err.empty()) << label;
    // The first newline must also be the last character, which means one line, properly ended.
    EXPECT_EQ(r.Err.find('\n'), r.Err.size() - 1) << label << ": " << r.Err;
    EXPECT_EQ(r.Err.rfind("lyr: ", 0), 0u) << r.Err;
    EXPECT_NE(r.Err.find(c.error), std::string::npos) << label << ": " << r.Err;
  }
  // Compared once after the loop, so a failure here tells that some case wrote to the file but not
  // which one.
  EXPECT_EQ(ReadText(db_), before);
}

// An exit check that keeps the focus is in the dump, and the script goes on
// as a person would: the next keys reach the control that kept the focus.
TEST_F(LyrTest, ARefusedFocusIsRecordedAndTheScriptGoesOn) {
  std::string form = Write("f.dfm", R"(object F: TForm
  ClientWidth = 200
  ClientHeight = 70
  object D: TSQLiteDataSet
    TableName = 'products'
  end
  object S: TDataSource
    DataSet = D
  end
  object Qty: TQEVDbIntEdit
    Left = 10
    Top = 10
    Width = 80
    Height = 24
    DataSource = S
    DataField = 'stock'
    BoundsEnabled = True
    BoundUpper = 5000
  end
  object Note: TQEVLYRDbEdit
    Left = 10
    Top = 40
    Width = 150
    Height = 24
    DataSource = S
    DataField = 'note'
  end
end
)");
  // Leaving Qty with 9999 is refused because the upper bound is 5000, so "12" goes to Qty and
  // replaces the text there. The second attempt to focus Note succeeds, and the x is added to the
  // end of the note.
  std::string keys =
      Write("k.keys",
            "focus Qty\nkey Ctrl+A\ntype 9999\nfocus Note\ntype 12\nfocus Note\nkey End\n"
            "type x\npost\n");
  TResult r = Run({"form", form, "--db", db_, "--keys", keys, "--dump"});
  // A value refused on leaving the control and then corrected does not make the run fail, so the
  // status stays 0.
  ASSERT_EQ(r.Status, 0) << r.Err;
  const std::string events =
      "message error: The value must not be greater than 5000\n"
      "focus refused Note\n"
      "post products rowid 1: stock 1200 -> 12, note zinc plated -> zinc platedx\n";
  // Keeps the subtraction below from wrapping when the output is shorter than the expected ending.
  ASSERT_GE(r.Out.size(), events.size()) << r.Out;
  EXPECT_EQ(r.Out.substr(r.Out.size() - events.size()), events) << r.Out;
  // Had the keys after the refusal gone to Note, the stock would be unchanged and the note would
  // contain 12.
  EXPECT_EQ(Query("SELECT stock || '/' || note FROM products WHERE id = 1"), "12/zinc platedx");
}

// The picture is checked before anything runs: with no room for it, nothing
// is posted and no temporary file stays. Written, it replaces the old file whole.
TEST_F(LyrTest, ThePictureIsCheckedFirstAndReplacedWhole) {
  const std::string form = kSample + "/sample.dfm";
  const std::string keys = kSample + "/sample.keys";
  const std::string png = dir_ + "/pictures/form.png";
  // The picture has a directory to itself, so any leftover temporary file can be found by looking
  // at what the directory contains.
  fs::create_directory(dir_ + "/pictures");
  const std::string before = ReadText(db_);
  // A file-size limit below the picture's size: writes fail as on a full device.
  const std::vector<std::string> smallDisk = {"/bin/bash", "-c",
                                              "trap '' XFSZ; ulimit -f 4; exec \"$0\" \"$@\""};
  // Bash receives the path of lyr as $0 and its arguments as $@, then replaces itself with lyr.
  // The limit of 4 means 4 blocks of 1024 bytes. A process that exceeds it would normally be
  // killed by XFSZ; an ignored signal stays ignored across exec, so the write fails with an error
  // instead and lyr can report it.
  TResult r =
      Run({"form", form, "--db", db_, "--keys", keys, "--dump", "--png", png}, {}, smallDisk);
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.Out, "");
  EXPECT_NE(r.Err.find("cannot write '" + png + "'"), std::string::npos) << r.Err;
  // The key script contains many posts, so an unchanged file shows that the failure came before
  // the first of them.
  EXPECT_EQ(ReadText(db_), before);
  // Neither a partial picture nor a temporary file may remain after the failure.
  EXPECT_TRUE(fs::is_empty(dir_ + "/pictures"));

  // The temporary stream is closed at the end of the statement, so the old file is complete before
  // the next run replaces it.
  std::ofstream(png) << "an older picture";
  r = Run({"form", form, "--db", db_, "--keys", keys, "--png", png});
  EXPECT_EQ(r.Status, 0) << r.Err;
  // The file now starts with the PNG signature, so nothing of the older text is left at its
  // beginning.
  EXPECT_EQ(ReadText(png).substr(0, 8), "\x89PNG\r\n\x1a\n");
  // Counts the directory entries; a default iterator marks the end. One entry means that the
  // picture is there and no temporary file is beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ + "/pictures"), fs::directory_iterator()), 1);
}

// Runs the statistics twice on the same twelve lengths, with options chosen so that the test gives
// opposite results. Mean 10.04 and variance about 0.01 give a standard error near 0.029: the mean
// lies about 1.4 of these above 10, but about 4.8 above 9.9.
TEST_F(LyrTest, StatsPrintsBothReports) {
  TResult r = Run({"stats", "--db", db_, "--table", "measurements", "--field", "length",
                   "--mean-pop", "10", "--decimals", "2"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Err, "");
  // The two reports are separated by an empty line. The first part keeps its closing newline,
  // which the line count below relies on, and the second starts after both newline characters.
  std::string descStats = r.Out.substr(0, r.Out.find("\n\n") + 1);
  std::string analysis = r.Out.substr(r.Out.find("\n\n") + 2);
  // A match at position 0 means that the report begins with these lines, in this order.
  EXPECT_EQ(descStats.rfind("Number of values\t12\nMaximum\t10.21\nMinimum\t9.87\n", 0), 0u)
      << r.Out;
  EXPECT_NE(descStats.find("Mean\t10.04\n"), std::string::npos) << r.Out;
  EXPECT_NE(descStats.find("Variance\t0.01\n"), std::string::npos) << r.Out;
  // Counts newline characters, so the first report must have exactly 16 lines. Adding a figure to
  // it means changing this number.
  EXPECT_EQ(std::count(descStats.begin(), descStats.end(), '\n'), 16) << r.Out;
  EXPECT_EQ(analysis.rfind("Number of values\t12\n", 0), 0u) << r.Out;
  EXPECT_NE(analysis.find("Null hypothesis\tX = 10.00\n"), std::string::npos) << r.Out;
  EXPECT_NE(analysis.find("The null hypothesis is not rejected."), std::string::npos) << r.Out;

  // Without --decimals the numbers have four places, so 9.9 appears as 9.9000, where the first run
  // showed 10 as 10.00. The alternative "greater" turns into the sign > in the text.
  r = Run({"stats", "--db", db_, "--table", "measurements", "--field", "length", "--population",
           "--mean-pop", "9.9", "--alt", "greater", "--confidence", "99"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(r.Out.find("Alternative hypothesis\tX > 9.9000\n"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("Confidence\t99.0000%\n"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("The null hypothesis is rejected."), std::string::npos) << r.Out;
}

// Nulls count as 0 and stderr says so; --skip-nulls leaves them out. An
// infinite value is refused, naming its record.
TEST_F(LyrTest, StatsReportNullsAndRefuseInfiniteValues) {
  // The table is added to the sample database. The number 9e999 is beyond the range of a double,
  // so SQLite stores it as infinity, in the third row.
  CreateDatabase(db_,
                 "CREATE TABLE readings(id INTEGER PRIMARY KEY, v REAL, w REAL);"
                 "INSERT INTO readings(v, w) VALUES (4, 1), (NULL, 2), (8, 9e999), (NULL, 3);");
  const std::vector<std::string> args = {"stats",    "--db",    db_, "--table",
                                         "readings", "--field", "v"};
  TResult r = Run(args);
  ASSERT_EQ(r.Status, 0) << r.Err;
  // The notice goes to standard error and the exit status stays 0, so a program that reads the
  // report from standard output is not disturbed by it.
  EXPECT_EQ(r.Err, "lyr: 2 nulls were counted as 0 (--skip-nulls leaves them out)\n");
  EXPECT_EQ(r.Out.rfind("Number of values\t4\n", 0), 0u) << r.Out;
  // With the two nulls as 0 the mean is (4 + 0 + 8 + 0) / 4 = 3.
  EXPECT_NE(r.Out.find("Mean\t3.0000\n"), std::string::npos) << r.Out;

  std::vector<std::string> skipping = args;
  skipping.push_back("--skip-nulls");
  r = Run(skipping);
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Err, "");
  EXPECT_EQ(r.Out.rfind("Number of values\t2\n", 0), 0u) << r.Out;
  // Without the nulls, both the sum and the count change: (4 + 8) / 2 = 6.
  EXPECT_NE(r.Out.find("Mean\t6.0000\n"), std::string::npos) << r.Out;

  // Column w has no nulls, so the infinite value alone is the reason for the refusal. Nothing is
  // printed for the values before it, as no partial report may appear.
  r = Run({"stats", "--db", db_, "--table", "readings", "--field", "w"});
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.Out, "");
  EXPECT_NE(r.Err.find("field 'w' in record 3: INF"), std::string::npos) << r.Err;
}

TEST_F(LyrTest, LocaleAndClockComeFromTheEnvironment) {
  // A German locale built from the system's sources, when localedef can.
  const std::string locales = LYR_BINARY_DIR "/test-locales";
  const std::string target = locales + "/de_DE.UTF-8";
  // An existing locale is used again. A new one is built under a name with the shell's process
  // number and then renamed, so tests running side by side never see a half-built directory; the
  // one that comes second fails to rename and deletes its copy. The exit status of localedef is
  // not looked at, since the final directory test decides.
  std::string build = "mkdir -p '" + locales + "' && [ -d '" + target +
                      "' ] || { localedef -i de_DE -f UTF-8 '" + target +
                      ".$$' >/dev/null 2>&1; mv -T '" + target + ".$$' '" + target +
                      "' 2>/dev/null; rm -rf '" + target + ".$$'; [ -d '" + target + "' ]; }";
  // A machine without the locale sources cannot run this test, which says nothing about lyr, so it
  // is skipped and not failed.
  if (std::system(build.c_str()) != 0) GTEST_SKIP() << "localedef cannot build de_DE.UTF-8";

  // This run selects the locale through LC_ALL and the one below through LANG, so both ways of
  // setting it are covered. LOCPATH makes the C library look in the directory built above.
  TResult r =
      Run({"stats", "--db", db_, "--table", "measurements", "--field", "length", "--decimals", "2"},
          {"LOCPATH=" + locales, "LC_ALL=de_DE.UTF-8"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // The same maximum that reads 10.21 in the C locale has a decimal comma here.
  EXPECT_NE(r.Out.find("Maximum\t10,21\n"), std::string::npos) << r.Out;

  r = Run({"form", kSample + "/sample.dfm", "--db", db_, "--dump", "--now", "2030-02-03 04:05:06"},
          {"LOCPATH=" + locales, "LANG=de_DE.UTF-8"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // The date has the day first and dots between its parts, and the weight below it has a comma.
  // Both fields come from the first product, whose date reads 1/15/2024 without this locale.
  EXPECT_NE(r.Out.find("field added = 15.01.2024\n"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("field weight = 0,012\n"), std::string::npos) << r.Out;
}

// The complex edit on SQLite: its dump line reads as on screen; typed parts
// reach their fields; the polar display and switching to it write nothing.
TEST_F(LyrTest, TheComplexEditWritesOnlyTypedParts) {
  // Starts from an empty file so that the database holds nothing but the table below.
  fs::remove(db_);
  CreateDatabase(db_,
                 "CREATE TABLE t(id INTEGER PRIMARY KEY, re REAL, im REAL, name TEXT);"
                 "INSERT INTO t VALUES (1, 3, 4, 'a');");
  const std::string form = Write("c.dfm", R"(object F: TForm
  ClientWidth = 220
  ClientHeight = 80
  object D: TSQLiteDataSet
    TableName = 't'
  end
  object S: TDataSource
    DataSet = D
  end
  object Cx: TQEVDbComplexEdit
    Left = 10
    Top = 10
    DataFieldReal = 're'
    DataFieldImaginary = 'im'
    DataSource = S
    DecimalPlaces = 2
  end
  object N: TQEVLYRDbEdit
    Left = 10
    Top = 40
    Width = 150
    Height = 24
    DataSource = S
    DataField = 'name'
  end
end
)");
  // Writes the given keys over the last script and runs the same form on the same file. The second
  // call therefore starts from what the first one posted.
  auto run = [&](const std::string& keys) {
    return Run({"form", form, "--db", db_, "--keys", Write("c.keys", keys), "--dump"});
  };
  // The 9 is typed while the control shows the polar form, and two tabs then go through its parts
  // to the name edit. The post should contain only the name.
  TResult r =
      run("set Cx.ComplexDisplay cxtPolar\nfocus Cx\ntype 9\nkey Tab\nkey Tab\n"
          "key End\ntype !\npost\n");
  EXPECT_EQ(r.Status, 0) << r.Out << r.Err;
  // For 3 + 4i the length is 5 and the angle is atan2(4, 3) = 0.927, shown as 0.93 with two
  // places.
  EXPECT_NE(r.Out.find("control Cx TQEVDbComplexEdit text=\"(5.00,0.93)\" null=0 focused=0"),
            std::string::npos)
      << r.Out;
  EXPECT_EQ(Query("SELECT re || '|' || im || '|' || name FROM t"), "3.0|4.0|a!");

  // The imaginary part is typed in the rectangular form, then the display goes to polar and back
  // before the post. The typed -1.5 has to survive this, and the real part must stay exactly 3 and
  // not a value calculated back from length and angle.
  r =
      run("focus Cx.ImaginaryEdit\nkey Ctrl+A\ntype -1.5\nset Cx.ComplexDisplay cxtPolar\n"
          "set Cx.ComplexDisplay cxtRectangular\npost\n");
  EXPECT_EQ(r.Status, 0) << r.Out << r.Err;
  EXPECT_EQ(Query("SELECT re || '|' || im FROM t"), "3.0|-1.5");
  EXPECT_NE(r.Out.find("control Cx TQEVDbComplexEdit text=\"(3.00,-1.50)\" null=0 focused=1"),
            std::string::npos)
      << r.Out;
}

// ---- Edits never damage data ----

// A form over table t with one edit a line: {name, class, field}; dataSet
// holds the dataset's properties.
std::string EditsOver(const std::vector<std::array<std::string, 3>>& edits,
                      const std::string& dataSet = "TableName = 't'") {
  // The given text is inserted after four spaces, so a second property in dataSet must bring its
  // own line break and indentation. The class entry of an edit can carry an extra property in the
  // same way, because it is inserted just as it is.
  std::string form =
      "object F: TForm\n  ClientWidth = 220\n  ClientHeight = 300\n"
      "  object D: TSQLiteDataSet\n    " +
      dataSet +
      "\n  end\n"
      "  object S: TDataSource\n    DataSet = D\n  end\n";
  // Edits are 24 high and 30 apart, so they do not overlap: the first is at 10, the second at 40,
  // the third at 70. A click meant for one cannot land on another.
  int top = 10;
  for (const auto& [name, cls, field] : edits) {
    form += "  object " + name + ": " + cls + "\n    Left = 10\n    Top = " + std::to_string(top) +
            "\n    Width = 150\n    Height = 24\n    DataSource = S\n    DataField = '" + field +
            "'\n  end\n";
    top += 30;
  }
  return form + "end\n";
}

// Counts the places where part begins. The search goes on one character after the last hit, so
// overlapping places count too: "aa" occurs twice in "aaa".
std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// Builds on LyrTest for tests that need one small table t and a few edits. SetUp still creates the
// sample and the handler; RunOn then replaces the database, while RunAgain keeps it for another
// script.
class LyrDataSafetyTest : public LyrTest {
 protected:
  // Replaces the sample database by table t built from sql and runs the
  // form of those edits with the keys.
  TResult RunOn(const std::string& sql, const std::vector<std::array<std::string, 3>>& edits,
                const std::string& keys, const std::string& dataSet = "TableName = 't'") {
    // Without this, a second call in the same test would fail on CREATE TABLE, because the file
    // would still hold t from the first.
    fs::remove(db_);
    CreateDatabase(db_, sql);
    return RunAgain(edits, keys, dataSet);
  }
  // The same on the database as it is now.
  TResult RunAgain(const std::vector<std::array<std::string, 3>>& edits, const std::string& keys,
                   const std::string& dataSet = "TableName = 't'") {
    // Form and script have fixed names and are overwritten by each run, so only the latest pair is
    // left in the directory.
    return Run({"form", Write("t.dfm", EditsOver(edits, dataSet)), "--db", db_, "--keys",
                Write("t.keys", keys), "--dump"});
  }
};

// A stored value an edit cannot read shows as it is, is reported once and is
// never written back; the other edits go on working.
TEST_F(LyrDataSafetyTest, AValueAnEditCannotReadIsNeverOverwritten) {
  const std::string table =
      "CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT, qty INTEGER, price REAL);";
  // The price '12,5' does not read as a number, so the REAL column keeps it as text and the float
  // edit cannot convert it. The script changes only the name on that record, and the post must
  // leave the price alone.
  TResult r = RunOn(table + "INSERT INTO t VALUES (1, 'one', 1, NULL), (2, 'two', 2, '12,5');",
                    {{"N", "TQEVLYRDbEdit", "name"}, {"P", "TQEVDbFloatEdit", "price"}},
                    "next\nfocus N\nkey End\ntype !\npost\n");
  EXPECT_EQ(Query("SELECT name || '|' || price FROM t WHERE id = 2"), "two!|12,5");
  EXPECT_NE(r.Out.find("control P TQEVDbFloatEdit text=\"12,5\" null=0"), std::string::npos)
      << r.Out;
  // The record is shown, edited, posted and dumped, yet the failed conversion may be reported only
  // once.
  EXPECT_EQ(CountOf(r.Out, "exception EConvertError"), 1u) << r.Out;

  // Tabbing through edits that cannot read their values stores nothing of
  // the record before.
  r = RunOn(table + "INSERT INTO t VALUES (1, 'first', 12, 3.75), (2, 'second', '', '');",
            {{"N", "TQEVLYRDbEdit", "name"},
             {"Q", "TQEVDbIntEdit", "qty"},
             {"P", "TQEVDbFloatEdit", "price"}},
            "next\nfocus N\nkey End\ntype !\nkey Tab\nkey Tab\nkey Tab\npost\n");
  // The first record put 12 and 3.75 into the edits. On the second, both columns hold empty text,
  // and typeof shows that qty is still text: not the 12 from before, not 0, and not null, which
  // would have made the whole result null.
  EXPECT_EQ(Query("SELECT name || '|' || qty || '|' || price || '|' || typeof(qty) FROM t "
                  "WHERE id = 2"),
            "second!|||text");

  // On the first record the form still opens and works, a text edit too.
  r = RunOn(table + "INSERT INTO t VALUES (1, 'one', 'many', 'cheap');",
            {{"N", "TQEVLYRDbEdit", "name"},
             {"Q", "TQEVDbIntEdit", "qty"},
             {"P", "TQEVDbFloatEdit", "price"},
             {"T", "TQEVLYRDbEdit", "price"}},
            "focus Q\nkey Tab\nkey Tab\nkey Tab\nkey End\ntype !\npost\nfocus Q\nkey Ctrl+A\n"
            "type 7\npost\n");
  // Status 2 would mean that the form could not be opened or the script not run. Reports about
  // unreadable values are expected here, so the status is not required to be 0.
  EXPECT_NE(r.Status, 2) << r.Err;
  // Typing 7 over the unreadable quantity is a real change and is stored. The price, shown by a
  // float edit and a text edit at once, was only passed through and stays as it was.
  EXPECT_EQ(Query("SELECT name || '|' || qty || '|' || price FROM t"), "one!|7|cheap");
}

// Focusing and leaving an edit writes nothing, whatever its display rounds;
// and values of 2^31 and more survive under the IP and hex edits.
TEST_F(LyrDataSafetyTest, TabbingThroughEditsChangesNothing) {
  // The stored numbers have more digits than the edits show, so writing the displayed text back
  // would change them. 4294967295 is 2^32 - 1 and 3232235777 is above 2^31, both too large for a
  // signed 32-bit integer. Seven tabs lead from Flt to N; there is no post action, as next stores
  // the changed record when it leaves it.
  TResult r = RunOn(
      "CREATE TABLE t(id INTEGER PRIMARY KEY, f REAL, sci REAL, pct REAL, cur MONEY, ip INTEGER, "
      "hex INTEGER, big BIGINT, name TEXT);"
      "INSERT INTO t VALUES (1, 1.23456, 12345.678, 0.123456, 12.345, 3232235777, 4294967295, "
      "-1, 'a'), (2, 0, 0, 0, 0, 0, 0, 0, 'b');",
      {{"Flt", "TQEVDbFloatEdit", "f"},
       {"Sci", "TQEVDbSciFloatEdit", "sci"},
       {"Pct", "TQEVDbPercentEdit", "pct"},
       {"Cur", "TQEVDbCurrencyEdit", "cur"},
       {"Ip", "TQEVDbIPEdit", "ip"},
       {"Hex", "TQEVDbHexEdit", "hex"},
       {"Big", "TQEVDbHexEdit", "big"},
       {"N", "TQEVLYRDbEdit", "name"}},
      "focus Flt\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey End\ntype x\n"
      "next\n");
  EXPECT_EQ(r.Err, "");
  // Only the name differs from the inserted row. Any edit that wrote its rounded display back
  // would show here with fewer digits.
  EXPECT_EQ(Query("SELECT f || '|' || sci || '|' || pct || '|' || cur || '|' || ip || '|' || hex "
                  "|| '|' || big || '|' || name FROM t WHERE id = 1"),
            "1.23456|12345.678|0.123456|12.345|3232235777|4294967295|-1|ax");
}

// Text the strict conversion rejects never reaches the field: the post fails
// with the error and the record stays in edit mode.
TEST_F(LyrDataSafetyTest, TheIPEditNeverStoresAnAddressItRejects) {
  // 167772161 is 10*2^24 + 1, the address 10.0.0.1.
  const std::string sql =
      "CREATE TABLE t(id INTEGER PRIMARY KEY, ip INTEGER, name TEXT);"
      "INSERT INTO t VALUES (1, 167772161, 'a');";
  const std::vector<std::array<std::string, 3>> edits{{"Ip", "TQEVDbIPEdit", "ip"},
                                                      {"N", "TQEVLYRDbEdit", "name"}};
  // 256 is the first number too large for one part of an address, and 300 is well beyond it. A
  // conversion that only shifted and added the parts would turn either into some other number
  // without complaint.
  for (const std::string address : {"300.1.1.1", "256.1.1.1"}) {
    TResult r = RunOn(sql, edits, "focus Ip\nkey Ctrl+A\ntype " + address + "\nfocus N\npost\n");
    EXPECT_EQ(Query("SELECT ip FROM t"), "167772161") << address;
    EXPECT_EQ(CountOf(r.Out, "exception EConvertError"), 2u) << r.Out;  // the exit, the post
  }
  // Here the focus never leaves the edit, so no exit check runs and the post alone has to reject
  // the incomplete address.
  TResult r = RunOn(sql, edits, "focus Ip\nkey Ctrl+A\ntype 10.1\npost\n");
  EXPECT_EQ(Query("SELECT ip FROM t"), "167772161");
  EXPECT_NE(r.Out.find("exception EConvertError"), std::string::npos) << r.Out;
}

// On data that cannot be changed a currency edit lets the focus go; typing
// there beeps, and posting says why it cannot.
TEST_F(LyrDataSafetyTest, ReadOnlyDataNeitherTrapsTheFocusNorHidesWhy) {
  // The column fixed is calculated from cur, so SQLite accepts no value for it. This is also why
  // the INSERT names its columns.
  const std::string sql =
      "CREATE TABLE t(id INTEGER PRIMARY KEY, cur MONEY, "
      "fixed MONEY GENERATED ALWAYS AS (cur * 2) VIRTUAL, name TEXT);"
      "INSERT INTO t (cur, name) VALUES (12.5, 'a');";
  // Three ways for data to be unchangeable: a dataset made from a query, a dataset set to
  // read-only, and a single generated column in a table that can otherwise be edited.
  struct Case {
    std::string dataSet, field;
  } cases[] = {{"SQL = 'SELECT * FROM t'", "cur"},
               {"TableName = 't'\n    ReadOnly = True", "cur"},
               {"TableName = 't'", "fixed"}};
  for (const Case& c : cases) {
    // With two edits on the form, three tabs go from C to N, back to C and to N again. Ending on N
    // shows that the currency edit let the focus go both times.
    TResult r = RunOn(sql, {{"C", "TQEVDbCurrencyEdit", c.field}, {"N", "TQEVLYRDbEdit", "name"}},
                      "focus C\nkey Tab\nkey Tab\nkey Tab\n", c.dataSet);
    EXPECT_EQ(r.Out.find("exception"), std::string::npos) << c.dataSet << "\n" << r.Out;
    EXPECT_NE(r.Out.find("control N TQEVLYRDbEdit text=\"a\" null=0 focused=1"), std::string::npos)
        << c.dataSet << "\n"
        << r.Out;
  }
  // The beep answers the typed x, and the post then gives the reason in words. Both lines are
  // expected directly after each other.
  TResult r = RunOn(sql, {{"N", "TQEVLYRDbEdit", "name"}}, "focus N\ntype x\npost\n",
                    "TableName = 't'\n    ReadOnly = True");
  EXPECT_NE(r.Out.find("beep\nexception EDatabaseError: D: Cannot modify a read-only dataset\n"),
            std::string::npos)
      << r.Out;
  EXPECT_EQ(Query("SELECT name FROM t"), "a");
}

// An amount whose double no longer reads back as a Currency is refused at
// exit; one already stored leaves the form usable.
TEST_F(LyrDataSafetyTest, TheLargestCurrencyAmountIsRefusedNotStored) {
  const std::vector<std::array<std::string, 3>> edits{{"C", "TQEVDbCurrencyEdit", "price"},
                                                      {"N", "TQEVLYRDbEdit", "name"}};
  // The typed amount is the largest a Currency can hold. Doubles of this size are 0.125 apart, so
  // the nearest one ends in .625, which is above that limit and cannot be read back as a Currency.
  TResult r = RunOn(
      "CREATE TABLE t(id INTEGER PRIMARY KEY, price MONEY, name TEXT);"
      "INSERT INTO t VALUES (1, 1.5, 'a');",
      edits,
      "set C.DecimalPlaces 4\nfocus C\nkey Ctrl+A\ntype 922337203685477.5807\nkey Tab\npost\n");
  EXPECT_EQ(Query("SELECT price FROM t"), "1.5");
  EXPECT_NE(r.Out.find("exception EDatabaseError: The amount cannot be stored"), std::string::npos)
      << r.Out;
  // The amount ending in .5000 is the next double below that still fits, as .5 is a multiple of
  // 0.125 and .625 is already too large.
  EXPECT_NE(r.Out.find("922,337,203,685,477.5000"), std::string::npos) << r.Out;

  r = RunOn(
      "CREATE TABLE t(id INTEGER PRIMARY KEY, price MONEY, name TEXT);"
      "INSERT INTO t VALUES (1, 9.22337203685477625e14, 'a');",
      edits, "focus C\nkey Tab\nkey End\ntype b\npost\n");
  EXPECT_NE(r.Status, 2) << r.Err;
  // The comparison is done in SQL because text output would round so long a number and could hide
  // a change. The result 1 means that the stored double is exactly the inserted one.
  EXPECT_EQ(Query("SELECT (price = 9.22337203685477625e14) || '|' || name FROM t"), "1|ab");
}

// An empty clipboard pastes nothing; invalid UTF-8 pastes as typing enters it.
TEST_F(LyrDataSafetyTest, PastingChangesOnlyWhatItPastes) {
  // Nothing was copied before, so both Ctrl+V keys meet an empty clipboard. The string literal is
  // split after \xff because a hexadecimal escape takes in every hex digit that follows, and the c
  // would otherwise belong to it.
  TResult r = RunOn(
      "CREATE TABLE t(id INTEGER PRIMARY KEY, qty INTEGER, ip INTEGER, name TEXT);"
      "INSERT INTO t VALUES (1, NULL, NULL, 'a');",
      {{"Q", "TQEVDbIntEdit", "qty"}, {"I", "TQEVDbIPEdit", "ip"}, {"N", "TQEVLYRDbEdit", "name"}},
      "focus Q\nkey Ctrl+V\nkey Tab\nkey Ctrl+V\nkey Tab\nkey End\npaste b\xff"
      "c\npost\n");
  EXPECT_EQ(r.Out.find("exception"), std::string::npos) << r.Out;
  // The two numbers are still null and have not become 0 or empty text. The byte FF is not valid
  // UTF-8 and arrives as the replacement character between b and c.
  EXPECT_EQ(Query("SELECT ifnull(qty, 'NULL') || '|' || ifnull(ip, 'NULL') || '|' || name FROM t"),
            "NULL|NULL|ab\uFFFDc");
}

// The text edit edits a money field by its edit text, not its display text.
TEST_F(LyrDataSafetyTest, TheTextEditEditsAMoneyField) {
  // The edit holds 19.99, so a 5 at its end gives 19.995. That is three decimal places, which a
  // Currency with its four can hold exactly.
  TResult r = RunOn(
      "CREATE TABLE t(id INTEGER PRIMARY KEY, price MONEY, name TEXT);"
      "INSERT INTO t VALUES (1, 19.99, 'a');",
      {{"P", "TQEVLYRDbEdit", "price"}, {"N", "TQEVLYRDbEdit", "name"}},
      "focus P\nkey End\ntype 5\nkey Tab\npost\n");
  EXPECT_EQ(r.Out.find("exception"), std::string::npos) << r.Out;
  EXPECT_EQ(Query("SELECT price FROM t"), "19.995");
}

// The fraction edits on SQLite: tabbing through writes nothing although the
// fraction only approximates the float; a half-typed fraction is refused at
// exit and never stored; typed fractions reach a REAL and a TEXT column.
TEST_F(LyrDataSafetyTest, FractionEditsStoreOnlyWhatTheUserTyped) {
  const std::string sql =
      "CREATE TABLE t(id INTEGER PRIMARY KEY, share REAL, pitch TEXT, name TEXT);"
      "INSERT INTO t VALUES (1, 0.333333333, '1 1/4', 'a');";
  // The second entry passes DataFieldExpr along with the class name, since EditsOver has no
  // separate place for it. This edit is bound to the TEXT column, the first to the REAL column.
  const std::vector<std::array<std::string, 3>> edits{
      {"Sh", "TQEVDbFractEdit", "share"},
      {"P", "TQEVDbFractEdit\n    DataFieldExpr = True", "pitch"},
      {"N", "TQEVLYRDbEdit", "name"}};
  // Both fraction edits are entered and left without typing. The stored 0.333333333 is not exactly
  // a third, so writing back a fraction such as 1/3 would change its digits.
  TResult r = RunOn(sql, edits, "focus Sh\nkey Tab\nkey Tab\nkey End\ntype !\npost\n");
  EXPECT_EQ(r.Status, 0) << r.Out << r.Err;
  EXPECT_EQ(Query("SELECT share || '|' || pitch || '|' || name FROM t"), "0.333333333|1 1/4|a!");
  EXPECT_NE(r.Out.find("control P TQEVDbFractEdit text=\"1 1/4\""), std::string::npos) << r.Out;

  // "3/" lacks its lower number, so the move to N is refused and P keeps both the focus and the
  // unfinished text. The post that follows must not store it either.
  r = RunOn(sql, edits, "focus P\nkey Ctrl+A\ntype 3/\nfocus N\npost\n");
  EXPECT_EQ(Query("SELECT pitch FROM t"), "1 1/4");
  EXPECT_NE(r.Out.find("control P TQEVDbFractEdit text=\"3/\" null=0 focused=1"), std::string::npos)
      << r.Out;
  EXPECT_NE(r.Out.find("focus refused N"), std::string::npos) << r.Out;
  EXPECT_EQ(r.Status, 1);

  r = RunOn(
      sql, edits,
      "focus Sh\nkey Ctrl+A\ntype 0.0625\nkey Tab\nkey Ctrl+A\ntype 2 3 / 4\nkey Tab\npost\n");
  EXPECT_EQ(r.Status, 0) << r.Out << r.Err;
  // A decimal number can be typed into a fraction edit: 0.0625 is stored as it is and shown as
  // 1/16. In the text column, the spaces around the slash of "2 3 / 4" are removed and the
  // fraction is stored as 2 3/4.
  EXPECT_EQ(Query("SELECT share || '|' || pitch FROM t"), "0.0625|2 3/4");
  EXPECT_NE(r.Out.find("control Sh TQEVDbFractEdit text=\"1/16\""), std::string::npos) << r.Out;
}

}  // namespace

// A composite control (the date-time edit) through lyr: focused as one,
// its parts clicked and held by the names of the properties holding them,
// dumped as one line.
TEST_F(LyrTest, CompositeControlsAreFocusedClickedAndDumpedAsOne) {
  std::string form = Write("f.dfm", R"(object F: TForm
  ClientWidth = 300
  ClientHeight = 80
  object D: TSQLiteDataSet
    TableName = 'products'
  end
  object S: TDataSource
    DataSet = D
  end
  object Checked: TQEVDbDateTimeEdit
    Left = 10
    Top = 10
    DataSource = S
    DataField = 'checked'
  end
  object NameEdit: TQEVLYRDbEdit
    Left = 10
    Top = 40
    DataSource = S
    DataField = 'name'
  end
end
)");
  const std::vector<std::string> now = {"--now", "2026-06-24 14:45:30"};
  // The script's path has to be element 6, because the later runs replace just that element. The
  // --now pair is therefore appended after it and not placed in the middle.
  std::vector<std::string> args = {"form", form, "--db", db_, "--dump", "--keys"};
  args.push_back(Write("a.keys", "focus Checked\n"));
  args.insert(args.end(), now.begin(), now.end());
  TResult r = Run(args);
  ASSERT_EQ(r.Status, 0) << r.Err;
  // Date and time are parts of one control, yet there is a single line with both texts and a
  // single focus flag. The line of the next control follows directly, so the parts have no lines
  // of their own.
  EXPECT_NE(r.Out.find("control Checked TQEVDbDateTimeEdit text=\"6/1/2024 9:30:00 AM\" null=0 "
                       "focused=1\ncontrol NameEdit TQEVLYRDbEdit text=\"Bolt M6\" null=0 "
                       "focused=0\n"),
            std::string::npos)
      << r.Out;

  // The date is typed after focusing the whole control, the time after clicking its TimeEdit part.
  // The post stores both as one value, and last then moves to a record whose value is null.
  args[6] = Write("b.keys",
                  "focus Checked\n"
                  "key Ctrl+A\n"
                  "type 7/4/2024\n"
                  "click Checked.TimeEdit\n"
                  "key Ctrl+A\n"
                  "type 6:05 PM\n"
                  "press Checked.DateEdit 120\n"
                  "post\n"
                  "last\n");
  r = Run(args);
  ASSERT_EQ(r.Status, 0) << r.Err;
  // The text is the date part, a space and the time part, so a null shows as "(null)" followed by
  // a space.
  EXPECT_NE(r.Out.find("control Checked TQEVDbDateTimeEdit text=\"(null) \" null=1 focused=1\n"),
            std::string::npos)
      << r.Out;
  // 6:05 PM is stored as 18:05:00. The other two rows are unchanged: holding the mouse on the date
  // part and moving to the last record wrote nothing.
  EXPECT_EQ(Query("SELECT ifnull(checked, 'NULL') FROM products ORDER BY id"),
            "2024-07-04 18:05:00|2024-06-01 09:35:00|NULL");

  // The name before the dot exists but the part after it does not, so the whole name is reported
  // as unknown before the script runs.
  args[6] = Write("c.keys", "click Checked.Nothing\n");
  r = Run(args);
  EXPECT_EQ(r.Status, 2);
  EXPECT_NE(r.Err.find("no component named 'Checked.Nothing'"), std::string::npos) << r.Err;
  args[6] = Write("d.keys", "press Checked.DateEdit soon\n");
  r = Run(args);
  EXPECT_EQ(r.Status, 2);
  EXPECT_NE(r.Err.find("press needs a control name and a number of milliseconds"),
            std::string::npos)
      << r.Err;
}

TEST_F(LyrTest, ACalculatorTakesTheFollowingActionsAndIsCancelledWhenTheScriptEnds) {
  const std::string form = kSample + "/sample.dfm";
  // The empty element 5 is a place for the script's path and is filled before each run.
  std::vector<std::string> args = {"form", form, "--db", db_, "--keys", "", "--dump"};
  // If accepted, the calculation would give 500 + 25 = 525 and then -525. The script ends while
  // the calculator is still open, so it is cancelled and the edit keeps 500.
  args[5] = Write("open.keys",
                  "click QuantityCalc.CalcButton\nclick Add\ntype 25\nclick Equals\n"
                  "click Sign\n");
  TResult r = Run(args);
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(r.Out.find("modal TQEVCalculatorForm \"Quantity\" 680 204 157 246\n"),
            std::string::npos)
      << r.Out;
  EXPECT_NE(r.Out.find("control QuantityCalc TQEVDBCalcEdit text=\"500\""), std::string::npos)
      << r.Out;

  // The name belongs to neither the form nor the calculator, so the script is refused as a whole.
  // The database and the status of 2 show that it did not start.
  args[5] = Write("names.keys", "click QuantityCalc.CalcButton\nclick Digit10\n");
  const std::string before = ReadText(db_);
  r = Run(args);
  EXPECT_EQ(r.Status, 2);
  EXPECT_NE(r.Err.find("no component named 'Digit10'"), std::string::npos) << r.Err;
  EXPECT_EQ(ReadText(db_), before);

  // Digit1 is a known calculator button, so unlike Digit10 it passes the check of names. With no
  // calculator open the click has no target, which is recorded while the run goes on and ends
  // normally.
  args[5] = Write("closed.keys", "click Digit1\n");  // no calculator open
  r = Run(args);
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(r.Out.find("not open Digit1\n"), std::string::npos) << r.Out;
}

// Date and time edits on one DATETIME column each change only their own
// part (seconds the short time format hides stay); the past rule of
// two-digit years follows --now.
TEST_F(LyrTest, DateAndTimeEditsOnADateTimeColumnKeepTheOtherPart) {
  // The seconds of the stored time are 15 and not 00, because the time edit does not show them and
  // their loss would otherwise go unnoticed.
  CreateDatabase(db_,
                 "CREATE TABLE events (id INTEGER PRIMARY KEY, at DATETIME, year INTEGER);"
                 "INSERT INTO events (at, year) VALUES ('2024-06-01 09:30:15', 1990);");
  std::string form = Write("e.dfm", R"(object F: TForm
  ClientWidth = 300
  ClientHeight = 120
  object D: TSQLiteDataSet
    TableName = 'events'
  end
  object S: TDataSource
    DataSet = D
  end
  object Day: TQEVDbDateEdit
    Left = 10
    Top = 10
    DataSource = S
    DataField = 'at'
  end
  object Hour: TQEVDbTimeEdit
    Left = 10
    Top = 40
    DataSource = S
    DataField = 'at'
  end
  object Year: TQEVDbYearEdit
    Left = 10
    Top = 70
    DataSource = S
    DataField = 'year'
    YearDigitType = tdyPast
  end
end
)");
  // Only the date is typed, so 09:30:15 must stay behind it. For the year, 27 could mean 1927 or
  // 2027; with --now in 2026 the latter lies in the future, so the past rule gives 1927.
  std::string dateKeys =
      Write("d.keys", "focus Day\nkey Ctrl+A\ntype 7/4/2024\nfocus Year\ntype 27\nkey Tab\npost\n");
  TResult r = Run(
      {"form", form, "--db", db_, "--keys", dateKeys, "--dump", "--now", "2026-06-24 14:45:30"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(r.Out.find("control Hour TQEVDbTimeEdit text=\"9:30 AM\" null=0 focused=0\n"),
            std::string::npos)
      << r.Out;
  EXPECT_EQ(Query("SELECT at || '/' || year FROM events"), "2024-07-04 09:30:15/1927");

  // This run continues with the row the first one stored, so the date is already 7/4/2024. The
  // typed 18:05 sets the whole time with the seconds at 00.
  std::string timeKeys =
      Write("t.keys", "focus Hour\nkey Ctrl+A\ntype 18:05\nfocus Year\ntype 27\nkey Tab\npost\n");
  r = Run(
      {"form", form, "--db", db_, "--keys", timeKeys, "--dump", "--now", "2030-01-01 00:00:00"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // The tab from Year, the last edit, goes round to the first one, which is why Day has the focus.
  // Its text shows that typing a time left the date alone.
  EXPECT_NE(r.Out.find("control Day TQEVDbDateEdit text=\"7/4/2024\" null=0 focused=1\n"),
            std::string::npos)
      << r.Out;
  // The same 27 now becomes 2027, as that year is in the past when --now is in 2030.
  EXPECT_EQ(Query("SELECT at || '/' || year FROM events"), "2024-07-04 18:05:00/2027");
}

// ---- The gallery: every component of the suite on one form ----

namespace {

// Built from kSample, which is defined earlier in the same file. Objects at namespace scope are
// initialised in the order they are defined, so this one must stay below it.
const std::string kGallery = kSample + "/gallery.dfm";

// Every class of the suite a form file can create appears in the gallery, so
// a class added later cannot be forgotten there. Forms (the calculator) open
// from their edits instead.
TEST_F(LyrTest, TheGalleryHoldsEveryComponentOfTheSuite) {
  (void)lyrdata::TQEVDBDescStats::StaticClass();  // the suite's libraries are loaded
  const std::string gallery = ReadText(kGallery);
  std::vector<std::string> missing;
  int suiteClasses = 0;
  // Goes through the registered classes and keeps those whose names start with TQEV, that can be
  // created and are not forms. The missing ones are collected, so a failure lists them together
  // and not one per run.
  for (const vcl::TMetaClass* cls : vcl::ClassRegistry::All()) {
    if (!cls->Name().starts_with("TQEV") || !cls->CanCreate() ||
        cls->InheritsFrom(vcl::TCustomForm::StaticClass()))
      continue;
    ++suiteClasses;
    // The colon before and the newline after make this a match of the whole class name. Without
    // the newline, a class would count as present when only a longer name starting the same way is
    // in the file.
    if (gallery.find(": " + cls->Name() + "\n") == std::string::npos)
      missing.push_back(cls->Name());
  }
  // If the registry were empty or the classes not linked in, nothing would be missing and the
  // check below would pass for no reason. The lower bound prevents that.
  EXPECT_GT(suiteClasses, 40);
  std::string names;
  for (const std::string& name : missing) names += " " + name;
  EXPECT_TRUE(missing.empty()) << "not in the gallery:" << names;

  // Finding the names in the text is not enough, so the form is also opened and dumped. The sample
  // database supplies the tables it needs.
  TResult r = Run({"form", kGallery, "--db", db_, "--dump", "--now", "2024-06-01 12:00:00"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Err, "");
  // The newline in front limits the match to the start of a line. A newline inside a control's
  // text is written as a backslash and an n, so such text cannot be taken for an event.
  for (const char* unwanted : {"\nexception ", "\nmessage ", "\nbeep\n"})
    EXPECT_EQ(r.Out.find(unwanted), std::string::npos) << unwanted << r.Out;
}

// The navigation and post buttons run the standard dataset actions; the
// statistics page computes when it is opened and on Recalculate, and leaves
// the person on their record.
TEST_F(LyrTest, TheGallerysButtonsNavigatePostAndRecalculate) {
  // The first button moves the products to record 2, and five times Ctrl+Tab then leads from page
  // to page to the statistics. There the measurements also move to record 2, its length becomes
  // 22.5, and the figures are calculated again after the post.
  const std::string keys = Write("g.keys",
                                 "click TextNextButton\n"
                                 "focus Pages\n"
                                 "key Ctrl+Tab\nkey Ctrl+Tab\nkey Ctrl+Tab\nkey Ctrl+Tab\n"
                                 "key Ctrl+Tab\n"
                                 "click StatisticsNextButton\n"
                                 "focus LengthEdit\n"
                                 "key Ctrl+A\n"
                                 "type 22.5\n"
                                 "click StatisticsPostButton\n"
                                 "click StatsButton\n");
  TResult r = Run(
      {"form", kGallery, "--db", db_, "--keys", keys, "--dump", "--now", "2024-06-01 12:00:00"});
  ASSERT_EQ(r.Status, 0) << r.Err << r.Out;
  EXPECT_NE(r.Out.find("control NameEdit TQEVLYRDbEdit text=\"Nut M6\""), std::string::npos);
  // Calculating the statistics reads the measurements through to the end. The edit still showing
  // A2 means that the current record was the second again afterwards.
  EXPECT_NE(r.Out.find("control SampleEdit TQEVLYRDbEdit text=\"A2\""), std::string::npos);
  // The page's text has several lines, and the dump writes each break as a backslash and an n,
  // hence the doubled backslashes. The largest length in the sample is 10.21, so 22.5 can be the
  // maximum only if the posted value was included.
  EXPECT_NE(r.Out.find("\\nMaximum: 22.5000\\n"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("post measurements rowid 2: length "), std::string::npos) << r.Out;
  EXPECT_EQ(Query("SELECT length FROM measurements WHERE id = 2"), "22.5");
}

}  // namespace
