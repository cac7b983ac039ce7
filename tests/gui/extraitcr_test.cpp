// The extract import dialog alone and driven from the main window, on the
// game of tests/data/histo: the file's player is 2 ("Bleu") of 3; the
// extract names two owners the file does not know, "Rouge" and "Vert".
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "extraitcr.h"
#include "model/orbdata.h"
#include "model/ouvrepartie.h"
#include "numerojoueurspin.h"
#include "orbwin.h"

namespace {

const QString Donnees = ORB_TEST_DATA;

QString Extrait() {
  QFile f(Donnees + "/extrait/photo.txt");
  return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

std::unique_ptr<orb::TOrbData> Partie() { return orb::OuvrePartie((Donnees + "/histo/HIS0202.orx").toStdString()); }

void Tape(QSpinBox* s, const QString& texte) {
  auto* edit = s->findChild<QLineEdit*>();
  QVERIFY(edit);
  edit->setText(texte);
  emit s->editingFinished();
}

}  // namespace

class TestExtraitCR : public QObject {
  Q_OBJECT

  QStringList FMessages;
  std::unique_ptr<TExtraitCRDialog> Dialogue(const orb::TOrbData& d) {
    auto dlg = std::make_unique<TExtraitCRDialog>();
    dlg->Message = [this](const QString& t) { FMessages << t; };
    dlg->Prepare(d);
    dlg->show();
    dlg->Memo->setPlainText(Extrait());
    return dlg;
  }

private slots:
  void init() { FMessages.clear(); }

  // Both names asked one after the other, a whole new import after each.
  void BoucleDeuxInconnus() {
    auto d = Partie();
    auto dlg = Dialogue(*d);
    QCOMPARE(dlg->Cartes->currentWidget(), dlg->CardCR);
    dlg->OKBtn->click();
    QCOMPARE(dlg->result(), 0);
    QVERIFY(dlg->isVisible());
    QCOMPARE(dlg->Cartes->currentWidget(), dlg->CardNumJou);
    QVERIFY(!dlg->OKBtn->isEnabled());
    QCOMPARE(dlg->NomJoueurInconnuEdit->text(), QString("Rouge"));
    QVERIFY(!dlg->NomJoueurInconnuEdit->isEnabled());
    QCOMPARE(dlg->NumJouEdit->value(), 1);
    // The memo shows the extract as read: the continuation line joined to its world.
    const QStringList memo = dlg->Memo->toPlainText().split('\n');
    QVERIFY(memo.contains(QRegularExpression("^M_3 .*MP=4 +E=2/8 \\[3,3\\]$")));
    QVERIFY(!memo.contains(QRegularExpression("^ +E=2/8")));

    // Unknown names left: the window stays.
    dlg->close();
    QVERIFY(dlg->isVisible());

    // A number that has a name already: the message, the same name again.
    dlg->NumJouEdit->setValue(2);
    dlg->PoursuivreButton->click();
    QVERIFY(FMessages.join('\n').contains("Erreur : le numéro de joueur 2 est déjà affecté à Bleu"));
    QCOMPARE(dlg->NomJoueurInconnuEdit->text(), QString("Rouge"));

    dlg->NumJouEdit->setValue(1);
    dlg->PoursuivreButton->click();
    QCOMPARE(dlg->NomJoueurInconnuEdit->text(), QString("Vert"));
    QCOMPARE(dlg->NumJouEdit->value(), 3);  // 1 now has a name, 2 is the file's player
    QVERIFY(dlg->isVisible());

    dlg->PoursuivreButton->click();
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QVERIFY(!dlg->isVisible());
    QVERIFY(dlg->JoueursInconnus().empty());
    QCOMPARE(dlg->Erreurs().size(), size_t(2));
    auto r = dlg->PrendResultat();
    QVERIFY(r);
    QCOMPARE(r->GetPseudo(1), std::string("Rouge"));
    QCOMPARE(r->GetPseudo(3), std::string("Vert"));
    // The caller's state was never touched.
    QVERIFY(d->GetPseudo(1) != "Rouge");
    QVERIFY(!dlg->PrendResultat());
  }

