#pragma once
// Passwords, hashes and encodings of the server, all from libsodium.
#include <optional>
#include <string>
#include <string_view>

namespace orbserveur {

// Must be called once before anything else here; throws when libsodium
// cannot start.
void InitSecrets();

// A random password of Longueur letters and digits.
std::string MotDePasseAleatoire(int Longueur);

// The Argon2id hash of a password, as a self-describing text.
std::string HacheMotDePasse(std::string_view MotDePasse);
bool VerifieMotDePasse(const std::string& Hache, std::string_view MotDePasse);

// A keyed fingerprint of a password, to remember a checked one without
// keeping it: the key is drawn at start and lives in memory only.
std::string EmpreinteMotDePasse(std::string_view MotDePasse);
bool EgalConstant(std::string_view a, std::string_view b);

std::string Sha256Hex(std::string_view Octets);

// Standard base64 (with padding) decoded; nothing when it is not.
std::optional<std::string> DecodeBase64(std::string_view Texte);

}  // namespace orbserveur
