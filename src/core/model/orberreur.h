#pragma once
// Errors of files and formats. Order problems are codes, never exceptions.
#include <stdexcept>
#include <string>

namespace orb {

// A file or format problem; the message is the French text shown to the user.
class EOrbErreur : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A number that is not one inside a data file: ends the reading.
class EConversion : public EOrbErreur {
public:
  using EOrbErreur::EOrbErreur;
};

// An index past the end of a list.
class EHorsLimites : public EOrbErreur {
public:
  using EOrbErreur::EOrbErreur;
};

// A file that a save would replace without having been told to.
class ERemplacementRefuse : public EOrbErreur {
public:
  using EOrbErreur::EOrbErreur;
};

}  // namespace orb
