// Unit conversions: known values both ways, the affine and inverse units,
// round trips through every unit pair, and the components in a form file.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>

#include "lyrcore/QEVConvertors.h"
#include "vcl/classes/Streaming.h"
#include "vcl/classes/TypInfo.h"

namespace {

using namespace lyrcore;

void ExpectClose(Extended actual, Extended expected, const std::string& what) {
  // Relative for large numbers and absolute for small ones: 1852 may be off by 1.852e-9, and an
  // expected 0 by 1e-12. Without the lower limit of 1, an expected 0 would allow no rounding error
  // at all.
  const Extended tolerance = 1e-12L * std::max<Extended>(1, std::fabs(expected));
  EXPECT_NEAR(static_cast<double>(actual), static_cast<double>(expected),
              static_cast<double>(tolerance))
      << what;
}

// One conversion with its known result. The template parameter is the unit type, so both units of
// a case belong to the same quantity and a mix does not compile.
template <typename E>
struct Known {
  Extended Value;
  E From;
  E To;
  Extended Expected;
};

// Each case is checked in both directions.
template <typename E>
void CheckKnown(std::initializer_list<Known<E>> cases) {
  // Each case runs on after a failure, and the text built below tells which one it was.
  for (const Known<E>& c : cases) {
    const std::string what = vcl::TypeInfo<E>().EnumName(c.From) + " -> " +
                             vcl::TypeInfo<E>().EnumName(c.To) + " of " +
                             std::to_string(static_cast<double>(c.Value));
    ExpectClose(QEVConvert(c.Value, c.From, c.To), c.Expected, what);
    // Starts from the known result and not from the one just computed. Otherwise an error made on
    // the way out could cancel itself on the way back.
    ExpectClose(QEVConvert(c.Expected, c.To, c.From), c.Value, "back: " + what);
  }
}

TEST(Convertors, KnownValuesConvertBothWays) {
  // These units differ by an offset as well as a factor: 100 * 9/5 + 32 = 212. At -40 the two
  // scales meet, which catches a wrong sign or order in the offset. 491.67 Rankine is the freezing
  // point, so the result is exactly 0 Celsius.
  CheckKnown<TQEVTempUnit>({{100, tcCelsius, tcFahrenheit, 212},
                            {-40, tcCelsius, tcFahrenheit, -40},
                            {0, tcCelsius, tcKelvin, 273.15L},
                            {0, tcKelvin, tcFahrenheit, -459.67L},
                            {491.67L, tcRankine, tcCelsius, 0},
                            {80, tcReaumur, tcCelsius, 100},
                            {37, tcCelsius, tcFahrenheit, 98.6L}});
  // Whole ratios such as 12 inches to a foot and 1760 yards to a mile sit beside the metric
  // definitions, so both kinds of factor are covered.
  CheckKnown<TQEVDistUnit>({{1, dcMile, dcKilometre, 1.609344L},
                            {12, dcInch, dcFoot, 1},
                            {1, dcNauticalMile, dcMetre, 1852},
                            {1760, dcYard, dcMile, 1}});
  // Stone, long ton and grain are tied to the pound, and the pound to the kilogram, so one wrong
  // factor shows up against a neighbour.
  CheckKnown<TQEVMassUnit>({{1, mcPound, mcKilogram, 0.45359237L},
                            {1, mcStone, mcPound, 14},
                            {1, mcLongTon, mcPound, 2240},
                            {7000, mcGrain, mcPound, 1},
                            {1, mcTonne, mcGram, 1e6L}});
  // The US and the UK gallon are different sizes, and a barrel is 42 of the US kind. Swapping the
  // two would miss by about a fifth.
  CheckKnown<TQEVVolUnit>({{1, vcUSGallon, vcLitre, 3.785411784L},
                           {1, vcUKGallon, vcLitre, 4.54609L},
                           {1, vcBarrel, vcUSGallon, 42},
                           {1, vcCubicFoot, vcLitre, 28.316846592L},
                           {8, vcUKPint, vcUKGallon, 1}});
  CheckKnown<TQEVAreaUnit>({{1, acAcre, acSquareMetre, 4046.8564224L},
                            {1, acSquareMile, acAcre, 640},
                            {1, acHectare, acSquareMetre, 1e4L}});
  CheckKnown<TQEVPressureUnit>({{1, pcAtmosphere, pcKilopascal, 101.325L},
                                {1, pcAtmosphere, pcTorr, 760},
                                {1, pcPoundPerSquareInch, pcPascal, 6894.757293168362L},
                                {1, pcBar, pcMillibar, 1000}});
  // 100 km/h is 100 / 3.6 m/s. 60 miles per hour is 60 * 5280 / 3600 = 88 feet per second.
  CheckKnown<TQEVVelocityUnit>({{100, scKilometrePerHour, scMetrePerSecond, 27.7777777777777778L},
                                {1, scKnot, scKilometrePerHour, 1.852L},
                                {60, scMilePerHour, scFootPerSecond, 88}});
  CheckKnown<TQEVAccelUnit>({{1, gcStandardGravity, gcMetrePerSecondSquared, 9.80665L},
                             {1, gcStandardGravity, gcFootPerSecondSquared, 32.17404855643044L},
                             {1, gcGal, gcMetrePerSecondSquared, 0.01L}});
  CheckKnown<TQEVForceUnit>({{1, fcPoundForce, fcNewton, 4.4482216152605L},
                             {1, fcKilogramForce, fcNewton, 9.80665L},
                             {1, fcNewton, fcDyne, 1e5L}});
  // The factors range from about 1e-19 to millions of joules, so the table has to hold very small
  // and very large units together.
  CheckKnown<TQEVEnergyUnit>({{1, ecKilocalorie, ecJoule, 4186.8L},
                              {1, ecKilowattHour, ecMegajoule, 3.6L},
                              {1, ecBTU, ecJoule, 1055.05585262L},
                              {1, ecElectronVolt, ecJoule, 1.602176634e-19L},
                              {1, ecFootPound, ecJoule, 1.3558179483314004L}});
  // The two horsepowers differ by more than one percent and must not be merged.
  CheckKnown<TQEVPowerUnit>({{1, wcHorsepower, wcWatt, 745.69987158227022L},
                             {1, wcMetricHorsepower, wcWatt, 735.49875L},
                             {1, wcKilowatt, wcWatt, 1000}});
  // Litres per 100 km fall as the other units rise, so the conversion is a reciprocal: 100 / 8 =
  // 12.5 km per litre. Between miles per gallon and kilometres per litre it is a plain factor, as
  // in the last case.
  CheckKnown<TQEVFuelUnit>({{8, feLitrePer100Kilometres, feKilometrePerLitre, 12.5L},
                            {8, feLitrePer100Kilometres, feMilePerUSGallon, 29.401822916666667L},
                            {30, feMilePerUKGallon, feLitrePer100Kilometres, 9.416031211060739L},
                            {1, feMilePerUSGallon, feKilometrePerLitre, 0.425143707430272L}});
  // A cubic metre per hour is 1000 litres in 60 minutes, hence 16.67 litres per minute.
  CheckKnown<TQEVFlowUnit>({{1, qcUSGallonPerMinute, qcLitrePerSecond, 0.0630901964L},
                            {1, qcCubicMetrePerHour, qcLitrePerMinute, 16.666666666666667L},
                            {1, qcCubicFootPerSecond, qcCubicFootPerMinute, 60}});
  CheckKnown<TQEVFlowMassUnit>({{1, mfKilogramPerSecond, mfKilogramPerHour, 3600},
                                {1, mfPoundPerSecond, mfKilogramPerSecond, 0.45359237L},
                                {1, mfTonnePerHour, mfKilogramPerHour, 1000}});
  // A pound-force foot is 12 pound-force inches, and each of those is 16 ounce-force inches.
  CheckKnown<TQEVTorqueUnit>({{1, tqPoundForceFoot, tqNewtonMetre, 1.3558179483314004L},
                              {1, tqPoundForceInch, tqOunceForceInch, 16},
                              {12, tqPoundForceInch, tqPoundForceFoot, 1}});
  CheckKnown<TQEVRActiveUnit>({{1500, rcVar, rcKilovar, 1.5L}, {1, rcGigavar, rcMegavar, 1000}});
}

TEST(Convertors, InverseFuelEconomyAtZeroAndInfinity) {
  const Extended inf = std::numeric_limits<Extended>::infinity();
  // No consumption means an endless distance per litre, and no distance per litre means endless
  // consumption. Both are 100 / 0, and the result has to be infinity and not an exception or NaN.
  EXPECT_EQ(QEVConvert<TQEVFuelUnit>(0, feLitrePer100Kilometres, feKilometrePerLitre), inf);
  EXPECT_EQ(QEVConvert<TQEVFuelUnit>(0, feKilometrePerLitre, feLitrePer100Kilometres), inf);
  EXPECT_EQ(QEVConvert<TQEVFuelUnit>(0, feLitrePer100Kilometres, feMilePerUSGallon), inf);
  // The way back from infinity: 100 divided by infinity is 0.
  EXPECT_EQ(QEVConvert<TQEVFuelUnit>(inf, feMilePerUSGallon, feLitrePer100Kilometres), 0);
}

// Every unit to every other and back, at a value with many digits.
template <typename E>
void CheckRoundTrips() {
  // The default value only selects the table by its type; its ordinal plays no part.
  const std::size_t count = QEVUnits(E{}).size();
  // The table must have one row for each enumerator, since it is indexed by ordinal. The check
  // stops this function early, because the loops below turn each index into a unit.
  ASSERT_EQ(count, static_cast<std::size_t>(vcl::TypeInfo<E>().EnumCount()));
  for (std::size_t from = 0; from < count; ++from)
    for (std::size_t to = 0; to < count; ++to) {
      const auto f = static_cast<E>(from), t = static_cast<E>(to);
      // The pairs include a unit with itself, which has to give the value back too.
      const Extended there = QEVConvert<E>(123.456789L, f, t);
      const Extended back = QEVConvert<E>(there, t, f);
      // An absolute limit that amounts to roughly 1e-13 of the value, loose enough for two
      // conversions in a row. Both names are printed, since the loops alone would not tell which
      // pair failed.
      EXPECT_NEAR(static_cast<double>(back), 123.456789, 1e-11)
          << vcl::TypeInfo<E>().EnumName(static_cast<int>(from)) << " <-> "
          << vcl::TypeInfo<E>().EnumName(static_cast<int>(to));
    }
}

TEST(Convertors, EveryUnitPairRoundTrips) {
  // One call per unit type. A failed size check ends only its own call, so the other types are
  // still tested.
  CheckRoundTrips<TQEVTempUnit>();
  CheckRoundTrips<TQEVDistUnit>();
  CheckRoundTrips<TQEVMassUnit>();
  CheckRoundTrips<TQEVVolUnit>();
  CheckRoundTrips<TQEVAreaUnit>();
  CheckRoundTrips<TQEVPressureUnit>();
  CheckRoundTrips<TQEVVelocityUnit>();
  CheckRoundTrips<TQEVAccelUnit>();
  CheckRoundTrips<TQEVForceUnit>();
  CheckRoundTrips<TQEVEnergyUnit>();
  CheckRoundTrips<TQEVPowerUnit>();
  CheckRoundTrips<TQEVFuelUnit>();
  CheckRoundTrips<TQEVFlowUnit>();
  CheckRoundTrips<TQEVFlowMassUnit>();
  CheckRoundTrips<TQEVTorqueUnit>();
  CheckRoundTrips<TQEVRActiveUnit>();
}

TEST(Convertors, AnOrdinalOutsideTheTableIsRefused) {
  // Temperature has five units with ordinals 0 to 4, so 5 is the first value past the table.
  EXPECT_THROW(QEVConvert(1, static_cast<TQEVTempUnit>(5), tcCelsius), vcl::EConvertError);
  TQEVTempConvertor convertor(nullptr);
  // The setter takes the ordinal without complaint. The error comes only when the result is asked
  // for.
  convertor.SetToUnit(static_cast<TQEVTempUnit>(200));
  EXPECT_THROW(convertor.GetResult(), vcl::EConvertError);
}

// The components: units and value from a form file, the result read-only
// and never stored, and the file read back the same.
TEST(Convertors, ComponentsReadTheirUnitsAndValueFromAFormFile) {
  // The text has to match the writer's own layout, because it is compared letter for letter
  // further down. Temperature leaves out its units since they are the defaults, Celsius to
  // Fahrenheit.
  const std::string text =
      "object Module: TComponent\n"
      "  object Temperature: TQEVTempConvertor\n"
      "    Value = 21.5\n"
      "  end\n"
      "  object Fuel: TQEVFuelConvertor\n"
      "    Value = 30\n"
      "    FromUnit = feMilePerUSGallon\n"
      "    ToUnit = feLitrePer100Kilometres\n"
      "  end\n"
      "end\n";
  vcl::TComponent module(nullptr);
  vcl::ReadComponent(text, module);
  auto* temperature = dynamic_cast<TQEVTempConvertor*>(module.FindComponent("Temperature"));
  auto* fuel = dynamic_cast<TQEVFuelConvertor*>(module.FindComponent("Fuel"));
  ASSERT_TRUE(temperature && fuel);
  // Convertors for different quantities share one base class, so code can handle them without
  // knowing the unit type.
  EXPECT_NE(dynamic_cast<TQEVBaseConvertor*>(fuel), nullptr);
  EXPECT_EQ(temperature->GetFromUnit(), tcCelsius);
  EXPECT_EQ(temperature->GetToUnit(), tcFahrenheit);
  // 21.5 * 9/5 + 32 = 70.7.
  ExpectClose(temperature->GetResult(), 70.7L, "21.5 C in F");
  ExpectClose(fuel->GetResult(), 7.840486111111111L, "30 mpg in l/100 km");
  EXPECT_TRUE(vcl::FindPropInfo(*fuel, "Result")->IsReadOnly());
  // Result can be found by name like any other property, but an attempt to set it raises.
  EXPECT_THROW(vcl::SetPropValueText(*fuel, "Result", "1"), vcl::Exception);
  // Equality of the whole text shows two things at once: no Result line is written, and units
  // equal to the defaults are left out.
  EXPECT_EQ(vcl::WriteComponent(module), text);

  temperature->SetToUnit(tcKelvin);
  // The result follows the new unit without another call: 21.5 + 273.15 = 294.65.
  ExpectClose(temperature->GetResult(), 294.65L, "21.5 C in K");
}

}  // namespace
