#pragma once
// A reason `pack` stops: the message names the file or program concerned.
#include <stdexcept>

struct EPackError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
