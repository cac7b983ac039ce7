#include "routes.h"

#include <httplib.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cmath>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/textejson.h"
#include "model/orbdata.h"
#include "model/orberreur.h"
#include "secrets.h"

namespace orbserveur {

namespace {

// The player a request authenticated as, for the audit log, which runs on
// the thread of the request once it is answered.
thread_local int JoueurRequete = 0;

void Json(httplib::Response& res, int statut, const std::string& corps) {
  res.status = statut;
  res.set_content(corps, "application/json; charset=utf-8");
}

void Erreur(httplib::Response& res, int statut, const std::string& message) {
  Json(res, statut, "{\"erreur\":\"" + orb::EchappeJson(message) + "\"}");
}

// The player of a request with Basic authentication, after the brake on
// guessing; otherwise the answer is set and nothing is returned.
std::optional<int> Authentification(const httplib::Request& req, httplib::Response& res, THebergement& partie,
                                    TFreinEchecs& frein) {
  if (const int attente = frein.Attente(req.remote_addr)) {
    res.set_header("Retry-After", std::to_string(attente));
    Erreur(res, 429, "Trop de mots de passe erronés : réessayez dans " + std::to_string(attente) + " s");
    return std::nullopt;
  }
  std::optional<int> joueur;
  const std::string entete = req.get_header_value("Authorization");
  constexpr std::string_view Basic = "Basic ";
  if (entete.size() > Basic.size() && entete.compare(0, Basic.size(), Basic) == 0) {
    if (const auto identite = DecodeBase64(std::string_view(entete).substr(Basic.size()))) {
      const size_t dp = identite->find(':');
      if (dp != std::string::npos) joueur = partie.Authentifie(identite->substr(0, dp), identite->substr(dp + 1));
    }
  }
  if (!joueur) {
    frein.Echec(req.remote_addr);
    res.set_header("WWW-Authenticate", "Basic realm=\"orbutil\", charset=\"UTF-8\"");
    // The same answer for an unknown user and a wrong password.
    Erreur(res, 401, "Identifiant ou mot de passe incorrect");
    return std::nullopt;
  }
  frein.Succes(req.remote_addr);
  JoueurRequete = *joueur;
  return joueur;
}

// The player number of the path, or 0 when out of the game.
int NumeroChemin(const httplib::Request& req, THebergement& partie) {
  const std::string n = req.matches[1];
  if (n.empty() || n.size() > 2 || n[0] == '0') return 0;
  const int j = std::stoi(n);
  return j >= 1 && j <= partie.NbJou() ? j : 0;
}

void EnvoieFichier(const httplib::Request& req, httplib::Response& res, THebergement& partie, TFreinEchecs& frein,
                   bool rapport) {
  const auto joueur = Authentification(req, res, partie, frein);
  if (!joueur) return;
  const int demande = NumeroChemin(req, partie);
  if (demande != *joueur) return Erreur(res, 403, "Ces fichiers sont ceux d'un autre joueur");
  const auto fichier = partie.FichierJoueur(demande, rapport);
  if (!fichier) return Erreur(res, 404, rapport ? "Aucun compte rendu pour ce tour" : "Aucun fichier de données pour ce tour");
  std::string octets;
  if (!orb::LitFichier(fichier->Chemin, octets)) return Erreur(res, 500, "Fichier illisible sur le serveur");
  res.set_header("X-Orbutil-Tour", std::to_string(fichier->Tour));
  res.set_content(octets, rapport ? "text/plain; charset=windows-1252" : "application/octet-stream");
}

std::string Horodatage() {
  char b[32];
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  std::strftime(b, sizeof b, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return b;
}

// A request line as it may go to a log: no control character, bounded.
std::string Propre(std::string s) {
  if (s.size() > 200) s.resize(200);
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return s;
}

}  // namespace

void InstalleRoutes(httplib::Server& S, THebergement& P, TFreinEchecs& F, const TOptionsHttp& O) {
  S.new_task_queue = [n = O.Fils] { return new httplib::ThreadPool(static_cast<size_t>(n)); };
  S.set_read_timeout(O.DelaiLectureS, 0);
  S.set_write_timeout(O.DelaiLectureS, 0);
  S.set_keep_alive_timeout(5);
  S.set_keep_alive_max_count(20);
  S.set_payload_max_length(O.TailleMax);

  S.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
    JoueurRequete = 0;
    return httplib::Server::HandlerResponse::Unhandled;
  });

