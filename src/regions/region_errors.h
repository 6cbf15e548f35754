#pragma once
// Failures of the window-shaping components.
#include "platform/errors.h"

// Every error of the region expression language.
class ECannotTranslate : public EDiscmenuError {
 public:
  using EDiscmenuError::EDiscmenuError;
};

// A region or manager component whose owner is not a form.
class EOwnerMustBeForm : public EDiscmenuError {
 public:
  using EDiscmenuError::EDiscmenuError;
};

// A second form region, caption region or manager on one form.
class EDuplicateComponent : public EDiscmenuError {
 public:
  using EDiscmenuError::EDiscmenuError;
};

// A caption decoration created without its caption region.
class EOwnerNotAssigned : public EDiscmenuError {
 public:
  using EDiscmenuError::EDiscmenuError;
};

// An integer division by zero inside a region expression (not a language error: it is not
// decorated with the line number).
class EDivByZero : public EDiscmenuError {
 public:
  using EDiscmenuError::EDiscmenuError;
};
