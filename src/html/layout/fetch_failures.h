#pragma once
// The files a page names that its load tried and could not have: pictures, style sheets and
// frames. Whoever shows the page may ask to be told of each (an author's tool reports them); the
// page itself shows its placeholders either way.
#include <cstdint>
#include <functional>
#include <string>

enum class TFetchKind { Picture, StyleSheet, Frame };

struct TFetchFailure {
  TFetchKind Kind = TFetchKind::Picture;
  std::string Name;        // as the page writes it (a frame: the file looked for)
  int32_t SourcePos = -1;  // where the naming tag starts in the page; -1 when not known
  std::string Page;        // the page's file, filled in by the viewer that loaded it
};

using TFetchFailureHandler = std::function<void(const TFetchFailure&)>;
