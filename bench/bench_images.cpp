// Picture decoding speed: our PNG and GIF readers beside libpng and giflib on the same files,
// each peer doing the same work (our readers produce 0xAARRGGBB bitmaps; so do the peers'
// runs here: libpng with BGR order and a filler byte, giflib with its frames composed into
// ARGB blocks). The ratios of CPU times (peer / ours, above 1 = we are faster) close the
// report, from the medians when run with --benchmark_repetitions; CPU time, because the
// machines these run on are shared.
//
// Memory: the hostile files of the picture budget's tests (and the full-size originals they
// were cut from) decoded under a page's budget, with the peak of the memory taken through
// operator new while each decodes (peak_MB), and drawing a frame of a large animation.
#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <png.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "../tests/support/hostile_pictures.h"
#include "images/gif/gif.h"
#include "images/gif/gif_image.h"
#include "images/image_loading.h"
#include "images/picture_budget.h"
#include "images/png/png_image.h"
#include "platform/canvas.h"
#include "platform/streams.h"

#include "memory_counting.h"

namespace {

using Bytes = std::vector<uint8_t>;

// ---- making the pictures ----

void PngWrite(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// A photo-like picture: smooth gradients with some noise, so that every filter type is used.
Bytes MakePng(int width, int height, int colorType) {
  std::mt19937 random(42);
  const int channels = colorType == 2 ? 3 : colorType == 6 ? 4 : 1;
  std::vector<uint8_t> pixels(size_t(width) * height * channels);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < channels; ++c) {
        const double wave = 127 + 100 * std::sin(x * 0.01 * (c + 1)) * std::cos(y * 0.013 * (c + 2));
        pixels[(size_t(y) * width + x) * channels + c] =
            colorType == 3 ? uint8_t((x / 8 + y / 8) % 64) : uint8_t(wave + random() % 9);
      }
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, PngWrite, nullptr);
  png_set_IHDR(png, info, width, height, 8, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette(64);
  for (int i = 0; i < 64; ++i) palette[i] = {uint8_t(i * 4), uint8_t(255 - i * 4), uint8_t(i * 2)};
  if (colorType == 3) png_set_PLTE(png, info, palette.data(), 64);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, pixels.data() + size_t(y) * width * channels);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

int GifWrite(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

// frames pictures of width x height with 256 colours: banded areas with some noise, the later
// frames a moving rectangle over a transparent background.
Bytes MakeGif(int width, int height, int frames) {
  std::mt19937 random(7);
  Bytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, GifWrite, &error);
  EGifSetGifVersion(gif, true);
  std::vector<GifColorType> colors(256);
  for (int i = 0; i < 256; ++i) colors[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)};
  ColorMapObject* map = GifMakeMapObject(256, colors.data());
  EGifPutScreenDesc(gif, width, height, 8, 0, map);
  std::vector<GifPixelType> line(width);
  for (int k = 0; k < frames; ++k) {
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = k % 2 ? DISPOSE_BACKGROUND : DISPOSE_DO_NOT;
    gcb.DelayTime = 5;
    gcb.TransparentColor = frames > 1 ? 0 : NO_TRANSPARENT_COLOR;
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
    const int w = k == 0 ? width : width / 2, h = k == 0 ? height : height / 2;
    EGifPutImageDesc(gif, k == 0 ? 0 : (k * 7) % (width / 2), k == 0 ? 0 : (k * 5) % (height / 2), w, h, false, nullptr);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) line[x] = GifPixelType(((x / 6 + y / 6 + k) % 200) + (random() % 8 == 0 ? random() % 56 : 0));
      EGifPutLine(gif, line.data(), w);
    }
  }
  GifFreeMapObject(map);
  EGifCloseFile(gif, &error);
  return out;
}

struct Pictures {
  Bytes pngLargeRgb = MakePng(2048, 1536, 2);
  Bytes pngLargeRgba = MakePng(2048, 1536, 6);
  Bytes pngSmallPalette = MakePng(64, 64, 3);
  Bytes gifLarge = MakeGif(1024, 768, 1);
  Bytes gifSmallAnimated = MakeGif(96, 96, 12);
};
const Pictures& Get() {
  static const Pictures pictures;
  return pictures;
}

// ---- the peers ----

struct ReadState {
  const Bytes* data;
  size_t pos = 0;
};

void PngRead(png_structp png, png_bytep data, png_size_t length) {
  auto* in = static_cast<ReadState*>(png_get_io_ptr(png));
  std::memcpy(data, in->data->data() + in->pos, length);
  in->pos += length;
}

