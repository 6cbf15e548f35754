#pragma once
// Frame-set documents: telling whether a document is a frame set (IsFrameString) and reading one
// (FrameParseString), reporting its structure to the frame viewer through TFrameViewerBase.
#include <cstdint>
#include <string>

#include "html/building/document_events.h"
#include "html/building/html_parser.h"

class TAttributeList;

// The frame viewer's own frame-set object; the reader only hands it back.
class TFrameSetBase;

enum LoadStyleType { lsFile, lsString, lsInclude };

class TFrameViewerBase : public TDocumentEvents {
 public:
  // A FRAME of the frame set read from fileName; sourcePos is where its tag starts there.
  virtual void AddFrame(TFrameSetBase* frameSet, const TAttributeList& attributes, const std::string& fileName,
                        int32_t sourcePos) = 0;
  virtual TFrameSetBase* CreateSubFrameSet(TFrameSetBase* frameSet) = 0;
  virtual void DoAttributes(TFrameSetBase* frameSet, const TAttributeList& attributes) = 0;
  virtual void EndFrameSet(TFrameSetBase* frameSet) = 0;
  // The text of a frame-set file (lsFile); false when it cannot be read.
  virtual bool ReadFrameFile(const std::string& fileName, std::string& text) = 0;
};

// True when the document is a frame set: a FRAMESET comes before any body content.
bool IsFrameString(LoadStyleType kind, const std::string& fileName, const std::string& text, TFrameViewerBase& viewer);
// Reads a frame-set document into frameSet; returns what its head said.
TPageHead FrameParseString(TFrameViewerBase& viewer, TFrameSetBase* frameSet, LoadStyleType kind,
                           const std::string& fileName, const std::string& text);
