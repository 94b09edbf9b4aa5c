// The palette's non-visual components and the plain labels and vector
// edits, driven as a person and a form file would drive them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "lyrcore/QEVCalculator.h"
#include "lyrcore/QEVDescStats.h"
#include "lyrcore/QEVGlobalSettings.h"
#include "lyrcore/QEVLabels.h"
#include "lyrcore/QEVLaunch.h"
#include "lyrcore/QEVResStrings.h"
#include "lyrcore/QEVVectorEdits.h"
#include "vcl/classes/Streaming.h"
#include "vcl/classes/Strings.h"
#include "vcl/classes/TypInfo.h"
#include "vcl/sysutils/FormatSettings.h"
#include "vcl/testing/FormFixture.h"

namespace {

using namespace vcl;
using namespace lyrcore;

// The settings under test are process-wide, so they are reset on both sides of each test: before
// it, so that it starts from the defaults, and after it, so that nothing reaches the next one.
class ComponentTest : public vcltest::FormFixture {
 protected:
  void SetUp() override {
    ResetFormatSettings();
    ResetQEVGlobals();
  }
  void TearDown() override {
    // The base teardown runs first, while the globals the test chose are still in force. They are
    // reset only afterwards.
    vcltest::FormFixture::TearDown();
    ResetQEVGlobals();
    ResetFormatSettings();
  }
  // Reads text into a new module; the caller keeps it.
  static std::unique_ptr<TComponent> Read(const std::string& text) {
    // The module has no owner, so the returned pointer is what keeps it alive. Components found in
    // it by name belong to it and must not be used once it is gone.
    auto module = std::make_unique<TComponent>(nullptr);
    ReadComponent(text, *module);
    return module;
  }
};

// ---- Global settings ----------------------------------------------------------------

TEST_F(ComponentTest, GlobalSettingsReadAndWriteTheGlobals) {
  auto module = Read(
      "object Module: TComponent\n"
      "  object Settings: TQEVGlobalSettings\n"
      "    NullStr = '<none>'\n"
      "    ROColor = clRed\n"
      "    EnterAsTab = False\n"
      "    BlankWhenZero = True\n"
      "    NegativeFormatType = nfMinusSymbolAmount\n"
      "    TwoDigitYr = tdyPast\n"
      "    TwoDigitCutOff = 1990\n"
      "  end\n"
      "end\n");
  // Applied while the file was read.
  EXPECT_EQ(QEVNullStr, "<none>");
  EXPECT_EQ(QEVROColor, clRed);
  EXPECT_FALSE(QEVEnterAsTab);
  EXPECT_TRUE(QEVBlankWhenZero);
  EXPECT_EQ(QEVNegativeFormatType, nfMinusSymbolAmount);
  EXPECT_EQ(QEV2DigitYr, tdyPast);
  EXPECT_EQ(QEV2DigitCutOff, 1990);
  EXPECT_TRUE(QEVESCAsUndo);  // not in the file: untouched

  // A global changed elsewhere is what the component shows and writes, and
  // every setting is written.
  QEVFocusColor = clLime;
  // Looked up in the module that did the reading. The component and the globals are two views of
  // one state, so no setter has to be called for the change to show.
  auto* settings = module->FindComponent("Settings");
  EXPECT_EQ(GetPropValueText(*settings, "FocusColor"), "clLime");
  const std::string text = WriteComponent(*module);
  // The list mixes values from the file, the colour changed by assignment, and settings never
  // touched, such as ESCAsUndo. The last kind shows that defaults are written as well.
  for (const char* line :
       {"NullStr = '<none>'", "FocusColor = clLime", "ESCAsUndo = True", "CBHighColor = clRed",
        "UseCurrencySymbol = True", "CurrencyFormatType = cfSymbolAmount",
        "RaiseFractionError = False", "TwoDigitCutOff = 1990"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " missing in\n" << text;
  EXPECT_EQ(text.find("Version"), std::string::npos);

  // Without this reset the globals would still hold the expected values, and the second read would
  // prove nothing.
  ResetQEVGlobals();
  // The returned module is destroyed at once. The globals keep what it set, which the two checks
  // below rely on.
  Read(text);
  EXPECT_EQ(QEVFocusColor, clLime);
  EXPECT_EQ(QEVNullStr, "<none>");
}

// ---- Descriptive statistics -----------------------------------------------------------

TEST_F(ComponentTest, DescStatsFiguresAreThoseOfTheStatisticsRoutines) {
  // Eight values with sum 40 and mean 5. The numbers are small integers, so the figures can also
  // be worked out by hand.
  const TQEVFloatVector values{2, 4, 4, 4, 5, 5, 7, 9};
  TQEVDescStats stats(nullptr);
  stats.SetValues({"2", "4", "4", "4", "5", "5", "7", "9"});
  EXPECT_EQ(stats.Vector(), values);
  // Mode, quartiles and median are taken from a sorted copy, while the sums, variance, skew and
  // kurtosis use the values in their given order.
  TQEVFloatVector sorted = values;
  QSortVector(sorted);
  Extended variance = 0, mean = 0, mode = 0, q1 = 0, q3 = 0;
  SampleVarianceAndMean(values, variance, mean);
  // An assertion that stops the test, because the mode is compared further down and has a meaning
  // only if one was found.
  ASSERT_TRUE(GetMode(sorted, mode));
  GetQuartiles(sorted, q1, q3);
  const Extended stdDev = std::sqrt(variance);
  const TQEVDescFigures& f = stats.Figures();
  EXPECT_EQ(f.Count, 8u);
  // Exact equality is intended from here on: the component has to give the same result as the
  // routines, not merely a close one.
  EXPECT_EQ(f.Sum, SumVector(values));
  EXPECT_EQ(f.SumSq, SumSqVector(values));
  EXPECT_EQ(f.Mean, mean);
  EXPECT_EQ(f.Variance, variance);
  EXPECT_EQ(f.Median, GetMedian(sorted));
  EXPECT_EQ(f.Mode, mode);
  EXPECT_EQ(f.Qtr1, q1);
  EXPECT_EQ(f.Qtr3, q3);
  EXPECT_EQ(f.Skew, GetSampleSkew(values, mean, stdDev));
  EXPECT_EQ(f.Kurtosis, GetSampleKurtosis(values, mean, stdDev));
  EXPECT_EQ(f.Minimum, 2);
  EXPECT_EQ(f.Maximum, 9);

  stats.SetPopulation(true);  // the textbook set: population standard deviation 2
  // The squared deviations from 5 add up to 32. Divided by 8 that is 4, whose root is 2; the
  // sample form would divide by 7. The figures are asked for again because the switch changes
  // them.
  EXPECT_EQ(stats.Figures().StdDev, 2);
  stats.SetDecimalPlaces(1);
  auto report = stats.DescStats();
  // Guards the access to index 6, the seventh line, which holds the mean printed with the single
  // decimal place set above.
  ASSERT_GT(report->Count(), 6);
  EXPECT_EQ(report->Strings(6), QEVStatsLine(rsDSMean, "5.0"));
}

TEST_F(ComponentTest, DescStatsRefusesTextsThatAreNotFiniteNumbers) {
  TQEVDescStats stats(nullptr);
  // A known good vector, so that the loop can tell a refused call from one that changed something
  // before it failed.
  stats.SetVector({1, 2});
  for (const std::vector<std::string>& lines :
       {std::vector<std::string>{"1", "two"}, {"INF"}, {"NAN", "1"}, {""}}) {
    // One bad text refuses the whole list, even if good numbers stand beside it. Infinity and NaN
    // are refused although they can be read as floating-point values.
    EXPECT_THROW(stats.SetValues(lines), EConvertError) << lines.front();
    EXPECT_EQ(stats.Vector(), (TQEVFloatVector{1, 2}));
    // The figures still belong to the old vector: 1 + 2 = 3.
    EXPECT_EQ(stats.Figures().Sum, 3);
  }
  // An empty list is no error. The vector becomes empty and the first report line says so.
  stats.SetValues({});
  EXPECT_EQ(stats.DescStats()->Strings(0), rsVectorIsEmpty);
}

// ---- Calculator -----------------------------------------------------------------------

TEST_F(ComponentTest, CalculatorRunsTheCalculatorAndKeepsAnAcceptedResult) {
  auto module = Read(
      "object Module: TComponent\n"
      "  object Calc: TQEVCalculator\n"
      "    Caption = 'Bench'\n"
      "    Value = 2.5\n"
      "    Decimals = 2\n"
      "  end\n"
      "end\n");
  auto* calc = dynamic_cast<TQEVCalculator*>(module->FindComponent("Calc"));
  ASSERT_TRUE(calc);
  int calcs = 0;
  // The handler captures local variables by reference, so it must not be called after this test
  // body ends.
  calc->OnCalc = [&](TObject* sender) {
    EXPECT_EQ(sender, calc);
    ++calcs;
  };
  Start();
  // Registered before Execute because Execute returns only when the calculator has closed. The
  // handler plays the person while the call is still running.
  user->WhenModal([&](TCustomForm& shown) {
    EXPECT_EQ(shown.Caption(), "Bench");
    vcl::testing::TUser inner(shown);
    // The typing continues from the stored value: 2.5 / 3 = 0.8333, which two decimals round to
    // 0.83. Return then accepts it.
    inner.Type("/3");
    inner.Press(VK_RETURN);
  });
  EXPECT_TRUE(calc->Execute());
  EXPECT_EQ(calc->GetValue(), 0.83L);  // 2 decimals
  EXPECT_EQ(calcs, 1);

  user->WhenModal([&](TCustomForm& shown) {
    vcl::testing::TUser inner(shown);
    inner.Type("*100");
    // The pending 0.83 * 100 is thrown away. Execute returns false, the value stays, and OnCalc is
    // not raised again.
    inner.Press(VK_ESCAPE);
  });
  EXPECT_FALSE(calc->Execute());
  EXPECT_EQ(calc->GetValue(), 0.83L);
  EXPECT_EQ(calcs, 1);
}

// ---- Labels ------------------------------------------------------------------------------

TEST_F(ComponentTest, UrlLabelOpensItsAddressOnTheClickItIsSetFor) {
  // Stands before the clicks so that it can collect the program and argument of each launch they
  // cause.
  TQEVLaunchRecorder recorder;
  auto* label = Add<TQEVUrlLabel>(10, 10, 100, 16);
  label->SetCaption("example.com/bench");
  Start();
  user->Click(*label);
  label->SetURLType(utMailTo);
  label->SetCaption("bench@example.com");
  label->SetSingleClick(false);
  user->Click(*label);  // nothing: a double click opens it now
  user->DoubleClick(*label);
  // Two entries for three gestures: the single click made after SetSingleClick(false) adds none.
  EXPECT_EQ(recorder.Arguments(),
            (std::vector<std::string>{"http://example.com/bench", "mailto:bench@example.com"}));
  EXPECT_EQ(recorder.Launches().front().Program, kQEVUrlHandler);
}

TEST_F(ComponentTest, NumberAndDateTimeLabelsShowTheirValues) {
  auto module = Read(
      "object Module: TComponent\n"
      "  object Gravity: TQEVMathLabel\n"
      "    Value = 9.80665\n"
      "    Decimals = 3\n"
      "  end\n"
      "  object Calibrated: TQEVDateTimeLabel\n"
      "    Value = 45444.5\n"
      "    FormatType = dtfCustom\n"
      "    Format = 'yyyy-mm-dd hh:nn'\n"
      "  end\n"
      "end\n");
  auto* gravity = dynamic_cast<TQEVMathLabel*>(module->FindComponent("Gravity"));
  auto* calibrated = dynamic_cast<TQEVDateTimeLabel*>(module->FindComponent("Calibrated"));
  ASSERT_TRUE(gravity && calibrated);
  // 9.80665 rounded to three decimals. The scientific form below keeps the same three decimals in
  // its mantissa.
  EXPECT_EQ(gravity->Caption(), "9.807");
  gravity->SetScientific(true);
  EXPECT_EQ(gravity->Caption(), "9.807E+00");
  // The whole part of 45444.5 counts days from 30 December 1899, which gives 1 June 2024, and the
  // half day is noon.
  EXPECT_EQ(calibrated->Caption(), "2024-06-01 12:00");
  // A fixed format type takes over from the custom pattern, although Format still holds its text.
  calibrated->SetFormatType(dtfShortDateShortTime);
  EXPECT_EQ(calibrated->Caption(), "6/1/2024 12:00 PM");
  calibrated->SetValue(0);  // BlankWhenZero
  EXPECT_EQ(calibrated->Caption(), "");
  // The captions follow the values and are not stored.
  EXPECT_EQ(WriteComponent(*module).find("Caption"), std::string::npos);
}

TEST_F(ComponentTest, ADateTimeNoTextCanShowIsReportedOnceAndTheFormOpens) {
  // Started before reading, because the exception raised while loading is collected by user, which
  // exists only after Start.
  Start();
  auto module = Read(
      "object Module: TComponent\n"
      "  object Calibrated: TQEVDateTimeLabel\n"
      "    Value = 1E300\n"
      "    FormatType = dtfCustom\n"
      "    Format = 'yyyy'\n"
      "  end\n"
      "end\n");
  auto* calibrated = dynamic_cast<TQEVDateTimeLabel*>(module->FindComponent("Calibrated"));
  ASSERT_TRUE(calibrated);
  // The component is still created; only its caption stays blank. The failure is reported once,
  // not for each property that follows the value.
  EXPECT_EQ(calibrated->Caption(), "");
  EXPECT_EQ(user->Exceptions().size(), 1u);
  // A value that can be shown brings the caption back, with no trace of the earlier failure.
  calibrated->SetValue(45444.5);
  EXPECT_EQ(calibrated->Caption(), "2024");
}

// ---- Vector and matrix edits --------------------------------------------------------------

class VectorEditTest : public ComponentTest {
 protected:
  // Replaces the content of a cell as a person would: focus it, select everything, type, and leave
  // with Tab. Leaving is what makes the edit read its text, so a caller can check the result
  // straight away.
  void TypeInto(TEdit& cell, const std::string& text) {
    user->Focus(cell);
    user->Press('A', {ssCtrl});
    // Typing an empty text would send no keys and leave the old content selected, so Delete clears
    // it instead.
    if (text.empty())
      user->Press(VK_DELETE);
    else
      user->Type(text);
    user->Tab();
  }
};

TEST_F(VectorEditTest, ACellTakesItsNumberOnExitAndRefusesOneItCannotRead) {
  auto* vector = Add<TQEVLabelledVectorEdit>(10, 10, 0, 0);
  // Two labels for three cells, so the last one has to fall back to its number, counted from 1.
  vector->SetLabels({"x", "y"});
  int changes = 0;
  vector->OnChange = [&](TObject*) { ++changes; };
  Start();
  EXPECT_EQ(vector->CaptionLabel(0)->Caption(), "x");
  EXPECT_EQ(vector->CaptionLabel(2)->Caption(), "3");  // no label: the element number

  // Thousands separators are accepted on input. The composite text prints the same number without
  // them and with four decimals.
  TypeInto(*vector->CellEdit(0, 1), "-1,250.5");
  EXPECT_EQ(vector->Vector(), (TQEVFloatVector{0, -1250.5L, 0}));
  EXPECT_EQ(vector->CompositeText(), "0.0000 -1250.5000 0.0000");
  EXPECT_EQ(changes, 1);

  // Each text fails when the cell is left. The cell then keeps its number and shows it again, so
  // the rejected text does not remain on screen.
  for (const char* bad : {"1.2.3", "abc", "1e", "", "-", "INF"}) {
    TypeInto(*vector->CellEdit(0, 1), bad);
    EXPECT_EQ(vector->Cell(0, 1), -1250.5L) << bad;
    EXPECT_EQ(vector->CellEdit(0, 1)->Text(), "-1250.5000") << bad;
  }
  // One report for each of the six texts, and no change event, since the vector did not change.
  EXPECT_EQ(user->Exceptions().size(), 6u);
  EXPECT_EQ(changes, 1);

  user->Focus(*vector->CellEdit(0, 0));
  user->Tab();  // untouched: nothing happens
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(user->Exceptions().size(), 6u);
}

TEST_F(VectorEditTest, FormFilesKeepTheValuesWhateverTheOrderOfTheSizes) {
  // Values stands before Rows, so the six numbers arrive before the number of rows is known. They
  // have to survive until the grid has its final size of 2 by 3.
  auto module = Read(
      "object Module: TComponent\n"
      "  object Matrix: TQEVMatrixEdit\n"
      "    Values = ('1' '2' '3' '4' '5' '6')\n"
      "    Rows = 2\n"
      "    Decimals = 1\n"
      "  end\n"
      "end\n");
  auto* matrix = dynamic_cast<TQEVMatrixEdit*>(module->FindComponent("Matrix"));
  ASSERT_TRUE(matrix);
  EXPECT_EQ(matrix->CompositeText(), "1.0 2.0 3.0; 4.0 5.0 6.0");
  const std::string text = WriteComponent(*module);
  auto copy = Read(text);
  // Writing and reading again must give the same elements, whichever order the writer chooses for
  // the properties.
  EXPECT_EQ(dynamic_cast<TQEVMatrixEdit*>(copy->FindComponent("Matrix"))->Vector(),
            matrix->Vector());

  matrix->SetCols(2);  // cells that stay keep their elements
  // Dropping the third column removes 3 and 6. Shortening the flat list to four would wrongly have
  // kept 3 and moved 4.
  EXPECT_EQ(matrix->CompositeText(), "1.0 2.0; 4.0 5.0");
  // The calls below break one rule each: as many values as cells, at least one row, an index
  // inside the 2 by 2 grid, and a finite number.
  EXPECT_THROW(matrix->SetValues({"1"}), EConvertError);
  EXPECT_THROW(matrix->SetRows(0), EInvalidOperation);
  EXPECT_THROW(matrix->Cell(2, 0), EListError);
  EXPECT_THROW(matrix->SetCell(0, 0, std::nan("")), EConvertError);
  // None of the refused calls has changed an element.
  EXPECT_EQ(matrix->Vector(), (TQEVFloatVector{1, 2, 4, 5}));
}

TEST_F(VectorEditTest, AFormFileWithTooManyValuesStillOpensAndSaysSoOnce) {
  Start();
  auto module = Read(
      "object Module: TComponent\n"
      "  object Direction: TQEVVectorEdit\n"
      "    Count = 2\n"
      "    Values = ('1' '2' '3')\n"
      "  end\n"
      "end\n");
  auto* vector = dynamic_cast<TQEVVectorEdit*>(module->FindComponent("Direction"));
  ASSERT_TRUE(vector);
  // The values that fit are kept in order, and the third is dropped.
  EXPECT_EQ(vector->Vector(), (TQEVFloatVector{1, 2}));
  // The message names the component and both counts, so the reader of a form file can find the
  // place.
  EXPECT_EQ(user->Exceptions(),
            (std::vector<std::string>{"EConvertError: Direction: 3 values for 2 cells"}));
}

}  // namespace
