#pragma once
// The message of the exception of type E that a call raises, or "(no error)" when it returns:
// one expectation then checks both that the call fails and how.
#include <string>

template <typename E, typename Call>
std::string ErrorText(Call&& call) {
  try {
    call();
  } catch (const E& e) {
    return e.what();
  }
  return "(no error)";
}
