// The window read back from its layout: every component with its settings, the menu, the
// stacking order and the event bindings.
#include <typeinfo>

#include "fixture.h"
#include "toolkit/layout.h"

namespace {

// One row per component, compared field by field with the component that the running program finds
// under that name. The font fields after `font` are compared only when `font` is set; otherwise
// the component must take the window's font.
struct Expected {
  const char* name;
  const char* kind;
  const char* parent;
  int left, top, width, height;  // width/height -1: follows the text
  const char* caption;
  TColor color;
  bool visible, enabled;
  // -1 in every row for a shape, label or image, and a position from 0 for the other controls.
  int tabOrder;
  const char* font;  // nullptr: the parent's
  // Positive heights are points, negative ones pixels, as in the font tests, so -48 and -24 are
  // pixel heights.
  int fontHeight;
  TFontStyles style;
  TColor fontColor;
};

// The window's own font. Every row whose `font` is nullptr must resolve to it, whatever panel
// holds the component.
constexpr const char* kTimes14 = "-adobe-times-medium-r-normal-*-*-140-*-*-*-*-iso10646-1";
// Shared by Label3 and Label2. Only the charset is fixed, so weight and slant come from the style
// fsBold.
constexpr const char* kCourierAny = "-adobe-courier-*-*-*-*-*-*-*-*-*-*-iso10646-1";

// Children of the window appear in their stacking order, each panel followed by its own children.
const Expected kComponents[] = {
    // Shape2 as FormCreate leaves it: over the whole window.
    {"Shape2", "TShape", "Form1", 0, 0, 900, 678, "", clDefault, true, true, -1, nullptr, 0, 0, 0},
    {"Label1", "TLabel", "Form1", 35, 8, -1, -1,
     "Tu indiques, dans le cadre blanc, la quantité représentée. ", clDefault, true, true, -1,
     "-adobe-courier-medium-r-normal-*-*-120-*-*-*-*-iso10646-1", 12, 0, 0x000000},
    {"commence", "TBitBtn", "Form1", 504, 527, 259, 102, "Commencer", 0x7EFF8A, false, true, 1,
     "bitstream vera serif", 28, 0, 0xFF0000},
    {"Edit1", "TEdit", "Form1", 313, 513, 124, 67, "0", 0xB9FF58, true, false, 0, "Sans", -48, 0,
     0x0000FF},
    {"Panel2", "TPanel", "Form1", 16, 28, 720, 480, "", 0xE8A2EE, true, true, 6, nullptr, 0, 0, 0},
    {"Label3", "TLabel", "Panel2", 312, -6, -1, -1, "NON", clDefault, false, true, -1, kCourierAny,
     61, fsBold, 0xFF0000},
    {"Label2", "TLabel", "Panel2", 336, 395, -1, -1, "0", clDefault, false, true, -1, kCourierAny,
     61, fsBold, 0x00FF00},
    {"Panel3", "TPanel", "Panel2", 33, 75, 655, 330, "", 0xA79FEE, true, true, 0, nullptr, 0, 0, 0},
    {"Image1", "TImage", "Panel3", 5, 5, 320, 320, "", clDefault, true, true, -1, nullptr, 0, 0, 0},
    {"Image3", "TImage", "Panel3", 330, 5, 320, 320, "", clDefault, true, true, -1, nullptr, 0, 0,
     0},
    {"Panel1", "TPanel", "Form1", 745, 28, 134, 480, "", 0xE8A2EE, true, true, 5, nullptr, 0, 0, 0},
    {"gauge", "TLabel", "Panel1", 9, 9, 116, 462, "", 0xAA10AA, true, true, -1, nullptr, 0, 0, 0},
    {"BitBtn5", "TBitBtn", "Form1", 306, 583, 141, 51, "Valider", 0xE74774, true, false, 4,
     "muktinarrow [unknown]", -24, fsBold, 0x000080},
    {"Fini", "TPanel", "Form1", 276, 38, 198, 544, "", 0x30AA00, false, true, 3, nullptr, 0, 0, 0},
    {"BitBtn2", "TBitBtn", "Fini", 19, 45, 162, 96, "Continuer", 0xC3208F, true, true, 0,
     "-adobe-times-medium-r-normal-*-*-240-*-*-*-*-iso8859-1", 24, 0, 0xE8EE18},
    {"BitBtn3", "TBitBtn", "Fini", 19, 267, 162, 36, "Autre joueur", 0x8AE2F4, true, true, 1,
     "-adobe-times-*-*-*-*-*-140-*-*-*-*-iso8859-1", 14, fsBold, 0x000000},
    {"BitBtn4", "TBitBtn", "Fini", 19, 433, 162, 55, "Quitter", clDefault, true, true, 2,
     "-adobe-times-*-*-*-*-*-180-*-*-*-*-iso8859-1", 18, fsBold, 0xFF0B0E},
    {"Entree", "TPanel", "Form1", 8, 6, 880, 641, "", 0xDDDDFF, true, true, 2, nullptr, 0, 0, 0},
    {"Image2", "TImage", "Entree", 3, 4, 126, 127, "", clDefault, true, true, -1, nullptr, 0, 0, 0},
    {"Edit2", "TEdit", "Entree", 27, 146, 288, 34, "Inscrire nouveau joueur ici.", clDefault, true,
     true, 0, nullptr, 0, 0, 0},
    {"Button5", "TButton", "Entree", 120, 195, 93, 50, "Inscrire", 0x58F03D, true, true, 1,
     "-bitstream-charter-medium-r-normal-*-*-140-*-*-*-*-iso8859-1", 14, 0, 0x000000},
    {"ComboBox1", "TComboBox", "Entree", 35, 354, 281, 51, "Qui joue ?", clDefault, true, true, 2,
     "-adobe-times-medium-r-normal-*-*-240-*-*-*-*-iso8859-1", 24, 0, 0x4B053F},
    {"BitBtn1", "TBitBtn", "Entree", 97, 420, 133, 149, "JOUER", 0xE74774, true, false, 3,
     "-bitstream-charter-medium-r-normal-*-*-240-*-*-*-*-iso8859-1", 24, 0, 0x000000},
    {"ListBox1", "TListBox", "Entree", 367, 35, 506, 568, "", clDefault, true, true, 4, nullptr, 0,
     0, 0},
};

class LayoutTest : public ProgramTest {};

// The ASSERTs inside the loop stop the whole test at the first missing component or parent. A
// later row is then not checked.
TEST_F(LayoutTest, EveryComponentHasItsSettings) {
  TForm1& f = StartProgram();
  for (const Expected& e : kComponents) {
    SCOPED_TRACE(e.name);
    // dynamic_cast gives nullptr for a component that is not a control, so a menu item or timer
    // name here would fail the ASSERT.
    auto* c = dynamic_cast<TControl*>(f.FindComponent(e.name));
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->ClassName(), e.kind);
    ASSERT_NE(c->Parent(), nullptr);
    EXPECT_EQ(c->Parent()->Name, e.parent);
    EXPECT_EQ(c->Left(), e.left);
    EXPECT_EQ(c->Top(), e.top);
    // Rows with -1 only require a positive size, because labels size themselves to their caption
    // and font.
    if (e.width >= 0) {
      EXPECT_EQ(c->Width(), e.width);
      EXPECT_EQ(c->Height(), e.height);
    } else {
      EXPECT_GT(c->Width(), 0);  // sized to the text
      EXPECT_GT(c->Height(), 0);
    }
    EXPECT_EQ(c->Caption(), e.caption);
    EXPECT_EQ(c->Color(), e.color);
    EXPECT_EQ(c->Visible(), e.visible);
    EXPECT_EQ(c->Enabled(), e.enabled);
    EXPECT_EQ(c->TabOrder, e.tabOrder);
    // EffectiveFont follows the parent chain when ParentFont is set, so the name check works in
    // both branches.
    const TFont font = c->EffectiveFont();
    if (e.font) {
      EXPECT_FALSE(c->ParentFont);
      EXPECT_EQ(font.Name, e.font);
      EXPECT_EQ(font.Height, e.fontHeight);
      EXPECT_EQ(font.Style, e.style);
      EXPECT_EQ(font.Color, e.fontColor);
    } else {
      EXPECT_TRUE(c->ParentFont);
      EXPECT_EQ(font.Name, kTimes14);  // the window's font
    }
  }
}