  S.Put(R"(/api/ordres/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
    const auto joueur = Authentification(req, res, P, F);
    if (!joueur) return;
    if (NumeroChemin(req, P) != *joueur) return Erreur(res, 403, "Ce sont les ordres d'un autre joueur");
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(req.body), &e);
    const QJsonValue ordres = doc.object().value("ordres"), tour = doc.object().value("tour");
    const double t = tour.toDouble(-1);
    if (e.error != QJsonParseError::NoError || !doc.isObject() || !ordres.isString() || !tour.isDouble() ||
        t != std::floor(t) || t < 0 || t > 1e6)
      return Erreur(res, 400, "Corps attendu : {\"ordres\": texte, \"tour\": nombre}");
    const TReponseOrdres r = P.RecoitOrdres(*joueur, static_cast<int>(t), ordres.toString().toStdString(), req.remote_addr);
    if (r.Statut != 200) return Erreur(res, r.Statut, r.Message);
    Json(res, 200,
         "{\"tour\":" + std::to_string(r.Tour) + ",\"joueur\":" + std::to_string(*joueur) + ",\"sha256\":\"" + r.Sha256 +
             "\"}");
  });

  S.Get("/api/etat", [&](const httplib::Request&, httplib::Response& res) {
    const TEtatPartie e = P.Etat();
    std::ostringstream o;
    o << "{\"partie\":\"" << orb::EchappeJson(e.Nom) << "\",\"tour\":" << e.Tour << ",\"tour_attendu\":" << e.Tour + 1
      << ",\"tour_final\":" << e.TourFinal << ",\"terminee\":" << (e.Terminee ? "true" : "false")
      << ",\"en_cours\":" << (e.EnCours ? "true" : "false") << ",\"echeance\":"
      << (e.Echeance ? "\"" + orb::EchappeJson(*e.Echeance) + "\"" : std::string("null")) << ",\"joueurs\":[";
    for (size_t i = 0; i < e.Joueurs.size(); ++i) {
      const TJoueurEtat& j = e.Joueurs[i];
      o << (i ? "," : "") << "{\"numero\":" << j.Numero << ",\"pseudo\":\"" << orb::EchappeJson(j.Pseudo)
        << "\",\"actif\":" << (j.Actif ? "true" : "false") << ",\"ordres_recus\":" << (j.OrdresRecus ? "true" : "false")
        << "}";
    }
    o << "]}";
    Json(res, 200, o.str());
  });

  S.Get(R"(/api/tour/(\d+))", [&](const httplib::Request& req, httplib::Response& res) { EnvoieFichier(req, res, P, F, false); });
  S.Get(R"(/api/rapport/(\d+))", [&](const httplib::Request& req, httplib::Response& res) { EnvoieFichier(req, res, P, F, true); });

  S.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return;
    const char* message = res.status == 404 ? "Ressource inconnue"
                          : res.status == 413 ? "Requête trop grande (1 Mio au plus)"
                                              : "Requête refusée";
    Erreur(res, res.status, message);
  });
  S.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
    std::string m = "Erreur interne";
    try {
      std::rethrow_exception(ep);
    } catch (const std::exception& e) {
      Journal(std::string("orbutil-serveur : ") + e.what());
    } catch (...) {
    }
    Erreur(res, 500, m);
  });

  // One line per request, on standard error and in the audit table: never
  // the Authorization header nor the body.
  S.set_logger([&](const httplib::Request& req, const httplib::Response& res) {
    const std::string requete = Propre(req.method + " " + req.path);
    Journal(Horodatage() + " " + Propre(req.remote_addr) + " joueur=" + std::to_string(JoueurRequete) + " " + requete +
            " " + std::to_string(res.status));
    try {
      P.Base().Journal({Propre(req.remote_addr), JoueurRequete, requete, res.status});
    } catch (const std::exception& e) {
      Journal(std::string("orbutil-serveur : journal : ") + e.what());
    }
    // A request refused before routing (too big, unreadable) must not
    // inherit this one's player.
    JoueurRequete = 0;
  });
}

}  // namespace orbserveur
