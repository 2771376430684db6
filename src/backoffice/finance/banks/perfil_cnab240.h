#pragma once

#include <QString>

// A CNAB 240 path of a bank whose file the program writes with its own record writers: one row per path,
// naming everything in which one bank's file differs from another's (names, versions, records written,
// field variants). The rows live in the banks' files (bancos/); the record writers read only these rows,
// never the bank code.
namespace tavil::backoffice::bankfiles {

// The agreement code of the file and batch headers.
enum class TConvenio240 {
    Brancos,           // 20 blanks
    CedenteTreze,      // L(F(digits(COD_CEDENTE), 13), 20)
    AgenciaCedente,    // L(F(digits(AGENCIA + first 9 of COD_CEDENTE), 13), 20)
    ConvenioOuCedente, // L(digits(CONVENIO), 20), or of COD_CEDENTE when CONVENIO has no digit
    ConvenioVinte,     // F(digits(CONVENIO), 20)
    Transmissao,       // L(F(digits(COD_TRANSMISSAO), 15), 20)
    ConvenioCarteira   // Z(CONVENIO, 9), "0014", the wallet's two parts, two blanks
};

// Branch and account of the file header (positions 053-072).
enum class TContaCabecalho {
    Padrao, // branch without its digit (5), its digit or blank, F(account, 13), the dash digit or blank
    AgenciaInteira, // the whole branch's digits (5), blank, F(account, 13), blank
    Itau,           // "0", Z(branch, 4), blank, "0000000", five account digits, blank, the modulo-10 digit
    BB,             // branch of six with an "X" kept, account of thirteen with an "X" kept, blank
    Sicoob          // Z(branch digits, 6), F(account, 13), "0"
};

// Branch and account of the batch header (positions 054-073) and of segment P (018-037).
enum class TContaTitulo {
    Padrao,     // branch without its digit and that digit, F(account, 13)
    Inteira,    // the whole branch's digits (5) and a blank, F(account, 13)
    Itau,       // the whole branch's digits, "0000000", five account digits, the modulo-10 digit
    BB,         // the branch and account as typed, split at "-"
    Transmissao // batch header only: L(F(digits(COD_TRANSMISSAO), 15), 20); segment P as Padrao
};

// The bank number of the title in segment P (positions 038-057).
enum class TNossoNumero240 {
    BrancosDireita, // digits left-aligned, blanks on the right
    ZerosDireita,   // digits left-aligned, zeros on the right
    Itau,           // as stored, then 8 blanks
    CarteiraDigito, // a prefix, "00000", F(digits, 11) and the modulo-11 digit over wallet and number
    Sicoob,         // Z(digits, 10), the instalment, "01", "4", 5 blanks
    DezZeros        // Z(digits, 10), 10 zeros
};

// The date of the interest (segment P) and of the fine (segment R).
enum class TDataEncargo {
    Zeros,
    Vencimento,
    DiaSeguinte,
    AposCarencia // the due date plus JURO_MULTA_APOS_VCTO days, zeros without the charge
};

// The credit date of the batch header (positions 200-207).
enum class TDataCredito { Zeros, DataServidor, Brancos };

// How the instruction lines go into segments R and S.
enum class TLinhaMensagem {
    Digitada,    // as typed (right-aligned in R, left-aligned in S)
    Normalizada, // L(N(line), 40)
    SemSinais    // L(NS(line), 40)
};

// How a Brazilian file's names are made in the bank's folder.
enum class TNomeArquivo {
    Sicredi,  // beneficiary, month letter, day, ".CRM", then ".RM2" ... ".RM9", ".RM0"
    DiaTxt,   // "ddmmyy.TXT", then "ddmmyy.bak"
    Dia240,   // "ddmmyy.240", then "ddmmyy.bak"
    Bradesco, // "CBddmm01.REM", then "CBddmm02.REM"
    Cresol    // "ddmmyy" with "01" ... "99" and ".REM"
};

struct TPerfilCnab240
{
    const char16_t *Caminho; // the path's name ("Sicredi", "Banrisul Layout 103" ...)
    const char16_t *CodBanco;
    const char16_t *Pasta;
    TNomeArquivo NomeArquivo;
    // File header.
    const char16_t *NomeBanco;
    const char16_t *VersaoArquivo;
    TContaCabecalho ContaCabecalho;
    TConvenio240 ConvenioArquivo;
    bool CnpjComZeros;         // Z(CNPJ, 14) instead of R(CNPJ, 14)
    bool DigitoAgenciaArquivo; // position 058 carries the branch's last character
    bool DigitoContaTraco;     // the account's digit after a "-" one before the end (072 / 073)
    const char16_t *Densidade;
    bool ZerosReservaArquivo; // "000" in 226-228
    // Batch header.
    const char16_t *VersaoLote;
    const char16_t *ServicoLote; // positions 012-013
    TConvenio240 ConvenioLote;
    TContaTitulo ContaLote;
    TDataCredito DataCredito;
    // Segment P.
    TContaTitulo ContaP;
    TNossoNumero240 NossoNumero;
    bool PrefixoCarteira;    // CarteiraDigito: F(digits(CARTEIRA), 3) in front, else "000"
    bool CodigoCarteiraZero; // 058 "0" instead of the first digit of TIPO_CART
    const char16_t *FormaCadastro;
    const char16_t *TipoDocumento;
    const char16_t *EmissaoBoleto;
    const char16_t *Distribuicao;
    const char16_t *Posicao106;
    const char16_t *CodigoJurosFixo; // a fixed interest code (empty: by the wallet's interest)
    const char16_t *CodigoJurosDiario;
    const char16_t *CodigoSemJuros;
    TDataEncargo DataJuros;
    bool JurosSemMultiplicar; // JUROS x 100 whatever JUROS_TIPO
    const char16_t *CodigoNegativar;
    bool ProtestoDaCarteira; // 221 carries the wallet's COD_PROTESTO
    const char16_t *CodigoBaixa;
    const char16_t *DiasBaixa;
    const char16_t *Moeda;
    const char16_t *Contrato;
    const char16_t *Posicao240;
    TLinhaMensagem Mensagem; // segments P (documents), R and S
    // Segment Q.
    bool MovimentoNoQ;     // the title's movement code instead of "01"
    bool TiraQuebrasLinha; // line feeds removed from number and complement
    bool AvalistaEmpresa;  // the store as guarantor
    // Segment R.
    const char16_t *CodigoSemMulta;
    const char16_t *CodigoMulta;
    TDataEncargo DataMulta;
    bool MultaSemUltimoDigito;
    bool SemLinha2R;
    bool DebitoEmBrancos = false; // the payer's debit account (200-228) and 231 blank, not zeros
    // Segment S.
    bool GeraSegmentoS;
    const char16_t *TipoImpressao;
    // Batch trailer.
    bool TrailerSemTotais;
    const char16_t *Posicao116;
    // Per title.
    bool InscricaoZeroSemCpf; // "0" and no document for a payer without an 11-digit CPF
    bool MovimentoReenvio;    // "31" for a title to send again
    bool AuditoriaCaminho;    // a second audit row with the file path alone
};

// The short names the banks' files write their profile rows with.
namespace linhas240 {
using TCv = TConvenio240;
using TC = TContaCabecalho;
using TT = TContaTitulo;
using TN = TNossoNumero240;
using TD = TDataEncargo;
using TCr = TDataCredito;
using TM = TLinhaMensagem;
} // namespace linhas240

} // namespace tavil::backoffice::bankfiles
