/*
 * Registers the calculator edit and publishes its settings by weaving FullAccuracy, DecimalPlaces
 * and ZeroPad between the property groups inherited from the calculator panel.
 */
#include "lyrdata/panels/QEVLYRDBCalcEdit.h"

namespace lyrdata {

using namespace vcl;

VCL_REGISTER(TQEVDBCalcEdit);

void TQEVDBCalcEdit::DescribeProperties(TPropertyTable& t) {
  DescribeCalcPanel(t);
  t.Bool("FullAccuracy", &Self::GetFullAccuracy, &Self::SetFullAccuracy).Default(false);
  DescribeFlat(t);
  DescribeAlignmentAndNulls(t);
  DescribeBlanks(t);
  DescribeCalc(t);
  DescribeColours(t);
  DescribeFontColours(t);
  DescribeData(t);
  // The default has to equal the inner edit's starting 4 decimals, because a value equal to its
  // default is left out of the form file.
  t.Int("DecimalPlaces", &Self::GetDecimalPlaces, &Self::SetDecimalPlaces).Default(4);
  DescribeButtonAndLength(t);
  DescribeNullStr(t);
  DescribeReadOnly(t);
  DescribeThousands(t);
  DescribeTabStop(t);
  t.Bool("ZeroPad", &Self::GetZeroPad, &Self::SetZeroPad).Default(false);
  DescribeEvents(t);
}

}  // namespace lyrdata
