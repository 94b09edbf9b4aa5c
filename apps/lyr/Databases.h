// What --db names: a SQLite database file, or a PostgreSQL server by a
// libpq connection URI (postgresql://... or postgres://...).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vcl/controls/Forms.h"
#include "vcl/db/DataSet.h"

namespace lyr {

bool IsServerUri(const std::string& database);
// A closed, read-only dataset over one table of the database; a missing
// file is a usage error.
std::unique_ptr<vcl::TDataSet> NewTableDataSet(const std::string& database,
                                               const std::string& table);
// Points every dataset of the database's kind on the form at it and opens
// them; a form without one is a usage error. Answers them.
std::vector<vcl::TDataSet*> OpenFormDataSets(vcl::TCustomForm& form, const std::string& database);
// Where a dataset's current record is stored, for the dump: "items rowid 3"
// (SQLite) or "items id 3" (PostgreSQL, by its key).
std::string RecordPlace(const vcl::TDataSet& dataSet);

}  // namespace lyr
