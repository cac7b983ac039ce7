#pragma once
// Files that must appear together or not at all (a whole turn, a new game):
// they are written into a hidden folder beside their targets and moved in
// only when every one of them is written.
#include <string>
#include <vector>

namespace orb {

class TLotFichiers {
public:
  // Creates the hidden folder inside Dossier (Dossier itself when missing),
  // after removing those that runs now ended left there.
  explicit TLotFichiers(const std::string& Dossier);
  // Removes the hidden folder and whatever was not published.
  ~TLotFichiers();
  TLotFichiers(const TLotFichiers&) = delete;
  TLotFichiers& operator=(const TLotFichiers&) = delete;

  // Where the files of the lot are written.
  const std::string& Provisoire() const { return FProvisoire; }
  // Moves every file of the hidden folder into the target folder, Dernier
  // (a file name) last, so that its presence tells the lot is complete.
  // Returns the paths published. On failure every file already moved is
  // taken back and every file it replaced put back, the folder is as it
  // was, and EOrbErreur is thrown.
  std::vector<std::string> Publie(const std::string& Dernier);

private:
  std::string FDossier;
  std::string FProvisoire;
};

// Removes the hidden folders that a run now ended left in Dossier (killed,
// or stopped by a signal): their lot was never published, so nothing of them
// counts. Returns how many.
int NettoieLotsAbandonnes(const std::string& Dossier);

}  // namespace orb