  // The arrows skip the numbers that are not free; typed numbers outside the game are replaced.
  void SautsNumerosLibres() {
    auto d = Partie();
    auto dlg = Dialogue(*d);
    dlg->OKBtn->click();
    FMessages.clear();  // the parser's own on the extract
    TNumeroJoueurSpin* s = dlg->NumJouEdit;
    QCOMPARE(s->value(), 1);
    s->stepBy(1);
    QCOMPARE(s->value(), 3);  // 2 is the file's own player
    s->stepBy(1);
    QCOMPARE(s->value(), 3);  // nothing free above
    s->stepBy(-1);
    QCOMPARE(s->value(), 1);
    s->stepBy(-1);
    QCOMPARE(s->value(), 1);
    QVERIFY(FMessages.isEmpty());

    struct Cas {
      const char* texte;
      int attendu;
      bool message;
    };
    for (const Cas& c : {Cas{"9", 3, true}, Cas{"0", 1, true}, Cas{"abc", 1, true}, Cas{"3", 3, false}}) {
      FMessages.clear();
      Tape(s, c.texte);
      QCOMPARE(s->value(), c.attendu);
      QCOMPARE(FMessages, c.message ? QStringList{"Erreur : numéro de joueur incorrect"} : QStringList{});
    }
  }

  // Cancel in the middle of the loop: nothing comes back, the lists are empty.
  void Annuler() {
    auto d = Partie();
    auto dlg = Dialogue(*d);
    dlg->OKBtn->click();
    dlg->NumJouEdit->setValue(1);
    dlg->PoursuivreButton->click();
    QCOMPARE(dlg->NomJoueurInconnuEdit->text(), QString("Vert"));
    dlg->CancelBtn->click();
    QCOMPARE(dlg->result(), int(QDialog::Rejected));
    QVERIFY(!dlg->isVisible());
    QVERIFY(dlg->Erreurs().empty());
    QVERIFY(dlg->JoueursInconnus().empty());
    QVERIFY(!dlg->PrendResultat());
    QVERIFY(d->GetPseudo(1) != "Rouge");

    // The next run starts again from an empty memo on the first card.
    dlg->Prepare(*d);
    QVERIFY(dlg->Memo->toPlainText().isEmpty());
    QCOMPARE(dlg->Cartes->currentWidget(), dlg->CardCR);
    QVERIFY(dlg->OKBtn->isEnabled());
  }

  // From the menu: OK saves the player's file and says so with the errors; Cancel changes nothing.
  void FenetrePrincipale() {
    QTemporaryDir dossier;
    QVERIFY(QFile::copy(Donnees + "/histo/HIS0202.orx", dossier.filePath("HIS0202.orx")));
    TOrbWin w(dossier.filePath("ORBUTIL.INI").toStdString(), nullptr, true);
    w.show();
    QVERIFY(w.OuvreFichier(dossier.filePath("HIS0202.orx")));
    QAction* importer = w.findChild<QAction*>("ActImporter");
    QVERIFY(importer && importer->isEnabled());
    const std::string avant = w.Data()->GetPseudo(1);
    const QString sauve = dossier.filePath("HIS0202_1.orx");

    bool vu = false;
    QTimer::singleShot(0, &w, [&] {
      auto* dlg = w.findChild<TExtraitCRDialog*>();
      QVERIFY(dlg && dlg->isVisible());
      vu = true;
      dlg->Memo->setPlainText(Extrait());
      dlg->OKBtn->click();
      dlg->CancelBtn->click();
    });
    importer->trigger();
    QVERIFY(vu);
    QCOMPARE(w.Data()->GetPseudo(1), avant);
    QVERIFY(!QFile::exists(sauve));
    QVERIFY(!w.MessagesMontres().join('\n').contains("Import de CR effectué"));

    vu = false;
    QTimer::singleShot(0, &w, [&] {
      auto* dlg = w.findChild<TExtraitCRDialog*>();
      QVERIFY(dlg && dlg->Memo->toPlainText().isEmpty());
      vu = true;
      dlg->Memo->setPlainText(Extrait());
      dlg->OKBtn->click();
      dlg->NumJouEdit->setValue(1);
      dlg->PoursuivreButton->click();
      dlg->PoursuivreButton->click();
    });
    importer->trigger();
    QVERIFY(vu);
    QCOMPARE(w.Data()->GetPseudo(1), std::string("Rouge"));
    QCOMPARE(w.Data()->GetPseudo(3), std::string("Vert"));
    QVERIFY(QFile::exists(sauve));
    QCOMPARE(orb::OuvrePartie(sauve.toStdString())->GetPseudo(3), std::string("Vert"));
    const QString dernier = w.MessagesMontres().last();
    QVERIFY2(dernier.startsWith("Import de CR effectué\r\n\r\nErreurs :\r\nLigne 8 : M 4"), qPrintable(dernier));
  }
};

QTEST_MAIN(TestExtraitCR)
#include "extraitcr_test.moc"
