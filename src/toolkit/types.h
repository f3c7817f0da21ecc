// Basic types shared by every component: colours, events, font and brush settings.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// A colour as 0xRRGGBB. The two special values never reach a drawing call.
using TColor = std::uint32_t;
inline constexpr TColor clNone = 0xFF000000u;     // nothing painted: what lies behind shows
inline constexpr TColor clDefault = 0xFF000001u;  // the kind's own default colour
inline constexpr TColor clBlack = 0x000000u;
inline constexpr TColor clWhite = 0xFFFFFFu;

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

enum class TBrushStyle { bsSolid, bsClear };

// Screen resolution that turns point sizes into pixel heights.
inline constexpr int ScreenPixelsPerInch = 96;

// A font as the components hold it. A positive Height is a size in points (at
// ScreenPixelsPerInch), a negative one the character height in pixels; 0 means the default size.
struct TFont {
  std::string Name;
  int Height = 0;
  TFontStyles Style = 0;
  TColor Color = clDefault;

  int Size() const;  // in points, derived from Height
  void SetSize(int points);
  bool operator==(const TFont&) const = default;
};
