#include "tools/skintool/iso_image.h"

#include <time.h>

#include <vector>

#include "platform/run_program.h"
#include "tools/skintool/pack_error.h"

bool IsVolumeLabel(const std::string& label) {
  if (label.empty() || label.size() > 32) return false;
  for (char c : label)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

void WriteIsoImage(const std::filesystem::path& layout, const std::filesystem::path& image, const std::string& label,
                   long long fileTime) {
  // The volume's own identifier date, YYYYMMDDhhmmsscc in UTC.
  const time_t seconds = static_cast<time_t>(fileTime);
  tm utc{};
  gmtime_r(&seconds, &utc);
  char uuid[32];
  strftime(uuid, sizeof uuid, "%Y%m%d%H%M%S00", &utc);
  std::string date = "=";  // seconds since 1970
  date += std::to_string(fileTime);
  // Paths are taken literally (no patterns), and "stdio:" keeps the output a plain file even
  // where its name looks like a drive.
  const std::vector<std::string> argv = {
      "xorriso", "-no_rc", "-report_about", "SORRY", "-abort_on", "FAILURE",
      "-disk_pattern", "off", "-iso_rr_pattern", "off",
      "-outdev", "stdio:" + image.string(),
      "-volid", label, "-joliet", "on", "-rockridge", "on", "-hardlinks", "off", "-acl", "off", "-xattr", "off",
      "-volume_date", "uuid", uuid, "-volume_date", "c", date, "-volume_date", "m", date,
      "-volume_date", "all_file_dates", date, "-iso_nowtime", date,
      "-map", layout.string(), "/",
      "-chown_r", "0", "/", "--", "-chgrp_r", "0", "/", "--",
      "-commit", "-end"};
  const TProgramRun run = RunProgram(argv);
  if (!run.Started) throw EPackError("xorriso cannot be started: is it installed?");
  if (run.ExitCode != 0) throw EPackError("xorriso could not write the image:\n" + run.Errors);
}
