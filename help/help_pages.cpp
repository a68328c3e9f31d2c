// SPDX-License-Identifier: GPL-3.0-or-later
// The help window's texts.
#include "help_pages.h"

#include "game_version.h"

namespace {

// The tests search for several of these headings and key lines word for word, such as "Memory\n",
// "Strg+W" and "Escape: die Hilfe", so rewording them makes HelpFormTest fail. help_page appends
// the places of the files after this text.
constexpr const char* kHowToPlay =
    "So geht's\n"
    "Im Hauptmenü wählst du eine Übung. Sie öffnet sich in einem eigenen Fenster; schließe es, "
    "wenn du fertig bist.\n"
    "\n"
    "Zahlenstraße und Buchstabenstraße\n"
    "Drücke „Start“. Klicke die Zahlen oder Buchstaben der Reihe nach an: 1, 2, 3 … oder A, B, "
    "C … Die Zeit läuft ab Start. Je schneller du bist, desto besser ist die Note.\n"
    "\n"
    "Memory\n"
    "Drücke „Start“ und präge dir die Bilder ein, solange sie offen liegen. Dann deckst du "
    "immer zwei Karten auf und suchst die zehn Paare. Benotet werden die Fehlversuche.\n"
    "\n"
    "Rechenübung\n"
    "Rechne die Aufgabe im weißen Feld und drücke den Knopf mit dem Ergebnis. Nach 15 Aufgaben "
    "siehst du deine Punkte und die Note; „Wiederholen“ beginnt von vorn.\n"
    "\n"
    "Merkfähigkeitsübung\n"
    "Wähle ein Tempo (Millisekunden je Wort) und drücke „Start“. Merke dir die Wörter, die "
    "nacheinander erscheinen. Danach schreibst du jedes Wort, an das du dich erinnerst, in das "
    "Feld und drückst „ok“ oder die Eingabetaste.\n"
    "\n"
    "Wer spielt\n"
    "Unter den Übungen steht, wer gerade spielt („Es spielt: …“). Gibt es mehrere Spieler, "
    "wählst du dich dort aus der Liste; deine Runden werden dann für dich aufgezeichnet, und "
    "die Übungsfenster tragen deinen Namen im Titel.\n"
    "\n"
    "Fortschritt\n"
    "Jede Runde, die zu Ende gespielt wird, wird für den aufgezeichnet, der gerade spielt. Der "
    "Knopf „Fortschritt“ unter den Übungen zeigt für ein Kind: diese Woche gegen die letzte "
    "(Tage, Minuten, Runden), je Übung das letzte und das beste Ergebnis mit der Entwicklung, "
    "was als Nächstes zu üben ist, ein Diagramm mit dem besten Wert jedes Tages (der Zeiger auf "
    "einem Punkt zeigt die Runden des Tages) und jede Runde. Die Entwicklung vergleicht den "
    "Durchschnitt der Tagesbesten im gewählten Zeitraum mit einem gleich langen Zeitraum davor "
    "(bei „Alle Runden“ die letzten 7 Tage mit den 7 davor). Als Nächstes kommt die Übung, die "
    "seit 7 Tagen oder länger nicht gespielt wurde, sonst die mit den schwächsten letzten drei "
    "Noten. Wer dort ein Kind auswählt, schaut nur zu: wer spielt, ändert sich nicht. Unter "
    "„Spieler verwalten …“ fügen Eltern Spieler hinzu, benennen sie um oder entfernen sie. Die "
    "Runden des gezeigten Kindes und Zeitraums lassen sich als CSV-Datei speichern, oder mit "
    "„Für Tabellenkalkulation speichern …“ so, dass eine Tabellenkalkulation sie gleich richtig "
    "öffnet: Datum und Uhrzeit in eigenen Spalten, die Note auch als Zahl. Eine „Eltern-PIN …“ "
    "schützt das Umbenennen und Entfernen, das Speichern und die PIN selbst.\n"
    "\n"
    "Tasten\n"
    "Tab, Umschalt+Tab: zum nächsten oder vorigen Knopf, Feld oder Kästchen\n"
    "Leertaste, Eingabetaste: den gewählten Knopf drücken\n"
    "Pfeiltasten: im Memory von Karte zu Karte, in einer Tabelle von Zeile zu Zeile\n"
    "Strg+Plus, Strg+Minus: alle Fenster größer oder kleiner\n"
    "Strg+0: alle Fenster wieder in ihrer normalen Größe\n"
    "F1: diese Hilfe (unten auch die Größe der Fenster, „Einpassen“ passt sie dem Bildschirm an)\n"
    "Strg+W: das Übungsfenster schließen\n"
    "Escape: die Hilfe, „Fortschritt“ oder „Spieler verwalten“ schließen\n"
    "Strg+Q: das Spiel beenden\n";

// about_page puts the name and version before this text. The tests look for the licence's name
// with its version number and for the path of the picture generator.
constexpr const char* kAbout =
    "Ein Trainingsspiel für Kinder: Konzentration, Merkfähigkeit und Kopfrechnen, erzählt als "
    "Ausbildung an der Geheim-Detektivschule.\n"
    "\n"
    "Lizenz\n"
    "Denkfalke 07 ist freie Software: Du darfst es unter den Bedingungen der GNU General Public "
    "License, Version 3 oder (nach deiner Wahl) jeder späteren Version, weitergeben und "
    "verändern. Es wird ohne jede Gewährleistung verbreitet. Den Lizenztext enthält die Datei "
    "LICENSE des Quelltexts; das installierte Paket nennt alle Lizenzen in "
    "/usr/share/doc/denkfalke/copyright.\n"
    "\n"
    "Bilder\n"
    "Alle Bilder, Mauszeiger und das Programmsymbol zeichnet das Projekt selbst mit seinem "
    "Bildergenerator (tools/artgen); sie stehen unter derselben Lizenz wie das Spiel. Die "
    "Karten von Memory 2 zeigen Zeichen der Schrift Noto Color Emoji (Google Inc. und Arjen "
    "Nienhuis) auf eigenen Hintergründen; für sie gelten die SIL Open Font License 1.1 und die "
    "Apache License 2.0.\n"
    "\n"
    "Schrift\n"
    "Die Fenster zeigen ihre Texte in der Schrift Liberation Sans.\n";

}  // namespace

