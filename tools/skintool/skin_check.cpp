/*
 * Reads a disc folder's init.str and collects errors and warnings about how the launcher would
 * treat it. One checker object runs its passes in a fixed order, and they hand results on through
 * its fields: the picture pass leaves the window's size for the control pass, which leaves the
 * created-control list and the pane numbers for the action pass. Pages found by the last two
 * gather in one list for the page check at the end. A missing folder or unreadable init.str ends
 * the run at once; later problems are added to the list and checking goes on.
 */
#include "tools/skintool/skin_check.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "launcher/launch_targets.h"
#include "tools/skintool/current_directory.h"
#include "tools/skintool/near_miss.h"
#include "tools/skintool/page_check.h"
#include "launcher/skin_file.h"
#include "platform/bitmap.h"
#include "platform/files.h"
#include "platform/streams.h"

// GCC 12 reports overlapping copies inside std::string assignment and concatenation here that
// cannot happen (-Wrestrict false positives); other compilers and files keep the warning.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace {

// A kind the launcher does not know is called "record", because no control comes of it.
const char* KindName(uint8_t kind) {
  return kind == rkButton ? "button" : kind == rkLabel ? "label" : kind == rkPane ? "pane" : "record";
}

std::string Shown(const std::string& skinBytes) { return "\"" + SkinText(skinBytes) + "\""; }

// Right and Bottom lie outside the rectangle, so neighbours that share an edge do not overlap: 0
// .. 10 and 10 .. 20 have no common pixel. A rectangle without area overlaps nothing, which the
// strict comparisons alone would not ensure.
struct Rect {
  int Left, Top, Right, Bottom;
  bool Empty() const { return Right <= Left || Bottom <= Top; }
  bool Overlaps(const Rect& o) const {
    return !Empty() && !o.Empty() && Left < o.Right && o.Left < Right && Top < o.Bottom && o.Top < Bottom;
  }
};

Rect Bounds(const TSkinControl& c) { return {c.Left, c.Top, c.Left + c.Width, c.Top + c.Height}; }

// Serves one run: the fields start empty, are filled pass by pass and are never reset, so a second
// Run on the same object would mix two skins.
class SkinChecker {
 public:
  std::vector<TFinding> Run(const std::string& dir) {
    std::error_code ec;
    // The error_code overloads keep a path that cannot be examined from throwing; it becomes a
    // finding instead.
    if (!std::filesystem::is_directory(dir, ec)) {
      // About the folder itself, not a file in it.
      FFindings.push_back({TSeverity::Error, "", std::filesystem::exists(dir, ec) ? "is not a folder" : "does not exist", ""});
      return FFindings;
    }
    // Entered before FDisc is read, so that a relative `dir` also ends up as the folder the later
    // lookups start from.
    TCurrentDirectory inside(dir);
    FDisc = CurrentDirectory();  // as the launcher takes its disc folder
    TSkinFile skin;
    try {
      skin = ReadSkinFile(ReadFileBytes(NativePath("init.str", FDisc, FDisc), "init.str", SkinLimits::MaxFileBytes));
    } catch (const EReadError& e) {
      // A truncated file gets its own wording, since the reader's message alone would not say that
      // the file is too short.
      Error("init.str", std::string("the file ends before everything it announces (") + e.what() + ")");
      return FFindings;
    } catch (const std::exception& e) {
      Error("init.str", e.what());
      return FFindings;
    }
    // The order matters: CheckControls needs the picture's size, CheckActions needs FSlotToRecord
    // and FPanes from CheckControls, and CheckPages needs the start pages gathered by both.
    CheckPicture(skin);
    CheckControls(skin);
    CheckActions(skin);
    for (TFinding& f : CheckPages(FDisc, FStartPages)) FFindings.push_back(std::move(f));
    return FFindings;
  }

