// Unit convertors: non-visual components that express Value, given in
// FromUnit, in ToUnit (the read-only Result). One class per quantity, each
// with its own unit enumeration; lyrcore/README.md ("Unit convertors") lists
// every unit with its definition and source.
//
// Every unit is defined against the quantity's base unit (SI, or km/l for
// fuel economy) as base = (value + Offset) * Scale, or, for an inverse unit,
// base = Scale / value. So temperatures convert affinely and l/100 km
// inversely; an inverse unit of 0 is an infinite base value, and an
// infinite one is 0.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "lyrcore/QEVTypes.h"
#include "vcl/classes/Classes.h"
#include "vcl/classes/TypInfo.h"
#include "vcl/sysutils/Exceptions.h"

namespace lyrcore {

struct TQEVUnit {
  Extended Scale = 1;
  Extended Offset = 0;
  bool Inverse = false;
};

// value, in units[from], expressed in units[to]. Raises EConvertError for an
// ordinal outside units.
Extended QEVConvertUnits(std::span<const TQEVUnit> units, Extended value, std::size_t from,
                         std::size_t to);

// ---- Unit enumerations -----------------------------------------------------------

enum TQEVTempUnit : std::uint8_t { tcCelsius, tcFahrenheit, tcKelvin, tcRankine, tcReaumur };
VCL_ENUM_NAMES(TQEVTempUnit, "tcCelsius", "tcFahrenheit", "tcKelvin", "tcRankine", "tcReaumur")

enum TQEVDistUnit : std::uint8_t {
  dcMillimetre,
  dcCentimetre,
  dcMetre,
  dcKilometre,
  dcInch,
  dcFoot,
  dcYard,
  dcMile,
  dcNauticalMile
};
VCL_ENUM_NAMES(TQEVDistUnit, "dcMillimetre", "dcCentimetre", "dcMetre", "dcKilometre", "dcInch",
               "dcFoot", "dcYard", "dcMile", "dcNauticalMile")

enum TQEVMassUnit : std::uint8_t {
  mcMilligram,
  mcGram,
  mcKilogram,
  mcTonne,
  mcGrain,
  mcOunce,
  mcPound,
  mcStone,
  mcShortTon,
  mcLongTon
};
VCL_ENUM_NAMES(TQEVMassUnit, "mcMilligram", "mcGram", "mcKilogram", "mcTonne", "mcGrain", "mcOunce",
               "mcPound", "mcStone", "mcShortTon", "mcLongTon")

enum TQEVVolUnit : std::uint8_t {
  vcMillilitre,
  vcLitre,
  vcCubicMetre,
  vcCubicInch,
  vcCubicFoot,
  vcUSFluidOunce,
  vcUSPint,
  vcUSGallon,
  vcUKPint,
  vcUKGallon,
  vcBarrel
};
VCL_ENUM_NAMES(TQEVVolUnit, "vcMillilitre", "vcLitre", "vcCubicMetre", "vcCubicInch", "vcCubicFoot",
               "vcUSFluidOunce", "vcUSPint", "vcUSGallon", "vcUKPint", "vcUKGallon", "vcBarrel")

enum TQEVAreaUnit : std::uint8_t {
  acSquareMillimetre,
  acSquareCentimetre,
  acSquareMetre,
  acHectare,
  acSquareKilometre,
  acSquareInch,
  acSquareFoot,
  acSquareYard,
  acAcre,
  acSquareMile
};
VCL_ENUM_NAMES(TQEVAreaUnit, "acSquareMillimetre", "acSquareCentimetre", "acSquareMetre",
               "acHectare", "acSquareKilometre", "acSquareInch", "acSquareFoot", "acSquareYard",
               "acAcre", "acSquareMile")

enum TQEVPressureUnit : std::uint8_t {
  pcPascal,
  pcKilopascal,
  pcMegapascal,
  pcBar,
  pcMillibar,
  pcAtmosphere,
  pcTorr,
  pcMillimetreOfMercury,
  pcInchOfMercury,
  pcPoundPerSquareInch
};
VCL_ENUM_NAMES(TQEVPressureUnit, "pcPascal", "pcKilopascal", "pcMegapascal", "pcBar", "pcMillibar",
               "pcAtmosphere", "pcTorr", "pcMillimetreOfMercury", "pcInchOfMercury",
               "pcPoundPerSquareInch")

enum TQEVVelocityUnit : std::uint8_t {
  scMetrePerSecond,
  scKilometrePerHour,
  scMilePerHour,
  scFootPerSecond,
  scKnot
};
VCL_ENUM_NAMES(TQEVVelocityUnit, "scMetrePerSecond", "scKilometrePerHour", "scMilePerHour",
               "scFootPerSecond", "scKnot")

enum TQEVAccelUnit : std::uint8_t {
  gcMetrePerSecondSquared,
  gcFootPerSecondSquared,
  gcStandardGravity,
  gcGal
};
VCL_ENUM_NAMES(TQEVAccelUnit, "gcMetrePerSecondSquared", "gcFootPerSecondSquared",
               "gcStandardGravity", "gcGal")

enum TQEVForceUnit : std::uint8_t {
  fcNewton,
  fcKilonewton,
  fcDyne,
  fcKilogramForce,
  fcPoundForce,
  fcPoundal
};
VCL_ENUM_NAMES(TQEVForceUnit, "fcNewton", "fcKilonewton", "fcDyne", "fcKilogramForce",
               "fcPoundForce", "fcPoundal")

enum TQEVEnergyUnit : std::uint8_t {
  ecJoule,
  ecKilojoule,
  ecMegajoule,
  ecCalorie,
  ecKilocalorie,
  ecWattHour,
  ecKilowattHour,
  ecBTU,
  ecFootPound,
  ecElectronVolt,
  ecErg
};
VCL_ENUM_NAMES(TQEVEnergyUnit, "ecJoule", "ecKilojoule", "ecMegajoule", "ecCalorie",
               "ecKilocalorie", "ecWattHour", "ecKilowattHour", "ecBTU", "ecFootPound",
               "ecElectronVolt", "ecErg")

enum TQEVPowerUnit : std::uint8_t {
  wcWatt,
  wcKilowatt,
  wcMegawatt,
  wcHorsepower,
  wcMetricHorsepower,
  wcBTUPerHour,
  wcFootPoundPerSecond
};
VCL_ENUM_NAMES(TQEVPowerUnit, "wcWatt", "wcKilowatt", "wcMegawatt", "wcHorsepower",
               "wcMetricHorsepower", "wcBTUPerHour", "wcFootPoundPerSecond")

enum TQEVFuelUnit : std::uint8_t {
  feKilometrePerLitre,
  feLitrePer100Kilometres,
  feMilePerUSGallon,
  feMilePerUKGallon
};
VCL_ENUM_NAMES(TQEVFuelUnit, "feKilometrePerLitre", "feLitrePer100Kilometres", "feMilePerUSGallon",
               "feMilePerUKGallon")

enum TQEVFlowUnit : std::uint8_t {
  qcCubicMetrePerSecond,
  qcCubicMetrePerHour,
  qcLitrePerSecond,
  qcLitrePerMinute,
  qcCubicFootPerSecond,
  qcCubicFootPerMinute,
  qcUSGallonPerMinute,
  qcUKGallonPerMinute
};
VCL_ENUM_NAMES(TQEVFlowUnit, "qcCubicMetrePerSecond", "qcCubicMetrePerHour", "qcLitrePerSecond",
               "qcLitrePerMinute", "qcCubicFootPerSecond", "qcCubicFootPerMinute",
               "qcUSGallonPerMinute", "qcUKGallonPerMinute")

enum TQEVFlowMassUnit : std::uint8_t {
  mfKilogramPerSecond,
  mfKilogramPerHour,
  mfGramPerSecond,
  mfTonnePerHour,
  mfPoundPerSecond,
  mfPoundPerMinute,
  mfPoundPerHour
};
VCL_ENUM_NAMES(TQEVFlowMassUnit, "mfKilogramPerSecond", "mfKilogramPerHour", "mfGramPerSecond",
               "mfTonnePerHour", "mfPoundPerSecond", "mfPoundPerMinute", "mfPoundPerHour")

enum TQEVTorqueUnit : std::uint8_t {
  tqNewtonMetre,
  tqKilonewtonMetre,
  tqKilogramForceMetre,
  tqPoundForceFoot,
  tqPoundForceInch,
  tqOunceForceInch
};
VCL_ENUM_NAMES(TQEVTorqueUnit, "tqNewtonMetre", "tqKilonewtonMetre", "tqKilogramForceMetre",
               "tqPoundForceFoot", "tqPoundForceInch", "tqOunceForceInch")

// Reactive power, in volt-amperes reactive.
enum TQEVRActiveUnit : std::uint8_t { rcVar, rcKilovar, rcMegavar, rcGigavar };
VCL_ENUM_NAMES(TQEVRActiveUnit, "rcVar", "rcKilovar", "rcMegavar", "rcGigavar")

// The unit table of each enumeration, indexed by its ordinals.
std::span<const TQEVUnit> QEVUnits(TQEVTempUnit);
std::span<const TQEVUnit> QEVUnits(TQEVDistUnit);
std::span<const TQEVUnit> QEVUnits(TQEVMassUnit);
std::span<const TQEVUnit> QEVUnits(TQEVVolUnit);
std::span<const TQEVUnit> QEVUnits(TQEVAreaUnit);
std::span<const TQEVUnit> QEVUnits(TQEVPressureUnit);
std::span<const TQEVUnit> QEVUnits(TQEVVelocityUnit);
std::span<const TQEVUnit> QEVUnits(TQEVAccelUnit);
std::span<const TQEVUnit> QEVUnits(TQEVForceUnit);
std::span<const TQEVUnit> QEVUnits(TQEVEnergyUnit);
std::span<const TQEVUnit> QEVUnits(TQEVPowerUnit);
std::span<const TQEVUnit> QEVUnits(TQEVFuelUnit);
std::span<const TQEVUnit> QEVUnits(TQEVFlowUnit);
std::span<const TQEVUnit> QEVUnits(TQEVFlowMassUnit);
std::span<const TQEVUnit> QEVUnits(TQEVTorqueUnit);
std::span<const TQEVUnit> QEVUnits(TQEVRActiveUnit);

// value in unit from, expressed in unit to, of one quantity.
template <typename E>
Extended QEVConvert(Extended value, E from, E to) {
  return QEVConvertUnits(QEVUnits(E{}), value, from, to);
}

// ---- Components ----------------------------------------------------------------------

// The base of every convertor: Value (stored) and Result (read-only, not
// stored), converted between the unit ordinals of the derived class.
class TQEVBaseConvertor : public vcl::TComponent {
  VCL_CLASS(TQEVBaseConvertor, vcl::TComponent)