// Checks the window itself, its three timers and the settings that belong to single kinds of
// control.
TEST_F(LayoutTest, WindowTimersAndKindSettings) {
  TForm1& f = StartProgram();
  EXPECT_EQ(f.Width(), 900);
  EXPECT_EQ(f.Height(), 678);
  EXPECT_EQ(f.ClientHeight(), 653);
  EXPECT_EQ(f.Caption(), "Velmira.");
  EXPECT_EQ(f.Color(), 0xE8A2EEu);
  EXPECT_EQ(f.Font().Name, kTimes14);
  EXPECT_EQ(f.Font().Height, 14);
  // The window starts with Panel2 focused, and commence answers the Enter key as the default
  // button.
  EXPECT_EQ(f.ActiveControl, f.Panel2);
  EXPECT_EQ(f.DefaultButton(), f.commence);

  struct TimerCase {
    TTimer* t;
    bool enabled;
    int interval;
  };
  // Timer2's 1000 is the value the layout gives. The game tests see 700 once "JOUER" has prepared
  // level 1.
  for (auto [t, enabled, interval] :
       {TimerCase{f.Timer1, true, 456}, TimerCase{f.Timer2, false, 1000},
        TimerCase{f.Timer3, false, 250}}) {
    SCOPED_TRACE(t->Name);
    EXPECT_EQ(t->Enabled(), enabled);
    EXPECT_EQ(t->Interval(), interval);
    // OnTimer converts to bool, so this only checks that some handler is bound, not which one.
    EXPECT_TRUE(t->OnTimer);
  }
  // The answer field takes at most three characters and centres them.
  EXPECT_EQ(f.Edit1->MaxLength, 3);
  EXPECT_TRUE(f.Edit1->CenterText);
  EXPECT_EQ(f.ComboBox1->MaxLength, 65535);
  EXPECT_TRUE(f.ComboBox1->AutoComplete);
  EXPECT_FALSE(f.gauge->AutoSize);
  EXPECT_FALSE(f.gauge->Transparent);
  EXPECT_EQ(f.Shape2->BrushColor, 0xFBB1FCu);
  EXPECT_EQ(f.Shape2->PenColor, clBlack);
  EXPECT_EQ(f.Shape2->PenWidth, 1);
  EXPECT_TRUE(f.Image2->ShowHint);
  EXPECT_FALSE(f.Image2->Hint.empty());
  EXPECT_EQ(f.Image1->Picture().Width(), 320);
  EXPECT_EQ(f.Image3->Picture().Height(), 320);
  EXPECT_EQ(f.Image2->Picture().Width(), 126);
  EXPECT_TRUE(f.Panel3->ChildSizing.Enabled);
  EXPECT_EQ(f.Panel3->ChildSizing.LeftRightSpacing, 5);
  EXPECT_EQ(f.Panel3->ChildSizing.HorizontalSpacing, 5);
}

