// libjpeg reports fatal errors through a callback that must not return: it jumps back to
// ReadJpeg, which then raises the platform's exception after the decompressor is released.
#include "platform/jpeg_reader.h"

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "platform/bitmap.h"
#include "platform/errors.h"
#include "platform/picture_budget.h"

namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// Each scan of a progressive file goes over the whole picture again; a file with thousands of
// tiny scans would take minutes. Real files have a few dozen.
constexpr int kMaxScans = 500;

void OnError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->message);
  std::longjmp(manager->jump, 1);
}

void OnMessage(j_common_ptr, int) {}  // warnings are not shown

void OnProgress(j_common_ptr info) {
  auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->input_scan_number > kMaxScans) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    std::snprintf(manager->message, sizeof manager->message, "more than %d scans", kMaxScans);
    std::longjmp(manager->jump, 1);
  }
}

// Everything that needs cleaning up lives outside the function that calls setjmp.
struct Decoder {
  jpeg_decompress_struct info{};
  ErrorManager error{};
  jpeg_progress_mgr progress{};
  std::vector<uint8_t> row;
  bool tooLarge = false;
  std::string tooLargeMessage;
  int64_t coefficientPixels = 0;  // taken from the budget while decoding
};

// Huffman coding spends at least one bit on every 8 x 8 block of a scan, so remaining bytes of
// scan data describe at most 512 pixels each. Arithmetic coding has no such floor.
void CheckDataCanFill(const jpeg_decompress_struct& info) {
  const int64_t pixels = static_cast<int64_t>(info.output_width) * info.output_height;
  if (info.arith_code) return;
  const int64_t describable = static_cast<int64_t>(info.src->bytes_in_buffer) * 512;
  if (pixels > describable + ImageLimits::UnprovenPixels) {
    throw EExcessiveSizeError("Picture too large: " + std::to_string(info.output_width) + " x " +
                              std::to_string(info.output_height) + " from " +
                              std::to_string(info.src->bytes_in_buffer) + " bytes of JPEG data");
  }
}

// Returns false when libjpeg gave up; the message is in decoder.error.message.
bool Decode(Decoder& d, const uint8_t* data, size_t size, TBitmap& bitmap, TPictureBudget& budget) {
  d.info.err = jpeg_std_error(&d.error.base);
  d.error.base.error_exit = OnError;
  d.error.base.emit_message = OnMessage;
  if (setjmp(d.error.jump)) return false;
  jpeg_create_decompress(&d.info);
  d.progress.progress_monitor = OnProgress;
  d.info.progress = &d.progress;
  jpeg_mem_src(&d.info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&d.info, TRUE);
  const bool cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
  d.info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_calc_output_dimensions(&d.info);
  try {
    ImageLimits::Check(d.info.output_width, d.info.output_height);
    CheckDataCanFill(d.info);
    const int64_t pixels = static_cast<int64_t>(d.info.output_width) * d.info.output_height;
    // A progressive file keeps 2 bytes of coefficients a sample until its last scan.
    if (d.info.progressive_mode) {
      budget.TakeBytes(pixels * 2 * d.info.num_components, "JPEG coefficients");
      d.coefficientPixels = (pixels * 2 * d.info.num_components + 3) / 4;
    }
    budget.Take(pixels, "bitmap");
  } catch (const EExcessiveSizeError& e) {
    d.tooLarge = true;
    d.tooLargeMessage = e.what();
    return false;
  }
  jpeg_start_decompress(&d.info);
  const int width = static_cast<int>(d.info.output_width);
  const int height = static_cast<int>(d.info.output_height);
  const int channels = d.info.output_components;
  bitmap.SetSize(width, height);
  d.row.resize(static_cast<size_t>(width) * channels);
  while (d.info.output_scanline < d.info.output_height) {
    const int y = static_cast<int>(d.info.output_scanline);
    JSAMPROW rows[1] = {d.row.data()};
    jpeg_read_scanlines(&d.info, rows, 1);
    uint32_t* out = bitmap.ScanLine(y);
    const uint8_t* in = d.row.data();
    if (cmyk) {
      // Files written by the common desktop publishing programs store inverted CMYK.
      for (int x = 0; x < width; ++x, in += 4) {
        const unsigned k = in[3];
        out[x] = 0xFF000000u | (in[0] * k / 255) << 16 | (in[1] * k / 255) << 8 | (in[2] * k / 255);
      }
    } else {
      for (int x = 0; x < width; ++x, in += 3) out[x] = 0xFF000000u | in[0] << 16 | in[1] << 8 | in[2];
    }
  }
  jpeg_finish_decompress(&d.info);
  return true;
}

}  // namespace

void ReadJpeg(const uint8_t* data, size_t size, TBitmap& bitmap, TPictureBudget& budget) {
  if (!data || size < 4) throw EInvalidGraphic("JPEG image is not valid: not enough data");
  Decoder decoder;
  TBitmap result;
  const int64_t before = budget.Used();
  const bool ok = Decode(decoder, data, size, result, budget);
  jpeg_destroy_decompress(&decoder.info);
  budget.Give(decoder.coefficientPixels);
  if (!ok) budget.Give(budget.Used() - before);
  if (decoder.tooLarge) throw EExcessiveSizeError(decoder.tooLargeMessage);
  if (!ok) throw EInvalidGraphic(std::string("JPEG image is not valid: ") + decoder.error.message);
  bitmap = std::move(result);
}
