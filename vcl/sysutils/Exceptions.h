// The exception family shared by every layer.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace vcl {

// Root of the family. Message is the user-facing text; ClassName names the
// class as a report shows it ("EConvertError: ...").
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const { return message_; }
  void SetMessage(std::string message) { message_ = std::move(message); }
  const char* what() const noexcept override { return message_.c_str(); }
  virtual const char* ClassName() const { return "Exception"; }

 private:
  std::string message_;
};

// Declares an exception class NAME deriving from BASE with BASE's constructors.
#define VCL_DECLARE_EXCEPTION(NAME, BASE)                    \
  class NAME : public BASE {                                 \
   public:                                                   \
    using BASE::BASE;                                        \
    const char* ClassName() const override { return #NAME; } \
  }

VCL_DECLARE_EXCEPTION(EConvertError, Exception);
VCL_DECLARE_EXCEPTION(EComponentError, Exception);
VCL_DECLARE_EXCEPTION(EReadError, Exception);
VCL_DECLARE_EXCEPTION(EWriteError, Exception);
VCL_DECLARE_EXCEPTION(EPropertyError, Exception);
VCL_DECLARE_EXCEPTION(EStringListError, Exception);
VCL_DECLARE_EXCEPTION(EListError, Exception);
VCL_DECLARE_EXCEPTION(EInvalidOperation, Exception);
VCL_DECLARE_EXCEPTION(EDatabaseError, Exception);
VCL_DECLARE_EXCEPTION(EOverflow, Exception);
VCL_DECLARE_EXCEPTION(EZeroDivide, Exception);
VCL_DECLARE_EXCEPTION(EOutOfResources, Exception);
VCL_DECLARE_EXCEPTION(EFOpenError, Exception);
VCL_DECLARE_EXCEPTION(EFCreateError, Exception);
// A silent failure: ends an operation without an error message.
VCL_DECLARE_EXCEPTION(EAbort, Exception);

}  // namespace vcl
