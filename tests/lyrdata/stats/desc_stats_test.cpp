/*
 * Runs a statistics component over one column of a dataset and checks both its numbers and its
 * text report. As a rule a test fills the fixture's in-memory dataset, calls RefreshStats to read
 * the column and recompute, and then looks at the getters or at the lines from DescStats. Reading
 * and computing are separate steps: inside an update block, or after ConvertItems, new values can
 * stand beside old results, and several tests pin down which step has happened. Report lines are
 * picked by index, so their order is tested too.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>

#include "StatsFixture.h"
#include "datasets/sqlite/SQLiteDataSet.h"
#include "lyrcore/QEVResStrings.h"
#include "lyrdata/stats/QEVLYRDBDescStats.h"
#include "vcl/classes/TypInfo.h"

using namespace lyrcore;
using namespace lyrdata;
using Strings = std::vector<std::string>;

namespace {

// Builds one report line, with a tab between label and value. Lines for a result that cannot be
// given consist of the resource string alone and do not go through here.
std::string L(const char* label, const char* value) {
  return std::string(label) + '\t' + value;
}

class DescStatsTest : public lyrdata::testing::StatsFixture {
 protected:
  void SetUp() override {
    StatsFixture::SetUp();
    stats = new TQEVDBDescStats(&owner);
    stats->SetDataSource(source);
    stats->SetDataField("X");
  }
  // Takes a copy of the lines, so a later call cannot change a report already held. Asking for the
  // report also ends an open update block, so it is not a mere read.
  Strings Report() { return Lines(*stats->DescStats()); }

  TQEVDBDescStats* stats = nullptr;
};

TEST_F(DescStatsTest, NewComponentHasNoValuesAndZeroResults) {
  // Created without an owner and never given a source, so the getters have to answer before
  // anything was read.
  TQEVDBDescStats fresh(nullptr);
  EXPECT_EQ(fresh.GetNoOfValues(), 0);
  EXPECT_EQ(fresh.GetDecimalPlaces(), 4);
  EXPECT_FALSE(fresh.GetPopulation());
  EXPECT_FALSE(fresh.HasMode());
  for (Extended r : {fresh.Maximum(), fresh.Minimum(), fresh.Sum(), fresh.SumSq(), fresh.Mean(),
                     fresh.Mode(), fresh.Median(), fresh.Variance(), fresh.StdDev(),
                     fresh.Kurtosis(), fresh.Skew(), fresh.Qtr1(), fresh.Qtr3(), fresh.IQR()})
    EXPECT_EQ(r, 0);
  EXPECT_EQ(Lines(*fresh.DescStats()), Strings{rsVectorIsEmpty});
  // The setter takes the text and drops it: Version keeps reporting its fixed value.
  fresh.SetVersion("9.9");
  EXPECT_EQ(fresh.GetVersion(), "1.5.0");
}

TEST_F(DescStatsTest, EmptyDatasetGivesTheEmptyReport) {
  stats->RefreshStats();
  EXPECT_EQ(stats->GetNoOfValues(), 0);
  EXPECT_EQ(Report(), Strings{rsVectorIsEmpty});
}

TEST_F(DescStatsTest, OneValueInSampleAndPopulationMode) {
  Fill({7.5});
  stats->RefreshStats();
  EXPECT_EQ(stats->Mean(), 7.5L);
  EXPECT_EQ(stats->Median(), 7.5L);
  // The getter gives 0 where the sample report below says that there is no variance. One value
  // leaves a divisor of n - 1 = 0, so a caller cannot tell the two cases apart by the number.
  EXPECT_EQ(stats->Variance(), 0);
  const Strings sample{L(rsDSNoOfValues, "1"),
                       L(rsDSMaximum, "7.5000"),
                       L(rsDSMinimum, "7.5000"),
                       L(rsDSRange, "0.0000"),
                       L(rsDSSum, "7.5000"),
                       L(rsDSSumSQ, "56.2500"),
                       L(rsDSMean, "7.5000"),
                       rsDSNoMode,
                       L(rsDSMedian, "7.5000"),
                       rsDSNEVariance,
                       rsDSNEStdDev,
                       rsDSNEKurtosis,
                       rsDSNESkew,
                       L(rsDSQtr1, "7.5000"),
                       L(rsDSQtr3, "7.5000"),
                       L(rsDSIQR, "0.0000")};
  EXPECT_EQ(Report(), sample);

  // Switching the mode recomputes without a new RefreshStats. With divisor n = 1 the variance and
  // deviation become a real 0, while skew and kurtosis still need some spread and keep their
  // lines.
  stats->SetPopulation(true);
  Strings population = sample;
  population[9] = L(rsDSVariance, "0.0000");
  population[10] = L(rsDSStdDev, "0.0000");
  EXPECT_EQ(Report(), population);
}

// The report of 1, 2, 3, 4 in sample mode.
Strings OneToFourSampleReport() {
  // The squared distances from 2.5 add up to 5, and 5 / 3 = 1.6667. The quartiles are
  // interpolated: a quarter of the way over the three gaps is 0.75, which gives 1 + 0.75 = 1.75.
  return {L(rsDSNoOfValues, "4"),   L(rsDSMaximum, "4.0000"),
          L(rsDSMinimum, "1.0000"), L(rsDSRange, "3.0000"),
          L(rsDSSum, "10.0000"),    L(rsDSSumSQ, "30.0000"),
          L(rsDSMean, "2.5000"),    rsDSNoMode,
          L(rsDSMedian, "2.5000"),  L(rsDSVariance, "1.6667"),
          L(rsDSStdDev, "1.2910"),  L(rsDSKurtosis, "-1.2000"),
          L(rsDSSkew, "0.0000"),    L(rsDSQtr1, "1.7500"),
          L(rsDSQtr3, "3.2500"),    L(rsDSIQR, "1.5000")};
}

TEST_F(DescStatsTest, OneToFourInSampleMode) {
  FillOneTo(4);
  stats->RefreshStats();
  EXPECT_EQ(stats->Sum(), 10);
  EXPECT_EQ(stats->SumSq(), 30);
  EXPECT_EQ(stats->Mean(), 2.5L);
  EXPECT_EQ(stats->Variance(), 5.0L / 3);
  EXPECT_EQ(Report(), OneToFourSampleReport());
}

// Only the spread and shape lines change; the rest reads as in sample mode.
TEST_F(DescStatsTest, OneToFourInPopulationMode) {
  FillOneTo(4);
  stats->SetPopulation(true);
  stats->RefreshStats();
  Strings population = OneToFourSampleReport();
  // The divisor is now 4: 5 / 4 = 1.25, with the root 1.1180. The fourth powers add up to 10.25,
  // so the kurtosis is 10.25 / 4 / 1.25² - 3 = -1.36.
  population[9] = L(rsDSVariance, "1.2500");
  population[10] = L(rsDSStdDev, "1.1180");
  population[11] = L(rsDSKurtosis, "-1.3600");
  population[12] = L(rsDSSkew, "0.0000");
  EXPECT_EQ(Report(), population);
}

TEST_F(DescStatsTest, ThreeValuesHaveASkewButNoKurtosis) {
  Fill({2, 4, 9});
  stats->RefreshStats();
  // The distances from the mean 5 are -3, -1 and 4. Their squares add up to 26 and their cubes to
  // 36, so the sample variance is 13 and the skew 3 / 2 * 36 / 13^1.5 = 1.152.
  EXPECT_NEAR(static_cast<double>(stats->Skew()), 1.1520696383139375, 1e-15);  // spreadsheet SKEW
  // The sample kurtosis divides by n - 3 and so needs a fourth value. The getter answers 0 and the
  // report uses its own line for it.
  EXPECT_EQ(stats->Kurtosis(), 0);
  const Strings report = Report();
  EXPECT_EQ(report[11], rsDSNEKurtosis);
  EXPECT_EQ(report[12], L(rsDSSkew, "1.1521"));
}

TEST_F(DescStatsTest, ModeIsTheSmallestMostFrequentValue) {
  // 1 and 3 both occur twice. The 3 comes first in the data, so a result of 1 shows that the size
  // of the value decides the tie, not its position.
  Fill({3, 1, 3, 1, 2});
  stats->RefreshStats();
  EXPECT_TRUE(stats->HasMode());
  EXPECT_EQ(stats->Mode(), 1);
  EXPECT_EQ(Report()[7], L(rsDSMode, "1.0000"));
}

TEST_F(DescStatsTest, NullRecordCountsAsZeroAndDatasetEndsOnItsLastRecord) {
  Fill({4, nullptr, 8});
  // Starting on the first record makes the final position meaningful: the reading moves the cursor
  // to the end and does not put it back.
  data->First();
  stats->RefreshStats();
  EXPECT_EQ(stats->GetNoOfValues(), 3);
  EXPECT_EQ(stats->Minimum(), 0);
  // The null adds a 0 to the count as well as to the sum: (4 + 0 + 8) / 3 = 4. It also becomes the
  // minimum.
  EXPECT_EQ(stats->Mean(), 4);
  EXPECT_EQ(data->RecNo(), 3);
}

// With SkipNulls a null record is left out; either way the nulls are counted.
TEST_F(DescStatsTest, SkipNullsLeavesNullRecordsOut) {
  Fill({4, nullptr, 8, nullptr});
  stats->RefreshStats();
  EXPECT_EQ(stats->GetNoOfValues(), 4);
  EXPECT_EQ(stats->GetNullCount(), 2);
  EXPECT_EQ(stats->Mean(), 3);
  stats->SetSkipNulls(true);
  stats->RefreshStats();
  EXPECT_EQ(stats->GetNoOfValues(), 2);
  EXPECT_EQ(stats->GetNullCount(), 2);
  // Without the nulls the sum of 12 is divided by 2 and not by 4, so the mean goes from 3 to 6.
  EXPECT_EQ(stats->Mean(), 6);
  EXPECT_EQ(stats->Minimum(), 4);
  EXPECT_EQ(data->RecNo(), 4);
}

// An infinite or NaN value has no place in a statistic: the reading is
// refused naming the field and the record, and the last results stay. A
// float field cannot be given one, but a REAL column of SQLite can hold an
// infinity (it stores NaN as NULL).
TEST_F(DescStatsTest, ANonFiniteValueIsRefusedNamingItsRecord) {
  // mkdtemp writes the directory's real name over the X characters, so this has to be a writable
  // array and not a pointer to a literal.
  char dir[] = "/tmp/lyr-stats-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string file = std::string(dir) + "/values.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE t(id INTEGER PRIMARY KEY, v REAL);"
                         "INSERT INTO t(v) VALUES (1), (2), (3), (4);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  vcl::TSQLiteDataSet table(nullptr);
  table.SetDatabaseName(file);
  table.SetTableName("t");
  table.Open();
  source->SetDataSet(&table);
  stats->SetDataField("v");
  // A good reading first, so there are results that the refused ones could damage.
  stats->RefreshStats();
  // Both literals are too large for a double, so SQLite stores them as plus and minus infinity.
  for (const char* bad : {"9e999", "-9e999"}) {
    // The table is closed around the update and opened again, so the next reading sees the changed
    // row and not records fetched earlier.
    table.Close();
    sqlite3_exec(db, ("UPDATE t SET v = " + std::string(bad) + " WHERE id = 3").c_str(), nullptr,
                 nullptr, nullptr);
    table.Open();
    try {
      stats->RefreshStats();
      // Reached only if no exception came. ADD_FAILURE records this and lets the test go on to its
      // clean-up.
      ADD_FAILURE() << "no error for " << bad;
    } catch (const vcl::EDatabaseError& e) {
      EXPECT_NE(std::string(e.what()).find("field 'v' in record 3"), std::string::npos) << e.what();
    }
    EXPECT_EQ(stats->GetNoOfValues(), 4);
    EXPECT_EQ(stats->Mean(), 2.5L);
    EXPECT_EQ(Report()[6], L(rsDSMean, "2.5000"));
  }
  // The source belongs to the fixture and outlives the local table, so it is pointed back at the
  // fixture's dataset first.
  source->SetDataSet(data);
  sqlite3_close(db);
  std::filesystem::remove_all(dir);
}

// Values read from doubles near 1e7 that differ by 0.1 keep the digits of
// their spread.
TEST_F(DescStatsTest, IllConditionedValuesKeepTheirSpread) {
  for (int k = 1; k <= 100; ++k) Fill({1e7 + k / 10.0});
  stats->RefreshStats();
  // For n evenly spaced values with gap h the sample variance is h² * n * (n + 1) / 12, here 0.01
  // * 100 * 101 / 12, or about 8.417. A large mean of 1e7 must not eat up these digits.
  EXPECT_NEAR(static_cast<double>(stats->Variance()), 0.01 * 100 * 101 / 12, 1e-8);
  EXPECT_NEAR(static_cast<double>(stats->Skew()), 0, 1e-8);
  EXPECT_NEAR(static_cast<double>(stats->Kurtosis()), -1.2, 1e-3);  // a uniform grid
}

TEST_F(DescStatsTest, EqualValuesHaveNoSpreadSkewOrKurtosis) {
  Fill({0.1, 0.1, 0.1, 0.1, 0.1});
  stats->RefreshStats();
  // The double nearest to 0.1 is not exactly 0.1, so the expected mean is that double widened.
  // Summing and dividing must give it back to the last bit.
  EXPECT_EQ(stats->Mean(), static_cast<Extended>(0.1));
  EXPECT_EQ(stats->Variance(), 0);
  // A zero variance would be the divisor of skew and kurtosis, so equal values have to give 0 here
  // and not NaN.
  EXPECT_EQ(stats->Skew(), 0);
  EXPECT_EQ(stats->Kurtosis(), 0);
}

TEST_F(DescStatsTest, UpdateBlockHoldsResultsUntilEndUpdate) {
  FillOneTo(4);
  stats->RefreshStats();
  stats->BeginUpdate();
  stats->BeginUpdate();
  stats->SetPopulation(true);
  Fill({10});
  stats->RefreshStats();  // reads, but does not recompute
  // The count follows the values just read, while variance and mean below still belong to the
  // first four. Inside the block the getters can thus disagree.
  EXPECT_EQ(stats->GetNoOfValues(), 5);
  EXPECT_EQ(stats->Variance(), 5.0L / 3);
  EXPECT_EQ(stats->Mean(), 2.5L);
  stats->EndUpdate();  // one EndUpdate ends both
  // Both held-back changes take effect together: the fifth value gives 20 / 5 = 4, and the mode
  // gives the divisor 5.
  EXPECT_EQ(stats->Mean(), 4);
  EXPECT_EQ(stats->Variance(), 10);  // population: (9+4+1+0+36)/5
}

TEST_F(DescStatsTest, DescStatsEndsAnUpdateBlock) {
  FillOneTo(4);
  stats->RefreshStats();
  stats->BeginUpdate();
  stats->SetPopulation(true);
  EXPECT_EQ(stats->Variance(), 5.0L / 3);
  // Asking for the report has to bring the results up to date, so it unlocks the component and
  // uses the population divisor: 5 / 4.
  EXPECT_EQ(Report()[9], L(rsDSVariance, "1.2500"));
  EXPECT_EQ(stats->Variance(), 1.25L);
  stats->SetPopulation(false);  // unlocked now: recomputes at once
  EXPECT_EQ(stats->Variance(), 5.0L / 3);
}

TEST_F(DescStatsTest, PopulationUnchangedDoesNotRecompute) {
  FillOneTo(4);
  stats->RefreshStats();
  Fill({10});
  // ConvertItems reads the five values but leaves the results alone, which the old mean below
  // shows.
  stats->ConvertItems();
  // The mode already is false, so this setter returns without a recomputation. The real change
  // after it takes in the fifth value: 20 / 5 = 4.
  stats->SetPopulation(false);
  EXPECT_EQ(stats->Mean(), 2.5L);
  stats->SetPopulation(true);
  EXPECT_EQ(stats->Mean(), 4);
}

TEST_F(DescStatsTest, DecimalPlacesZeroLeavesTheCountAlone) {
  Fill({1, 2, 2, 10});
  // Rounding is for the report only and each line is rounded by itself: the mean 3.75 shows as 4
  // and the variance 17.58 as 18. The quartiles 1.75 and 4 show as 2 and 4, their distance 2.25 as
  // 2.
  stats->SetDecimalPlaces(0);
  stats->RefreshStats();
  EXPECT_EQ(
      Report(),
      (Strings{L(rsDSNoOfValues, "4"), L(rsDSMaximum, "10"), L(rsDSMinimum, "1"), L(rsDSRange, "9"),
               L(rsDSSum, "15"), L(rsDSSumSQ, "109"), L(rsDSMean, "4"), L(rsDSMode, "2"),
               L(rsDSMedian, "2"), L(rsDSVariance, "18"), L(rsDSStdDev, "4"), L(rsDSKurtosis, "4"),
               L(rsDSSkew, "2"), L(rsDSQtr1, "2"), L(rsDSQtr3, "4"), L(rsDSIQR, "2")}));
}

TEST_F(DescStatsTest, FreeingTheDataSourceDropsIt) {
  EXPECT_EQ(stats->GetDataSource(), source);
  // Deleting the source tells the component, which clears its pointer. RefreshStats then fails
  // with a database error instead of reaching into freed memory.
  delete source;
  EXPECT_EQ(stats->GetDataSource(), nullptr);
  EXPECT_THROW(stats->RefreshStats(), vcl::EDatabaseError);
}

TEST_F(DescStatsTest, ChangingTheSourceOrFieldKeepsTheResults) {
  FillOneTo(4);
  stats->RefreshStats();
  // Name holds no numbers and a null source cannot be read, yet neither setter reads or clears
  // anything. Results change with a recomputation, not with the binding.
  stats->SetDataField("Name");
  stats->SetDataSource(nullptr);
  EXPECT_EQ(stats->GetNoOfValues(), 4);
  EXPECT_EQ(stats->Mean(), 2.5L);
}

// Every reason RefreshStats cannot read leaves the values and results of the
// last recomputation as they were.
TEST_F(DescStatsTest, ReadFailuresRaiseAndKeepThePreviousResults) {
  FillOneTo(4);
  stats->RefreshStats();
  struct Case {
    const char* what;
    std::function<void()> breakIt, repair;
  };
  // A source that was never given a dataset, for the case between no source at all and a closed
  // dataset.
  vcl::TDataSource other(nullptr);
  const Case cases[] = {
      {"no data source", [&] { stats->SetDataSource(nullptr); },
       [&] { stats->SetDataSource(source); }},
      {"no dataset", [&] { stats->SetDataSource(&other); }, [&] { stats->SetDataSource(source); }},
      {"closed", [&] { data->Close(); }, [&] { data->Open(); }},
      {"disabled", [&] { source->SetEnabled(false); }, [&] { source->SetEnabled(true); }},
      {"no such field", [&] { stats->SetDataField("Nope"); }, [&] { stats->SetDataField("X"); }},
  };
  for (const Case& c : cases) {
    c.breakIt();
    EXPECT_THROW(stats->RefreshStats(), vcl::EDatabaseError) << c.what;
    EXPECT_EQ(stats->GetNoOfValues(), 4) << c.what;
    EXPECT_EQ(stats->Mean(), 2.5L) << c.what;
    // Undoing each fault keeps the cases apart, so that the next exception has one cause. The
    // RefreshStats after the loop shows that the repairs worked.
    c.repair();
  }
  stats->RefreshStats();
  EXPECT_EQ(stats->GetNoOfValues(), 4);
}

// A storage that cannot count its records, as forward-only cursors report -1.
class TUncountedDataSet : public vcl::TMemDataSet {
 public:
  using vcl::TMemDataSet::TMemDataSet;
  // Stays 0 while the dataset is being created and is set to -1 afterwards, so that the fault
  // first appears when the statistics ask for the count.
  int count = 0;

 protected:
  int InternalRecordCount() const override { return count; }
};

TEST_F(DescStatsTest, NegativeRecordCountRaisesAndKeepsTheResults) {
  FillOneTo(4);
  stats->RefreshStats();
  TUncountedDataSet uncounted(nullptr);
  uncounted.FieldDefs().Add("X", vcl::ftFloat);
  uncounted.CreateDataSet();
  uncounted.count = -1;
  source->SetDataSet(&uncounted);
  EXPECT_THROW(stats->RefreshStats(), vcl::EDatabaseError);
  EXPECT_EQ(stats->GetNoOfValues(), 4);
  // The local dataset is destroyed at the end of the test and the source is not, so the source
  // goes back to the fixture's data.
  source->SetDataSet(data);
}

TEST_F(DescStatsTest, APendingNewRecordIsPostedAndCounted) {
  FillOneTo(3);
  data->Append();
  data->FieldByName("X")->SetAsFloat(10);
  // The new record is still unposted here. The reading posts it on the way, so its 10 counts: 1 +
  // 2 + 3 + 10 = 16.
  stats->RefreshStats();
  EXPECT_EQ(stats->GetNoOfValues(), 4);
  EXPECT_EQ(stats->Sum(), 16);
  EXPECT_EQ(data->State(), vcl::dsBrowse);
}

TEST_F(DescStatsTest, AValueThatIsNoNumberRaisesAndKeepsTheValues) {
  FillOneTo(4);
  stats->RefreshStats();
  // The first four records have a null Name, so the reading gets past them and fails on the fifth.
  // The values collected up to then must be thrown away.
  data->AppendRecord({5, "five"});
  data->AppendRecord({6, "6"});
  stats->SetDataField("Name");
  EXPECT_THROW(stats->RefreshStats(), vcl::EConvertError);
  EXPECT_EQ(stats->GetNoOfValues(), 4);
  // Changing the mode forces a recomputation without a reading. 5 / 4 = 1.25 shows that the
  // component still holds 1 to 4 and nothing from the failed attempt.
  stats->SetPopulation(true);  // recomputes on the values last read in full
  EXPECT_EQ(stats->Variance(), 1.25L);
}

TEST_F(DescStatsTest, PublishedPropertiesInOrderWithTheirDefaults) {
  const vcl::TPropertyTable& props = TQEVDBDescStats::StaticClass().Properties();
  std::vector<std::string> names;
  for (const vcl::TPropInfo& p : props) names.push_back(p.Name());
  // The table starts with the inherited Name and Tag. The order is compared as well, so a property
  // added or moved has to be changed here too.
  EXPECT_EQ(names, (Strings{"Name", "Tag", "DataField", "DataSource", "DecimalPlaces", "Population",
                            "SkipNulls", "Version"}));
  EXPECT_TRUE(props.Find("SkipNulls")->IsDefault(*stats));
  EXPECT_TRUE(props.Find("DecimalPlaces")->IsDefault(*stats));
  EXPECT_TRUE(props.Find("Population")->IsDefault(*stats));
  EXPECT_FALSE(props.Find("Version")->IsStored(*stats));
  EXPECT_TRUE(props.Find("DataSource")->IsReference());
  // The property table takes ordinals as 64-bit integers, so the boolean Population is set with a
  // 1 as well.
  props.Find("DecimalPlaces")->SetValue(*stats, std::int64_t{2});
  props.Find("Population")->SetValue(*stats, std::int64_t{1});
  props.Find("DataField")->SetValue(*stats, std::string("Name"));
  EXPECT_EQ(stats->GetDecimalPlaces(), 2);
  EXPECT_TRUE(stats->GetPopulation());
  EXPECT_EQ(stats->GetDataField(), "Name");
  EXPECT_EQ(props.Find("DataSource")->GetValue(*stats), vcl::TPropValue(source));
}

}  // namespace
