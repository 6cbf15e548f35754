// JPEG decoding through libjpeg.
#include <cstddef>
#include <cstdint>

#include "platform/bitmap.h"
#include "platform/errors.h"
#include "platform/jpeg_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    TBitmap bitmap;
    ReadJpeg(data, size, bitmap);
  } catch (const EDiscmenuError&) {
  }
  return 0;
}
