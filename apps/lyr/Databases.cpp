/*
 * Chooses between the SQLite and PostgreSQL dataset classes by the form of the database text,
 * which IsServerUri decides for the other functions. NewTableDataSet builds one dataset for its
 * caller to open, while OpenFormDataSets redirects and opens those already on a form and hands
 * back pointers to components that still belong to the form. Failures while opening them are
 * raised again as EUsageError.
 */
#include "apps/lyr/Databases.h"

#include "apps/lyr/Arguments.h"
#include "datasets/postgresql/PGDataSet.h"
#include "datasets/sqlite/SQLiteDataSet.h"

namespace lyr {

bool IsServerUri(const std::string& database) {
  return database.rfind("postgresql://", 0) == 0 || database.rfind("postgres://", 0) == 0;
}

std::unique_ptr<vcl::TDataSet> NewTableDataSet(const std::string& database,
                                               const std::string& table) {
  if (IsServerUri(database)) {
    auto data = std::make_unique<vcl::TPGDataSet>(nullptr);
    data->SetConnectionString(database);
    data->SetTableName(table);
    data->SetReadOnly(true);
    return data;
  }
  CheckReadableFile(database, "database");
  auto data = std::make_unique<vcl::TSQLiteDataSet>(nullptr);
  data->SetDatabaseName(database);
  data->SetTableName(table);
  data->SetReadOnly(true);
  return data;
}

std::vector<vcl::TDataSet*> OpenFormDataSets(vcl::TCustomForm& form, const std::string& database) {
  const bool server = IsServerUri(database);
  // Checked before any dataset is touched, so a wrong path is reported as such and not as a failed
  // open.
  if (!server) CheckReadableFile(database, "database");
  std::vector<vcl::TDataSet*> opened;
  for (int i = 0; i < form.ComponentCount(); ++i) {
    vcl::TComponent* c = form.Components(i);
    auto* pg = dynamic_cast<vcl::TPGDataSet*>(c);
    auto* lite = dynamic_cast<vcl::TSQLiteDataSet*>(c);
    // Null when the component is of the other kind or no dataset at all, so a form may mix both
    // kinds and only the matching ones are opened.
    vcl::TDataSet* ds = server ? static_cast<vcl::TDataSet*>(pg) : lite;
    if (!ds) continue;
    try {
      ds->Close();
      if (server)
        pg->SetConnectionString(database);
      else
        lite->SetDatabaseName(database);
      ds->Open();
    } catch (const std::exception& e) {
      throw EUsageError(e.what());
    }
    opened.push_back(ds);
  }
  if (opened.empty())
    throw EUsageError(server ? "the form has no TPGDataSet" : "the form has no TSQLiteDataSet");
  return opened;
}

std::string RecordPlace(const vcl::TDataSet& dataSet) {
  if (auto* lite = dynamic_cast<const vcl::TSQLiteDataSet*>(&dataSet))
    return lite->TableName() + " rowid " + std::to_string(lite->Rowid());
  if (auto* pg = dynamic_cast<const vcl::TPGDataSet*>(&dataSet))
    return pg->TableName() + " " + pg->KeyText();
  return dataSet.Name();
}

}  // namespace lyr
