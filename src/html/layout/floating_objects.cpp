/*
 * Turns the attributes of an image tag into the box fields of a floating object, and answers by
 * binary search where a section's objects sit in its text. Attributes are read in page order, and
 * the default side space is settled only after the last one. Both searches rely on the list being
 * sorted by CharPos; an unsorted list would give wrong answers without any error.
 */
#include "html/layout/floating_objects.h"

#include <algorithm>
#include <cstdlib>

#include "html/reading/attributes.h"
#include "platform/ascii.h"

namespace {

constexpr int kMaxSpace = 40;

}  // namespace

void ReadImageAttributes(TFloatingObj& obj, const TAttributeList& attributes, int floatSpace) {
  bool hSpaceGiven = false;
  for (int i = 0; i < attributes.Count(); ++i) {
    const TAttribute& a = attributes[i];
    switch (a.Sym) {
      case AltSy:
        obj.Alt = a.Text;
        // ALT only fills an empty title, and TITLE overwrites whatever is there, so a non-empty
        // TITLE wins in either order.
        if (obj.Title.empty()) obj.Title = a.Text;
        break;
      case TitleSy:
        obj.Title = a.Text;
        break;
      case AlignSy: {
        const std::string s = ascii::ToUpper(a.Text);
        if (s == "TOP") obj.ObjAlign = ATop;
        else if (s == "MIDDLE" || s == "ABSMIDDLE") obj.ObjAlign = AMiddle;
        else if (s == "LEFT") obj.ObjAlign = ALeft;
        else if (s == "RIGHT") obj.ObjAlign = ARight;
        break;
      }
      case WidthSy:
        if (HasPercent(a.Text)) {
          // A percentage outside 1 to 100 is ignored and leaves the earlier size standing.
          if (a.Value >= 1 && a.Value <= 100) {
            obj.SpecWidth = a.Value;
            obj.PercentWidth = true;
          }
        } else {
          obj.SpecWidth = std::clamp(a.Value, 0, MaxLength);
        }
        break;
      case HeightSy:
        if (HasPercent(a.Text)) {
          if (a.Value >= 1 && a.Value <= 100) {
            obj.SpecHeight = a.Value;
            obj.PercentHeight = true;
          }
        } else {
          obj.SpecHeight = std::clamp(a.Value, 1, MaxLength);
        }
        break;
      case HSpaceSy:
        // Negative spaces count by their size: -7 gives 7. Raising the value to -40 first keeps
        // abs away from the lowest int, which has no positive counterpart.
        obj.HSpaceL = obj.HSpaceR = std::min(kMaxSpace, std::abs(std::max(a.Value, -kMaxSpace)));
        hSpaceGiven = true;
        break;
      case VSpaceSy:
        obj.VSpaceT = obj.VSpaceB = std::min(kMaxSpace, std::abs(std::max(a.Value, -kMaxSpace)));
        break;
      default:
        break;
    }
  }
  // Must wait for the end of the loop, since ALIGN may come after HSPACE or be the attribute that
  // makes the object float.
  if (!hSpaceGiven && obj.Floating()) obj.HSpaceL = obj.HSpaceR = floatSpace;
}

TFloatingObj* TImageObjList::FindImage(int pos) const {
  auto it = std::lower_bound(Items.begin(), Items.end(), pos,
                             [](const std::unique_ptr<TFloatingObj>& o, int p) { return o->CharPos < p; });
  return it != Items.end() && (*it)->CharPos == pos ? it->get() : nullptr;
}

int TImageObjList::GetImageCountAt(int pos) const {
  auto it = std::lower_bound(Items.begin(), Items.end(), pos,
                             [](const std::unique_ptr<TFloatingObj>& o, int p) { return o->CharPos < p; });
  // With objects at 5 and 12, position 7 gives 5 and position 12 gives 0.
  return it == Items.end() ? 99999999 : (*it)->CharPos - pos;
}
