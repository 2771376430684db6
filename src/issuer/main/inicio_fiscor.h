#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
}

// The start-up of the NF-e issuer program without widgets: the database build and program version
// guards, the parameters written at start, the command line and the facts the main window shows.
namespace tavil::issuer {

// The oldest database build Fiscor runs on.
inline constexpr const char *kBuildMinimoBanco = "2024.000.00";

// The database build check: nullopt when `buildBd` is at least kBuildMinimoBanco (compared part by part as
// numbers); else the message "Base de Dados desatualizada, atualize!\rVersão mínima requerida: 2024.000.00
// \rVersão Atual: <build>\r\rEsse programa será fechado.". An empty build is refused too.
std::optional<QString> VerificaBuildBanco(const QString &buildBd);

// The program version check against RDB$SUP.FISCOR: the message when the running version is older than
// the recorded one (the program then ends); nullopt when it may run (the running version is then
// recorded). An empty recorded version always passes.
std::optional<QString> VerificaVersaoFiscor(const QString &gravada, const QString &atual);

// Both guards on the database, in order: reads RDB$SUP's BUILD_BD and FISCOR, shows a refusal as a
// warning and asks the program to end (SolicitaTerminoAplicacao), answering false; else records
// `versaoAtual` in FISCOR (committed at once) and answers true.
bool VerificaBancoEVersao(platform::db::Connection &conexao, const QString &versaoAtual);

// Writes each start-up key that reads empty with its default (TNFE::chavesInicioEmissor), in order.
void GravaParametrosIniciais(platform::db::Connection &conexao);

// The command line: "EventoManifesto" (exactly) as the first argument selects the recipient-manifestation
// mode; the second argument is then the NF-e access key for the events window (may be empty).
struct TArgumentosFiscor
{
    bool eventoManifesto = false;
    QString chaveAcesso;
};
TArgumentosFiscor LeArgumentosFiscor(const QStringList &argumentos); // without the program name

// True when the contingency panel is shown: NFE-EMISSAO neither "1" nor empty.
bool EmContingencia(const QString &emissao);
// Panel 0 of the status bar for a configured environment: "v. 3.10 - " or "v. 4.00 - " then "Produção"
// ("1") or "Homologação".
QString TextoPainelAmbiente(const QString &ambiente, const QString &versao);
// True when NFE-AMBIENTE is configured (neither empty nor "0").
bool AmbienteConfigurado(const QString &ambiente);
inline constexpr const char *kPerguntaConfigurarAmbiente =
    "Nota fiscal eletrônica ainda não configurada.\rConfigurar Ambiente?";

// The certificate is missing only when neither a serial number (NFE-NUMSERIE) nor a certificate file
// (NFE-CERT-CAMINHO) is set.
bool CertificadoNaoConfigurado(platform::db::Connection &conexao);

// The questions the start-up asks for a certificate failure text, in order (each Yes opens the settings
// window): a wrong password, a certificate not found, a certificate not configured; empty when the
// failure is swallowed.
QStringList PerguntasFalhaCertificado(const QString &erro);

} // namespace tavil::issuer
