#include "html/reading/url_helpers.h"

#include <cctype>

namespace {

constexpr auto npos = std::string::npos;

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
  return s.size() >= prefix.size() && Lower(s.substr(0, prefix.size())) == prefix;
}

// The text before the first "?"; the query is ignored by most helpers.
std::string CutQuery(const std::string& s) {
  const size_t q = s.find('?');
  return q == npos ? s : s.substr(0, q);
}

// Deletes the "./" of every "/./".
void RemoveSingleDots(std::string& s) {
  for (size_t p = s.find("/./"); p != npos; p = s.find("/./", p)) s.erase(p + 1, 2);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string GetBase(const std::string& url) {
  const std::string u = CutQuery(Trim(url));
  const size_t slashes = u.find("//");
  // The search starts two characters after "//", or at the second character without one.
  const size_t from = slashes == npos ? 1 : slashes + 2;
  const size_t last = u.rfind('/');
  if (last != npos && last >= from) return u.substr(0, last + 1);
  return u + "/";
}

std::string Combine(const std::string& base, const std::string& relative) {
  std::string b = Trim(base);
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
  const std::string r = Trim(relative);
  std::string result;
  if (r.empty() || r[0] != '/') {
    result = b + r;
  } else if (r.size() > 1 && r[1] == '/') {
    result = protocol == "file" ? "file:///" + r : protocol + ":" + r;
  } else {
    result = b.substr(0, root + 1) + r.substr(1);
  }
  // Dot segments: each step shortens the text, so the loop ends on any input. Nothing before
  // the edited place changes, so the next search starts just before it.
  for (size_t p = result.find("/../"); p != npos; ) {
    size_t edited;
    if (p > root) {
      const size_t previous = result.rfind('/', p - 1);
      if (previous == npos) break;
      result.erase(previous + 1, p + 4 - (previous + 1));
      edited = previous;
    } else {
      result.erase(p + 1, 3);
      edited = p;
    }
    p = result.find("/../", edited > 3 ? edited - 3 : 0);
  }
  RemoveSingleDots(result);
  return result;
}

std::string Normalize(const std::string& url) {
  std::string u = Trim(url);
  std::string query;
  if (const size_t q = u.find('?'); q != npos) {
    query = u.substr(q);
    u.erase(q);
  }
  if (u.compare(0, 7, "file://") == 0) u = DosToHTML(u);
  if (GetProtocol(u).empty()) u = "http://" + u;
  RemoveSingleDots(u);
  if (const size_t slashes = u.find("//"); slashes != npos && u.find('/', slashes + 2) == npos) u += '/';
  return u + query;
}

bool IsFullURL(const std::string& url) {
  const std::string u = CutQuery(url);
  const size_t sep = u.find("://");
  if (sep != npos && u.find('/') > sep) return true;
  return Lower(u).find("mailto:") != npos;
}

std::string GetProtocol(const std::string& url) { return Lower(ParseURL(CutQuery(url)).Protocol); }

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
  } else if (StartsWithNoCase(u, "http:")) {
    r.Protocol = "http";
    if (u.size() > 6 && u[6] != '/') {
      r.Path = u.substr(5);
      return r;
    }
    start = std::min<size_t>(6, u.size());
  } else if (StartsWithNoCase(u, "mailto:")) {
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

std::string HTMLToDos(const std::string& url) {
  std::string s = url;
  // Each decoded escape shortens the text by two, so the loop ends.
  for (size_t p = s.find('%'); p != npos && p > 0 && p + 2 < s.size(); p = s.find('%', p)) {
    const int hi = HexDigit(s[p + 1]), lo = HexDigit(s[p + 2]);
    if (hi < 0 || lo < 0) break;
    s[p] = static_cast<char>(hi * 16 + lo);
    s.erase(p + 1, 2);
  }
  if (s.find('/') != npos) {
    const std::string lower = Lower(s);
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
  const std::string r = Trim(HTMLToDos(url));
  if (!r.empty() && !serverRoot.empty() && r.compare(0, 2, "\\\\") != 0 && !(r.size() > 1 && r[1] == ':') &&
      r[0] == '\\')
    return serverRoot + r;
  return r;
}
