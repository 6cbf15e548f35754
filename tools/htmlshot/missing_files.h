#pragma once
// htmlshot's report of what a page names and lacks: the pictures, style sheets and frames its
// load tried and could not have (as the viewer tells them, TFetchFailure), one warning line each
// on the error stream, with the page and line, why it failed (missing, outside the root folder, a
// symbolic-link loop, unreadable) and, for a missing name, the near-miss entry of its folder
// when there is one. Addresses on the network are not fetched and not reported. The exit code
// does not change.
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "html/layout/fetch_failures.h"

class TMissingFiles {
 public:
  // root: the folder no file is read from outside of (empty: each page's own folder).
  explicit TMissingFiles(std::string root) : FRoot(std::move(root)) {}
  // The handler to give the load; the object must outlive it.
  TFetchFailureHandler Recorder();
  // Each failure once, in the order the load met them.
  void Report(std::ostream& err) const;

 private:
  std::string FRoot;
  std::vector<TFetchFailure> FFailures;
  std::set<std::tuple<std::string, TFetchKind, std::string>> FSeen;
};
