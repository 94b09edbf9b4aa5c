#include "lyrcore/QEVConvertors.h"

#include <limits>

namespace lyrcore {

using namespace vcl;

VCL_REGISTER_ABSTRACT(TQEVBaseConvertor);
VCL_REGISTER(TQEVTempConvertor);
VCL_REGISTER(TQEVDistConvertor);
VCL_REGISTER(TQEVMassConvertor);
VCL_REGISTER(TQEVVolConvertor);
VCL_REGISTER(TQEVAreaConvertor);
VCL_REGISTER(TQEVPressureConvertor);
VCL_REGISTER(TQEVVelocityConvertor);
VCL_REGISTER(TQEVAccelConvertor);
VCL_REGISTER(TQEVForceConvertor);
VCL_REGISTER(TQEVEnergyConvertor);
VCL_REGISTER(TQEVPowerConvertor);
VCL_REGISTER(TQEVFuelConvertor);
VCL_REGISTER(TQEVFlowConvertor);
VCL_REGISTER(TQEVFlowMassConvertor);
VCL_REGISTER(TQEVTorqueConvertor);
VCL_REGISTER(TQEVRActiveConvertor);

namespace {

// Exact definitions (NIST SP 811, appendix B) the tables build on.
constexpr Extended kInch = 0.0254L;                          // m
constexpr Extended kFoot = 0.3048L;                          // m
constexpr Extended kMile = 1609.344L;                        // m
constexpr Extended kPound = 0.45359237L;                     // kg
constexpr Extended kStandardGravity = 9.80665L;              // m/s2
constexpr Extended kPoundForce = kPound * kStandardGravity;  // N
constexpr Extended kFootPound = kPoundForce * kFoot;         // J
constexpr Extended kUSGallon = 231 * kInch * kInch * kInch;  // m3
constexpr Extended kUKGallon = 4.54609e-3L;                  // m3
constexpr Extended kCubicFoot = kFoot * kFoot * kFoot;       // m3
constexpr Extended kBTU = 1055.05585262L;                    // J, International Table
constexpr Extended kAtmosphere = 101325;                     // Pa

// One entry per enumerator, in its order: the multiple of the base unit.
constexpr TQEVUnit kTempUnits[] = {
    {1, 273.15L},         // tcCelsius: K = C + 273.15
    {5.0L / 9, 459.67L},  // tcFahrenheit: K = (F + 459.67) x 5/9
    {1, 0},               // tcKelvin
    {5.0L / 9, 0},        // tcRankine
    {1.25L, 218.52L},     // tcReaumur: 0.8 degree per kelvin, 0 at 273.15 K
};
constexpr TQEVUnit kDistUnits[] = {
    {1e-3L},      // dcMillimetre
    {1e-2L},      // dcCentimetre
    {1},          // dcMetre
    {1e3L},       // dcKilometre
    {kInch},      // dcInch
    {kFoot},      // dcFoot
    {3 * kFoot},  // dcYard
    {kMile},      // dcMile
    {1852},       // dcNauticalMile
};
constexpr TQEVUnit kMassUnits[] = {
    {1e-6L},          // mcMilligram
    {1e-3L},          // mcGram
    {1},              // mcKilogram
    {1e3L},           // mcTonne
    {kPound / 7000},  // mcGrain
    {kPound / 16},    // mcOunce
    {kPound},         // mcPound
    {14 * kPound},    // mcStone
    {2000 * kPound},  // mcShortTon
    {2240 * kPound},  // mcLongTon
};
constexpr TQEVUnit kVolUnits[] = {
    {1e-6L},                  // vcMillilitre
    {1e-3L},                  // vcLitre
    {1},                      // vcCubicMetre
    {kInch * kInch * kInch},  // vcCubicInch
    {kCubicFoot},             // vcCubicFoot
    {kUSGallon / 128},        // vcUSFluidOunce
    {kUSGallon / 8},          // vcUSPint
    {kUSGallon},              // vcUSGallon
    {kUKGallon / 8},          // vcUKPint
    {kUKGallon},              // vcUKGallon
    {42 * kUSGallon},         // vcBarrel
};
constexpr TQEVUnit kAreaUnits[] = {
    {1e-6L},                     // acSquareMillimetre
    {1e-4L},                     // acSquareCentimetre
    {1},                         // acSquareMetre
    {1e4L},                      // acHectare
    {1e6L},                      // acSquareKilometre
    {kInch * kInch},             // acSquareInch
    {kFoot * kFoot},             // acSquareFoot
    {9 * kFoot * kFoot},         // acSquareYard
    {4840 * 9 * kFoot * kFoot},  // acAcre: 4840 square yards
    {kMile * kMile},             // acSquareMile
};
constexpr TQEVUnit kPressureUnits[] = {
    {1},                              // pcPascal
    {1e3L},                           // pcKilopascal
    {1e6L},                           // pcMegapascal
    {1e5L},                           // pcBar
    {1e2L},                           // pcMillibar
    {kAtmosphere},                    // pcAtmosphere
    {kAtmosphere / 760},              // pcTorr
    {133.322387415L},                 // pcMillimetreOfMercury, conventional
    {3386.389L},                      // pcInchOfMercury, conventional
    {kPoundForce / (kInch * kInch)},  // pcPoundPerSquareInch
};
constexpr TQEVUnit kVelocityUnits[] = {
    {1},               // scMetrePerSecond
    {1 / 3.6L},        // scKilometrePerHour
    {kMile / 3600},    // scMilePerHour
    {kFoot},           // scFootPerSecond
    {1852.0L / 3600},  // scKnot
};
constexpr TQEVUnit kAccelUnits[] = {
    {1},                 // gcMetrePerSecondSquared
    {kFoot},             // gcFootPerSecondSquared
    {kStandardGravity},  // gcStandardGravity
    {1e-2L},             // gcGal
};
constexpr TQEVUnit kForceUnits[] = {
    {1},                 // fcNewton
    {1e3L},              // fcKilonewton
    {1e-5L},             // fcDyne
    {kStandardGravity},  // fcKilogramForce
    {kPoundForce},       // fcPoundForce
    {kPound * kFoot},    // fcPoundal: 1 lb ft/s2
};
constexpr TQEVUnit kEnergyUnits[] = {
    {1},                 // ecJoule
    {1e3L},              // ecKilojoule
    {1e6L},              // ecMegajoule
    {4.1868L},           // ecCalorie, International Table
    {4186.8L},           // ecKilocalorie
    {3600},              // ecWattHour
    {3.6e6L},            // ecKilowattHour
    {kBTU},              // ecBTU
    {kFootPound},        // ecFootPound
    {1.602176634e-19L},  // ecElectronVolt, exact since 2019
    {1e-7L},             // ecErg
};
constexpr TQEVUnit kPowerUnits[] = {
    {1},                      // wcWatt
    {1e3L},                   // wcKilowatt
    {1e6L},                   // wcMegawatt
    {550 * kFootPound},       // wcHorsepower: 550 ft lbf/s
    {75 * kStandardGravity},  // wcMetricHorsepower: 75 kgf m/s
    {kBTU / 3600},            // wcBTUPerHour
    {kFootPound},             // wcFootPoundPerSecond
};
constexpr TQEVUnit kFuelUnits[] = {
    {1},                                  // feKilometrePerLitre, the base
    {100, 0, true},                       // feLitrePer100Kilometres: km/l = 100 / value
    {kMile / 1000 / (kUSGallon * 1e3L)},  // feMilePerUSGallon
    {kMile / 1000 / (kUKGallon * 1e3L)},  // feMilePerUKGallon
};
constexpr TQEVUnit kFlowUnits[] = {
    {1},                // qcCubicMetrePerSecond
    {1 / 3600.0L},      // qcCubicMetrePerHour
    {1e-3L},            // qcLitrePerSecond
    {1e-3L / 60},       // qcLitrePerMinute
    {kCubicFoot},       // qcCubicFootPerSecond
    {kCubicFoot / 60},  // qcCubicFootPerMinute
    {kUSGallon / 60},   // qcUSGallonPerMinute
    {kUKGallon / 60},   // qcUKGallonPerMinute
};
constexpr TQEVUnit kFlowMassUnits[] = {
    {1},              // mfKilogramPerSecond
    {1 / 3600.0L},    // mfKilogramPerHour
    {1e-3L},          // mfGramPerSecond
    {1e3L / 3600},    // mfTonnePerHour
    {kPound},         // mfPoundPerSecond
    {kPound / 60},    // mfPoundPerMinute
    {kPound / 3600},  // mfPoundPerHour
};
constexpr TQEVUnit kTorqueUnits[] = {
    {1},                         // tqNewtonMetre
    {1e3L},                      // tqKilonewtonMetre
    {kStandardGravity},          // tqKilogramForceMetre
    {kFootPound},                // tqPoundForceFoot
    {kPoundForce * kInch},       // tqPoundForceInch
    {kPoundForce / 16 * kInch},  // tqOunceForceInch
};
constexpr TQEVUnit kRActiveUnits[] = {
    {1},     // rcVar
    {1e3L},  // rcKilovar
    {1e6L},  // rcMegavar
    {1e9L},  // rcGigavar
};

Extended ToBase(const TQEVUnit& unit, Extended value) {
  if (!unit.Inverse) return (value + unit.Offset) * unit.Scale;
  return value == 0 ? std::numeric_limits<Extended>::infinity() : unit.Scale / value;
}

Extended FromBase(const TQEVUnit& unit, Extended base) {
  if (!unit.Inverse) return base / unit.Scale - unit.Offset;
  return base == 0 ? std::numeric_limits<Extended>::infinity() : unit.Scale / base;
}

}  // namespace

Extended QEVConvertUnits(std::span<const TQEVUnit> units, Extended value, std::size_t from,
                         std::size_t to) {
  if (from >= units.size() || to >= units.size())
    throw EConvertError("Unit " + std::to_string(from >= units.size() ? from : to) +
                        " is not a unit of this quantity");
  if (from == to) return value;
  return FromBase(units[to], ToBase(units[from], value));
}

std::span<const TQEVUnit> QEVUnits(TQEVTempUnit) {
  return kTempUnits;
}
std::span<const TQEVUnit> QEVUnits(TQEVDistUnit) {
  return kDistUnits;
}
std::span<const TQEVUnit> QEVUnits(TQEVMassUnit) {
  return kMassUnits;
}
std::span<const TQEVUnit> QEVUnits(TQEVVolUnit) {
  return kVolUnits;
}
std::span<const TQEVUnit> QEVUnits(TQEVAreaUnit) {
  return kAreaUnits;
}
std::span<const TQEVUnit> QEVUnits(TQEVPressureUnit) {
  return kPressureUnits;
}
std::span<const TQEVUnit> QEVUnits(TQEVVelocityUnit) {
  return kVelocityUnits;
}
std::span<const TQEVUnit> QEVUnits(TQEVAccelUnit) {
  return kAccelUnits;
}
std::span<const TQEVUnit> QEVUnits(TQEVForceUnit) {
  return kForceUnits;
}
std::span<const TQEVUnit> QEVUnits(TQEVEnergyUnit) {
  return kEnergyUnits;
}
std::span<const TQEVUnit> QEVUnits(TQEVPowerUnit) {
  return kPowerUnits;
}
std::span<const TQEVUnit> QEVUnits(TQEVFuelUnit) {
  return kFuelUnits;
}
std::span<const TQEVUnit> QEVUnits(TQEVFlowUnit) {
  return kFlowUnits;
}
std::span<const TQEVUnit> QEVUnits(TQEVFlowMassUnit) {
  return kFlowMassUnits;
}
std::span<const TQEVUnit> QEVUnits(TQEVTorqueUnit) {
  return kTorqueUnits;
}
std::span<const TQEVUnit> QEVUnits(TQEVRActiveUnit) {
  return kRActiveUnits;
}

// ---- TQEVBaseConvertor -----------------------------------------------------------------

TQEVBaseConvertor::TQEVBaseConvertor(TComponent* owner, std::uint8_t fromUnit, std::uint8_t toUnit)
    : TComponent(owner), fromUnit_(fromUnit), toUnit_(toUnit) {}

void TQEVBaseConvertor::DescribeProperties(TPropertyTable& t) {
  t.Float("Value", &Self::GetValue, &Self::SetValue).Default(Extended{0});
  t.Float("Result", &Self::GetResult, nullptr).Stored(false);
  t.String("Version", &Self::GetVersion, &Self::SetVersion).Stored(false);
}

Extended TQEVBaseConvertor::GetResult() const {
  return QEVConvertUnits(Units(), value_, fromUnit_, toUnit_);
}

}  // namespace lyrcore
