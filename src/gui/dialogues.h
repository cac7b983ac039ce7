#pragma once
// The configuration dialogs and the about box.
#include <QDialog>
#include <string>

#include "app/config.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

// "Préférences": read again from the file each time it is shown, written on OK.
class TPrefForm : public QDialog {
  Q_OBJECT
public:
  TPrefForm(std::string cheminConfig, QWidget* parent = nullptr);
  orb::TPreferences Preferences() const;
  void SetPreferences(const orb::TPreferences& p);
  // Rereads the file: what showing the dialog does.
  void Relit();
  void accept() override;

signals:
  void Aide(int sujet);
  void Erreur(const QString& message);

protected:
  void showEvent(QShowEvent* e) override;

private:
  std::string FChemin;
  QTreeWidget* FArbre;
  QTreeWidgetItem* FMonde;
  QTreeWidgetItem* FFlottes;
  QTreeWidgetItem* FTraces;
  QTreeWidgetItem* FRapForce;
  QTreeWidgetItem* FDeplFlottes;
  QTreeWidgetItem* FConstr;
  QTreeWidgetItem* FDechCar;
  QTreeWidgetItem* FChargeMP;
  QTreeWidgetItem* FTransFV;
  QCheckBox* FEnleveComment;
  QCheckBox* FRetourLigne;
  QLineEdit* FTailleLigne;
  QCheckBox* FConvertCaract;
  QCheckBox* FIcones256;
  QCheckBox* FSauvegardeAuto;
  QCheckBox* FCursorTrack;
  QCheckBox* FDessineChemin;
  QCheckBox* FTransparence;
};

// "Configuration Réseau": the proxy of the version check.
class TReseauConfigForm : public QDialog {
  Q_OBJECT
public:
  explicit TReseauConfigForm(QWidget* parent = nullptr);
  void SetValeurs(bool useProxy, const QString& nom, int port);
  bool UseProxy() const;
  QString ProxyName() const;
  // 0 when the field is not a number.
  int ProxyPort() const;
  // The order server and the version document: no built-in host.
  void SetAdresses(const QString& serveurOrdres, const QString& adresseVersion);
  QString ServeurOrdres() const;
  QString AdresseVersion() const;

signals:
  void Aide(int sujet);

private:
  void MetAJour();
  QCheckBox* FUtilise;
  QLabel* FLabelNom;
  QLabel* FLabelPort;
  QLineEdit* FNom;
  QLineEdit* FPort;
  QLineEdit* FServeurOrdres;
  QLineEdit* FAdresseVersion;
};

// "Mot de passe pour le serveur de mail".
class TModifSMForm : public QDialog {
  Q_OBJECT
public:
  explicit TModifSMForm(QWidget* parent = nullptr);
  void SetMotDePasse(const QString& m);
  // The text confirmed by the last OK.
  QString MotDePasse() const { return FConfirme; }
  void accept() override;
  void done(int r) override;

signals:
  void Aide(int sujet);
  // "Veuillez entrer votre mot de passe", shown by the owner.
  void Refus(const QString& message);

private:
  QLineEdit* FChamp;
  QString FConfirme;
};

// "À propos...".
class TAPropos : public QDialog {
  Q_OBJECT
public:
  explicit TAPropos(QWidget* parent = nullptr);

signals:
  void TestVersions();
};
