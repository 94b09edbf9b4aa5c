#include <gtest/gtest.h>

#include "lyrdata/stats/QEVLYRDBDescStats.h"
#include "lyrdata/stats/QEVLYRDBHypAnal.h"
#include "vcl/classes/Streaming.h"
#include "vcl/db/DB.h"

using namespace lyrdata;

namespace {

// Defaults stay out of the file, MeanPop and Confidence are always written,
// Version never, and reading restores every property and the reference.
TEST(StatsFormFile, WritesWhatDiffersFromTheDefaultsAndReadsItBack) {
  vcl::TComponent module(nullptr);
  module.SetName("Module1");
  auto* source = new vcl::TDataSource(&module);
  source->SetName("Source1");
  auto* stats = new TQEVDBDescStats(&module);
  stats->SetName("Stats1");
  stats->SetDataSource(source);
  stats->SetDataField("Price");
  auto* test = new TQEVDBHypMean(&module);
  test->SetName("Test1");
  test->SetDataSource(source);
  test->SetAltHypType(ahtLessThan);
  test->SetDecimalPlaces(2);

  const std::string text = vcl::WriteComponent(module);
  EXPECT_EQ(text,
            "object Module1: TComponent\n"
            "  object Source1: TDataSource\n"
            "  end\n"
            "  object Stats1: TQEVDBDescStats\n"
            "    DataField = 'Price'\n"
            "    DataSource = Source1\n"
            "  end\n"
            "  object Test1: TQEVDBHypMean\n"
            "    DataSource = Source1\n"
            "    DecimalPlaces = 2\n"
            "    AltHypType = ahtLessThan\n"
            "    MeanPop = 0\n"
            "    Confidence = 95\n"
            "  end\n"
            "end\n");

  vcl::TComponent copy(nullptr);
  vcl::ReadComponent(text, copy);
  auto* readStats = dynamic_cast<TQEVDBDescStats*>(copy.FindComponent("Stats1"));
  auto* readTest = dynamic_cast<TQEVDBHypMean*>(copy.FindComponent("Test1"));
  ASSERT_TRUE(readStats && readTest);
  EXPECT_EQ(readStats->GetDataField(), "Price");
  EXPECT_EQ(readStats->GetDataSource(), copy.FindComponent("Source1"));
  EXPECT_EQ(readTest->GetAltHypType(), ahtLessThan);
  EXPECT_EQ(readTest->GetDecimalPlaces(), 2);
  EXPECT_EQ(readTest->GetConfidence(), 95);
  EXPECT_EQ(readTest->GetNoOfValues(), 0);  // loading reads no data
}

TEST(StatsFormFile, AConfidenceOutOfRangeFailsTheRead) {
  vcl::TComponent module(nullptr);
  EXPECT_THROW(vcl::ReadComponent("object Module1: TComponent\n"
                                  "  object Test1: TQEVDBHypMean\n"
                                  "    Confidence = 100\n"
                                  "  end\n"
                                  "end\n",
                                  module),
               vcl::EReadError);
}

}  // namespace
