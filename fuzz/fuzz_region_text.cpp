// Region expression texts: any bytes evaluate to a region, no region, or a clear error.
#include <cstddef>
#include <cstdint>
#include <string>

#include "regions/region_errors.h"
#include "regions/region_expression.h"

// Evaluates the input as one expression in a fixed environment, where the names PICTREG and FIXED
// both give the same prebuilt region. The two caught error types are normal outcomes; an exception
// of another type escapes and ends the run as a failure.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const TRegion picture = TRegion::Ellipse(3, 2, 60, 41) | TRegion::Rectangle(0, 30, 64, 48);
  TRegionEnvironment env;
  env.Geometry = TRegionGeometry{200, 100, 0, 0, 200, 100, -19};
  env.Lookup = [](const std::string& name) {
    TExternalLookupResult r;
    r.Found = name == "PICTREG" || name == "FIXED";
    if (r.Found) r.Region = picture;
    // FIXED alone carries a size, 64 by 48.
    if (name == "FIXED") r.FixedWidth = 64, r.FixedHeight = 48;
    return r;
  };
  env.Report = [](const std::string&) {};
  try {
    const std::optional<TRegion> region = EvaluateRegionText(std::string(reinterpret_cast<const char*>(data), size), env);
    if (region) (void)region->BoundingBox();
  } catch (const ECannotTranslate&) {
  } catch (const EDivByZero&) {
  }
  return 0;
}
