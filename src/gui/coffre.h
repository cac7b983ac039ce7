#pragma once
// The desktop's secret store, where the game server password lives. Answers
// come later, on the window's thread, so that a slow store never blocks it.
#include <QMap>
#include <QString>
#include <functional>

enum class TReponseCoffre { Trouve, Absent, Indisponible };

class TCoffreSecrets {
public:
  virtual ~TCoffreSecrets() = default;
  virtual void Lit(const QString& cle, std::function<void(TReponseCoffre, const QString&)> fini) = 0;
  virtual void Ecrit(const QString& cle, const QString& valeur, std::function<void(bool)> fini) = 0;
};

// QtKeychain: the Secret Service, KWallet or the platform's own store.
class TCoffreKeychain : public TCoffreSecrets {
public:
  void Lit(const QString& cle, std::function<void(TReponseCoffre, const QString&)> fini) override;
  void Ecrit(const QString& cle, const QString& valeur, std::function<void(bool)> fini) override;
};

// A store in memory, or none at all: for the tests and the runs that must not
// wait on the desktop.
class TCoffreMemoire : public TCoffreSecrets {
public:
  explicit TCoffreMemoire(bool disponible = true) : FDisponible(disponible) {}
  void Lit(const QString& cle, std::function<void(TReponseCoffre, const QString&)> fini) override;
  void Ecrit(const QString& cle, const QString& valeur, std::function<void(bool)> fini) override;
  QMap<QString, QString> Valeurs;

private:
  bool FDisponible;
};
