#include "secrets.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

#include "model/orberreur.h"

namespace orbserveur {

namespace {
std::array<unsigned char, crypto_generichash_KEYBYTES> CleEmpreinte;
}

void InitSecrets() {
  if (sodium_init() < 0) throw orb::EOrbErreur("Impossible d'initialiser libsodium");
  randombytes_buf(CleEmpreinte.data(), CleEmpreinte.size());
}

std::string MotDePasseAleatoire(int Longueur) {
  static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string s;
  for (int i = 0; i < Longueur; ++i) s += Alphabet[randombytes_uniform(sizeof Alphabet - 1)];
  return s;
}

std::string HacheMotDePasse(std::string_view MotDePasse) {
  char hache[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(hache, MotDePasse.data(), MotDePasse.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                            crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
    throw orb::EOrbErreur("Mémoire insuffisante pour le hachage des mots de passe");
  return hache;
}

bool VerifieMotDePasse(const std::string& Hache, std::string_view MotDePasse) {
  return crypto_pwhash_str_verify(Hache.c_str(), MotDePasse.data(), MotDePasse.size()) == 0;
}

std::string EmpreinteMotDePasse(std::string_view MotDePasse) {
  std::string e(crypto_generichash_BYTES, '\0');
  crypto_generichash(reinterpret_cast<unsigned char*>(e.data()), e.size(),
                     reinterpret_cast<const unsigned char*>(MotDePasse.data()), MotDePasse.size(),
                     CleEmpreinte.data(), CleEmpreinte.size());
  return e;
}

bool EgalConstant(std::string_view a, std::string_view b) {
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Sha256Hex(std::string_view Octets) {
  unsigned char h[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(h, reinterpret_cast<const unsigned char*>(Octets.data()), Octets.size());
  char hex[2 * sizeof h + 1];
  sodium_bin2hex(hex, sizeof hex, h, sizeof h);
  return hex;
}

std::optional<std::string> DecodeBase64(std::string_view Texte) {
  std::string bin(Texte.size(), '\0');
  size_t n = 0;
  const char* fin = nullptr;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bin.data()), bin.size(), Texte.data(), Texte.size(),
                        nullptr, &n, &fin, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      fin != Texte.data() + Texte.size())
    return std::nullopt;
  bin.resize(n);
  return bin;
}

}  // namespace orbserveur
