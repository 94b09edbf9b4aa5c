// The class tree the designer's component editors rely on: the data-aware
// edits stand on TQEVLYRCustomDbEdit and never on the palette's
// TQEVLYRCustomEdit; the data-aware panels and labels on TQEVCustomPanel
// and TQEVCustomLabel.
#include <gtest/gtest.h>

#include <string>

#include "lyrcore/QEVControls.h"
#include "lyrcore/QEVCustomLabel.h"
#include "lyrcore/QEVLYREdit.h"
#include "lyrdata/edit/QEVLYRDbEdit.h"
#include "vcl/controls/ExtCtrls.h"

namespace lyrdata {
namespace {

bool IsDataAware(const vcl::TMetaClass& cls) {
  const std::string& name = cls.Name();
  return name.rfind("TQEVDb", 0) == 0 || name.rfind("TQEVDB", 0) == 0 ||
         name.rfind("TQEVLYRDb", 0) == 0 || name.rfind("TQEVLYRCustomDb", 0) == 0;
}

TEST(HierarchyTest, DataAwareEditsPanelsAndLabelsStandOnTheirBases) {
  int edits = 0, panels = 0, labels = 0;
  for (const vcl::TMetaClass* cls : vcl::ClassRegistry::All()) {
    SCOPED_TRACE(cls->Name());
    if (cls->InheritsFrom(TQEVLYRCustomDbEdit::StaticClass())) {
      ++edits;
      EXPECT_FALSE(cls->InheritsFrom(lyrcore::TQEVLYRCustomEdit::StaticClass()));
    }
    if (!IsDataAware(*cls)) continue;
    if (cls->InheritsFrom(vcl::TCustomPanel::StaticClass())) {
      ++panels;
      EXPECT_TRUE(cls->InheritsFrom(lyrcore::TQEVCustomPanel::StaticClass()));
    }
    if (cls->InheritsFrom(vcl::TCustomLabel::StaticClass())) {
      ++labels;
      EXPECT_TRUE(cls->InheritsFrom(lyrcore::TQEVCustomLabel::StaticClass()));
    }
  }
  EXPECT_GE(edits, 15);
  EXPECT_GE(panels, 8);  // spins, calculator edits, the complex edit
  EXPECT_GE(labels, 3);
  EXPECT_FALSE(
      TQEVLYRDbEdit::StaticClass().InheritsFrom(lyrcore::TQEVLYRCustomEdit::StaticClass()));
}

}  // namespace
}  // namespace lyrdata