 private:
  void Error(const std::string& where, const std::string& text) { FFindings.push_back({TSeverity::Error, where, text}); }
  void Warning(const std::string& where, const std::string& text) {
    FFindings.push_back({TSeverity::Warning, where, text});
  }

  // Empty input is no error: it gives an empty bitmap, and the callers decide what that means.
  // nullopt comes only from a decoder exception, whose text is then in `error`.
  static std::optional<TBitmap> Decode(const std::vector<uint8_t>& bytes, std::string& error) {
    TBitmap bitmap;
    try {
      if (!bytes.empty()) bitmap.LoadFromBytes(bytes.data(), bytes.size());
    } catch (const std::exception& e) {
      error = e.what();
      return std::nullopt;
    }
    return bitmap;
  }

  // When the picture cannot be decoded the size fields stay 0, and CheckControls then leaves out
  // its bounds check rather than warn about every control.
  void CheckPicture(const TSkinFile& skin) {
    std::string error;
    const std::optional<TBitmap> picture = Decode(skin.Picture, error);
    if (!picture) {
      Error("window picture", error + " (the launcher stops with this message)");
      return;
    }
    FPictureWidth = picture->Width();
    FPictureHeight = picture->Height();
    if (picture->Empty()) {
      Error("window picture", "there is none: the launcher refuses a skin without a window to show");
      return;
    }
    // The top byte is masked off here and in the pixels below, so that only the three colour bytes
    // are compared.
    const uint32_t key = ColorToPixel(ColorToRGB(skin.TransColor)) & 0x00FFFFFFu;
    bool anyTransparent = false, anyOpaque = false;
    for (int y = 0; y < picture->Height(); ++y) {
      const uint32_t* row = picture->ScanLine(y);
      // The conditional picks one of the two flags and the assignment sets it. As the picture is
      // not empty here, at least one flag is true after the loops.
      for (int x = 0; x < picture->Width(); ++x) ((row[x] & 0x00FFFFFFu) == key ? anyTransparent : anyOpaque) = true;
    }
    if (!anyTransparent)
      Warning("window picture", "no pixel has the transparent colour: the window is a plain rectangle");
    else if (!anyOpaque)
      Error("window picture", "every pixel has the transparent colour: the window has no visible pixel");
  }

  // Names a record by its place in the file, which is not always its control index. An unknown
  // kind shows no caption, giving for example "control 2 (record)".
  std::string ControlWhere(const TSkinFile& skin, size_t index) const {
    const TSkinControl& c = skin.Controls[index];
    std::string where = "control " + std::to_string(index) + " (" + KindName(c.RecordKind);
    if (c.RecordKind == rkButton || c.RecordKind == rkLabel || c.RecordKind == rkPane) where += " " + Shown(c.Caption);
    return where + ")";
  }

