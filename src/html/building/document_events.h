#pragma once
// What the document builder hands to the viewer that loads the page: head elements (META, LINK,
// BGSOUND, SCRIPT), include directives, and the text of linked style sheets. The viewer
// implements this; every handler may be left as it is (the defaults do nothing).
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class TDocumentEvents {
 public:
  virtual ~TDocumentEvents() = default;
  // Whether include directives go to OnInclude; without a handler they are ordinary comments.
  virtual bool HandlesIncludes() const { return false; }
  // An include directive «<!--#command name=value-->»; text put in replacement is read in its
  // place. unreadIncluded: how many bytes of earlier includes' text are still unread after the
  // directive (none when it stands in the page's own text), so that a handler can tell which of
  // its includes are still being read.
  virtual void OnInclude(const std::string& command, const std::vector<std::string>& params,
                         std::optional<size_t> unreadIncluded,
                         std::string& replacement) {}
  virtual void OnSoundRequest(const std::string& src, int loop) {}
  virtual void OnMeta(const std::string& httpEquiv, const std::string& name, const std::string& content) {}
  virtual void OnLink(const std::string& rel, const std::string& rev, const std::string& href) {}
  virtual void OnScript(const std::string& name, const std::string& language, const std::string& script) {}
  // A BASE element's HREF: the page's relative addresses read after it resolve against it.
  virtual void OnBase(const std::string& href) {}
  // How far reading has come, as a share of the whole load: up to ReadingProgressShare percent
  // (the layout that follows takes the rest).
  static constexpr int ReadingProgressShare = 75;
  virtual void OnProgress(int percentDone) {}
  // The text of the style sheet a LINK names and the base its relative addresses resolve
  // against; false when there is none.
  virtual bool FetchStyleSheet(const std::string& href, std::string& text, std::string& base) { return false; }
};
