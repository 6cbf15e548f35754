#pragma once
// Failures are exceptions carrying a message; every one derives from EDiscmenuError.
#include <stdexcept>
#include <string>

class EDiscmenuError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file that cannot be opened: "Cannot open file %s".
class EFOpenError : public EDiscmenuError {
 public:
  using EDiscmenuError::EDiscmenuError;
};

// A read that asks for more bytes than a stream holds: "Stream read error".
class EReadError : public EDiscmenuError {
 public:
  using EDiscmenuError::EDiscmenuError;
};

// Picture bytes the bitmap reader does not accept: "Bitmap image is not valid".
class EInvalidGraphic : public EDiscmenuError {
 public:
  using EDiscmenuError::EDiscmenuError;
};

// A picture larger than the limits of ImageLimits (see bitmap.h).
class EExcessiveSizeError : public EDiscmenuError {
 public:
  using EDiscmenuError::EDiscmenuError;
};