  // Checks the records one by one, filling FSlotToRecord, FPanes and FStartPages on the way, and
  // compares buttons and panes pairwise at the end.
  void CheckControls(const TSkinFile& skin) {
    std::map<long, size_t> paneNumbers;  // number -> record index of the pane the table keeps
    std::vector<size_t> excluded;        // buttons and panes
    for (size_t i = 0; i < skin.Controls.size(); ++i) {
      const TSkinControl& c = skin.Controls[i];
      const std::string where = ControlWhere(skin, i);
      if (c.RecordKind != rkButton && c.RecordKind != rkLabel && c.RecordKind != rkPane) {
        Warning(where, "kind " + std::to_string(c.RecordKind) +
                           " is unknown: the launcher creates no control for it, and every later control takes "
                           "a control index one lower than its place in the file");
        // The -1 keeps the list as long as the file's record list while marking that no control
        // index is used up here; ReachedRecord skips it.
        FSlotToRecord.push_back(-1);
        continue;
      }
      FSlotToRecord.push_back(static_cast<int>(i));
      const Rect r = Bounds(c);
      // Right and Bottom are exclusive, so a control may end exactly at the picture's edge. In a
      // picture 400 wide, a control at 390 with width 20 ends at 410 and reaches outside; one
      // starting at 400 lies wholly outside.
      if (FPictureWidth > 0 && (r.Right > FPictureWidth || r.Bottom > FPictureHeight)) {
        const bool wholly = r.Left >= FPictureWidth || r.Top >= FPictureHeight;
        Warning(where, std::string(wholly ? "lies wholly" : "reaches") + " outside the " + std::to_string(FPictureWidth) +
                           " x " + std::to_string(FPictureHeight) + " picture (bounds " + std::to_string(r.Left) + "," +
                           std::to_string(r.Top) + " to " + std::to_string(r.Right) + "," + std::to_string(r.Bottom) + ")");
      }
      if (c.Width == 0 || c.Height == 0) Warning(where, "has no area (width or height 0)");
      if (c.ExcludedFromCaption()) excluded.push_back(i);
      if (c.RecordKind == rkButton) CheckButton(c, where);
      if (c.RecordKind == rkPane) {
        const long number = PaneNumber(c.Caption);
        if (number < 0 || number >= SkinLimits::MaxPanes) {
          Warning(where, "pane number " + std::to_string(number) + " is outside 0 .. 254: no action can load pages into it");
        } else {
          // The finding goes to the later pane, and the map then moves on to it. If controls 1, 4
          // and 6 all use number 2, control 4 is reported against 1 and control 6 against 4.
          if (const auto earlier = paneNumbers.find(number); earlier != paneNumbers.end())
            Warning(where, "pane number " + std::to_string(number) + " is also used by control " +
                               std::to_string(earlier->second) + ": this pane replaces it, actions reach only this one");
          paneNumbers[number] = i;
          // Only numbers in range get here, so a pane with a bad number does not count as a target
          // when CheckActions looks for one.
          FPanes.insert(static_cast<int>(number));
        }
        const std::string page = PaneStartPage(c.Caption);
        if (!page.empty() && !IsRegularFile(DiscPath(page)))
          Error(where, "the start page " + Shown(page) + " does not exist as a file (the pane stays empty)" +
                           Suggestion(page));
        else if (!page.empty()) {
          // Only a page that exists is tested for leaving the disc and queued for the page check;
          // a missing one already has its error.
          CheckInsideDisc(where, page, DiscPath(page));
          FStartPages.push_back({where, DiscPath(page)});
        }
      }
    }
    // Starting b after a visits each pair once, and the finding goes to the record that comes
    // later in the file.
    for (size_t a = 0; a < excluded.size(); ++a)
      for (size_t b = a + 1; b < excluded.size(); ++b)
        if (Bounds(skin.Controls[excluded[a]]).Overlaps(Bounds(skin.Controls[excluded[b]])))
          Warning(ControlWhere(skin, excluded[b]), "overlaps " + ControlWhere(skin, excluded[a]) +
                                                       ": their common area becomes part of the drag area again");
  }

  // A glyph that cannot be decoded is an error because it stops the launcher; a button without a
  // glyph is fine and gets no finding.
  void CheckButton(const TSkinControl& c, const std::string& where) {
    std::string error;
    const std::optional<TBitmap> glyph = Decode(c.Glyph, error);
    if (!glyph) {
      Error(where, "glyph: " + error + " (the launcher stops with this message)");
      return;
    }
    if (glyph->Empty()) return;
    if (c.NumGlyphs == 0) Warning(where, "glyphs is 0: the glyph is not shown");
    else if (glyph->Width() % c.NumGlyphs != 0)
      Warning(where, "the glyph is " + std::to_string(glyph->Width()) + " pixels wide, which does not divide into " +
                         std::to_string(c.NumGlyphs) + " images");
    // A count of 0 is passed on as 1, because CheckGlyphShows divides by it; the strip is then
    // examined as a single image.
    CheckGlyphShows(*glyph, c.NumGlyphs > 0 ? c.NumGlyphs : 1, where);
  }

