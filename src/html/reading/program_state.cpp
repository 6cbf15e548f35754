/*
 * One state object, built on first use, serves the whole program.
 */
#include "html/reading/program_state.h"

TReadingProgramState& ReadingProgramState() {
  static TReadingProgramState state;
  return state;
}