 public:
  TQEVBaseConvertor(vcl::TComponent* owner, std::uint8_t fromUnit, std::uint8_t toUnit);
  // Value, Result and Version. FromUnit and ToUnit come from the derived
  // classes, with their own enumerations.
  static void DescribeProperties(vcl::TPropertyTable& t);

  Extended GetValue() const { return value_; }
  void SetValue(Extended value) { value_ = value; }
  // Value in ToUnit.
  Extended GetResult() const;
  std::string GetVersion() const { return "1.5.0"; }
  void SetVersion(const std::string&) {}

 protected:
  virtual std::span<const TQEVUnit> Units() const = 0;

  std::uint8_t fromUnit_;
  std::uint8_t toUnit_;

 private:
  Extended value_ = 0;
};

// FromUnit and ToUnit typed by the quantity's enumeration E, starting as
// From and To.
template <typename E, E From, E To>
class TQEVUnitConvertor : public TQEVBaseConvertor {
 public:
  explicit TQEVUnitConvertor(vcl::TComponent* owner) : TQEVBaseConvertor(owner, From, To) {}

  E GetFromUnit() const { return static_cast<E>(fromUnit_); }
  void SetFromUnit(E value) { fromUnit_ = value; }
  E GetToUnit() const { return static_cast<E>(toUnit_); }
  void SetToUnit(E value) { toUnit_ = value; }