  // The colour of a glyph strip's bottom-left pixel is its transparent colour: an image of the
  // strip all in that colour shows nothing.
  void CheckGlyphShows(const TBitmap& glyph, int images, const std::string& where) {
    // Needs a glyph with at least one pixel, which CheckButton ensures by returning early on an
    // empty one.
    const uint32_t transparent = glyph.Pixel(0, glyph.Height() - 1) & 0xFFFFFF;
    // Rounds down: a strip 50 wide with 3 images gives 16 each, and the last 2 columns are not
    // looked at. With more images than columns the width is 0, and the loop below does not run.
    const int width = glyph.Width() / images;
    std::vector<int> blank;
    for (int i = 0; i < images && width > 0; ++i) {
      bool shows = false;
      // Both loops stop at the first pixel of another colour, since one is enough for the image to
      // show.
      for (int y = 0; y < glyph.Height() && !shows; ++y)
        for (int x = i * width; x < (i + 1) * width && !shows; ++x) shows = (glyph.Pixel(x, y) & 0xFFFFFF) != transparent;
      if (!shows) blank.push_back(i + 1);
    }
    if (blank.empty()) return;
    // Image numbers count from 1. With 4 images of which the second and fourth are blank the text
    // becomes "glyph image 2, 4"; when all are blank no numbers are listed.
    std::string which = static_cast<int>(blank.size()) == images ? "the whole glyph" : "glyph image";
    if (static_cast<int>(blank.size()) < images)
      for (size_t i = 0; i < blank.size(); ++i) which += (i ? ", " : " ") + std::to_string(blank[i]);
    Warning(where, which + " is all in the glyph's transparent colour (its bottom-left pixel): it shows nothing");
  }

  // The control an action reaches: the launcher matches ControlIndex against the created-control
  // list, which skips records of unknown kind.
  int ReachedRecord(int32_t controlIndex) const {
    // Returns the record's place in the file, or -1 when no control has that index. With
    // FSlotToRecord {0, -1, 2}, index 1 reaches record 2, while index 2 passes this range check
    // but finds only two controls and gives -1.
    if (controlIndex < 0 || static_cast<size_t>(controlIndex) >= FSlotToRecord.size()) return -1;
    int slot = 0;
    for (int record : FSlotToRecord) {
      if (record < 0) continue;
      if (slot++ == controlIndex) return record;
    }
    return -1;
  }

  // Enter closes the window after a default item when a close record shares its control index,
  // so a close record of no control runs when a default item of no control does.
  static bool DefaultItemWithoutControl(const TSkinFile& skin) {
    // Looks for a "!" record whose control index is -1, the index a close record of no control
    // would share with it.
    for (const TLaunchAction& a : skin.Actions)
      if (a.ControlIndex == -1 && a.PathText().starts_with("!")) return true;
    return false;
  }

  // A target that works on the author's machine only: ".." or a symbolic link leads out of the
  // disc folder.
  // The same judgement the launcher makes of links (and the page check of page files).
  void CheckInsideDisc(const std::string& where, const std::string& skinPath, const std::string& native) {
    if (LiesInsideDisc(native, FDisc)) return;
    std::error_code ec;
    // weakly_canonical resolves links and ".." so the message shows where the path really leads,
    // even if its last parts do not exist. With an error_code it does not throw.
    Warning(where, Shown(skinPath) + " leads out of the disc folder (to " +
                       std::filesystem::weakly_canonical(native, ec).string() +
                       "): it will not be there on the user's machine");
  }

