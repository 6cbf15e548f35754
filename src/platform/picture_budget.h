#pragma once
// The memory pictures may take, counted in pixels of 4 bytes. A reader takes what it needs from
// the budget before allocating it, so a picture over budget is refused before its memory is
// taken. Fixed costs (frame records, colour tables, index buffers) count too, rounded up to
// whole pixels. One budget may serve many pictures: a page's or a skin's pictures together.
#include <cstdint>

class TPictureBudget {
 public:
  explicit TPictureBudget(int64_t pixels) : FPixels(pixels) {}

  // Takes pixels; raises EExcessiveSizeError, naming what they were for, when fewer are left.
  void Take(int64_t pixels, const char* what);
  void TakeBytes(int64_t bytes, const char* what) { Take((bytes + 3) / 4, what); }
  // Hands back pixels taken for memory that has been freed again.
  void Give(int64_t pixels);
  void GiveBytes(int64_t bytes) { Give((bytes + 3) / 4); }

  // Accounts for a picture read under a budget of its own: remembers its peak on top of what
  // is used here, and takes what the picture keeps (nothing when it failed).
  void Absorb(const TPictureBudget& picture, bool keep);

  int64_t Total() const { return FPixels; }
  int64_t Used() const { return FUsed; }
  int64_t Left() const { return FPixels - FUsed; }
  // The most that was ever taken at once.
  int64_t Peak() const { return FPeak; }

 private:
  int64_t FPixels;
  int64_t FUsed = 0;
  int64_t FPeak = 0;
};
