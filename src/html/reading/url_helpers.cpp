#include "html/reading/url_helpers.h"

#include "platform/ascii.h"

namespace {

constexpr auto npos = std::string::npos;

// The text before the first "?"; the query is ignored by most helpers.
std::string CutQuery(const std::string& s) {
  const size_t q = s.find('?');
  return q == npos ? s : s.substr(0, q);
}

// Deletes the "./" of every "/./", in one pass. The output never holds "/./": it is copied a
// segment at a time up to and including a "/", and the "./" pairs that follow that "/" are
// dropped at once ("/././" loses both).
std::string RemoveSingleDots(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const size_t slash = s.find('/', i);
    if (slash == npos) {
      out.append(s, i, npos);
      break;
    }
    out.append(s, i, slash + 1 - i);
    i = slash + 1;
    while (s.compare(i, 2, "./") == 0) i += 2;
  }
  return out;
}

// Deletes "/../" segments in one pass, keeping the path at or below the root "/" (0-based
// index root): a "/../" after the root takes the segment before it along, one at or before the
// root only loses its "../". The output is copied a segment at a time up to and including a
// "/" and never holds "/../", so a "../" that follows the "/" it ends with completes the first
// "/../" of the text. Every character deleted was copied once, so the searches for segment
// starts cost no more than the text's length in all.
std::string RemoveParentSegments(const std::string& s, size_t root) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    if (!out.empty() && out.back() == '/' && s.compare(i, 3, "../") == 0) {
      const size_t p = out.size() - 1;  // where "/../" starts
      if (p > root) {
        const size_t previous = p > 0 ? out.rfind('/', p - 1) : npos;
        if (previous == npos) {  // no segment to take: the rest stays as written
          out.append(s, i, npos);
          break;
        }
        out.resize(previous + 1);
      }
      i += 3;
      continue;
    }
    const size_t slash = s.find('/', i);
    const size_t end = slash == npos ? s.size() : slash + 1;
    out.append(s, i, end - i);
    i = end;
  }
  return out;
}

}  // namespace

std::string GetBase(const std::string& url) {
  const std::string u = CutQuery(std::string(ascii::Trim(url)));
  const size_t slashes = u.find("//");
  // The search starts two characters after "//", or at the second character without one.
  const size_t from = slashes == npos ? 1 : slashes + 2;
  const size_t last = u.rfind('/');
  if (last != npos && last >= from) return u.substr(0, last + 1);
  return u + "/";
}

std::string AddressUnderBase(const std::string& address, const std::string& base) {
  const std::string b(ascii::Trim(base));
  const std::string a(ascii::Trim(address));
  if (b.empty() || a.empty() || a[0] == '#' || a[0] == '/' || a[0] == '\\' || IsFullURL(a) ||
      (a.size() > 1 && a[1] == ':'))
    return address;
  if (IsFullURL(b) && GetProtocol(b) != "file") return Combine(GetBase(b), a);
  const size_t slash = b.find_last_of("/\\");
  return slash == npos ? a : b.substr(0, slash + 1) + a;
}

std::string Combine(const std::string& base, const std::string& relative) {
  std::string b(ascii::Trim(base));
  const std::string protocol = GetProtocol(b);
  // root: 0-based index of the "/" that starts the path; the path never climbs above it.
  size_t root = npos;
  if (b.compare(0, 8, "file:///") == 0) {
    root = b.find('/', 8);
    if (root == npos) root = 7;
  } else if (const size_t sep = b.find("://"); sep != npos) {
    root = b.find('/', sep + 3);
    if (root == npos) root = sep + 2;
  } else {
    root = b.find('/');
  }
  if (root != npos) {
    if (b.empty() || b.back() != '/') b += '/';
  } else {
    b += '/';
    root = b.size() - 1;
  }
  const std::string r(ascii::Trim(relative));
  std::string result;
  if (r.empty() || r[0] != '/') {
    result = b + r;
  } else if (r.size() > 1 && r[1] == '/') {
    result = protocol == "file" ? "file:///" + r : protocol + ":" + r;
  } else {
    result = b.substr(0, root + 1) + r.substr(1);
  }
  return RemoveSingleDots(RemoveParentSegments(result, root));
}

std::string Normalize(const std::string& url) {
  std::string u(ascii::Trim(url));
  std::string query;
  if (const size_t q = u.find('?'); q != npos) {
    query = u.substr(q);
    u.erase(q);
  }
  if (u.compare(0, 7, "file://") == 0) u = DosToHTML(u);
  if (GetProtocol(u).empty()) u = "http://" + u;
  u = RemoveSingleDots(u);
  if (const size_t slashes = u.find("//"); slashes != npos && u.find('/', slashes + 2) == npos) u += '/';
  return u + query;
}

bool IsFullURL(const std::string& url) {
  const std::string u = CutQuery(url);
  const size_t sep = u.find("://");
  if (sep != npos && u.find('/') > sep) return true;
  return ascii::ToLower(u).find("mailto:") != npos;
}

std::string GetProtocol(const std::string& url) { return ascii::ToLower(ParseURL(CutQuery(url)).Protocol); }