// Three cases, one per branch. No path means nothing is kept on disk. A relative path is shown
// unchanged but named as lying in the start folder; is_relative also counts "./z.txt". An absolute
// path is shown as it stands. For example, "z.txt" becomes "z.txt im Ordner, in dem das Spiel
// gestartet wurde".
std::string describe_place(const std::optional<std::filesystem::path>& file) {
  if (!file) return "nirgends: nur im Speicher, solange das Spiel läuft";
  if (file->is_relative()) return file->string() + " im Ordner, in dem das Spiel gestartet wurde";
  return file->string();
}

// Each place ends its own line, and the test matches the whole line, label through path to "\n",
// so nothing may follow a path on its line. The three GameFiles members go through describe_place,
// so each of them may be absent.
std::string help_page(const GameFiles& files) {
  return std::string(kHowToPlay) +
         "\n"
         "Was das Spiel aufbewahrt\n"
         "Die zuletzt gewählte Übung: " +
         describe_place(files.hand_off) +
         "\n"
         "Die gespielten Runden: " +
         describe_place(files.history) +
         "\n"
         "Die Einstellungen: " +
         describe_place(files.settings) + "\n";
}

// The test builds "Version " + kGameVersion and searches for it, so the label and its space must
// stay in front of the version.
std::string about_page() {
  return std::string("Denkfalke 07\nVersion ") + kGameVersion + "\n\n" + kAbout;
}
