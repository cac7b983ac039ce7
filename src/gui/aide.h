#pragma once
// The help: HTML pages shipped inside the program, shown in a window of our own.
#include <QTextBrowser>
#include <QWidget>

class TAide : public QWidget {
  Q_OBJECT
public:
  explicit TAide(QWidget* parent = nullptr);
  // The contents page for 0, else the page of a topic number; false for an
  // unknown topic, which shows the contents.
  bool Montre(int sujet);
  QString PageCourante() const;

private:
  QTextBrowser* FNavigateur;
};

// The page of a topic number, "" when there is none.
QString PageAide(int sujet);

// The pages live in the library: a program linking it calls this once.
void InitRessources();