  // Judges three things about each action separately: which control runs it, whether its target
  // exists, and whether Enter can start it. One action can therefore get several findings.
  void CheckActions(const TSkinFile& skin) {
    bool enterFound = false;  // Enter starts the first "!" record that opens through the shell
    bool anyDefault = false;
    const bool closeOfNoControlRuns = DefaultItemWithoutControl(skin);
    for (size_t i = 0; i < skin.Actions.size(); ++i) {
      const TLaunchAction& a = skin.Actions[i];
      const std::string where = "action " + std::to_string(i);
      const std::string path = a.PathText();
      if (path.size() >= a.Path.size()) Error(where, "the path fills all 256 bytes without a terminator");
      const bool isDefault = !path.empty() && path[0] == '!';
      anyDefault = anyDefault || isDefault;

      if (a.ControlIndex == -1) {
        // An action without a control can still run in two ways: as a default item, or as a close
        // record (pane index -1) that follows a default item of no control.
        if (!isDefault && !(a.PaneIndex == -1 && closeOfNoControlRuns))
          Warning(where, "belongs to no control and is not a default item (\"!\"): it never runs");
      } else {
        const int record = ReachedRecord(a.ControlIndex);
        // Tells an index beyond the file's records from one that fails only because unknown kinds
        // were skipped. For button, unknown, button, index 2 is a place in the file, yet only
        // control indexes 0 and 1 exist.
        const bool inFile = a.ControlIndex >= 0 && static_cast<size_t>(a.ControlIndex) < skin.Controls.size();
        if (record < 0 && inFile) {
          Error(where, "control index " + std::to_string(a.ControlIndex) + " is the place of " +
                           ControlWhere(skin, static_cast<size_t>(a.ControlIndex)) +
                           " in the file, but the launcher skips records of unknown kind and has no control under "
                           "that index");
        } else if (record < 0) {
          Error(where, "control index " + std::to_string(a.ControlIndex) + " names no control");
        } else {
          // An unknown record earlier in the file shifts the indexes: for button, unknown, button,
          // index 1 lands on record 2, so the action runs from a different control than its number
          // suggests.
          if (record != a.ControlIndex)
            Error(where, "control index " + std::to_string(a.ControlIndex) + " reaches " +
                             ControlWhere(skin, static_cast<size_t>(record)) +
                             ", not the record at that place in the file (a record of unknown kind comes before)");
          // A default item is spared because Enter can start it without a click.
          if (skin.Controls[static_cast<size_t>(record)].RecordKind != rkButton && !isDefault)
            Warning(where, ControlWhere(skin, static_cast<size_t>(record)) + " is not a button: no click runs the action");
        }
      }

      // Either empty or starting with "; of ". The messages below cut that prefix by length:
      // substr(2) leaves "of control ...", substr(5) leaves "control ...". A change of the prefix
      // in OfControl has to change these too.
      const std::string of = OfControl(skin, a.ControlIndex);
      const std::string unbanged = isDefault ? path.substr(1) : path;
      // Tested before the file lookup, because an address would otherwise be reported as a missing
      // file.
      if (a.PaneIndex == 0 && SkinPathAddress(FDisc, SkinText(unbanged))) {
        // a web or mail address: the desktop opens it
      } else if (a.PaneIndex == 0) {
        // ActionTarget receives the path with its "!", while the message and the suggestion use
        // the text without it. A folder is accepted as a target as well as a file.
        const TLaunchTarget target = ActionTarget(FDisc, SkinText(path));
        if (!FileExists(target.File) && !IsDirectory(target.File))
          Error(where, "the target " + SkinText(unbanged) + " does not exist" + Suggestion(unbanged) + " (looked for as " +
                           target.File + of + ")");
        else
          CheckInsideDisc(where, path, target.File);
      } else if (a.PaneIndex >= 1 && a.PaneIndex < SkinLimits::MaxPanes) {
        const std::string pane = "pane " + std::to_string(a.PaneIndex);
        // Comes before the existence test: with the "!" taken as part of the file name, reporting
        // the page as missing would hide the real cause.
        if (isDefault)
          Error(where, "loads the \"!\" path " + Shown(path) + " into " + pane +
                           ": the launcher looks for a file whose name starts with \"!\", so it is never loaded");
        else if (!IsRegularFile(DiscPath(path)))
          Error(where, "the page " + SkinText(path) + " for " + pane + " does not exist as a file" + Suggestion(path) +
                           (of.empty() ? std::string() : " (" + of.substr(2) + ")"));
        else {
          CheckInsideDisc(where, path, DiscPath(path));
          FStartPages.push_back({where, DiscPath(path)});
        }
        // Checked apart from the page, so a wrong page and a wrong pane number in one action are
        // both reported.
        if (!FPanes.count(a.PaneIndex))
          Error(where, (of.empty() ? std::string("loads ") : of.substr(5) + " loads ") + Shown(path) + " into pane " +
                           std::to_string(a.PaneIndex) + ", but no pane has the number " +
                           std::to_string(a.PaneIndex) + " (" + PaneList() + ")");
      } else if (a.PaneIndex != -1) {
        Warning(where, "pane index " + std::to_string(a.PaneIndex) + " means nothing: the action does nothing");
      }

      if (isDefault) {
        // Only a pane index of 0 lets Enter start the item. For "!a" in pane 2, "!b" in pane 0 and
        // "!c" in pane 0, Enter passes over the first, starts the second and never gets to the
        // third.
        if (a.PaneIndex != 0)
          Warning(where, "a default item (\"!\") that does not open through the shell: Enter passes over it");
        else if (enterFound)
          Warning(where, "a second default item (\"!\"): Enter starts only the first one");
        else
          enterFound = true;
      }
    }
    // Any "!" record suppresses this warning, even one that Enter passes over, since that record
    // has had its own warning.
    if (!anyDefault) Warning("actions", "no default item (a path starting with \"!\"): Enter does nothing");
  }