 protected:
  std::span<const TQEVUnit> Units() const override { return QEVUnits(E{}); }
  // FromUnit and ToUnit of the derived class C.
  template <class C>
  static void DescribeUnits(vcl::TPropertyTable& t) {
    t.Enum("FromUnit", &C::GetFromUnit, &C::SetFromUnit).Default(From);
    t.Enum("ToUnit", &C::GetToUnit, &C::SetToUnit).Default(To);
  }
};

// One convertor per quantity.

// Temperature: tcCelsius to tcFahrenheit until set.
class TQEVTempConvertor : public TQEVUnitConvertor<TQEVTempUnit, tcCelsius, tcFahrenheit> {
  VCL_CLASS(TQEVTempConvertor, TQEVUnitConvertor)

 public:
  using TQEVUnitConvertor::TQEVUnitConvertor;
  static void DescribeProperties(vcl::TPropertyTable& t) { DescribeUnits<Self>(t); }
};

// Distance: dcMetre to dcFoot until set.
class TQEVDistConvertor : public TQEVUnitConvertor<TQEVDistUnit, dcMetre, dcFoot> {
  VCL_CLASS(TQEVDistConvertor, TQEVUnitConvertor)

 public:
  using TQEVUnitConvertor::TQEVUnitConvertor;
  static void DescribeProperties(vcl::TPropertyTable& t) { DescribeUnits<Self>(t); }
};

// Mass: mcKilogram to mcPound until set.
class TQEVMassConvertor : public TQEVUnitConvertor<TQEVMassUnit, mcKilogram, mcPound> {
  VCL_CLASS(TQEVMassConvertor, TQEVUnitConvertor)

