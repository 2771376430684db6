#pragma once

#include <optional>

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The NF-e issuing settings of the company (TB_PARAMETRO) as the issuer's settings window edits them:
// read (creating the missing keys), checked and saved without widgets. The NF-e routines of the fiscal
// layer read what is written here (ConfiguraComponenteNFe).
namespace tavil::issuer {

// "Posição de Impressão" of the DANFE: the four options are one group.
enum class TPosicaoDanfe { Retrato, Paisagem, Simplificada, SimplificadaEtiqueta };

struct TConfiguracaoEmissorNFe
{
    QString emissao = QStringLiteral("1"); // NFE-EMISSAO: "1" normal, "6" SVCAN, "7" SVCRS ("3", "8" kept)
    QString dataContingencia;              // dd/mm/yyyy (or its eight digits, normalised on saving)
    QString horaContingencia;              // hh:mm:ss (or its six digits)
    QString justificativaContingencia;
    QString ambiente = QStringLiteral("0"); // NFE-AMBIENTE: "1" production, "2" homologation, "0" unused
    QString numeroSerie;                    // NFE-NUMSERIE: the certificate's serial number
    QString mensagem1, mensagem2, mensagem3;
    bool logoRetangular = true; // NFE-LOGO "1"; else "2" (square)
    TPosicaoDanfe posicao = TPosicaoDanfe::Retrato;
    bool danfeTipo2 = false; // NFE-DANFEFSC "-1" ("Tipo 2") or "0" ("Tipo 1")
    int margemEsquerda = 1;  // NFE-DANFEMARGESQ, 0 to 99
    QString impressora;      // NFE-IMPRESSORA
    int vias = 0;            // NFE-VIAS_IMPRESSAO: written only above 0
    bool listrado = false;   // NFE-LISTRADO
    bool infoRodape = false; // NFE_DANFE_INFO_RODAPE
    QString copiaEmail;      // NFE-CC_EMAIL
    QString cnpjContador;    // NFE-CNPJCONTADOR (stored formatted)
    QString rateioIcms = QStringLiteral("0X100");
    int intervaloManifesto = 0;        // NFE-SLEEP_MDE_DOWNLOAD in seconds: written only above 0
    QString pastaXML;                  // CAMINHO_XML (empty: the program's folder)
    bool configuracaoAvancada = false; // NFE-CONF_AVANCADA
    bool repositorioArquivo = false; // NFE-CERT-REPOSITORIO "1" (read only: the certificate dialog writes it)
    QString caminhoCertificado;      // NFE-CERT-CAMINHO (read only, ditto)
};

// Creates every missing key of the settings window's table (TNFE::chavesConfiguracaoEmissor) as the
// shared row with its default, in ONE transaction committed at the end, and answers the stored settings.
// A row that cannot be created rolls the creation back and stops it; what could be read is answered
// (`falhou` is then set).
TConfiguracaoEmissorNFe LerConfiguracao(platform::db::Connection &conexao, bool *falhou = nullptr);

// Which control a refusal of the save belongs to (the window focuses it).
enum class TCampoConfiguracao {
    NumeroSerie,
    Impressora,
    CnpjContador,
    DataContingencia,
    HoraContingencia,
};

struct TRecusaConfiguracao
{
    QString mensagem;
    TCampoConfiguracao campo;
};

// The contingency date as stored: eight digits ddmmyyyy (or a date already written dd/mm/yyyy) become
// "dd/MM/yyyy"; empty stays empty; nullopt when the text forms no valid date.
std::optional<QString> NormalizaDataContingencia(const QString &texto);
// The contingency time: six digits hhmmss (or hh:mm:ss) become "hh:mm:ss"; empty stays empty; nullopt
// when the text forms no valid time.
std::optional<QString> NormalizaHoraContingencia(const QString &texto);

// The accountant's CNPJ/CPF: empty when there are no digits; nullopt when the digits are no valid CNPJ
// or CPF; else the number formatted.
std::optional<QString> NormalizaCnpjContador(const QString &texto);

// True when the DANFE options need a default printer ("Tipo 2" or a simplified layout).
bool DanfeUsaImpressora(const TConfiguracaoEmissorNFe &c);

// The checks of "&OK" before anything is written, in their order: no certificate serial and no
// certificate file (NFE-CERT-CAMINHO, read from `conexao`) "Número de série do certificado digital não
// informado."; a DANFE option that needs a printer without one "Informe a impressora padrão para
// impressão do DANFE."; an accountant's number that is no CNPJ/CPF "CNPJ/CPF incorreto."; a contingency
// date or time that forms no valid value.
std::optional<TRecusaConfiguracao> ValidaConfiguracao(platform::db::Connection &conexao,
                                                      const TConfiguracaoEmissorNFe &c);

// Writes the settings in ONE transaction, in the window's order (contingency date, time and reason,
// serial, messages, copy e-mail, accountant, printer, logo, DANFE position, label flag, item colours,
// environment, version "4.00", emission type, ICMS sharing, copies (above 0), footer flag, download
// delay (above 0), XML folder, simplified flag, "Tipo 2" flag, left margin, advanced flag). Every row of
// a key is updated; a key without any row gets the shared row. Every value is a statement parameter.
// False (everything rolled back) when a statement failed. Run ValidaConfiguracao first.
bool GravarConfiguracao(platform::db::Connection &conexao, const TConfiguracaoEmissorNFe &c);

// The contingency forms a company's state may use: SVCAN for AC, AL, AP, MG, PB, RJ, RS, RO, RR, SC, SE,
// SP, TO and DF; SVCRS for AM, BA, CE, ES, GO, MA, MT, MS, PA, PE, PI, PR and RN.
bool UfPermiteSVCAN(const QString &uf);
bool UfPermiteSVCRS(const QString &uf);

// The reason the window fills in when a contingency form is chosen.
inline constexpr const char *kJustificativaContingenciaPadrao = "Servidor sefaz inoperante";
// The message shown after a save: the program then ends.
inline constexpr const char *kMensagemEncerramento =
    "O programa será encerrado para que as configurações tenham efeito.\rAbra-o novamente.";

} // namespace tavil::issuer
