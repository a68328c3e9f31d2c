// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu: welcome message, description texts and the exercise buttons.
#include "form1.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "id_form1.h"
#include "printf_text.h"
#include "wmessagebox.h"

namespace {

// A pointer to a label member of the base form, paired with its text, so set_descriptions can fill
// all six labels in one loop.
struct Description {
  WFormControl<WLabel> __Form1_Base::*label;
  const char* text;
};

// The blanks before some line ends belong to the texts.
const Description kDescriptions[] = {
    {&__Form1_Base::label_1,
     "Bei der Konzentrationsübung Zahlenstraße\n"
     "musst du die Zahlen der Reihenfolge nach anklicken.\n"
     "Zahlenstraße 1: Bis Zahl 15. \n"
     "Zahlenstraße 2: Bis Zahl 20. \n"
     "Zahlenstraße 3: Bis Zahl 28. \n"
     "Die Zeit beginnt ab der Zahl 1 zu zählen.\n"
     "Die Benotung erfolgt nach Geschwindigkeit=Konzentration.\n"
     "Eine schnelle Aufnahmefähigkeit ist das A und O eines Agenten."},
    {&__Form1_Base::label_2,
     "Gedächtnissübung Memory 1 und 2.\n"
     "Finde die gleichen Bilder.\n"
     "Die Benotung wird nach Fehlversuchen beurteilt.\n"
     "Nur wer ein gutes Gedächtnis hat, kann ein guter Agent werden.\n"
     "Objekte und Positionen müssen wiedererkannt werden."},
    {&__Form1_Base::label_3,
     "Bei der Konzentrationsübung Buchstabenstraße 1,\n"
     "musst du die Buchstaben der Reihenfolge nach anklicken.\n"
     "Buchstabenstraße 1: Bis Buchstabe O. \n"
     "Buchstabenstraße 2: Bis Buchstabe T. \n"
     "Buchstabenstraße 3: Bis Buchstabe Z. \n"
     "Die Zeit beginnt ab dem erstem Buchstaben zu zählen.\n"
     "Die Benotung erfolgt nach Geschwindigkeit=Konzentration.\n"
     "Eine gute Konzentration und schnellen Durchblick ist wichtig für Agenten."},
    {&__Form1_Base::label_4,
     "Gedächtnissübung Memory 3 und 4.\n"
     "Finde die gleichen Bilder.\n"
     "Die Benotung wird nach Fehlversuchen beurteilt.\n"
     "Hier sehen sich die Bilder sehr ähnlich.\n"
     "Für ein Agent ist es wichtig auch ähnliche Gesichter nicht zu verwechseln."},
    {&__Form1_Base::label_5,
     "Konzentration Rechenübung.\n"
     "Das Gedächtnis ist das Kapital des Agenten.\n"
     "Es muss schnell und präzise funktionieren.\n"
     "Hier zwei Übungen um diese Fähigkeit zu trainieren."},
    {&__Form1_Base::label_6,
     "Merkfähigkeitsübung.\n"
     "Eine gute Merkfähigkeit ist die Basisaustattung des Agenten.\n"
     "Ohne Merkfähikeit geht nichts.\n"
     "Hier drei Übungen um diese Fähigkeit zu trainieren."},
};

constexpr const char* kQuitCaption = "Spiel beenden";

// The question before the game ends with `rounds` finished rounds that neither the record nor
// the file beside it could take.
std::string quit_question(std::size_t rounds) {
  // One round gets singular wording. Any other count is printed with %zu, e.g. 3 gives "3
  // gespielte Runden …". A count of 0 never reaches here, because form_close returns first.
  if (rounds == 1)
    return "Eine gespielte Runde konnte nicht gespeichert werden. Sie geht verloren, wenn das "
           "Spiel jetzt endet. Trotzdem beenden?";
  return printf_text(
      "%zu gespielte Runden konnten nicht gespeichert werden. Sie gehen verloren, wenn das "
      "Spiel jetzt endet. Trotzdem beenden?",
      rounds);
}

}  // namespace

const char* const Form1::kWelcomeCaption = "WARNUNG!!!";

const char* const Form1::kWelcomeText =
    "Dieses Programm ist Privateigentum der Geheim-Dedektivschule\n"
    "Wolkenbrunn und darf nur an Geheimdedektivstudenten weitergegeben werden.\n"
    "Mit dem Bestätigen des Buttons, erklärst du dich einverstanden, dass du die Nutzung "
    "dieses Spezialagenten-Programms geheimhältst und keinem weitergibst!!!\n"
    "Ansonsten werden wir dich aufspüren und 3 Jahre in ein Burgverließ auf der einsamen "
    "Mirvanoinsel sperren.\n"
    "Zur Entwicklung dieses Geheimprojekts wurde folgendes Unternehmen beauftragt:\n"
    "Das Projektteam von Denkfalke 07\n"
    "Kontakt und Quelltext: im Git-Repository des Projekts Denkfalke 07 (siehe README.md)";

// The hand-off and recorder are moved into the base form. The handlers are registered here, before
// the window exists.
Form1::Form1(VariantHandOff hand_off, RoundRecorder recorder)
    : __Form1_Base(std::move(hand_off), std::move(recorder)) {
  // The players are read from the record once the menu is on the screen: opening the record
  // must not hold up the game's first frame.
  FirstFrameEvent.add([this] {
    player_choice_.load_players();
    return false;
  });
  // Every change of the player choice refreshes the name label, the combo box and the exercise
  // titles.
  player_choice_.ChangedEvent.add([this] {
    show_player();
    return false;
  });
  // form_close returns true only to keep the game open.
  CloseEvent.add([this] { return form_close(); });
}
// Removes the change handler from the server, so the server cannot call into a destroyed menu.
Form1::~Form1() {
  if (school_changed_) school_->ChangedEvent.remove(*school_changed_);
}