 public:
  using TQEVUnitConvertor::TQEVUnitConvertor;
  static void DescribeProperties(vcl::TPropertyTable& t) { DescribeUnits<Self>(t); }
};

// Volume: vcLitre to vcUSGallon until set.
class TQEVVolConvertor : public TQEVUnitConvertor<TQEVVolUnit, vcLitre, vcUSGallon> {
  VCL_CLASS(TQEVVolConvertor, TQEVUnitConvertor)

 public:
  using TQEVUnitConvertor::TQEVUnitConvertor;
  static void DescribeProperties(vcl::TPropertyTable& t) { DescribeUnits<Self>(t); }
};

// Area: acSquareMetre to acSquareFoot until set.
class TQEVAreaConvertor : public TQEVUnitConvertor<TQEVAreaUnit, acSquareMetre, acSquareFoot> {
  VCL_CLASS(TQEVAreaConvertor, TQEVUnitConvertor)

 public:
  using TQEVUnitConvertor::TQEVUnitConvertor;
  static void DescribeProperties(vcl::TPropertyTable& t) { DescribeUnits<Self>(t); }
};

// Pressure: pcKilopascal to pcPoundPerSquareInch until set.
class TQEVPressureConvertor
    : public TQEVUnitConvertor<TQEVPressureUnit, pcKilopascal, pcPoundPerSquareInch> {
  VCL_CLASS(TQEVPressureConvertor, TQEVUnitConvertor)

 public:
  using TQEVUnitConvertor::TQEVUnitConvertor;
  static void DescribeProperties(vcl::TPropertyTable& t) { DescribeUnits<Self>(t); }
};

// Velocity: scKilometrePerHour to scMilePerHour until set.
class TQEVVelocityConvertor
    : public TQEVUnitConvertor<TQEVVelocityUnit, scKilometrePerHour, scMilePerHour> {
  VCL_CLASS(TQEVVelocityConvertor, TQEVUnitConvertor)

 public:
  using TQEVUnitConvertor::TQEVUnitConvertor;
  static void DescribeProperties(vcl::TPropertyTable& t) { DescribeUnits<Self>(t); }
};

// Acceleration: gcMetrePerSecondSquared to gcStandardGravity until set.
class TQEVAccelConvertor
    : public TQEVUnitConvertor<TQEVAccelUnit, gcMetrePerSecondSquared, gcStandardGravity> {
  VCL_CLASS(TQEVAccelConvertor, TQEVUnitConvertor)

 public:
  using TQEVUnitConvertor::TQEVUnitConvertor;
  static void DescribeProperties(vcl::TPropertyTable& t) { DescribeUnits<Self>(t); }
};

// Force: fcNewton to fcPoundForce until set.
class TQEVForceConvertor : public TQEVUnitConvertor<TQEVForceUnit, fcNewton, fcPoundForce> {
  VCL_CLASS(TQEVForceConvertor, TQEVUnitConvertor)