// The main menu has two top entries. "Fichier" only opens its submenu, and every leaf item has a
// click handler.
TEST_F(LayoutTest, MenuItemsCaptionsAndHandlers) {
  TForm1& f = StartProgram();
  ASSERT_EQ(f.Menu, f.MainMenu1);
  ASSERT_EQ(f.MainMenu1->Items.size(), 2u);
  EXPECT_EQ(f.MainMenu1->Items[0], f.MenuItem3);
  EXPECT_EQ(f.MainMenu1->Items[1], f.MenuItem1);
  EXPECT_EQ(f.MenuItem3->Caption, "Fichier");
  EXPECT_FALSE(f.MenuItem3->OnClick);
  // Compared as a whole vector, so order and count both matter: Niveau précédent, Changer de
  // joueur, Quitter.
  EXPECT_EQ(f.MenuItem3->Items, (std::vector<TMenuItem*>{f.MenuItem5, f.MenuItem6, f.MenuItem4}));
  EXPECT_EQ(f.MenuItem5->Caption, "Niveau précédent");
  EXPECT_EQ(f.MenuItem6->Caption, "Changer de joueur");
  EXPECT_EQ(f.MenuItem4->Caption, "Quitter");
  EXPECT_EQ(f.MenuItem1->Caption, "Information");
  EXPECT_EQ(f.MenuItem1->Items, (std::vector<TMenuItem*>{f.MenuItem2}));
  EXPECT_EQ(f.MenuItem2->Caption, "A propos ...");
  EXPECT_EQ(f.MenuItem2->Bitmap.Width(), 60);
  EXPECT_EQ(f.MenuItem2->Bitmap.Height(), 60);
  // MenuItem3 is left out here because it has no OnClick, as checked above.
  for (TMenuItem* m : {f.MenuItem1, f.MenuItem2, f.MenuItem4, f.MenuItem5, f.MenuItem6})
    EXPECT_TRUE(m->OnClick);
}