// std::exchange clears the stored handler id as it is removed from the old server. A null server
// only unsubscribes. In every case the offered children are refreshed at once and the server is
// passed on to the progress form.
void Form1::use_school_server(SchoolServer* school) {
  if (school_changed_) school_->ChangedEvent.remove(*std::exchange(school_changed_, std::nullopt));
  school_ = school;
  if (school_) {
    school_changed_ = school_->ChangedEvent.add([this] {
      offer_children();
      return false;
    });
  }
  offer_children();
  if (progress_form_) progress_form_->use_school_server(school_);
}

// Children are offered only when a server is set and it knows them; otherwise nullopt is offered.
void Form1::offer_children() {
  player_choice_.offer_children(
      school_ && school_->knows_children() ? std::optional(school_->children()) : std::nullopt);
}

// One click handler per catalogue entry. Each lambda holds its own copy of the entry, so it does
// not depend on the catalogue's storage.
void Form1::bind_control_events() {
  for (const ExerciseEntry& entry : ExerciseCatalogue::all_entries()) {
    button(entry.button)->ClickEvent.add([this, entry] { return cb_exercise_click(entry); });
  }
  cb_fortschritt->ClickEvent.add([this] { return cb_fortschritt_click(); });
  cb_hilfe->ClickEvent.add([this] { return cb_hilfe_click(); });
  combo_spieler->ItemPickedEvent.add([this] { return combo_spieler_item_picked(); });
}

// The progress form receives the server before the player is shown.
void Form1::on_form_created() {
  if (school_) progress_form_->use_school_server(school_);
  show_player();
  show_maximized();
  // The wait and the message box run event loops of their own: neither the window nor this
  // form need to have outlived them.
  const WLifeWatch alive = watch();
  // The menu is drawn first and the welcome message over it: the game is on the screen before
  // the message is made.
  wait_for_first_frame();
  show_message_box(kWelcomeCaption, kWelcomeText);
  // Descriptions are set only if the form outlived the message box and still has a window.
  if (alive.is_alive() && has_window()) set_descriptions();
}

// With no rounds at risk the question is skipped and closing goes on.
bool Form1::form_close() {
  const std::size_t at_risk = recorder_.rounds_at_risk();
  if (at_risk == 0) return false;
  const WLifeWatch alive = watch();
  // The answer is ask_yes_no's result, true meaning "end anyway".
  const bool end_anyway = ask_yes_no(kQuitCaption, WString(quit_question(at_risk)), this);
  // The question runs its own event loop: the menu may be gone by its end.
  return alive.is_alive() && !end_anyway;
}

// Applies each stored pointer-to-member to this form to reach the label.
void Form1::set_descriptions() {
  for (const Description& description : kDescriptions) {
    (this->*description.label)->set_text(description.text);
  }
}

const WDialogTemplate& Form1::layout() {
  return ID_Form1;
}

void Form1::show_help() {
  if (help_form_) help_form_->show(this);
}

void Form1::show_progress() {
  if (progress_form_) progress_form_->show(this);
}

bool Form1::cb_fortschritt_click() {
  show_progress();
  return false;
}

bool Form1::cb_hilfe_click() {
  show_help();
  return false;
}

void Form1::show_player() {
  // Returns early without a window, since the controls below would have nothing to draw on.
  if (!has_window()) return;
  const std::string player = player_choice_.player_offered();
  const std::vector<std::string> players = player_choice_.offered();
  // With several players the combo box lists them with the current one marked, and the label is
  // hidden. With one player or none, only the label shows the name.
  const bool several = players.size() > 1;
  label_name->set_text(WString(player));
  label_name->set_visible(!several);
  combo_spieler->clear_items();
  for (const std::string& name : players) combo_spieler->add_item(WString(name));
  combo_spieler->mark_item(WString(player));
  combo_spieler->set_visible(several);
  // The title ending " – name" is added only with several players. Otherwise the empty ending
  // clears a suffix set earlier.
  const WString ending = several ? WString(" \u2013 " + player) : WString();
  for (WForm* exercise :
       std::initializer_list<WForm*>{form2_.get(), form3_.get(), form4_.get(), form5_.get()}) {
    exercise->set_title_ending(ending);
  }
}

bool Form1::combo_spieler_item_picked() {
  player_choice_.choose(combo_spieler->get_text().str());
  return false;
}

bool Form1::cb_exercise_click(const ExerciseEntry& entry) {
  // The variant is written before the form is created, so the exercise can read it when it opens.
  hand_off_.write_variant(entry.variant);
  open_exercise(entry.form);
  return false;
}

void Form1::open_exercise(ExerciseForm form) {
  // A window that is open already stays as it is: creating it again fails, unseen.
  switch (form) {
    case ExerciseForm::Form2:
      form2_->create(this);
      break;
    case ExerciseForm::Form3:
      form3_->create(this);
      break;
    case ExerciseForm::Form4:
      form4_->create(this);
      break;
    case ExerciseForm::Form5:
      form5_->create(this);
      break;
  }
}
