/*
 * Translates between tag or attribute names and the scanner's symbols through two constant tables,
 * each scanned from the top. One tag row joins both spellings of a name to its start and end
 * symbols, so the same rows answer name to symbol, symbol to name and start symbol to end symbol.
 * Names passed in are compared exactly and must be upper case, while names handed back are lower
 * case. CommandSy is both the result for an unknown tag and the end symbol of a tag that has none.
 */
#include "html/reading/tag_table.h"

#include <array>

namespace {

// The array length is written out beside the rows, so a new row means raising it too. Raising it
// without a row would leave a blank entry with an empty name and the start symbol HtmlSy, whose
// value is 0, and an empty name would then be found as HtmlSy.
struct TagEntry {
  std::string_view name;  // upper case
  std::string_view lower;
  Symb start;
  Symb end;  // CommandSy for the entries without an end tag
};

// Searched in this order; the entries with an end symbol come first.
constexpr std::array<TagEntry, 74> kTags{{
    {"HTML", "html", HtmlSy, HtmlEndSy},
    {"TITLE", "title", TitleSy, TitleEndSy},
    {"BODY", "body", BodySy, BodyEndSy},
    {"HEAD", "head", HeadSy, HeadEndSy},
    {"B", "b", BSy, BEndSy},
    {"I", "i", ISy, IEndSy},
    {"H", "h", HeadingSy, HeadingEndSy},
    {"EM", "em", EmSy, EmEndSy},
    {"STRONG", "strong", StrongSy, StrongEndSy},
    {"U", "u", USy, UEndSy},
    {"CITE", "cite", CiteSy, CiteEndSy},
    {"VAR", "var", VarSy, VarEndSy},
    {"TT", "tt", TTSy, TTEndSy},
    {"CODE", "code", CodeSy, CodeEndSy},
    {"KBD", "kbd", KbdSy, KbdEndSy},
    {"SAMP", "samp", SampSy, SampEndSy},
    {"OL", "ol", OLSy, OLEndSy},
    {"UL", "ul", ULSy, ULEndSy},
    {"DIR", "dir", DirSy, DirEndSy},
    {"MENU", "menu", MenuSy, MenuEndSy},
    {"DL", "dl", DLSy, DLEndSy},
    {"A", "a", ASy, AEndSy},
    {"ADDRESS", "address", AddressSy, AddressEndSy},
    {"BLOCKQUOTE", "blockquote", BlockQuoteSy, BlockQuoteEndSy},
    {"PRE", "pre", PreSy, PreEndSy},
    {"CENTER", "center", Centersy, CenterEndSy},
    {"TABLE", "table", TableSy, TableEndSy},
    {"TD", "td", TDSy, TDEndSy},
    {"TH", "th", THSy, THEndSy},
    {"CAPTION", "caption", CaptionSy, CaptionEndSy},
    {"FORM", "form", FormSy, FormEndSy},
    {"TEXTAREA", "textarea", TextAreaSy, TextAreaEndSy},
    {"SELECT", "select", SelectSy, SelectEndSy},
    {"OPTION", "option", OptionSy, OptionEndSy},
    {"FONT", "font", FontSy, FontEndSy},
    {"SUB", "sub", SubSy, SubEndSy},
    {"SUP", "sup", SupSy, SupEndSy},
    {"BIG", "big", BigSy, BigEndSy},
    {"SMALL", "small", SmallSy, SmallEndSy},
    {"P", "p", PSy, PEndSy},
    {"MAP", "map", MapSy, MapEndSy},
    {"FRAMESET", "frameset", FrameSetSy, FrameSetEndSy},
    {"NOFRAMES", "noframes", NoFramesSy, NoFramesEndSy},
    {"SCRIPT", "script", ScriptSy, ScriptEndSy},
    {"DIV", "div", DivSy, DivEndSy},
    {"S", "s", SSy, SEndSy},
    {"STRIKE", "strike", StrikeSy, StrikeEndSy},
    {"TR", "tr", TRSy, TREndSy},
    {"NOBR", "nobr", NoBrSy, NoBrEndSy},
    {"STYLE", "style", StyleSy, StyleEndSy},
    {"SPAN", "span", SpanSy, SpanEndSy},
    {"COLGROUP", "colgroup", ColGroupSy, ColGroupEndSy},
    {"LABEL", "label", LabelSy, LabelEndSy},
    {"LI", "li", LISy, CommandSy},
    {"BR", "br", BRSy, CommandSy},
    {"HR", "hr", HRSy, CommandSy},
    {"DD", "dd", DDSy, CommandSy},
    {"DT", "dt", DTSy, CommandSy},
    {"IMG", "img", ImageSy, CommandSy},
    {"BASE", "base", BaseSy, CommandSy},
    {"BUTTON", "button", ButtonSy, CommandSy},
    {"INPUT", "input", InputSy, CommandSy},
    {"SELECTED", "selected", SelectedSy, CommandSy},
    {"BASEFONT", "basefont", BaseFontSy, CommandSy},
    {"AREA", "area", AreaSy, CommandSy},
    {"FRAME", "frame", FrameSy, CommandSy},
    {"PAGE", "page", PageSy, CommandSy},
    {"BGSOUND", "bgsound", BgSoundSy, CommandSy},
    {"WRAP", "wrap", WrapSy, CommandSy},
    {"META", "meta", MetaSy, CommandSy},
    {"PANEL", "panel", PanelSy, CommandSy},
    {"WBR", "wbr", WbrSy, CommandSy},
    {"LINK", "link", LinkSy, CommandSy},
    {"COL", "col", ColSy, CommandSy},
}};

// Some symbols here, such as StyleSy, TitleSy and LinkSy, also occur in the tag table, so a symbol
// alone does not tell whether a tag or an attribute was read.
struct AttributeEntry {
  std::string_view name;
  Symb sym;
};

// Searched in this order, first match wins ("VALUE" appears twice).
constexpr std::array<AttributeEntry, 83> kAttributes{{
    {"HREF", HrefSy},
    {"NAME", NameSy},
    {"SRC", SrcSy},
    {"ALT", AltSy},
    {"ALIGN", AlignSy},
    {"TEXT", TextSy},
    {"BGCOLOR", BGColorSy},
    {"LINK", LinkSy},
    {"BACKGROUND", BackgroundSy},
    {"COLSPAN", ColSpanSy},
    {"ROWSPAN", RowSpanSy},
    {"BORDER", BorderSy},
    {"CELLPADDING", CellPaddingSy},
    {"CELLSPACING", CellSpacingSy},
    {"VALIGN", VAlignSy},
    {"WIDTH", WidthSy},
    {"START", StartSy},
    {"VALUE", ValueSy},
    {"TYPE", TypeSy},
    {"CHECKBOX", CheckBoxSy},
    {"RADIO", RadioSy},
    {"METHOD", MethodSy},
    {"ACTION", ActionSy},
    {"CHECKED", CheckedSy},
    {"SIZE", SizeSy},
    {"MAXLENGTH", MaxLengthSy},
    {"COLS", ColsSy},
    {"ROWS", RowsSy},
    {"MULTIPLE", MultipleSy},
    {"VALUE", ValueSy},
    {"SELECTED", SelectedSy},
    {"FACE", FaceSy},
    {"COLOR", ColorSy},
    {"TRANSP", TranspSy},
    {"CLEAR", ClearSy},
    {"ISMAP", IsMapSy},
    {"BORDERCOLOR", BorderColorSy},
    {"USEMAP", UseMapSy},
    {"SHAPE", ShapeSy},
    {"COORDS", CoordsSy},
    {"NOHREF", NoHrefSy},
    {"HEIGHT", HeightSy},
    {"PLAIN", PlainSy},
    {"TARGET", TargetSy},
    {"NORESIZE", NoResizeSy},
    {"SCROLLING", ScrollingSy},
    {"HSPACE", HSpaceSy},
    {"LANGUAGE", LanguageSy},
    {"FRAMEBORDER", FrameBorderSy},
    {"MARGINWIDTH", MarginWidthSy},
    {"MARGINHEIGHT", MarginHeightSy},
    {"LOOP", LoopSy},
    {"ONCLICK", OnClickSy},
    {"WRAP", WrapSy},
    {"NOSHADE", NoShadeSy},
    {"HTTP-EQUIV", HttpEqSy},
    {"CONTENT", ContentSy},
    {"ENCTYPE", EncTypeSy},
    {"VLINK", VLinkSy},
    {"OLINK", OLinkSy},
    {"ACTIVE", ActiveSy},
    {"VSPACE", VSpaceSy},
    {"CLASS", ClassSy},
    {"ID", IDSy},
    {"STYLE", StyleSy},
    {"REL", RelSy},
    {"REV", RevSy},
    {"NOWRAP", NoWrapSy},
    {"BORDERCOLORLIGHT", BorderColorLightSy},
    {"BORDERCOLORDARK", BorderColorDarkSy},
    {"CHARSET", CharSetSy},
    {"RATIO", RatioSy},
    {"TITLE", TitleSy},
    {"ONFOCUS", OnFocusSy},
    {"ONBLUR", OnBlurSy},
    {"ONCHANGE", OnChangeSy},
    {"SPAN", SpanSy},
    {"TABINDEX", TabIndexSy},
    {"BGPROPERTIES", BGPropertiesSy},
    {"DISABLED", DisabledSy},
    {"TOPMARGIN", TopMarginSy},
    {"LEFTMARGIN", LeftMarginSy},
    {"LABEL", LabelSy},
}};

}  // namespace

