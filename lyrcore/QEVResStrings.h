// User-facing texts of the suite, one constant per message or label.
#pragma once

namespace lyrcore {

// Wrong field kind (EInvalidFieldType).
extern const char* const rsIntOnly;
extern const char* const rs32IntOnly;
extern const char* const rsFloatOnly;
extern const char* const rsCurrencyOnly;
extern const char* const rsStringOnly;
extern const char* const rsDateOnly;
extern const char* const rsTimeOnly;
extern const char* const rsDateTimeOnly;

// Bounds and property messages. rsLowerBound and rsUpperBound are followed
// directly by the bound; rsCannot, the maximum and rsDecimalPlaces are joined.
extern const char* const rsUnaccept;
extern const char* const rsLowerBound;
extern const char* const rsUpperBound;
extern const char* const rsCannot;
extern const char* const rsDecimalPlaces;
extern const char* const rsCurrencyFormat1;
extern const char* const rsCurrencyFormat2;
extern const char* const rsCurrencyFormat3;
extern const char* const rsCustomFormat;
extern const char* const rsNA;

// Captions of the message boxes of ErrorMsg and WarningMsg.
extern const char* const rsErrorCaption;
extern const char* const rsWarningCaption;

// Conversion errors raised while the raise switches are on.
extern const char* const rsInvalidIPAddress;
extern const char* const rsInvalidDate;  // followed directly by the text
extern const char* const rsInvalidTime;  // followed directly by the text

// Fraction errors. rsInvalidFraction and rsFractionZeroDenominator are
// followed directly by the quoted text.
extern const char* const rsInvalidFraction;
extern const char* const rsFractionZeroDenominator;
extern const char* const rsFractionOverflow;
extern const char* const rsFractionDivideByZero;
extern const char* const rsFractionNotFinite;

// Statistics report labels.
extern const char* const rsVectorIsEmpty;
extern const char* const rsDSNoOfValues;
extern const char* const rsDSMaximum;
extern const char* const rsDSMinimum;
extern const char* const rsDSRange;
extern const char* const rsDSSum;
extern const char* const rsDSSumSQ;
extern const char* const rsDSMean;
extern const char* const rsDSMode;
extern const char* const rsDSNoMode;
extern const char* const rsDSMedian;
extern const char* const rsDSVariance;
extern const char* const rsDSStdDev;
extern const char* const rsDSNEVariance;
extern const char* const rsDSNEStdDev;
extern const char* const rsDSKurtosis;
extern const char* const rsDSNEKurtosis;
extern const char* const rsDSSkew;
extern const char* const rsDSNESkew;
extern const char* const rsDSQtr1;
extern const char* const rsDSQtr3;
extern const char* const rsDSIQR;
extern const char* const rsDSConfidence;
extern const char* const rsDSSignificance;
extern const char* const rsDSConfidenceIntervalM;

// Hypothesis test report labels and verdicts.
extern const char* const rsNullHypothesis;
extern const char* const rsAlternateHypothesis;
extern const char* const rsTestStatistic;
extern const char* const rsPValue;
extern const char* const rsRejectionRegion;
extern const char* const rsRejected;
extern const char* const rsRejectReason;
extern const char* const rsNotRejected;
extern const char* const rsNotRejectReason;

// Errors of the statistics routines and components. rsStatsProbabilityRange,
// rsStatsNoField and rsStatsNegativeRecordCount are followed directly by the
// offending value or name.
extern const char* const rsStatsProbabilityRange;
extern const char* const rsStatsNoDegreesOfFreedom;
extern const char* const rsStatsNoDataSource;
extern const char* const rsStatsNoDataSet;
extern const char* const rsStatsDataSetClosed;
extern const char* const rsStatsDataSourceDisabled;
extern const char* const rsStatsNoField;
extern const char* const rsStatsNegativeRecordCount;
extern const char* const rsStatsConfidenceRange;
extern const char* const rsStatsMeanPopNotFinite;
// Followed directly by the field name, "' in record N: " and the value.
extern const char* const rsStatsValueNotFinite;

// A field value the IP and hex edits cannot show: followed directly by the value.
extern const char* const rsNotLongWord;

// Money amounts a currency edit cannot store. rsAmountTooLarge is followed
// directly by the text; rsAmountOutOfRange by the lowest storable amount,
// rsAmountRangeTo and the highest.
extern const char* const rsAmountTooLarge;
extern const char* const rsAmountOutOfRange;
extern const char* const rsAmountRangeTo;

// A stored value a combo box cannot show as one of its items: followed
// directly by the value in quotes.
extern const char* const rsNotInList;

// Opening addresses. rsUrlControlChars is followed directly by the address;
// rsCannotOpen by the quoted address, ": " and the reason.
extern const char* const rsUrlControlChars;
extern const char* const rsCannotOpen;

// Time zones: a bias beyond what an RFC 5322 zone can write.
extern const char* const rsBiasOutOfRange;  // followed directly by the bias
extern const char* const rsUnknownTimeZone;
// Text an edit refuses at exit; each followed directly by the text.
extern const char* const rsInvalidNumber;
extern const char* const rsInvalidHex;
extern const char* const rsInvalidAmount;
extern const char* const rsInvalidYear;
extern const char* const rsInvalidMonth;
extern const char* const rsInvalidDOW;
extern const char* const rsInvalidDateTime;
extern const char* const rsInvalidComplex;
extern const char* const rsUnknownCurrency;  // followed directly by the code
extern const char* const rsUnknownCountry;   // followed directly by the code or name  // followed
                                             // directly by the key name

// The calculator's display after a division by zero or a result beyond the
// range of Extended.
extern const char* const rsCalcDivByZero;
extern const char* const rsCalcOverflow;

}  // namespace lyrcore
