#include "platform/codepages.h"

#include <iconv.h>

#include <cerrno>
#include <string>

namespace {

const char* IconvName(int codePage) {
  switch (codePage) {
    case 874: return "CP874";
    case 932: return "CP932";
    case 936: return "CP936";
    case 949: return "CP949";
    case 950: return "CP950";
    case 1250: return "CP1250";
    case 1251: return "CP1251";
    case 1252: return "CP1252";
    case 1253: return "CP1253";
    case 1254: return "CP1254";
    case 1255: return "CP1255";
    case 1256: return "CP1256";
    case 1257: return "CP1257";
    case 1258: return "CP1258";
    case 1361: return "JOHAB";
    case 28592: return "ISO-8859-2";
    case 65001: return "UTF-8";
    default: return "CP1252";
  }
}

// One iconv pass; a sequence that does not convert is replaced and skipped.
template <typename Out>
Out Convert(const char* to, const char* from, const char* data, size_t size, size_t unitIn,
            const Out& replacement) {
  Out out;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return out;
  using Unit = typename Out::value_type;
  std::string buffer(4096, '\0');
  char* in = const_cast<char*>(data);
  size_t inLeft = size;
  while (inLeft > 0) {
    char* outPtr = buffer.data();
    size_t outLeft = buffer.size();
    const size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    const size_t produced = buffer.size() - outLeft;
    out.append(reinterpret_cast<const Unit*>(buffer.data()), produced / sizeof(Unit));
    if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
      out += replacement;
      const size_t skip = unitIn < inLeft ? unitIn : inLeft;
      in += skip;
      inLeft -= skip;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::u16string MultiByteToWide(int codePage, std::string_view bytes) {
  return Convert<std::u16string>("UTF-16LE", IconvName(codePage), bytes.data(), bytes.size(), 1,
                                 std::u16string(1, u'\xFFFD'));
}

std::string WideToMultiByte(int codePage, std::u16string_view text) {
  return Convert<std::string>(IconvName(codePage), "UTF-16LE", reinterpret_cast<const char*>(text.data()),
                              text.size() * 2, 2, std::string("?"));
}

std::u16string Utf8ToUtf16(std::string_view utf8) { return MultiByteToWide(CP_UTF8, utf8); }
std::string Utf16ToUtf8(std::u16string_view text) { return WideToMultiByte(CP_UTF8, text); }

std::string CodePageToUtf8(int codePage, std::string_view bytes) {
  if (codePage == CP_UTF8) return std::string(bytes);
  return Utf16ToUtf8(MultiByteToWide(codePage, bytes));
}

std::string Utf8ToCodePage(int codePage, std::string_view utf8) {
  if (codePage == CP_UTF8) return std::string(utf8);
  return WideToMultiByte(codePage, Utf8ToUtf16(utf8));
}

bool Utf8FitsCodePage(int codePage, std::string_view utf8, std::string* offender) {
  const std::u16string wide = Utf8ToUtf16(utf8);
  for (size_t i = 0; i < wide.size(); ++i) {
    size_t len = (wide[i] >= 0xD800 && wide[i] < 0xDC00 && i + 1 < wide.size()) ? 2 : 1;
    const std::u16string_view one(wide.data() + i, len);
    if (MultiByteToWide(codePage, WideToMultiByte(codePage, one)) != one) {
      if (offender) *offender = Utf16ToUtf8(one);
      return false;
    }
    i += len - 1;
  }
  return true;
}
