#pragma once
// THtmlBuilder: the reading state of one document being built. A recursive-descent reader
// without a tag tree: each construct (paragraph, heading, list, list item, block, PRE) is read by
// a routine that consumes symbols until one from its stop set, or one it cannot hold, arrives;
// so end tags left out are implied by what follows. Open elements live on the property stack,
// from which every object made takes its style.
#include <bitset>
#include <memory>
#include <optional>
#include <string>

#include "html/building/html_parser.h"
#include "html/layout/layout_types.h"
#include "html/layout/section.h"
#include "html/reading/property_stack.h"
#include "html/reading/scanner.h"
#include "html/reading/style_parser.h"

class TSectionList;
class TCellBasic;
class TBodyBlock;
class TBlock;
class TDocumentEvents;

using SymbSet = std::bitset<SymbCount>;
SymbSet MakeSymbSet(std::initializer_list<Symb> symbols);

class THtmlBuilder {
 public:
  THtmlBuilder(TSectionList& document, TDocumentEvents* events);
  ~THtmlBuilder();

  TPageHead ParseHTML(const std::string& text);
  void ParseText(const std::string& text);

  static constexpr int MaxBlockNesting = THtmlBuilderLimits::MaxBlockNesting;
  static constexpr int MaxOpenElements = THtmlBuilderLimits::MaxOpenElements;

 private:
  void StartDocument(const std::string& text);
  int CountLinks();
  void ConnectEvents();
  void Finish();
  void Next();

  // Property stack.
  TProperties& PushUsual(const std::string& tag);
  TProperties& Push(const std::string& tag, const std::string& cls, const std::string& id, const std::string& pseudo,
                    const std::string& title, std::shared_ptr<const TProperties> style);
  void Pop(const std::string& tag);
  bool StartInline(const std::string& tag);
  // A text-level element's font background, and its inline box record when it has one.
  void StartInlineBox(TProperties& props);
  void SyncCodePage();
  std::shared_ptr<const TProperties> StyleAttribute();

  // Sections.
  // A new section in the target cell, styled by style (default: the innermost open element).
  void OpenNewSection(bool withAttributes = false, TProperties* style = nullptr);
  // The paragraph space closing the block's content (the current cell) moves below the block.
  void TakeParagraphSpaceBelow(TBlock& block);
  void CloseSection();
  // Drops the open section unread, with what it entered in the document.
  void DropOpenSection();
  TSection& EnsureSection();
  void ChangeFont();

  // Readers.
  void DoFlow(const SymbSet& stop);
  void DoCommon();
  void DoInlineTag(Symb sym);
  // A LABEL with FOR gathers its text for the field it names; its end (or the next LABEL) hands
  // the text to the document's forms.
  void DoLabel(Symb sym);
  static constexpr size_t kMaxLabelText = 500;
  void DoText();
  void DoParagraph(const SymbSet& stop);
  void DoBreak();
  void DoHeading();
  void DoRule();
  // How a list numbers or marks its items; Number is the next item's.
  struct TListMarkers {
    int Number = 1;
    char IndexType = '1';
    bool Plain = false;
  };
  TListMarkers ReadListMarkers(Symb kind);
  void DoList(Symb kind, const SymbSet& stop);
  void DoListContent(Symb kind, TListMarkers& markers, const SymbSet& stop);
  void DoListItem(Symb kind, Symb item, const TListMarkers& markers, const SymbSet& stop);
  void DoBlock(Symb sym, const SymbSet& stop);
  void DoCenter(const SymbSet& stop);
  void DoForm(const SymbSet& stop);
  void DoDiv(const SymbSet& stop);
  void DoPre();
  void DoTable();
  void DoBody();
  bool ImpliesBody(Symb sym) const;
  void OpenBody(const TAttributeList* attributes);
  void PushRootElement();
  void ReadBodyAttributes(TProperties& props, const TAttributeList& attributes);
  void DoFont(bool inPre);
  void DoLinkStart();
  // The link at an A tag with HREF becomes the open one (after the one open before is ended).
  void OpenLink(const TAttribute& href);
  int TakeLinkID();
  void DoLinkEnd();
  void DoImage();
  void DoFormControl();
  void DoStyleElement();
  void DoMeta();
  void DoLinkElement();
  // A style sheet the page links or imports (depth: how many imports led to it). A page reads
  // at most kMaxLinkedSheets sheets, imports nested at most kMaxImportDepth deep.
  void ReadLinkedSheet(const std::string& href, int depth);
  StyleImportHandler ImportHandler(const std::string& base, int depth);
  static constexpr int kMaxLinkedSheets = 32;
  static constexpr int kMaxImportDepth = 4;
  void DoMap();
  // The map at MapSy, read up to its end tag (the current symbol then), which is not passed.
  void ReadMap();
  // The script at ScriptSy, given to the script handler; the current symbol is then its end tag.
  void ReadScriptInPlace();
  void DoAlign(TProperties& props);

  TBlock& AddBlock(TProperties& props, bool listIndent = false);

  // Makes a cell the one new sections and blocks join for as long as it lives, then gives the
  // one before back. One ended by an error first puts the open section into the cell it was read
  // in, so that what was read stays where it was read.
  class TTargetCellScope {
   public:
    TTargetCellScope(THtmlBuilder& builder, TCellBasic* cell);
    ~TTargetCellScope();
    TTargetCellScope(const TTargetCellScope&) = delete;
    TTargetCellScope& operator=(const TTargetCellScope&) = delete;

   private:
    THtmlBuilder& FBuilder;
    TCellBasic* FOuter;
    int FUncaught;
  };
  // TABLE and PRE have readers of their own (table_builder.cpp, pre_builder.cpp) that read with
  // the builder's state and routines.
  friend class TTableReader;
  friend class TPreReader;

  TSectionList& FDocument;
  TDocumentEvents* FEvents;
  // Hands the scanner's progress to the events.
  struct TProgressRelay : ScanProgressReceiver {
    TDocumentEvents* Events = nullptr;
    void htProgress(int percent) override;
  } FProgressRelay;
  THtmlScanner FScanner;
  TPropStack FPropStack;
  // The HTML start tag's class, id, title and style, applied when BODY starts.
  struct TRootElement {
    std::string Class, Id, Title;
    std::shared_ptr<const TProperties> Style;
  };
  // What the builder holds of the document it reads; StartDocument begins it afresh. (The form
  // new controls join is the document's own: TDocumentForms::CurrentForm.)
  struct TDocumentState {
    TCellBasic* TargetCell = nullptr;       // the cell new sections and blocks join
    std::unique_ptr<TSection> OpenSection;  // the section text joins, not yet in its cell
    TBodyBlock* BodyBlock = nullptr;
    TUrlTarget LinkTarget;  // the open link's (InLink)
    bool InLink = false;
    int NextLinkID = TUrlTarget::FirstID;  // links are told apart by these numbers
    int BaseFontSize = 3;
    int ListLevel = 0;
    int TableLevel = 0;
    int TableParts = 0;  // tables, rows and cells made, against THtmlBuilderLimits::MaxTableParts
    int Depth = 0;
    bool NoBreak = false;
    bool BodyOpened = false;  // by a BODY tag, or by the first content without one
    int SheetsRead = 0;  // linked and imported style sheets
    TPageHead Head;
    std::optional<TRootElement> RootElement;
    struct TOpenLabel {
      std::string For;  // lower-cased, as IDs are compared
      std::u16string Text;
    };
    std::optional<TOpenLabel> OpenLabel;
  } FDoc;
};
