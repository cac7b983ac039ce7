#pragma once
// A turn report shown as read-only text in the report font, with find.
#include <QDialog>
#include <QPlainTextEdit>
#include <QTextDocument>

class QCheckBox;
class QLineEdit;
class QRadioButton;

class TVueCR : public QPlainTextEdit {
  Q_OBJECT
public:
  explicit TVueCR(QWidget* parent = nullptr);
  void SetLignes(const QStringList& lignes);
  // From the current selection, forward or backward; selects the match.
  bool Cherche(const QString& texte, QTextDocument::FindFlags options);
};

// A report shown in a window of its own, like the simulated report.
class TFenetreCR : public QWidget {
  Q_OBJECT
public:
  TFenetreCR(const QString& titre, const QString& texte, const QFont& police);
  TVueCR* Vue() const { return FVue; }

private:
  TVueCR* FVue;
};

// The find dialog: text, whole word, match case, direction.
class TChercheDialog : public QDialog {
  Q_OBJECT
public:
  explicit TChercheDialog(QWidget* parent = nullptr);
  QString Texte() const;
  QTextDocument::FindFlags Options() const;
  void SetTexte(const QString& t);

signals:
  void Suivant();

private:
  QLineEdit* FTexte;
  QCheckBox* FMotEntier;
  QCheckBox* FCasse;
  QRadioButton* FHaut;
};