  // "; of control 3 (button "Setup")": whose action it is, when it belongs to a control.
  std::string OfControl(const TSkinFile& skin, int32_t controlIndex) const {
    // A control index of -1 yields no record, so an action without a control gets the empty
    // string.
    const int record = ReachedRecord(controlIndex);
    return record < 0 ? std::string() : "; of " + ControlWhere(skin, static_cast<size_t>(record));
  }

  // The pane numbers the skin has, for a finding about one it lacks.
  std::string PaneList() const {
    if (FPanes.empty()) return "the skin has no pane";
    std::string list = FPanes.size() == 1 ? "the skin's only pane is " : "the skin's panes are ";
    size_t n = 0;
    for (int pane : FPanes) {
      // n counts the panes seen so far, and the last one is joined with "and": panes 1, 2 and 5
      // give "1, 2 and 5". The set keeps them in ascending order.
      if (n++) list += n == FPanes.size() ? " and " : ", ";
      list += std::to_string(pane);
    }
    return list;
  }

  // "; did you mean ..." for a skin path that names nothing.
  std::string Suggestion(const std::string& skinPath) const { return DidYouMean(SkinText(skinPath), FDisc, FDisc); }

  // A skin's path as the launcher finds it in the disc folder.
  std::string DiscPath(const std::string& skinPath) const { return NativePath(SkinText(skinPath), FDisc, FDisc); }

  std::vector<TFinding> FFindings;
  std::string FDisc;
  // Zero until the picture has been decoded, which CheckControls takes as size unknown.
  int FPictureWidth = 0, FPictureHeight = 0;
  std::vector<int> FSlotToRecord;  // per record: its own index, or -1 for a record of unknown kind
  // The pane numbers in range, each once, however many controls claim them.
  std::set<int> FPanes;
  std::vector<TStartPage> FStartPages;  // the pages panes show first and actions load
};

}  // namespace

// A fresh checker for each call, so no findings or pane numbers carry over from one folder to the
// next.
std::vector<TFinding> CheckSkinFolder(const std::string& nativeDir) { return SkinChecker().Run(nativeDir); }