// Headings are stored as "H" alone, so "H1" finds no row and gives CommandSy; the level digit has
// to be split off before the call.
Symb LookUpTag(std::string_view upperName, TagKind kind) {
  for (const TagEntry& entry : kTags) {
    if (entry.name != upperName) continue;
    if (kind == TagKind::Start) return entry.start;
    // An end tag for a name that has none, such as BR, gives CommandSy, the same as an unknown
    // name.
    return entry.end;
  }
  return CommandSy;
}

// A miss gives OtherAttribute, not the CommandSy that LookUpTag gives, so callers must test for
// each lookup's own value.
Symb LookUpAttribute(std::string_view upperName) {
  for (const AttributeEntry& entry : kAttributes)
    if (entry.name == upperName) return entry.sym;
  return OtherAttribute;
}

// The view refers to a string literal in the table, so it stays valid for the whole run. HeadingSy
// gives "h" without a level, and a symbol that starts no tag, such as PEndSy, gives an empty view.
std::string_view StartTagName(Symb start) {
  for (const TagEntry& entry : kTags)
    if (entry.start == start) return entry.lower;
  return {};
}

std::string_view EndTagName(Symb end) {
  // CommandSy fills the end column of the rows without an end tag; without this test the loop
  // would stop at the first of them and answer "li".
  if (end == CommandSy) return {};
  for (const TagEntry& entry : kTags)
    if (entry.end == end) return entry.lower;
  return {};
}

// CommandSy means either that the tag has no end tag (BRSy) or that start opens no tag at all
// (HrefSy); the result does not tell the two apart.
Symb EndSymbolOf(Symb start) {
  for (const TagEntry& entry : kTags)
    if (entry.start == start) return entry.end;
  return CommandSy;
}

size_t TagTableSize() { return kTags.size(); }
// Counts rows, not distinct names: VALUE stands twice, so the 83 rows hold 82 names.
size_t AttributeTableSize() { return kAttributes.size(); }
