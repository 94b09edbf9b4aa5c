// The data access layer in one include: datasets, fields, data sources and
// links, the in-memory dataset and the standard data-set actions.
#pragma once

#include "vcl/db/DBActions.h"
#include "vcl/db/DBTypes.h"
#include "vcl/db/DataSet.h"
#include "vcl/db/DataSource.h"
#include "vcl/db/Fields.h"
#include "vcl/db/MemDataSet.h"
