#pragma once

#include <optional>

#include <QString>

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The certificate and crypto-library settings of an electronic-document module (prefix "NFE", "NFCE",
// "CTE", "MDFE") in TB_PARAMETRO, as the advanced certificate dialog reads and writes them, without
// widgets. ConfiguraComponenteNFe reads them back.
namespace tavil::fiscal {

struct TConfigCertificado
{
    int repositorio = 0;    // M-CERT-REPOSITORIO: 0 the certificate store (the token), 1 a PFX file
    QString caminho;        // M-CERT-CAMINHO: the PFX file (at most 100 characters)
    QString senha;          // the PFX password in clear while in memory; stored scrambled in M-CERT-SENHA
    bool libPadrao = false; // M-LIB_OLD_DEFAULT "1"
    int sslLib = 0;         // list indexes (TSSLLib, TSSLCryptLib, TSSLHttpLib, TSSLXmlSignLib, TSSLType)
    int cryptLib = 0;
    int httpLib = 0;
    int xmlSignLib = 0;
    int sslType = 0;
    int timeout = 5000;       // M-TIMEOUT in milliseconds
    bool compartilha = false; // COMPARTILHA-INFO-CERT "1": one certificate for every module
};

// Reads the module's settings (the user's row before the company-wide one). An empty value keeps the
// record's default; a stored location, library, TLS type or time-out that is not a number raises
// platform::EConvertError.
TConfigCertificado LeConfigCertificado(platform::db::Connection &conexao, const QString &modulo,
                                       int idFuncionario = 0);

enum class TCampoCertificado { Caminho, Senha, SSLLib };
struct TRecusaCertificado
{
    QString mensagem;
    TCampoCertificado campo;
};

// The checks of "&OK": with a PFX file, the path must name an existing file ("Selecione o local correto
// do arquivo do certificado.") and the password must be given ("Senha não informada."); libNone while
// the library list is enabled (`listaHabilitada`) "Configuração inválida! Selecione outra opção.".
std::optional<TRecusaCertificado> ValidaConfigCertificado(const TConfigCertificado &c, bool listaHabilitada);

// A chosen PFX path longer than 100 characters is refused with this message.
inline constexpr int kTamanhoMaximoCaminho = 100;
inline constexpr const char *kMensagemCaminhoExtenso = "Caminho muito extenso. Por favor copie o arquivo do "
                                                       "certificado para outro local, ou renomeie o arquivo.";

// Writes the certificate part (SaveCertInfo): for every module "NFE", "MDFE", "CTE", "NFCE" when shared,
// else for `modulo` alone: the store serial `serieRepositorio` in N-NUMSERIE (NFE and MDFE, store only),
// the location, the path and the scrambled password; shared with the store, also CTE_CERT_NUMSERIE,
// NUMEROSERIE_CERTIFICADO and NUMCERTIFICADO + the company's CNPJ digits. Each key's shared row is
// updated, or inserted when missing. In `transacao`; database errors reach the caller.
void SaveCertInfo(platform::db::Connection &conexao, platform::db::Transaction &transacao,
                  const QString &modulo, const TConfigCertificado &c, const QString &serieRepositorio);
// The same in a transaction of its own; false (nothing written) when it failed.
bool SaveCertInfo(platform::db::Connection &conexao, const QString &modulo, const TConfigCertificado &c,
                  const QString &serieRepositorio);

// "&OK" of the dialog after ValidaConfigCertificado: COMPARTILHA-INFO-CERT, SaveCertInfo and the library
// keys (M-LIB_OLD_DEFAULT, M-SSL_LIB, M-CRYPT_LIB, M-HTTP_LIB, M-XMLSIGN_LIB, M-SSL_TYPE, M-TIMEOUT) in
// ONE transaction; false (nothing written) when it failed.
bool GravaConfigCertificado(platform::db::Connection &conexao, const QString &modulo,
                            const TConfigCertificado &c, const QString &serieRepositorio);

} // namespace tavil::fiscal
