/*
 * Defines the text behind each constant of the header: messages, labels and captions. A text that
 * ends in a space or an open quote is a prefix that the caller completes with a value, so an edit
 * or translation must keep that last character. The include does more than declare names: a const
 * pointer at namespace scope has internal linkage unless an extern declaration comes first, and
 * without it other units would not link. The pointers have constant initializers, so they are set
 * before any dynamic initializer runs and can be used from one.
 */
#include "lyrcore/QEVResStrings.h"

namespace lyrcore {

const char* const rsIntOnly = "This control can only be bound to an integer field.";
const char* const rs32IntOnly = "This control can only be bound to a 32-bit integer field.";
const char* const rsFloatOnly = "This control can only be bound to a float field.";
const char* const rsCurrencyOnly = "This control can only be bound to a float or currency field.";
const char* const rsStringOnly = "This control can only be bound to a string field.";
const char* const rsDateOnly = "This control can only be bound to a date or date-time field.";
const char* const rsTimeOnly = "This control can only be bound to a time or date-time field.";
const char* const rsDateTimeOnly = "This control can only be bound to a date-time field.";

const char* const rsUnaccept = "The value is not acceptable.";
// Worded for inclusive bounds, as in QEVBoundsCode: with a lower bound of 5, the value 5 fits and
// 4 reads "The value must not be less than 5".
const char* const rsLowerBound = "The value must not be less than ";
const char* const rsUpperBound = "The value must not be greater than ";
const char* const rsCannot = "Cannot show more than ";
// Opens with a space because it follows a number: with a maximum of 4 the three parts read "Cannot
// show more than 4 decimal places."
const char* const rsDecimalPlaces = " decimal places.";
const char* const rsCurrencyFormat1 =
    "The currency symbol can only be set while FormatType is the control's own format.";
const char* const rsCurrencyFormat2 =
    "The symbol position can only be set while FormatType is the control's own format.";
const char* const rsCurrencyFormat3 =
    "The negative layout can only be set while FormatType is the control's own format.";
const char* const rsCustomFormat = "The format can only be set while FormatType is custom.";
const char* const rsNA = "n/a";

const char* const rsErrorCaption = "Error";
const char* const rsWarningCaption = "Warning";

const char* const rsInvalidIPAddress = "Not a valid IPv4 address: ";
const char* const rsInvalidDate = "Not a valid date: ";
const char* const rsInvalidTime = "Not a valid time: ";

const char* const rsInvalidFraction = "Not a valid fraction: ";
const char* const rsFractionZeroDenominator = "A fraction's denominator must not be 0: ";
// This text and the next two take no value behind them, so they end without a colon or a space.
const char* const rsFractionOverflow =
    "The fraction is beyond the range of 64-bit numerators and denominators";
const char* const rsFractionDivideByZero = "Division of a fraction by zero";
const char* const rsFractionNotFinite = "Infinity and NaN have no fraction";

const char* const rsVectorIsEmpty = "There are no values.";
const char* const rsDSNoOfValues = "Number of values";
const char* const rsDSMaximum = "Maximum";
const char* const rsDSMinimum = "Minimum";
const char* const rsDSRange = "Range";
const char* const rsDSSum = "Sum";
const char* const rsDSSumSQ = "Sum of squares";
const char* const rsDSMean = "Mean";
const char* const rsDSMode = "Mode";
// Reads as a complete line, with the outcome in place of a value; so do the "not enough values"
// texts below.
const char* const rsDSNoMode = "Mode: none";
const char* const rsDSMedian = "Median";
const char* const rsDSVariance = "Variance";
const char* const rsDSStdDev = "Standard deviation";
const char* const rsDSNEVariance = "Variance: not enough values";
const char* const rsDSNEStdDev = "Standard deviation: not enough values";
const char* const rsDSKurtosis = "Kurtosis";
const char* const rsDSNEKurtosis = "Kurtosis: not enough values";
const char* const rsDSSkew = "Skew";
const char* const rsDSNESkew = "Skew: not enough values";
const char* const rsDSQtr1 = "First quartile";
const char* const rsDSQtr3 = "Third quartile";
const char* const rsDSIQR = "Interquartile range";
const char* const rsDSConfidence = "Confidence";
const char* const rsDSSignificance = "Significance";
const char* const rsDSConfidenceIntervalM = "Confidence interval of the mean";

const char* const rsNullHypothesis = "Null hypothesis";
const char* const rsAlternateHypothesis = "Alternative hypothesis";
const char* const rsTestStatistic = "Test statistic";
const char* const rsPValue = "P-value";
const char* const rsRejectionRegion = "Rejection region";
// Each verdict has its own reason: rsRejected belongs with rsRejectReason and rsNotRejected with
// rsNotRejectReason. Crossing them would make a report contradict itself.
const char* const rsRejected = "The null hypothesis is rejected.";
const char* const rsRejectReason = "The test statistic lies in the rejection region.";
const char* const rsNotRejected = "The null hypothesis is not rejected.";
const char* const rsNotRejectReason = "The test statistic lies outside the rejection region.";

const char* const rsStatsProbabilityRange = "The probability must lie between 0 and 1: ";
const char* const rsStatsNoDegreesOfFreedom = "Student's t needs at least one degree of freedom.";
const char* const rsStatsNoDataSource = "No data source is assigned.";
const char* const rsStatsNoDataSet = "The data source has no dataset.";
const char* const rsStatsDataSetClosed = "The dataset is not open.";
const char* const rsStatsDataSourceDisabled = "The data source is disabled.";
const char* const rsStatsNoField = "The dataset has no field named ";
const char* const rsStatsNegativeRecordCount = "The dataset reports a negative record count: ";
// Counts in percent, unlike the 0 to 1 scale of rsStatsProbabilityRange: a level of 95 here is
// 0.95 there. Strictly means that 0 and 100 themselves are refused.
const char* const rsStatsConfidenceRange =
    "The confidence level must lie strictly between 0 and 100 percent.";
const char* const rsStatsMeanPopNotFinite = "The hypothesised mean must be a finite number.";
// Ends inside an open quote, which the text joined after the field name closes: for a field Price
// in record 3 it goes on as "field 'Price' in record 3: " and then the value.
const char* const rsStatsValueNotFinite = "A value is not a finite number: field '";

// An unsigned 32-bit value runs from 0 to 4294967295, so -1 and 4294967296 both fall outside.
const char* const rsNotLongWord = "The field holds no unsigned 32-bit value: ";

const char* const rsAmountTooLarge = "The amount is too large for a currency value: ";
// With limits of -10 and 10 the parts read "the field holds amounts from -10 to 10"; the spaces
// around both numbers come from this text and rsAmountRangeTo.
const char* const rsAmountOutOfRange = "The amount cannot be stored: the field holds amounts from ";
const char* const rsAmountRangeTo = " to ";
const char* const rsCalcDivByZero = "Cannot divide by zero";
const char* const rsCalcOverflow = "Overflow";

const char* const rsNotInList = "The stored value is none of the list's items: ";

const char* const rsUrlControlChars = "The address holds control characters and was not opened: ";
const char* const rsCannotOpen = "Cannot open ";
const char* const rsUnknownTimeZone = "Unknown time zone: ";
const char* const rsInvalidNumber = "Not a valid number: ";
// Eight hexadecimal digits, FFFFFFFF, are 4294967295, the same upper end as for rsNotLongWord.
const char* const rsInvalidHex = "Not a valid hexadecimal number (at most FFFFFFFF): ";
const char* const rsInvalidAmount = "Not a valid amount: ";
const char* const rsInvalidYear = "Not a valid year: ";
const char* const rsInvalidMonth = "Not a valid month: ";
const char* const rsInvalidDOW = "Not a valid day of the week: ";
const char* const rsInvalidDateTime = "Not a valid date and time: ";
const char* const rsInvalidComplex = "Not a valid complex number: ";
const char* const rsUnknownCurrency = "Not a euro-area currency: ";
const char* const rsUnknownCountry = "Not a country of the list: ";
// An RFC 5322 zone is a sign and four digits, hhmm, so its largest offset is 99 hours 59 minutes:
// 99 * 60 + 59 = 5999. The limits in the text are literal and must follow any change of the range.
const char* const rsBiasOutOfRange = "The time-zone bias is out of range (-5999 to 5999 minutes): ";

}  // namespace lyrcore
