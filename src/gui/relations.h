#pragma once
// "Relations avec les autres joueurs" and the details of one player: both
// work on a private copy of the game, brought back only by OK.
#include <QDialog>
#include <QIcon>
#include <functional>
#include <memory>

#include "app/relationsjoueurs.h"

class QCheckBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTreeWidget;

// The class icons, drawn here: image 0 for an unknown class, then the
// neutral, enemy and ally images of each class.
QIcon IconeClasseJoueur(int image);

class TDetailsJouForm : public QDialog {
  Q_OBJECT
public:
  explicit TDetailsJouForm(QWidget* parent = nullptr);
  // Shows what the copy says of player NoJou; OK writes it back there.
  void Init(orb::TEditionRelations* Data, int NoJou);
  void accept() override;
  QListWidget* Classes() const { return FClasses; }
  QSpinBox* Confiance() const { return FConfiance; }
  QSpinBox* ATT() const { return FATT; }
  QSpinBox* DEF() const { return FDEF; }
  QCheckBox* Declaration(int i) const { return FDecl[i]; }

private:
  orb::TEditionRelations* FData = nullptr;
  int FNoJou = 0;
  QListWidget* FClasses;
  QSpinBox* FConfiance;
  QSpinBox* FATT;
  QSpinBox* FDEF;
  QCheckBox* FDecl[4];
};

class TRelationsForm : public QDialog {
  Q_OBJECT
public:
  explicit TRelationsForm(QWidget* parent = nullptr);
  ~TRelationsForm() override;
  // Makes the private copy.
  void SetData(const orb::TOrbData& Data);
  // After OK: the changes go into the open game.
  void Valide(orb::TOrbData& Ouvert) const;
  void accept() override;
  QTreeWidget* Liste() const { return FListe; }
  QSpinBox* ConfianceMax() const { return FConfMax; }
  QPushButton* BoutonModifier() const { return FModifier; }
  // "Modifier..." on the selected row; the hook lets the tests drive the
  // details dialog before it runs.
  void Modifier();
  std::function<void(TDetailsJouForm&)> AvantDetails;

signals:
  void Aide(int sujet);

private:
  void Remplit();

  std::unique_ptr<orb::TEditionRelations> FEdition;
  QTreeWidget* FListe;
  QSpinBox* FConfMax;
  QPushButton* FModifier;
};
