/*
 * Connects the window's layout to TForm1. Handlers maps each event name to a callable that runs
 * the matching member function on this window. BindComponents looks up each named component and
 * stores it in its field, and stops the start with an error when one is missing or of the wrong
 * kind. FormCreate fills the player list, seeds the random generator, marks that no player is
 * chosen and stretches Shape2 over the window; FormResize keeps it stretched.
 */
#include <stdexcept>

#include "unit1/unit1.h"

namespace {

template <class T>
T* Find(TForm& form, const char* name) {
  // The cast gives null both for a null lookup and for a component of another type, so either case
  // ends in the same error naming the component.
  T* c = dynamic_cast<T*>(form.FindComponent(name));
  if (!c)
    throw std::runtime_error(std::string("Window layout: no component ") + name + " of its kind");
  return c;
}

}  // namespace

HandlerTable TForm1::Handlers() {
  // Wraps a member-function pointer in an event that captures this, so each table entry calls back
  // into this window, which must outlive the table.
  auto notify = [this](void (TForm1::*m)(TObject*)) {
    return TNotifyEvent([this, m](TObject* s) { (this->*m)(s); });
  };
  HandlerTable h;
  h.notify = {
      {"FormCreate", notify(&TForm1::FormCreate)},
      {"FormResize", notify(&TForm1::FormResize)},
      {"commenceClick", notify(&TForm1::commenceClick)},
      {"BitBtn5Click", notify(&TForm1::BitBtn5Click)},
      {"BitBtn1Click", notify(&TForm1::BitBtn1Click)},
      {"BitBtn2Click", notify(&TForm1::BitBtn2Click)},
      {"BitBtn3Click", notify(&TForm1::BitBtn3Click)},
      {"BitBtn4Click", notify(&TForm1::BitBtn4Click)},
      {"Button5Click", notify(&TForm1::Button5Click)},
      {"ComboBox1Change", notify(&TForm1::ComboBox1Change)},
      {"Timer1Timer", notify(&TForm1::Timer1Timer)},
      {"Timer2Timer", notify(&TForm1::Timer2Timer)},
      {"Timer3Timer", notify(&TForm1::Timer3Timer)},
      {"MenuItem1Click", notify(&TForm1::MenuItem1Click)},
      {"MenuItem2Click", notify(&TForm1::MenuItem2Click)},
      {"MenuItem4Click", notify(&TForm1::MenuItem4Click)},
      {"MenuItem5Click", notify(&TForm1::MenuItem5Click)},
      {"MenuItem6Click", notify(&TForm1::MenuItem6Click)},
  };
  // Key-press and close events pass extra arguments by reference, so each kind gets its own table,
  // whose lambda forwards them unchanged.
  h.keyPress = {{"Edit1KeyPress", [this](TObject* s, char& k) { Edit1KeyPress(s, k); }}};
  h.close = {{"FormClose", [this](TObject* s, TCloseAction& a) { FormClose(s, a); }}};
  return h;
}

void TForm1::BindComponents() {
  Shape2 = Find<TShape>(*this, "Shape2");
  Label1 = Find<TLabel>(*this, "Label1");
  commence = Find<TBitBtn>(*this, "commence");
  Edit1 = Find<TEdit>(*this, "Edit1");
  Panel2 = Find<TPanel>(*this, "Panel2");
  Label3 = Find<TLabel>(*this, "Label3");
  Label2 = Find<TLabel>(*this, "Label2");
  Panel3 = Find<TPanel>(*this, "Panel3");
  Image1 = Find<TImage>(*this, "Image1");
  Image3 = Find<TImage>(*this, "Image3");
  Panel1 = Find<TPanel>(*this, "Panel1");
  gauge = Find<TLabel>(*this, "gauge");
  BitBtn5 = Find<TBitBtn>(*this, "BitBtn5");
  Fini = Find<TPanel>(*this, "Fini");
  BitBtn2 = Find<TBitBtn>(*this, "BitBtn2");
  BitBtn3 = Find<TBitBtn>(*this, "BitBtn3");
  BitBtn4 = Find<TBitBtn>(*this, "BitBtn4");
  Entree = Find<TPanel>(*this, "Entree");
  Image2 = Find<TImage>(*this, "Image2");
  Edit2 = Find<TEdit>(*this, "Edit2");
  Button5 = Find<TButton>(*this, "Button5");
  ComboBox1 = Find<TComboBox>(*this, "ComboBox1");
  BitBtn1 = Find<TBitBtn>(*this, "BitBtn1");
  ListBox1 = Find<TListBox>(*this, "ListBox1");
  Timer1 = Find<TTimer>(*this, "Timer1");
  Timer2 = Find<TTimer>(*this, "Timer2");
  Timer3 = Find<TTimer>(*this, "Timer3");
  MainMenu1 = Find<TMainMenu>(*this, "MainMenu1");
  MenuItem1 = Find<TMenuItem>(*this, "MenuItem1");
  MenuItem2 = Find<TMenuItem>(*this, "MenuItem2");
  MenuItem3 = Find<TMenuItem>(*this, "MenuItem3");
  MenuItem4 = Find<TMenuItem>(*this, "MenuItem4");
  MenuItem5 = Find<TMenuItem>(*this, "MenuItem5");
  MenuItem6 = Find<TMenuItem>(*this, "MenuItem6");
}

void TForm1::FormCreate(TObject*) {
  Toutdebut();
  Randomize();
  // "null" is the name enregistrer refuses to save under, so nothing is written until a player is
  // chosen.
  joueur = "null";
  Shape2->SetTop(0);
  Shape2->SetLeft(0);
  Shape2->SetWidth(Form1->Width());
  Shape2->SetHeight(Form1->Height());
}

void TForm1::FormResize(TObject*) {
  Shape2->SetWidth(Form1->Width());
  Shape2->SetHeight(Form1->Height());
}

std::string StatusCaption() {
  return " Velmira. Tu es " + joueur + " et tu joues au niveau " + IntToStr(niveau) + ".";
}
