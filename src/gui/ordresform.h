#pragma once
// "Saisie des ordres": the editor of the orders of the coming turn, docked
// under the report. It works on the main window's state; what it decides is
// in the core (app/saisieordres.h, app/squeletteordres.h), it only edits the
// text and reacts to keys and clicks.
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include "app/config.h"

class QMenu;
class TSurligneurOrdres;

namespace orb {
class TOrbData;
}

class TOrdresForm : public QWidget {
  Q_OBJECT
public:
  // `Data` stays the main window's; `CR` the report lines the skeleton is
  // built from when `fichierOrdres` does not exist yet.
  TOrdresForm(orb::TOrbData* Data, const QStringList& CR, const orb::TPreferences& prefs,
              const QString& fichierOrdres, QWidget* parent = nullptr);
  ~TOrdresForm() override;

  // Writes the text to the order file; false (and the message) when it
  // cannot, the text then staying modified.
  bool SaveOrdres();
  // The line holding "@M_m@" at the top of the view, caret at its start.
  void TrouveMonde(int NoMonde, bool b_Show);
  // Whether the text holds the world's block marker.
  bool AMonde(int NoMonde) const;
  void ChercheMondeCourant(bool track);
  void UpdateFont(const QFont& f);
  // Automatic saving, centring, key conversion: what the preferences say.
  void SetPreferences(const orb::TPreferences& prefs);
  // Asks about unsaved changes: false when the player keeps the window.
  bool FermetureAcceptee();

  QPlainTextEdit* Editeur() const { return mwEdit; }
  QMenu* JoueursMenu() const { return FJoueursMenu; }
  QTimer* AutoSaveTimer() const { return FAutoSave; }
  TSurligneurOrdres* Surligneur() const { return SynOrbalisSyn; }
  const QString& FichierOrdres() const { return FFichier; }
  bool Modifie() const;
  int NbLignes() const { return FNbLignes; }
  QStringList Lignes() const;
  // What choosing entry "Jou%d" of the players' menu does.
  void ChoisitJoueur(int n);

signals:
  // Panel 5 of the main window: "Ordres modifiés" or empty.
  void StatutOrdres(const QString& texte);
  // The map recentres on the world.
  void CentreMonde(int NoMonde);
  // The map and the report view show the world.
  void MontreMonde(int NoMonde);
  // A completed move, to draw on the map.
  void CheminComplete(const QVector<int>& mondes);
  void Message(const QString& texte);
  // The editor gained (true) or lost the focus.
  void Activation(bool active);

protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

private:
  void CreateData(const QStringList& CR);
  void ConstruitJoueursMenu();
  bool ToucheEntree();
  int LigneCaret() const;

  orb::TOrbData* Data;
  QString FFichier;
  orb::TPreferences FPrefs;
  QPlainTextEdit* mwEdit;
  TSurligneurOrdres* SynOrbalisSyn;
  QMenu* FJoueursMenu;
  QTimer* FAutoSave;
  bool CursorTrack = false;
  int OldMondeTrack = 0;
  int FNbLignes = 0;
  // An order file that exists but could not be read is never overwritten.
  bool FIllisible = false;
};
