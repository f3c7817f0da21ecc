// The main window: its components under their layout names, and every handler and routine of
// the exercise. The methods are spread over files by concern (see the file next to each group).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/application.h"
#include "toolkit/canvas.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "unit1/state.h"

class TForm1 : public TForm {
 public:
  TShape* Shape2 = nullptr;
  TLabel* Label1 = nullptr;
  TBitBtn* commence = nullptr;
  TEdit* Edit1 = nullptr;
  TPanel* Panel2 = nullptr;
  TLabel* Label3 = nullptr;
  TLabel* Label2 = nullptr;
  TPanel* Panel3 = nullptr;
  TImage* Image1 = nullptr;
  TImage* Image3 = nullptr;
  TPanel* Panel1 = nullptr;
  TLabel* gauge = nullptr;
  TBitBtn* BitBtn5 = nullptr;
  TPanel* Fini = nullptr;
  TBitBtn* BitBtn2 = nullptr;
  TBitBtn* BitBtn3 = nullptr;
  TBitBtn* BitBtn4 = nullptr;
  TPanel* Entree = nullptr;
  TImage* Image2 = nullptr;
  TEdit* Edit2 = nullptr;
  TButton* Button5 = nullptr;
  TComboBox* ComboBox1 = nullptr;
  TBitBtn* BitBtn1 = nullptr;
  TListBox* ListBox1 = nullptr;
  TTimer* Timer1 = nullptr;
  TTimer* Timer2 = nullptr;
  TTimer* Timer3 = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* MenuItem1 = nullptr;
  TMenuItem* MenuItem2 = nullptr;
  TMenuItem* MenuItem3 = nullptr;
  TMenuItem* MenuItem4 = nullptr;
  TMenuItem* MenuItem5 = nullptr;
  TMenuItem* MenuItem6 = nullptr;

  HandlerTable Handlers() override;
  void BindComponents() override;

  // form1.cpp: creation and resizing.
  void FormCreate(TObject* Sender);
  void FormResize(TObject* Sender);

  // playerlist.cpp: the data folder and the player list; players.cpp: registering and choosing.
  void Toutdebut();
  void Button5Click(TObject* Sender);
  void ComboBox1Change(TObject* Sender);

  // playerfile.cpp: reading and writing player files.
  void inscrit(const std::string& nom, const std::string& leniveau, const std::string& ledossier);
  void enregistrer(const std::string& nom, const std::string& resultat);
  void chargeinfos();

  // gauge.cpp: the time gauge and the score.
  void gaugeProgress(std::int32_t ticks);
  void lescore(std::int32_t score);
  void reinitialiser();

  // draw.cpp: the level table and the number draw.
  void leniveau();
  void Timer1Timer(TObject* Sender);
  void tirer();

  // question.cpp, answer.cpp, game.cpp, menu.cpp: the question cycle, the game and the menu.
  void proposer();
  void Edit1KeyPress(TObject* Sender, char& Key);
  void BitBtn5Click(TObject* Sender);
  void verifier();
  void Timer3Timer(TObject* Sender);
  void BitBtn1Click(TObject* Sender);
  void jouer();
  void commenceClick(TObject* Sender);
  void Timer2Timer(TObject* Sender);
  void BitBtn2Click(TObject* Sender);
  void BitBtn3Click(TObject* Sender);
  void BitBtn4Click(TObject* Sender);
  void MenuItem1Click(TObject* Sender);
  void MenuItem2Click(TObject* Sender);
  void MenuItem4Click(TObject* Sender);
  void MenuItem5Click(TObject* Sender);
  void MenuItem6Click(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& CloseAction);
};

// The status caption: " Velmira. Tu es <joueur> et tu joues au niveau <niveau>."
std::string StatusCaption();

// The icon file compiled into the program, which the main body registers as "MAINICON".
std::string_view ApplicationIconData();
