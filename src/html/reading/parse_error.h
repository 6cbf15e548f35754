#pragma once
// A page that cannot be read on: "Not an HTML or Text document",
// "Open Comment at End of HTML File". The loaders keep what was built before it.
#include "platform/errors.h"

class EParseError : public EDiscmenuError {
 public:
  using EDiscmenuError::EDiscmenuError;
};
