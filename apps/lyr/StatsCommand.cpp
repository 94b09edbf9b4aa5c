/*
 * Turns the command's arguments into two text reports over one column. Option values are parsed
 * before the dataset is created. The dataset is then opened twice: once to look up the field's
 * definition, and again with a single field attached. The descriptive component and the test read
 * through one shared data source, one after the other, and nothing goes to stdout until both have
 * finished.
 */
#include "apps/lyr/StatsCommand.h"

#include <iostream>
#include <memory>

#include "apps/lyr/Arguments.h"
#include "apps/lyr/Databases.h"
#include "lyrdata/stats/QEVLYRDBDescStats.h"
#include "lyrdata/stats/QEVLYRDBHypAnal.h"
#include "vcl/classes/Strings.h"
#include "vcl/db/DataSource.h"

namespace lyr {

namespace {

// The match is exact and case-sensitive, so "Less" is refused with the same message as any unknown
// word.
lyrdata::TQEVAltHypType AlternativeOf(const std::string& text) {
  if (text == "less") return lyrdata::ahtLessThan;
  if (text == "greater") return lyrdata::ahtGreaterThan;
  if (text == "two-sided") return lyrdata::ahtInequality;
  throw EUsageError("--alt needs less, greater or two-sided, not '" + text + "'");
}

void Print(const vcl::TStrings& lines, std::ostream& out) {
  for (int i = 0; i < lines.Count(); ++i) out << lines[i] << '\n';
}

}  // namespace

int RunStatsCommand(const std::vector<std::string>& args) {
  TArguments arguments(args,
                       {"db", "table", "field", "mean-pop", "alt", "confidence", "decimals", "now"},
                       {"population", "skip-nulls"});
  if (!arguments.Positional().empty())
    throw EUsageError("unexpected argument '" + arguments.Positional().front() + "'");
  std::string database = arguments.Required("db");
  std::string table = arguments.Required("table");
  std::string field = arguments.Required("field");
  // A server URI is not a path, so the check for a readable file applies to the other values only.
  if (!IsServerUri(database)) CheckReadableFile(database, "database");
  long double meanPop = arguments.Number("mean-pop").value_or(0);
  lyrdata::TQEVAltHypType alternative = AlternativeOf(arguments.Value("alt").value_or("two-sided"));
  // Confidence is on a percent scale: the default is 95, not 0.95.
  long double confidence = arguments.Number("confidence").value_or(95);
  int decimals = arguments.Integer("decimals", 0, 18).value_or(4);
  ApplyEnvironment(arguments);

  std::unique_ptr<vcl::TDataSet> dataSet = NewTableDataSet(database, table);
  vcl::TDataSet& data = *dataSet;
  try {
    data.Open();
  } catch (const std::exception& e) {
    throw EUsageError(e.what());
  }
  const vcl::TFieldDef* column = data.FieldDefs().Find(field);
  if (!column) throw EUsageError("table '" + table + "' has no field '" + field + "'");
  // Only the field's column is read: it becomes the dataset's one field.
  std::unique_ptr<vcl::TField> only(vcl::CreateFieldOfType(column->DataType, nullptr));
  // This is the last use of column, so closing and reopening the dataset cannot leave a stale
  // definition pointer in use.
  only->SetFieldName(column->Name);
  data.Close();
  only->SetDataSet(&data);
  data.Open();

  vcl::TDataSource source(nullptr);
  source.SetDataSet(&data);
  auto test = std::make_unique<lyrdata::TQEVDBHypMean>(nullptr);
  test->SetDataSource(&source);
  test->SetDataField(field);
  const bool skipNulls = arguments.Has("skip-nulls");
  test->SetSkipNulls(skipNulls);
  test->SetDecimalPlaces(static_cast<std::uint8_t>(decimals));
  test->SetAltHypType(alternative);
  // These two setters have their own try block so that a refused value is reported in the setter's
  // words, without the "cannot read field" prefix added to read errors below.
  try {
    test->SetMeanPop(meanPop);
    test->SetConfidence(confidence);
  } catch (const std::exception& e) {
    throw EUsageError(e.what());
  }
  // One component at a time holds the values: the descriptive statistics
  // (values and their sorted copy) go before the test reads its own.
  std::unique_ptr<vcl::TStringList> description;
  // The text and the null count are declared outside the inner block because stats is destroyed at
  // its end, before the test reads the column.
  int nulls = 0;
  try {
    {
      lyrdata::TQEVDBDescStats stats(nullptr);
      stats.SetDataSource(&source);
      stats.SetDataField(field);
      stats.SetSkipNulls(skipNulls);
      stats.SetPopulation(arguments.Has("population"));
      stats.SetDecimalPlaces(static_cast<std::uint8_t>(decimals));
      stats.RefreshStats();
      description = stats.DescStats();
      nulls = stats.GetNullCount();
    }
    test->RefreshStats();
  } catch (const std::exception& e) {
    throw EUsageError("cannot read field '" + field + "': " + e.what());
  }
  if (nulls > 0 && !skipNulls)
    std::cerr << "lyr: " << nulls << (nulls == 1 ? " null was" : " nulls were")
              << " counted as 0 (--skip-nulls leaves them out)\n";
  Print(*description, std::cout);
  std::cout << '\n';
  Print(*test->AnalysisDetails(), std::cout);
  std::cout.flush();
  // Teardown goes from the users down: the test is destroyed while its source still exists, then
  // the dataset closes, then the field is detached while the dataset is still alive.
  test.reset();
  data.Close();
  only->SetDataSet(nullptr);
  return 0;
}

}  // namespace lyr