TEST_F(LayoutTest, EventsAreBoundToTheirHandlers) {
  TForm1& f = StartProgram();
  EXPECT_TRUE(f.OnCreate && f.OnResize && f.OnClose);
  // The element type is written out because the list mixes TBitBtn and TButton pointers, and a
  // braced list of different types would not deduce one.
  for (TButtonControl* b : std::initializer_list<TButtonControl*>{
           f.commence, f.BitBtn1, f.BitBtn2, f.BitBtn3, f.BitBtn4, f.BitBtn5, f.Button5})
    EXPECT_TRUE(b->OnClick) << b->Name;
  EXPECT_TRUE(f.Edit1->OnKeyPress);
  // Only the answer field reacts to keys. The registration field Edit2 has no key handler.
  EXPECT_FALSE(f.Edit2->OnKeyPress);
  EXPECT_TRUE(f.ComboBox1->OnChange);
}

// Stacking among the window's children: the background shape and the instruction at the bottom,
// then the windowed children with the entry panel on top.
TEST_F(LayoutTest, StackingOrder) {
  TForm1& f = StartProgram();
  std::vector<std::string> order;
  for (TControl* c : f.Controls()) order.push_back(c->Name);
  EXPECT_EQ(order, (std::vector<std::string>{"Shape2", "Label1", "commence", "Edit1", "Panel2",
                                             "Panel1", "BitBtn5", "Fini", "Entree"}));
  std::vector<std::string> panel3;
  for (TControl* c : f.Panel3->Controls()) panel3.push_back(c->Name);
  EXPECT_EQ(panel3, (std::vector<std::string>{"Image1", "Image3"}));
}

// What the layout reader refuses, each named in the message.
TEST(LayoutReader, UnknownNamesAreErrorsThatSayWhich) {
  // This test has no program fixture, so it builds its own headless application before any form is
  // made.
  TApplication app(std::make_unique<HeadlessWidgetSet>());
  struct Case {
    const char* text;
    const char* says;
  };
  // The fourth case names a parent that does not exist. The fifth gives the window the wrong kind.
  // The last opens section X a second time.
  const Case cases[] = {
      {"[F]\nKind=TForm9\nWidth=10\nHeight=10\nClientHeight=10\n[X]\nKind=TGizmo\nParent=F\n",
       "unknown kind TGizmo"},
      {"[F]\nKind=TForm9\nWidth=10\nHeight=10\nClientHeight=10\n[X]\nKind=TLabel\nParent=F\nColour="
       "#000000\n",
       "unknown property Colour"},
      {"[F]\nKind=TForm9\nWidth=10\nHeight=10\nClientHeight=10\n[B]\nKind=TButton\nParent="
       "F\nOnClick=Nothing\n",
       "no handler named Nothing"},
      {"[F]\nKind=TForm9\nWidth=10\nHeight=10\nClientHeight=10\n[X]\nKind=TLabel\nParent=Y\n",
       "parent Y"},
      {"[F]\nKind=TForm2\nWidth=10\nHeight=10\nClientHeight=10\n", "must be the window, TForm9"},
      {"[F]\nKind=TForm9\nWidth=ten\nHeight=10\nClientHeight=10\n", "no whole number: ten"},
      {"[F]\nKind=TForm9\nWidth=10\nHeight=10\nClientHeight=10\n[X]\nKind=TLabel\nParent=F\n[Y]\n"
       "Kind=TLabel\nParent=F\n[X]\nCaption=again\n",
       "component X: a second component of that name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    // A fresh form for each case, so nothing read in one case can affect the next.
    TForm form;
    try {
      // The handler table is empty, so any handler name in a layout is unknown.
      ReadLayout(form, "TForm9", c.text, HandlerTable{});
      // Reached only when ReadLayout returns normally. An exception of another type than
      // runtime_error escapes the catch and fails the test as well.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      // A substring match, so the message may carry more context around the fragment, such as the
      // component's name.
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
