#pragma once

#include <functional>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>

#include "backoffice/finance/receivables/retorno/linhas_retorno.h"
#include "platform/core/currency.h"

// The collection returns of the banks (CNAB 400 and CNAB 240) and the 600-column notary-protest return,
// read into titles through the fixed-width tables without widgets. A reader checks the whole file before it
// answers: a header of another bank or layout, a remittance, a line too wide, letters in a money or date
// field or a file without its closing record raise ERetornoInvalido, and no title is handed on.
namespace tavil::backoffice::retorno {

enum class TTipoRetorno { Cnab400, Cnab240, Cartorio, Outro };

// By the header line (blanks past a layout's width being padding): 400 columns with "02" at 1,2 and "01" at
// 10,2; from 143 up to 240 columns with "0" at 8,1 and "2" at 143,1; 600 columns. Anything else is Outro (the
// card acquirers' files, or no return at all).
TTipoRetorno ReconheceRetorno(const TArquivoRetorno &arquivo);

// One title the file reports as paid.
struct TTituloRetorno
{
    int linha = 0; // 1-based, the header is line 1
    QString documento;
    QString nossoNumero;
    QString dataPagamento; // ddmmyyyy, empty: the list's own date
    QString dataArquivo;   // CNAB 240: the payment date at 138,8 as it stands
    platform::Currency valor;
    bool bancoBrasil = false; // the payment-date question of the list may be asked
};

// The document of a transmitted boleto by its nosso número (`prefixo`: the receivables' boletos whose
// number begins with it, the groups' still by equality); empty when none.
using TBuscaBoleto = std::function<QString(const QString &nossoNumero, bool prefixo)>;

// What a detail line told: a settlement (its title handed on), the confirmation of a boleto's entry, or
// anything else (ignored).
enum class TClasseOcorrencia { Liquidacao, Confirmacao, Ignorada };

struct TOcorrenciaLinha
{
    int linha = 0; // CNAB 240: the line of segment T
    QString codigo;
    TClasseOcorrencia classe = TClasseOcorrencia::Ignorada;
    int ultimaLinha = 0; // CNAB 240: the line of its segment U (0: the title is one line)
};

struct TRetornoBanco
{
    QString banco;          // the bank's code
    QString formaPagamento; // the payment form's text to choose (empty: left as it is)
    QString historico;      // the history (empty: left as it is)
    QString agencia, conta; // Itaú: the header's agency and account, for the account's description
    bool recusaEncerra = false; // a No to the continue question clears the continue flag
    bool perguntaItau = false;  // the refused line is told by its number and document
    QString nomeBanco;          // CNAB 240: the header's bank name
    bool perguntaData = false;  // CNAB 240 of 041: the payment date is asked once
    QDate dataArquivo;          // the header's date of the file (invalid when it gives none)
    std::vector<TTituloRetorno> titulos;
    QStringList rejeitados;                    // CNAB 240: "Documento rejeitado: ..."
    std::vector<TOcorrenciaLinha> ocorrencias; // every detail line, in order
};

// The codes a bank's layout gives for a settlement and for a confirmed entry.
struct TCodigosBanco
{
    QString banco;
    QStringList liquidacoes, confirmacoes;
};

// CNAB 400 (the movement, 109,2 of each detail line) of 033, 341, 001, 104, 237, 004, 422 and 136; the
// closing record is not a detail line. The standard fields are read through banks/febraban400.h, each bank's
// own through its row (bancos_retorno.h). Itaú's paid amount: the title's value (153,13) plus interest
// (267,13) less the discount (241,13) and the abatement (228,13), what the payer paid.
TRetornoBanco LeCnab400(const TArquivoRetorno &arquivo, const TBuscaBoleto &busca);
std::vector<TCodigosBanco> CodigosCnab400();

// CNAB 240 (16,2 of segments T and U) of 104, 033, 756, 748, 085, 041 and 001. `consideraValorPago`: the
// amount paid by the payer (78,15) rather than the net amount credited (93,15).
TRetornoBanco LeCnab240(const TArquivoRetorno &arquivo, const TBuscaBoleto &busca, bool consideraValorPago);
std::vector<TCodigosBanco> CodigosCnab240();

// The import's summary: how many detail lines were settlements (and how many of them entered the list),
// confirmations and ignored, each with its codes and lines.
QString ResumoRetorno(const TRetornoBanco &retorno, int incluidos);

// The CNAB 240 document as the list looks it up: hyphenated numbers zero-padded (7 digits for a document of
// 10 characters, else 9), never for Sicoob (756); a digits-only document longer than 10 keeps its last 10.
QString NormalizaDocumento240(const QString &documento, const QString &banco);
// CEF 400: a "-" before the last two characters, the number before it without leading zeros ("0-" empty).
QString NormalizaDocumentoCEF(const QString &documento);

// One line of kind "1" of the notary-protest return.
struct TProtestoRetorno
{
    int linha = 0;
    QString nossoNumero;
    platform::Currency valor;
    QString tipoOcorrencia; // 458,1: "1" paid
    QString codigoIrregularidade;
    QString protocolo;
    QDate dataProtocolo;
};

struct TRetornoCartorio
{
    QString codigoApresentante; // 2,3 of the header
    std::vector<TProtestoRetorno> linhas;
};

TRetornoCartorio LeRetornoCartorio(const TArquivoRetorno &arquivo);

} // namespace tavil::backoffice::retorno
