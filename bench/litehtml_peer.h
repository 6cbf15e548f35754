/*
 * Answers litehtml's layout questions about fonts, text widths and the viewport, and leaves the
 * drawing and navigation callbacks empty. create_font turns a request into a TFont that the peer
 * owns and returns its address as the handle, which text_width casts back to measure with. The
 * constructor's width is reported as the viewport width, beside a fixed height of 600. The peer
 * must outlive the documents that use it, since it owns both their fonts and the context with the
 * master sheet.
 */
#pragma once
// The smallest litehtml container that lets it read and lay out a page: fonts are measured with
// the same platform fonts as our layout (TTextMeasure), drawing does nothing, pictures have no
// size. With a master sheet that gives the usual elements their display and margins.
#include <litehtml/litehtml.h>

#include <map>
#include <memory>
#include <string>

#include "platform/codepages.h"
#include "platform/font_metrics.h"
#include "platform/text_measure.h"

class LitehtmlPeer : public litehtml::document_container {
 public:
  // CSS displays an element inline unless a rule says otherwise, so without the first rule
  // paragraphs and headings would run together on shared lines. The table is a plain block here,
  // and its rows and cells have no rule.
  static constexpr const char* kMasterSheet =
      "html, body, div, p, ul, ol, li, dl, dt, dd, h1, h2, h3, h4, h5, h6, pre, blockquote, form, hr, table, address "
      "{ display: block }\n"
      "head, style, script, title, meta, link { display: none }\n"
      "body { margin: 5px 10px }\n"
      "p, ul, ol, dl, pre, blockquote { margin-top: 14px; margin-bottom: 14px }\n"
      "ul, ol { padding-left: 40px }\n"
      "li { display: list-item }\n"
      "h1 { font-size: 2em; font-weight: bold; margin: 0.67em 0 } h2 { font-size: 1.5em; font-weight: bold }\n"
      "h3 { font-size: 1.17em; font-weight: bold }\n"
      "b, strong { font-weight: bold } i, em { font-style: italic } a { color: blue; text-decoration: underline }\n"
      "pre { white-space: pre; font-family: Courier New }\n";

  // The sheet is loaded here so that Context() is ready before the first document is made.
  explicit LitehtmlPeer(int width) : FWidth(width) { FContext.load_master_stylesheet(kMasterSheet); }
  litehtml::context& Context() { return FContext; }

  litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight, litehtml::font_style italic,
                                 unsigned int decoration, litehtml::font_metrics* fm) override {
    TFont font;
    font.Name = faceName && *faceName ? faceName : "Times New Roman";
    // A font-family value can be a list; only the first name is kept, so "Arial, Helvetica"
    // becomes "Arial".
    const size_t comma = font.Name.find(',');
    if (comma != std::string::npos) font.Name.resize(comma);
    font.Height = -size;
    // The numeric weight becomes a plain bold flag: 500 stays regular, 700 is bold.
    if (weight >= 600) font.Add(TFontStyle::Bold);
    if (italic == litehtml::fontStyleItalic) font.Add(TFontStyle::Italic);
    const TFontMetrics m = MeasureFont(font);
    // The metrics are optional for the caller. The x-height is not measured but taken as half the
    // line height, rounded down: 19 gives 9.
    if (fm) {
      fm->height = m.Height;
      fm->ascent = m.Ascent;
      fm->descent = m.Descent;
      fm->x_height = m.Height / 2;
    }
    // Each font has its own allocation because its address is the handle: growing the vector moves
    // the pointers, not the fonts.
    FFonts.push_back(std::make_unique<TFont>(font));
    return reinterpret_cast<litehtml::uint_ptr>(FFonts.back().get());
  }
  // Handles stay valid after this call; the fonts are freed with the peer.
  void delete_font(litehtml::uint_ptr) override {}
  // The handle must come from create_font of a living peer, as it is cast back unchecked. The
  // length passed on counts UTF-16 units, not the bytes of the UTF-8 text.
  int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override {
    const std::u16string wide = Utf8ToUtf16(text);
    return TTextMeasure::For(*reinterpret_cast<TFont*>(hFont)).Extent(wide.data(), static_cast<int>(wide.size()));
  }
  void draw_text(litehtml::uint_ptr, const litehtml::tchar_t*, litehtml::uint_ptr, litehtml::web_color,
                 const litehtml::position&) override {}
  // Assumes 96 pixels an inch, as get_media_features reports: 12 pt gives 16 px, and 10 pt gives
  // 13 because the division drops the fraction.
  int pt_to_px(int pt) const override { return pt * 96 / 72; }
  int get_default_font_size() const override { return 16; }
  const litehtml::tchar_t* get_default_font_name() const override { return "Times New Roman"; }
  void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker&) override {}
  void load_image(const litehtml::tchar_t*, const litehtml::tchar_t*, bool) override {}
  void get_image_size(const litehtml::tchar_t*, const litehtml::tchar_t*, litehtml::size& sz) override {
    sz.width = sz.height = 0;
  }
  void draw_background(litehtml::uint_ptr, const litehtml::background_paint&) override {}
  void draw_borders(litehtml::uint_ptr, const litehtml::borders&, const litehtml::position&, bool) override {}
  void set_caption(const litehtml::tchar_t*) override {}
  void set_base_url(const litehtml::tchar_t*) override {}
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
  void set_cursor(const litehtml::tchar_t*) override {}
  void transform_text(litehtml::tstring&, litehtml::text_transform) override {}
  // The text is left untouched, so a linked sheet adds no rules and the layout reads no other
  // file.
  void import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) override {}
  void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override {}
  void del_clip() override {}
  void get_client_rect(litehtml::position& client) const override {
    client.x = client.y = 0;
    client.width = FWidth;
    client.height = 600;
  }
  // Null makes litehtml create its own element for the tag.
  std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                    const std::shared_ptr<litehtml::document>&) override {
    return nullptr;
  }
  // Must agree with get_client_rect, or media queries would pick rules for another viewport than
  // the one laid out.
  void get_media_features(litehtml::media_features& media) const override {
    media.type = litehtml::media_type_screen;
    media.width = media.device_width = FWidth;
    media.height = media.device_height = 600;
    media.color = 8;
    media.resolution = 96;
  }
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
    language = "en";
    culture.clear();
  }

 private:
  int FWidth;
  litehtml::context FContext;
  std::vector<std::unique_ptr<TFont>> FFonts;
};
