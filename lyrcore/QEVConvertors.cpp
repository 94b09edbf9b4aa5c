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

constexpr TQEVUnit kTempUnits[] = {
    {1, 273.15L},         // degree Celsius
    {5.0L / 9, 459.67L},  // degree Fahrenheit
    {1, 0},               // kelvin
    {5.0L / 9, 0},        // degree Rankine
    {1.25L, 218.52L},     // degree Reaumur: 0.8 degree Reaumur per kelvin, 0 at 273.15 K
};
constexpr TQEVUnit kDistUnits[] = {{1e-3L}, {1e-2L},     {1},     {1e3L}, {kInch},
                                   {kFoot}, {3 * kFoot}, {kMile}, {1852}};
constexpr TQEVUnit kMassUnits[] = {{1e-6L},         {1e-3L},        {1},      {1e3L},
                                   {kPound / 7000}, {kPound / 16},  {kPound}, {14 * kPound},
                                   {2000 * kPound}, {2240 * kPound}};
constexpr TQEVUnit kVolUnits[] = {
    {1e-6L},           {1e-3L},         {1},         {kInch * kInch * kInch}, {kCubicFoot},
    {kUSGallon / 128}, {kUSGallon / 8}, {kUSGallon}, {kUKGallon / 8},         {kUKGallon},
    {42 * kUSGallon}};
constexpr TQEVUnit kAreaUnits[] = {{1e-6L},
                                   {1e-4L},
                                   {1},
                                   {1e4L},
                                   {1e6L},
                                   {kInch * kInch},
                                   {kFoot * kFoot},
                                   {9 * kFoot * kFoot},
                                   {4840 * 9 * kFoot * kFoot},
                                   {kMile * kMile}};
constexpr TQEVUnit kPressureUnits[] = {{1},
                                       {1e3L},
                                       {1e6L},
                                       {1e5L},
                                       {1e2L},
                                       {kAtmosphere},
                                       {kAtmosphere / 760},
                                       {133.322387415L},  // conventional millimetre of mercury
                                       {3386.389L},       // conventional inch of mercury
                                       {kPoundForce / (kInch * kInch)}};
constexpr TQEVUnit kVelocityUnits[] = {{1}, {1 / 3.6L}, {kMile / 3600}, {kFoot}, {1852.0L / 3600}};
constexpr TQEVUnit kAccelUnits[] = {{1}, {kFoot}, {kStandardGravity}, {1e-2L}};
constexpr TQEVUnit kForceUnits[] = {{1},           {1e3L},          {1e-5L}, {kStandardGravity},
                                    {kPoundForce}, {kPound * kFoot}};
constexpr TQEVUnit kEnergyUnits[] = {
    {1},       {1e3L}, {1e6L},       {4.1868L},
    {4186.8L}, {3600},                                    // International Table calories
    {3.6e6L},  {kBTU}, {kFootPound}, {1.602176634e-19L},  // electronvolt, exact since 2019
    {1e-7L}};
constexpr TQEVUnit kPowerUnits[] = {{1},
                                    {1e3L},
                                    {1e6L},
                                    {550 * kFootPound},       // mechanical horsepower, 550 ft lbf/s
                                    {75 * kStandardGravity},  // metric horsepower, 75 kgf m/s
                                    {kBTU / 3600},
                                    {kFootPound}};
constexpr TQEVUnit kFuelUnits[] = {
    {1},                                  // km/l, the base
    {100, 0, true},                       // l/100 km = 100 / (km/l)
    {kMile / 1000 / (kUSGallon * 1e3L)},  // mile per US gallon in km/l
    {kMile / 1000 / (kUKGallon * 1e3L)}};
constexpr TQEVUnit kFlowUnits[] = {
    {1},          {1 / 3600.0L},     {1e-3L},          {1e-3L / 60},
    {kCubicFoot}, {kCubicFoot / 60}, {kUSGallon / 60}, {kUKGallon / 60}};
constexpr TQEVUnit kFlowMassUnits[] = {{1},      {1 / 3600.0L}, {1e-3L},        {1e3L / 3600},
                                       {kPound}, {kPound / 60}, {kPound / 3600}};
constexpr TQEVUnit kTorqueUnits[] = {{1},
                                     {1e3L},
                                     {kStandardGravity},
                                     {kFootPound},
                                     {kPoundForce * kInch},
                                     {kPoundForce / 16 * kInch}};
constexpr TQEVUnit kRActiveUnits[] = {{1}, {1e3L}, {1e6L}, {1e9L}};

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