// libpng to 0xAARRGGBB pixels (little-endian B G R A bytes), the same output as ours.
std::vector<uint32_t> LibpngDecode(const Bytes& file) {
  ReadState state{&file};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_read_fn(png, &state, PngRead);
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  const int width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  std::vector<uint32_t> pixels(size_t(width) * height);
  for (int y = 0; y < height; ++y) png_read_row(png, reinterpret_cast<png_bytep>(pixels.data() + size_t(y) * width), nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return pixels;
}

int GifRead(GifFileType* gif, GifByteType* buffer, int length) {
  auto* in = static_cast<ReadState*>(gif->UserData);
  const size_t n = std::min<size_t>(length, in->data->size() - in->pos);
  std::memcpy(buffer, in->data->data() + in->pos, n);
  in->pos += n;
  return int(n);
}

// giflib decoding with every frame composed onto its own ARGB block.
std::vector<std::vector<uint32_t>> GiflibDecode(const Bytes& file) {
  ReadState state{&file};
  int error = 0;
  GifFileType* gif = DGifOpen(&state, GifRead, &error);
  DGifSlurp(gif);
  const int width = gif->SWidth, height = gif->SHeight;
  std::vector<std::vector<uint32_t>> blocks;
  for (int k = 0; k < gif->ImageCount; ++k) {
    blocks.push_back(k ? blocks.back() : std::vector<uint32_t>(size_t(width) * height, 0xFF000000u));
    const SavedImage& image = gif->SavedImages[k];
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    uint32_t colors[256] = {};
    for (int i = 0; i < map->ColorCount; ++i)
      colors[i] = 0xFF000000u | map->Colors[i].Red << 16 | map->Colors[i].Green << 8 | map->Colors[i].Blue;
    GraphicsControlBlock gcb;
    int transparent = -1;
    if (DGifSavedExtensionToGCB(gif, k, &gcb) == GIF_OK) transparent = gcb.TransparentColor;
    const GifImageDesc& d = image.ImageDesc;
    for (int y = 0; y < d.Height && d.Top + y < height; ++y) {
      uint32_t* dst = blocks.back().data() + size_t(d.Top + y) * width + d.Left;
      const GifByteType* src = image.RasterBits + size_t(y) * d.Width;
      for (int x = 0; x < d.Width && d.Left + x < width; ++x)
        if (src[x] != transparent) dst[x] = colors[src[x]];
    }
  }
  DGifCloseFile(gif, &error);
  return blocks;
}

// ---- hostile files ----

struct Hostile {
  const char* name;
  Bytes file;
};
const std::vector<Hostile>& HostileFiles() {
  static const std::vector<Hostile> files = {
      {"gif_43_bytes_8192x8192_screen", RegressionInput("gif/screen-8192-one-transparent-pixel.gif")},
      {"gif_1.5M_frames_local_tables_31MB", ManyFramesGif(1, 1, 1500000, true)},
      {"gif_6000_tiny_frames_100x100_138KB", ManyFramesGif(100, 100, 6000, false)},
      {"png_69_bytes_16384x4096", RegressionInput("png/16384x4096-from-69-bytes.png")},
      {"bmp_rle8_1KB_16384x4096", RegressionInput("bmp/rle8-16384x4096-from-1kb.bmp")},
      {"jpeg_baseline_16384x4096", RegressionInput("jpeg/baseline-claiming-16384x4096.jpg")},
      {"jpeg_progressive_16384x4096", RegressionInput("jpeg/progressive-claiming-16384x4096.jpg")},
  };
  return files;
}

// Decodes a hostile file as a page would, under the page's budget.
void HostileMemory(benchmark::State& state) {
  const Hostile& hostile = HostileFiles()[state.range(0)];
  bool shown = false;
  size_t peak = 0;
  for (auto _ : state) {
    const size_t before = gCurrentBytes;
    gPeakBytes = gCurrentBytes;
    TPictureBudget budget(kPictureBudgetPixels);
    TMemoryStream stream(hostile.file);
    if (KindOfImage(hostile.file.data(), hostile.file.size()) == ImageType::Gif89) {
      bool nonAnimated;
      shown = CreateAGifFromStream(nonAnimated, stream, &budget) != nullptr;
    } else {
      Transparency transparent = Transparency::NotTransp;
      std::unique_ptr<TPictureMask> mask;
      shown = GetImageAndMaskFromStream(stream, transparent, mask, &budget) != nullptr;
    }
    peak = std::max(peak, gPeakBytes - before);
  }
  std::string label = hostile.name;
  label += shown ? " shown" : " refused";
  state.SetLabel(label);
  state.counters["file_KB"] = double(hostile.file.size()) / 1024;
  state.counters["peak_MB"] = double(peak) / (1024 * 1024);
}

void Put16(Bytes& b, int v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}

// Showing a frame of a 2048 x 2048 transparent animation: one copy of its prepared block.
void GifDrawFrame(benchmark::State& state) {
  static const Bytes file = [] {
    Bytes b{'G', 'I', 'F', '8', '9', 'a'};
    Put16(b, 2048);
    Put16(b, 2048);
    b.insert(b.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255});
    for (int k = 0; k < 2; ++k) {
      b.insert(b.end(), {0x21, 0xF9, 4, 1, 4, 0, 0, 0});  // index 0 transparent
      b.push_back(',');
      Put16(b, 0), Put16(b, 0), Put16(b, 2048), Put16(b, 2048);
      b.insert(b.end(), {0, 2, 2, 0x4C, 0x00, 0});  // clear, 1, end: the rest stays index 0
    }
    b.push_back(';');
    return b;
  }();
  TMemoryStream stream(file);
  bool nonAnimated;
  auto image = CreateAGifFromStream(nonAnimated, stream);
  if (!image) {
    state.SkipWithError("the animation did not decode");
    return;
  }
  TBitmap surface(2048, 2048, 0xFF336699u);
  TCanvas canvas(surface);
  int frame = 1;
  for (auto _ : state) {
    image->SetCurrentFrame(frame = 3 - frame);
    image->Draw(canvas, 0, 0, 2048, 2048);
  }
}

