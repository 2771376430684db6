#pragma once

#include <initializer_list>
#include <optional>
#include <vector>

#include <QString>

#include "backoffice/finance/banks/perfil_cnab240.h"
#include "backoffice/finance/banks/registro_boleto.h"
#include "backoffice/finance/banks/retorno_banco.h"

// One bank as data: everything in which its remittance, its return, its boleto's digits and its printed
// boleto differ from another bank's, in one file of rows per bank (bancos/<code>_<name>.cpp) that registers
// it with `TRegistroBanco`. The remittance writers, the return readers, the boleto digits and the printed
// boleto look the bank up by its clearing code and read only these rows; what a bank computes in a way of
// its own (its free field, its nosso número and how it is printed and taken from the range) is a function
// of its file the row points at, and a layout of the boleto engine is named by the row.
namespace tavil::backoffice::bankfiles {

// How a wallet's field is compared with a path's text.
enum class TComparacaoCarteira {
    Igual,     // as typed
    Aparado,   // without its surrounding blanks
    Diferente, // without its surrounding blanks, anything but the text
    ComecaCom  // without its surrounding blanks, beginning with the text
};

// The wallets a remittance path takes (every condition set must hold; none set: every wallet).
struct TCondicaoCarteira
{
    bool SoCnab240 = false;                 // the wallet's CNAB field is "240"
    const char16_t *TipoCarteira = nullptr; // the wallet type, compared as `ComparaTipo` says
    TComparacaoCarteira ComparaTipo = TComparacaoCarteira::Igual;
    std::initializer_list<const char16_t *> Carteiras = {}; // the wallet code is one of them
    bool CarteiraComoDigitada = false;                      // ... as typed (else without its blanks)
};

// The two writers of a remittance file: the program's own record writers (a CNAB 240 profile or a
// 400-column layout) or the boleto engine's layout of the bank.
enum class TEscritorRemessa { Registros, Motor };

// The 400-column layouts of the program's own writers (and CAIXA's SIGCB files, 240 and 400 columns).
enum class TLayout400 { Nenhum, Itau, BancoBrasil, Santander, Caixa240, Caixa400, Bradesco, Nordeste };

// How the engine's path hands the wallet's branch: without its last digit, whole, or whole on CNAB 240.
enum class TAgenciaMotor { SemDigito, Inteira, InteiraNoCnab240 };

struct TCaminhoRemessa
{
    TCondicaoCarteira Condicao;
    TEscritorRemessa Escritor = TEscritorRemessa::Registros;
    const TPerfilCnab240 *Perfil240 = nullptr; // Registros: the CNAB 240 profile, else `Layout400`
    TLayout400 Layout400 = TLayout400::Nenhum;
    const char16_t *Motor = nullptr; // Motor: the engine's layout ("Safra", "Cresol SCRS" ...)
    TAgenciaMotor Agencia = TAgenciaMotor::SemDigito;
    int VersaoLote = 0; // Motor: a batch layout version set on the engine (0: its own)
};

// The full nosso número of the boleto's digits.
enum class TNossoNumeroBoleto { Inalterado, Zeros, CarteiraMais11 };

// A boleto rule of the bank's own file: from the record (and the full nosso número), the text it gives.
using TRegraBoleto = QString (*)(const TRegistroBoleto &boleto);
using TRegraComNumero = QString (*)(const TRegistroBoleto &boleto, const QString &nossoNumero);

// A wallet value the boleto's digits read.
enum class TCampoCarteira { Agencia, Conta, Convenio, Cedente, CedenteCarteira };

struct TExigenciaBoleto
{
    TCampoCarteira Campo;
    bool Inteiro; // must be a whole number (else: must hold a digit)
    const char *Nome;
};

// The wallet values a bank asks beside its fixed ones, by the wallet.
using TRegraExigencias = std::vector<TExigenciaBoleto> (*)(const TRegistroBoleto &boleto);

// How the boleto's nosso número is taken from the wallet's range (and its check digits).
enum class TNumeracaoBoleto {
    Nenhuma,
    Largura,    // the range's number, zero-filled to `LarguraNumeracao`
    DuploDigito // eight digits and their double check digit
};

// A bank's own numbering: the new nosso número, none when the range gave no number (the boleto is not
// added); an empty number leaves the boleto without one.
using TRegraNumeracao = std::optional<QString> (*)(const TPedidoNumeracao &pedido);

// The account code printed on the boleto.
enum class TContaBoleto { SeisDigitos, Inalterada };
using TRegraConta = QString (*)(const QString &conta);

// The bank's API that registers its boletos (their number and line are the bank's answer).
enum class TRegistroApiBoleto { Nenhum, Inter, Cresol };

struct TBoletoBanco
{
    bool Digitos = false; // the boleto's digits know the bank
    TNossoNumeroBoleto NossoNumero = TNossoNumeroBoleto::Inalterado;
    int LarguraNossoNumero = 0;                // Zeros: the number zero-filled to this width
    TRegraBoleto NossoNumeroDoBanco = nullptr; // the bank's own full nosso número (in place of `NossoNumero`)
    TRegraComNumero CampoLivre = nullptr;      // the 25-digit free field of the bar code (null: none)
    std::initializer_list<TExigenciaBoleto> Exigencias = {};
    TRegraExigencias ExigenciasDaCarteira = nullptr; // ... and those the wallet adds
    TRegraComNumero Formato = nullptr;               // the printed nosso número (null: as it is)
    // The printed "Agência/Código Beneficiário" (null: branch "/" account "-" the account's last character).
    TRegraBoleto AgenciaBeneficiario = nullptr;
    TRegraBoleto CarteiraImpressa = nullptr; // the printed wallet (null: as typed)
    TNumeracaoBoleto Numeracao = TNumeracaoBoleto::Nenhuma;
    TRegraNumeracao NumeracaoDoBanco = nullptr; // the bank's own (in place of `Numeracao`)
    int LarguraNumeracao = 0;                   // Largura: the width
    int LarguraNumeracaoApi =
        0; // through the bank's web service: the range's next number, this wide (0: none)
    TContaBoleto Conta = TContaBoleto::SeisDigitos;
    TRegraConta ContaDoBanco = nullptr;    // the bank's own printed account (in place of `Conta`)
    const char16_t *DigitoBanco = nullptr; // the bank code's printed digit (null: its modulo-11 digit)
    const char16_t *EspecieUm = nullptr;   // the species printed for code 01 (null: "CH")
    TRegistroApiBoleto RegistroApi = TRegistroApiBoleto::Nenhum;
    bool SoPelaApi = false; // its boletos' codes are always the API's, never composed here
};

// The printed boleto.
struct TImpressaoBanco
{
    const char16_t *Nome = nullptr; // printed when there is no logo (null: nothing)
    const char16_t *Logo = nullptr; // "logomarca_<Logo>.bmp" or ".png" in the pictures' folder
    bool BeneficiarioFinal = false; // "Beneficiário Final" in place of "Sacador/Avalista:"
    bool RotulosCaixa = false;      // CAIXA's labels of the deductions, the charges and the currency
    bool ReciboBanrisul = false;    // the receipt's title, its authentication and the line as Banrisul
};

// A closed range of days.
struct TFaixaDias
{
    int De, Ate;
};

// The checks of OK of a wallet that goes through the bank's API, in this order, each refusal naming the bank
// as `Nome` says ("O campo Client ID é obrigatório para o banco <Nome>."). Null `Nome`: none.
struct TChecagemApi
{
    const char16_t *Nome = nullptr;
    bool SempreChecada = false; // whatever the generation mode (else only when it generates through the API)
    int DigitosCedente = 0;     // the beneficiary code's length (0: any)
    int DigitosPosto = 0;       // the beneficiary post's length (0: any)
    const char16_t *RotuloClientId = u"Client ID";
    const char16_t *RotuloClientSecret = nullptr; // the secret is asked too, under this label
    // The certificate and key that must be in the program's folder ("... via API banco <NomeArquivos> ...").
    const char16_t *NomeArquivos = nullptr;
    const char16_t *Certificado = nullptr;
    const char16_t *Chave = nullptr;
};

// The wallet window ("Configuração do Boleto de Cobrança"): what it lists, shows and checks for the bank.
struct TCarteiraBanco
{
    const char16_t *EspeciePadrao = u"02"; // a new wallet's species
    bool EspecieForcada = false;           // ... set again whenever the wallet opens
    const char16_t *PrimeiraEspecie =
        nullptr; // the first line of the species list in place of "01 CH Cheque"
    std::initializer_list<const char16_t *> Tipos = {};           // the bank's lines of the wallet-type list
    std::initializer_list<const char16_t *> CarteirasTipoUm = {}; // catalogue wallets that list the type "1"
    // What the window shows when it opens (`Apresenta` false: none of these).
    bool Apresenta = false;
    bool Faixas = false, MultaJuros = false, DiasProtesto = false, JurosTipoEspecie = false,
         RotuloTaxa = false, TipoCobranca = false, Protesto756 = false, Cnab = false, Ocorrencia = false,
         Negativar = false;
    const char16_t *CarteiraComCnab = nullptr; // the catalogue wallet that shows the CNAB selector too
    bool ClientId = false;     // the API's client id (the transmission code and remittance number disabled)
    bool ClientSecret = false; // ... and its secret
    bool Hibrido = false;      // the hybrid boleto
    bool MensalForcado = false;
    bool SemPostoBeneficiario = false;
    // The generation list "Geração via:" (remittance file or the bank's API) and what the API mode shows.
    bool Geracao = false;
    bool ApiClientSecret = false, ApiDeveloperKey = false, ApiFerramentas = false, ApiHibrido = false;
    bool ApiTravaControles =
        false; // the species, the protest and the post disabled, the after-due rule hidden
    bool ApiCresol =
        false; // "Usuário:"/"Senha:", the type list set to "API" and locked; type "API" only by API
    // The checks of OK.
    std::initializer_list<TFaixaDias> DiasProtestoPermitidos = {}; // empty: any
    bool CedenteObrigatorio = false;
    int ProtestoMinimo = 0;                       // 0: none
    const char16_t *TipoProtestoMinimo = nullptr; // ... only for this wallet type, and 0 days allowed
    int NegativarMin = 0, NegativarMax = 0;       // 0: no range
    const char16_t *ManualNegativar = nullptr;    // the manual the range's message names
    TChecagemApi ChecagemApi = {};
    const char16_t *ArquivoCertificadoApi = nullptr; // the files the certificate's extraction writes
    const char16_t *ArquivoChaveApi = nullptr;
};

// The bank's API that tells the boletos paid ("Importar Ret. API" of the receiving list).
// `WebService`: through the boleto engine's web service, as the bank's `TWebServiceBanco` says.
enum class TRetornoApi { Nenhum, Inter, Cresol, WebService };

// How the boleto engine's web service speaks with the bank's API (registering the boletos, reading its
// answers); `Layout` null: through no layout of the engine.
struct TWebServiceBanco
{
    const char16_t *Layout = nullptr;  // the engine's layout ("Sicredi", "Bancoob")
    int LarguraNossoNumero = 0;        // the engine's longest nosso número
    bool ClientIdComoSegredo = false;  // the client id goes as the secret too
    bool DigitoAgenciaNoPosto = false; // the branch's digit is the wallet's beneficiary post
    // With a secret: this version of the interface, the certificate files and `Escopo`.
    const char16_t *VersaoComSegredo = nullptr;
    bool CertificadoSempre = false; // the certificate files and `Escopo` with or without a secret
    const char16_t *Escopo = nullptr;
    bool NossoNumeroNoTitulo = false;     // the title sent takes the boleto's nosso número
    const char16_t *CodigoMora = nullptr; // the title's late-interest code (null: the engine's)
    int LarguraNome = 0, LarguraLogradouro = 0, LarguraNumero = 0; // the payer's fields cut to (0: whole)
    // The boleto's key in the API's answers, from its nosso número (null: none).
    QString (*ChaveApi)(const QString &nossoNumero) = nullptr;
    // Reading the paid boletos: at most this many open ones asked (0: all), each by the key `ChaveConsulta`
    // gives (null: its nosso número as it is); paid when the answer's situation says "LIQUIDADO"
    // (`SituacaoNaResposta`, else whatever it says), settled under `Historico`.
    int LimiteConsulta = 0;
    QString (*ChaveConsulta)(const QString &nossoNumero) = nullptr;
    bool SituacaoNaResposta = false;
    const char16_t *Historico = nullptr;
};

struct TBanco
{
    const char16_t *Codigo;                               // the clearing code, three digits
    std::initializer_list<TCaminhoRemessa> Remessas = {}; // the first that takes the wallet writes its file
    const char16_t *PastaMotor = nullptr; // the engine's path: the bank's folder under the program folder
    const TRetorno400 *Retorno400 = nullptr;
    const TRetorno240 *Retorno240 = nullptr;
    TRetornoApi RetornoApi = TRetornoApi::Nenhum;
    TBoletoBanco Boleto = {};
    TImpressaoBanco Impressao = {};
    TCarteiraBanco Carteira = {};
    TWebServiceBanco WebService = {};
};

// The bank of a clearing code, null when no file registers it.
const TBanco *Banco(const QString &codigo);
// Every registered bank, in the order of their codes.
std::vector<const TBanco *> Bancos();

// True when the wallet's type, CNAB field and code meet the condition.
bool TomaCarteira(const TCondicaoCarteira &condicao, const QString &tipoCarteira, const QString &cnab,
                  const QString &carteira);

// The path of a wallet of `banco`: the first that takes it, null when none does.
const TCaminhoRemessa *CaminhoRemessa(const TBanco &banco, const QString &tipoCarteira, const QString &cnab,
                                      const QString &carteira);

// A bank's file registers its rows with one of these at start-up (a static object of the file); the bank
// leaves the table with it. A second bank of the same code is refused (std::logic_error).
class TRegistroBanco
{
public:
    explicit TRegistroBanco(const TBanco &banco);
    ~TRegistroBanco();
    TRegistroBanco(const TRegistroBanco &) = delete;
    TRegistroBanco &operator=(const TRegistroBanco &) = delete;

private:
    const TBanco &m_banco;
};

} // namespace tavil::backoffice::bankfiles
