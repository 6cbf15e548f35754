#pragma once
// Errors of the picture readers. GIF failures carry "TGif: <message>", PNG failures
// "Portable Network Graphics format handler error" followed by a blank line and the message.
#include "platform/errors.h"

class EInvalidGraphicOperation : public EDiscmenuError {
 public:
  using EDiscmenuError::EDiscmenuError;
};

class EPngError : public EDiscmenuError {
 public:
  using EDiscmenuError::EDiscmenuError;
};