// ---- benchmarks ----

const Bytes& Picture(int which) {
  const Pictures& p = Get();
  switch (which) {
    case 0: return p.pngLargeRgb;
    case 1: return p.pngLargeRgba;
    case 2: return p.pngSmallPalette;
    case 3: return p.gifLarge;
    default: return p.gifSmallAnimated;
  }
}

void Ours_Png(benchmark::State& state) {
  const Bytes& file = Picture(int(state.range(0)));
  for (auto _ : state) {
    TPNGImage png;
    png.LoadFromBytes(file.data(), file.size());
    benchmark::DoNotOptimize(png.Bits());
  }
}
void Libpng_Png(benchmark::State& state) {
  const Bytes& file = Picture(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(LibpngDecode(file).data());
}
void Ours_Gif(benchmark::State& state) {
  const Bytes& file = Picture(int(state.range(0)));
  TMemoryStream stream(file);
  for (auto _ : state) {
    bool nonAnimated;
    auto image = CreateAGifFromStream(nonAnimated, stream);
    benchmark::DoNotOptimize(image.get());
  }
}
void Giflib_Gif(benchmark::State& state) {
  const Bytes& file = Picture(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(GiflibDecode(file).data());
}

const char* kNames[] = {"png_2048x1536_rgb", "png_2048x1536_rgba", "png_64x64_palette", "gif_1024x768", "gif_96x96_12_frames"};

BENCHMARK(Ours_Png)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(Libpng_Png)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(Ours_Gif)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(Giflib_Gif)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(HostileMemory)->DenseRange(0, 6)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(GifDrawFrame)->Unit(benchmark::kMillisecond);

// Keeps the time of every run so that the pairs can be compared at the end: the median of
// the repetitions when there are several, else the one run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") medians[name] = run.GetAdjustedCPUTime();
      } else {
        single[name] = run.GetAdjustedCPUTime();
      }
    }
  }
  const double* Time(const std::string& name) const {
    auto m = medians.find(name);
    if (m != medians.end()) return &m->second;
    auto s = single.find(name);
    return s != single.end() ? &s->second : nullptr;
  }
  std::map<std::string, double> medians, single;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Get();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nSpeed relative to the peer (peer CPU time / ours, of the medians when repeated; above 1 = ours faster):\n");
  const struct {
    const char* ours;
    const char* peer;
    int arg;
  } pairs[] = {{"Ours_Png", "Libpng_Png", 0}, {"Ours_Png", "Libpng_Png", 1}, {"Ours_Png", "Libpng_Png", 2},
               {"Ours_Gif", "Giflib_Gif", 3}, {"Ours_Gif", "Giflib_Gif", 4}};
  for (const auto& p : pairs) {
    std::string suffix = "/";
    suffix += std::to_string(p.arg);
    const double* ours = reporter.Time(p.ours + suffix);
    const double* peer = reporter.Time(p.peer + suffix);
    if (!ours || !peer) continue;
    std::printf("  %-22s %.2f\n", kNames[p.arg], *peer / *ours);
  }
  benchmark::Shutdown();
  return 0;
}