 public:
  using TQEVUnitConvertor::TQEVUnitConvertor;
  static void DescribeProperties(vcl::TPropertyTable& t) { DescribeUnits<Self>(t); }
};

// Energy: ecJoule to ecCalorie until set.
class TQEVEnergyConvertor : public TQEVUnitConvertor<TQEVEnergyUnit, ecJoule, ecCalorie> {
  VCL_CLASS(TQEVEnergyConvertor, TQEVUnitConvertor)

 public:
  using TQEVUnitConvertor::TQEVUnitConvertor;
  static void DescribeProperties(vcl::TPropertyTable& t) { DescribeUnits<Self>(t); }
};

// Power: wcKilowatt to wcHorsepower until set.
class TQEVPowerConvertor : public TQEVUnitConvertor<TQEVPowerUnit, wcKilowatt, wcHorsepower> {
  VCL_CLASS(TQEVPowerConvertor, TQEVUnitConvertor)

 public:
  using TQEVUnitConvertor::TQEVUnitConvertor;
  static void DescribeProperties(vcl::TPropertyTable& t) { DescribeUnits<Self>(t); }
};

// Fuel economy: feLitrePer100Kilometres to feMilePerUSGallon until set.
class TQEVFuelConvertor
    : public TQEVUnitConvertor<TQEVFuelUnit, feLitrePer100Kilometres, feMilePerUSGallon> {
  VCL_CLASS(TQEVFuelConvertor, TQEVUnitConvertor)

 public:
  using TQEVUnitConvertor::TQEVUnitConvertor;
  static void DescribeProperties(vcl::TPropertyTable& t) { DescribeUnits<Self>(t); }
};

// Volume flow: qcLitrePerMinute to qcUSGallonPerMinute until set.
class TQEVFlowConvertor
    : public TQEVUnitConvertor<TQEVFlowUnit, qcLitrePerMinute, qcUSGallonPerMinute> {
  VCL_CLASS(TQEVFlowConvertor, TQEVUnitConvertor)

 public:
  using TQEVUnitConvertor::TQEVUnitConvertor;
  static void DescribeProperties(vcl::TPropertyTable& t) { DescribeUnits<Self>(t); }
};

// Mass flow: mfKilogramPerHour to mfPoundPerHour until set.
class TQEVFlowMassConvertor
    : public TQEVUnitConvertor<TQEVFlowMassUnit, mfKilogramPerHour, mfPoundPerHour> {
  VCL_CLASS(TQEVFlowMassConvertor, TQEVUnitConvertor)

 public:
  using TQEVUnitConvertor::TQEVUnitConvertor;
  static void DescribeProperties(vcl::TPropertyTable& t) { DescribeUnits<Self>(t); }
};

// Torque: tqNewtonMetre to tqPoundForceFoot until set.
class TQEVTorqueConvertor
    : public TQEVUnitConvertor<TQEVTorqueUnit, tqNewtonMetre, tqPoundForceFoot> {
  VCL_CLASS(TQEVTorqueConvertor, TQEVUnitConvertor)

 public:
  using TQEVUnitConvertor::TQEVUnitConvertor;
  static void DescribeProperties(vcl::TPropertyTable& t) { DescribeUnits<Self>(t); }
};

// Reactive power: rcVar to rcKilovar until set.
class TQEVRActiveConvertor : public TQEVUnitConvertor<TQEVRActiveUnit, rcVar, rcKilovar> {
  VCL_CLASS(TQEVRActiveConvertor, TQEVUnitConvertor)

 public:
  using TQEVUnitConvertor::TQEVUnitConvertor;
  static void DescribeProperties(vcl::TPropertyTable& t) { DescribeUnits<Self>(t); }
};

}  // namespace lyrcore
