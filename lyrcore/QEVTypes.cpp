/*
 * Builds, on first use, one lasting type-info object for each whole-cent money type, as a named
 * alias of its integer type.
 */
#include "lyrcore/QEVTypes.h"

namespace lyrcore {

const vcl::TTypeInfo& QEVCurrencyTypeInfo() {
  static const vcl::TTypeInfo info =
      vcl::TTypeInfo::Alias("TQEVCurrency", vcl::TypeInfo<std::int32_t>());
  return info;
}

const vcl::TTypeInfo& QEVLongCurrencyTypeInfo() {
  static const vcl::TTypeInfo info =
      vcl::TTypeInfo::Alias("TQEVLongCurrency", vcl::TypeInfo<std::int64_t>());
  return info;
}

}  // namespace lyrcore
