#pragma once

#include <functional>
#include <optional>

#include <QHash>

#include <QDate>
#include <QString>

#include "fiscal/nfe/model/nfe_enums.h"

namespace tavil::platform::db {
class Connection;
}

namespace tavil::fiscal {

class TFscNFe;
class TConfiguracoes;

// The program's copy of the store certificate's serial number (NFE-NUMSERIE): empty at start, filled by
// ConfiguraComponenteNFe while it is empty; the places that refresh it read the parameter again.
extern QString NumeroSerieCertificado;
// Reads the signing certificate's serial (NFE-NUMSERIE) into NumeroSerieCertificado again: the places that
// start NF-e work (the sales browse window, the recipient's manifest) see a changed setting at once.
void RecarregaNumeroSerieCertificado(platform::db::Connection &conexao);

// The part of a component's configuration that every document the issuer sends takes from the shared
// NF-e parameters: the certificate (a PFX file with its unscrambled password in advanced mode, else the
// token serial), the back ends (the advanced ones when NFE-LIB_OLD_DEFAULT is 0) and the machine settings
// of tavil.ini [FISCAL]. An advanced back-end value that is not an integer raises platform::EConvertError.
void ConfiguraCertificadoEBibliotecas(TConfiguracoes &conf, platform::db::Connection &conexao);

// The same settings under another family of keys: `prefixo` "NFCE" reads NFCE-CONF_AVANCADA,
// NFCE-CERT-REPOSITORIO, NFCE-CERT-CAMINHO, NFCE-CERT-SENHA, NFCE-LIB_OLD_DEFAULT, NFCE-SSL_LIB,
// NFCE-CRYPT_LIB, NFCE-HTTP_LIB, NFCE-XMLSIGN_LIB, NFCE-SSL_TYPE and NFCE-TIMEOUT. The token serial is
// `numeroSerie`. An empty back-end number takes its value of `padroes` (key without prefix -> value; a
// key missing there raises as the NF-e's do). The TLS version is never below 1.2.
struct TChavesCertificado
{
    QString prefixo;
    QString numeroSerie;
    QHash<QString, QString> padroes;
    // The legacy-libraries switch as the caller read it (its default already applied when the store has no
    // row of it); unset: read here, an empty value counting as 1.
    std::optional<QString> legado;
};
void ConfiguraCertificadoEBibliotecas(TConfiguracoes &conf, platform::db::Connection &conexao,
                                      const TChavesCertificado &chaves);

// The save folders of the NF-e (`nfce` false: "log" and "log/NFe" under the XML folder) or of the NFC-e
// ("logNFCe" and "logNFCe/NFCe"), the schemas of the program folder, the saving switches and the
// progress handler: the part of ConfiguraComponenteNFe that the NFC-e's own set-up shares.
void ConfiguraPastasComponenteNFe(TFscNFe &nfe, bool nfce);

// The XML folder's sub-folder of the NFC-e's files ("logNFCe", the spelling every path uses), with a
// trailing "/".
QString PastaLogNFCe();

// Fills a new NF-e component from the shared parameters: the issuer's state, model, emission form,
// layout version, environment, certificate (a PFX file with its unscrambled password in advanced
// mode, else the token serial), folders, back ends and the progress handler. Raises what the reads
// raise; an advanced back-end value that is not an integer raises platform::EConvertError.
void ConfiguraComponenteNFe(TFscNFe &nfe, TfscModeloDF modelo, platform::db::Connection &conexao);

// The expiry date of the certificate the NF-e component is configured with (the A1 file of the advanced mode
// or the token's certificate of NFE-NUMSERIE, read again here). Raises EFscException "Certificado Digital
// não configurado!" when none is configured, and what the component raises when it cannot be read
// ("Certificado Digital não encontrado!", "Senha informada está errada").
QDate ValidadeCertificadoNFe(platform::db::Connection &conexao);

// The text the status window shows for a component status; empty for stIdle and the later statuses.
QString TextoStatusNFe(TStatusFscNFe status);

// How the progress handler shows a status: the status window of the user interface installs itself
// here (`texto` empty: hide the window). Without it nothing is shown.
using TExibeStatusNFe = std::function<void(const QString &texto)>;
void DefineExibicaoStatusNFe(TExibeStatusNFe exibe);
// The progress handler the component calls on each status change.
void ExibeStatusNFe(TStatusFscNFe status);
// Shows a text through the same display (empty: hides it); nothing without a display.
void ExibeTextoStatusNFe(const QString &texto);

} // namespace tavil::fiscal
