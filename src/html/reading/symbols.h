#pragma once
// The scanner's symbols: tags, end tags, attributes, text, line ends and the end of input share
// one enumeration, so an attribute and a tag are tested against the same values (TitleSy is both
// the TITLE tag and the TITLE attribute, TextSy both a text run and the TEXT attribute).
#include <cstdint>

enum Symb : uint8_t {
  HtmlSy, TitleSy, BodySy, HeadSy, PSy, PEndSy,
  BSy, BEndSy, ISy, IEndSy, HtmlEndSy, TitleEndSy,
  BodyEndSy, HeadEndSy, BRSy, HeadingSy, HeadingEndSy, EmSy,
  EmEndSy, StrongSy, StrongEndSy, USy, UEndSy, HRSy,
  CiteSy, VarSy, CiteEndSy, VarEndSy, BaseSy, TTSy,
  CodeSy, KbdSy, SampSy, TTEndSy, CodeEndSy, KbdEndSy,
  SampEndSy, OLSy, OLEndSy, LISy, ULSy, ULEndSy,
  DirSy, DirEndSy, MenuSy, MenuEndSy, DLSy, DLEndSy,
  DDSy, DTSy, AddressSy, AddressEndSy, BlockQuoteSy, BlockQuoteEndSy,
  PreSy, PreEndSy, ImageSy, Centersy, CenterEndSy, OtherAttribute,
  ASy, AEndSy, HrefSy, NameSy, SrcSy, AltSy,
  AlignSy, OtherChar, OtherSy, CommandSy, TextSy, EofSy,
  LinkSy, BGColorSy, BackgroundSy, TableSy, TableEndSy, TDSy,
  TDEndSy, TRSy, TREndSy, THSy, THEndSy, ColSpanSy,
  RowSpanSy, BorderSy, CellPaddingSy, CellSpacingSy, VAlignSy, WidthSy,
  CaptionSy, CaptionEndSy, StartSy, ButtonSy, InputSy, ValueSy,
  TypeSy, CheckBoxSy, RadioSy, FormSy, FormEndSy, MethodSy,
  ActionSy, CheckedSy, SizeSy, MaxLengthSy, TextAreaSy, TextAreaEndSy,
  ColsSy, RowsSy, SelectSy, SelectEndSy, OptionSy, OptionEndSy,
  SelectedSy, MultipleSy, FontSy, FontEndSy, ColorSy, FaceSy,
  BaseFontSy, TranspSy, SubSy, SubEndSy, SupSy, SupEndSy,
  ClearSy, IsMapSy, BigSy, BigEndSy, SmallSy, SmallEndSy,
  BorderColorSy, MapSy, MapEndSy, AreaSy, ShapeSy, CoordsSy,
  NoHrefSy, UseMapSy, HeightSy, PlainSy, FrameSetSy, FrameSetEndSy,
  FrameSy, TargetSy, NoFramesSy, NoFramesEndSy, NoResizeSy, ScrollingSy,
  PageSy, HSpaceSy, VSpaceSy, ScriptSy, ScriptEndSy, LanguageSy,
  DivSy, DivEndSy, SSy, SEndSy, StrikeSy, StrikeEndSy,
  FrameBorderSy, MarginWidthSy, MarginHeightSy, BgSoundSy, LoopSy, OnClickSy,
  WrapSy, NoShadeSy, MetaSy, HttpEqSy, ContentSy, EncTypeSy,
  VLinkSy, OLinkSy, ActiveSy, PanelSy, NoBrSy, NoBrEndSy,
  WbrSy, ClassSy, IDSy, StyleSy, StyleEndSy, SpanSy,
  SpanEndSy, liAloneSy, RelSy, RevSy, NoWrapSy, BorderColorLightSy,
  BorderColorDarkSy, CharSetSy, RatioSy, OnFocusSy, OnBlurSy, OnChangeSy,
  ColSy, ColGroupSy, ColGroupEndSy, TabIndexSy, BGPropertiesSy, DisabledSy,
  TopMarginSy, LeftMarginSy, LabelSy, LabelEndSy, EolSy,
};

constexpr int SymbCount = static_cast<int>(EolSy) + 1;

// The symbols that open a list: OL, UL, DIR, MENU and DL.
constexpr bool IsListSymbol(Symb s) { return s == OLSy || s == ULSy || s == DirSy || s == MenuSy || s == DLSy; }