std::string GetURLExtension(const std::string& url) {
  const size_t q = url.find('?');
  const size_t end = q == npos ? url.size() : q;  // one past the last character considered
  if (end == 0) return {};
  const size_t lowest = end > 6 ? end - 6 : 0;
  for (size_t i = end; i-- > lowest;) {
    if (url[i] == '.') return url.substr(i + 1, end - i - 1);
  }
  return {};
}

std::string GetURLFilenameAndExt(const std::string& url) {
  const size_t slash = url.rfind('/');
  if (slash == npos) return url;
  return url.substr(slash + 1, 255);
}

TParsedURL ParseURL(const std::string& u) {
  TParsedURL r;
  if (u.empty()) return r;
  size_t start = 0;
  if (const size_t sep = u.find("://"); sep != npos) {
    r.Protocol = u.substr(0, sep);
    start = sep + 3;
  } else if (u[0] == '/') {
    r.Protocol = "http";
    if (u.size() < 2 || u[1] != '/') {
      r.Path = u;
      return r;
    }
    start = 2;  // a network-path reference: the host follows "//"
  } else if (ascii::StartsWithNoCase(u, "http:")) {
    r.Protocol = "http";
    if (u.size() > 6 && u[6] != '/') {
      r.Path = u.substr(5);
      return r;
    }
    start = std::min<size_t>(6, u.size());
  } else if (ascii::StartsWithNoCase(u, "mailto:")) {
    r.Protocol = "mailto";
    start = u.find(':') + 1;
  }
  const size_t slash = u.find('/', start);
  std::string authority;
  if (slash == npos) {
    authority = u.substr(start);
  } else {
    authority = u.substr(start, slash - start);
    r.Path = u.substr(slash);
  }
  const size_t colon = authority.rfind(':');
  const size_t at = authority.rfind('@');
  if (colon == npos && at == npos) {
    r.Host = authority;
    return r;
  }
  // 1-based positions as the rule is stated: 0 means absent.
  const size_t c = colon == npos ? 0 : colon + 1;
  const size_t d = at == npos ? 0 : at + 1;
  if (d < c) {
    r.Port = authority.substr(c);
    r.Host = authority.substr(d, c - 1 - d);
    if (d == 0) return r;
  } else {
    r.Host = authority.substr(d);
  }
  const std::string userPart = authority.substr(0, d - 1);
  if (const size_t p = userPart.find(':'); p != npos) {
    r.User = userPart.substr(0, p);
    r.Password = userPart.substr(p + 1);
  } else {
    r.User = userPart;
  }
  return r;
}

void ParseURL(const std::string& url, std::string& protocol, std::string& user, std::string& password,
              std::string& host, std::string& port, std::string& path) {
  TParsedURL r = ParseURL(url);
  protocol = std::move(r.Protocol);
  user = std::move(r.User);
  password = std::move(r.Password);
  host = std::move(r.Host);
  port = std::move(r.Port);
  path = std::move(r.Path);
}

std::string DosToHTML(const std::string& fileName) {
  std::string s = fileName;
  const size_t sep = s.find("://");
  for (char& c : s) {
    if (c == ':') c = '|';
    else if (c == '\\') c = '/';
  }
  if (sep != npos) s[sep] = ':';
  return s;
}

namespace {

// Percent-decoding: the first "%" of the text, when it is not the first character and two
// characters follow it, takes the value of those two as hexadecimal digits; the first pair that
// is not hexadecimal ends the decoding. One pass: a decoded "%" is the first "%" again, with the
// characters after it still unread.
std::string DecodePercentEscapes(const std::string& s) {
  size_t i = s.find('%');
  if (i == npos || i == 0) return s;
  std::string out(s, 0, i);
  out.reserve(s.size());
  ++i;  // a "%" is pending; s[i] is the character after it
  for (;;) {
    const int hi = i + 1 < s.size() ? ascii::HexValue(s[i]) : -1;
    const int lo = hi >= 0 ? ascii::HexValue(s[i + 1]) : -1;
    if (lo < 0) {
      out += '%';
      break;
    }
    const char decoded = static_cast<char>(hi * 16 + lo);
    i += 2;
    if (decoded == '%') continue;
    out += decoded;
    const size_t next = s.find('%', i);
    if (next == npos) break;
    out.append(s, i, next - i);
    i = next + 1;
  }
  out.append(s, i, npos);
  return out;
}

}  // namespace

std::string HTMLToDos(const std::string& url) {
  std::string s = DecodePercentEscapes(url);
  if (s.find('/') != npos) {
    const std::string lower = ascii::ToLower(s);
    if (const size_t p = lower.find("file:///"); p != npos) {
      s.erase(p, 8);
    } else if (const size_t p2 = lower.find("file://"); p2 != npos) {
      s.erase(p2, 7);
    }
    for (char& c : s) {
      if (c == '|') c = ':';
      else if (c == '/') c = '\\';
    }
  }
  return s;
}

std::string HTMLServerToDos(const std::string& url, const std::string& serverRoot) {
  const std::string r(ascii::Trim(HTMLToDos(url)));
  if (!r.empty() && !serverRoot.empty() && r.compare(0, 2, "\\\\") != 0 && !(r.size() > 1 && r[1] == ':') &&
      r[0] == '\\')
    return serverRoot + r;
  return r;
}
