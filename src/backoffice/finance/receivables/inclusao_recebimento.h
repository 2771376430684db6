#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>

#include "backoffice/finance/receivables/lista_recebimento.h"
#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The receivables entering the receiving list: a document typed or imported looked up among the open
// receivables (its alternative forms, the group documents, the duplicate picker), the group membership,
// the marked rows of the browse window, the listed rows checked again, the customer's credit, the card
// test and the postponed list's file. Every typed or imported text reaches the database bound.
namespace tavil::backoffice::contas {

// One candidate of the duplicate picker.
struct TContaDuplicada
{
    int id = 0;
    QString documento;
    QString historico;
    QDate vencimento;
    QString nome;
    platform::Currency valor;
    int idNFVenda = 0;
    QString tipoContaPagar;
};

// The duplicate picker: answers the chosen id, or a negative one when closed without a choice.
using EscolheDuplicidade = std::function<int(const std::vector<TContaDuplicada> &)>;

struct TDocumentosLidos;

// What a receiving run knows besides the list.
struct TContextoRecebimento
{
    platform::db::Connection *conexao = nullptr;
    EscolheDuplicidade duplicidade;
    QDate dataBaixa; // the caller's receipt date (invalid: the server's date)
    bool calcularJurosAgrupada = true;
    bool umaConta = false; // single-document mode (Tag 1)
    QString contaBancaria; // sConta_Bancaria
    // An import from a file: aBB while the title comes from Banco do Brasil (its payment date is taken only
    // when the user agrees, asked once per import), aDtBaixa the answer ("1" the file's date, "0" not,
    // empty not asked yet; cleared when an import starts).
    bool aBB = false;
    QString aDtBaixa;
    // Set by the look-ups for the form.
    QString contaBancariaSugerida;     // the view's CONTABANCARIA of the last row added
    platform::Currency totalAcumulado; // TOTAL1 grown by the group items
    // What LeDocumentosDeUmaVez read for a run of inclusions (empty: every look-up asks the database).
    std::shared_ptr<TDocumentosLidos> lidos;
};

// For a run of inclusions of many documents (a bank file: document and whether it has a bank number),
// reads in sets what IncluiDocumentoRecebimento looks up per document: the receivables of each of its forms
// up to the first with an open one, the group membership and the card test of each receivable found, and
// the server's date. The inclusions then answer from it, as the statements would, until the guard goes
// away; a form or receivable not read is asked of the database as before.
class TLeituraDocumentos
{
public:
    TLeituraDocumentos(TContextoRecebimento &contexto, const std::vector<std::pair<QString, bool>> &documentos);
    ~TLeituraDocumentos();
    TLeituraDocumentos(const TLeituraDocumentos &) = delete;
    TLeituraDocumentos &operator=(const TLeituraDocumentos &) = delete;

private:
    TContextoRecebimento &m_contexto;
};

// The forms a document is tried in, in order, until one finds an open receivable.
QStringList FormasDocumento(const QString &documento, bool comNossoNumero);

// A group document (beginning with "9" once its leading zeros are dropped, with no receivable of that
// document); a 25-character bar-code reading of one is cut to its characters from position 18.
bool EhDocumentoGrupo(platform::db::Connection &conexao, QString &documento);

enum class TInclusao { Incluida, Recusada, Cancelada };

// IncluiDocumentoRecebimento: the document (or each item of a group) appended to the list with its values.
TInclusao IncluiDocumentoRecebimento(TListaRecebimento &lista, TContextoRecebimento &contexto,
                                     const QString &documento, const QString &nossoNumero,
                                     platform::Currency valorPago, bool juros, platform::Currency taxaCartao,
                                     const QString &dataPagamento);

// The outcome of a document typed in the document field.
struct TDocumentoDigitado
{
    bool incluido = false;     // rows were appended
    bool jaListado = false;    // the document is in the list (the form asks to alter it)
    bool limparCampo = false;  // the field is cleared (and the text copied to the clipboard)
    bool saiuUmaConta = false; // "No" to the group question: the single-document mode ends
};

// Leaving the document panel with a text: the group question and removal, the look-up, the picker and
// the rows appended (steps of PanelDocumentoExit). A text of 8 characters beginning with "9" is a group
// document (IncluiDocumentoRecebimento).
TDocumentoDigitado IncluiDocumentoDigitado(TListaRecebimento &lista, TContextoRecebimento &contexto,
                                           const QString &texto);

// Takes a receivable out of its group in a short transaction of its own: the group row locked, its
// total lowered by the receivable's value (VLR_CTAREC = VLR_CTAREC - :valor) and the item deleted.
// A failure shows "Não foi possível excluir." with the database text; false, nothing written.
bool RemoveDoAgrupamento(platform::db::Connection &conexao, int idContaReceber);

// The group item of a receivable (0: none).
int ItemDeAgrupamento(platform::db::Connection &conexao, int idContaReceber);

// ValidaContasListadas: rows no longer open leave the list (with their message when `avisar`); true when
// any left.
bool ValidaContasListadas(TListaRecebimento &lista, platform::db::Connection &conexao, bool avisar);

// The customer's store-credit balance (V_CRED_CLI); a failure raises "Não foi possível consultar o
// crédito do cliente.".
platform::Currency CarregaCreditoCliente(platform::db::Connection &conexao, int idCliente);

// The receivable was paid by card (the bearer's payment form 4, else the coupon's or the NFC-e payment's
// instalment plan).
bool ContaEhCartao(platform::db::Connection &conexao, int idContaReceber);

// The employee's marked receivables of the module appended (the rows not yet listed); true when two
// customers are among them.
bool CarregaContasMarcadas(TListaRecebimento &lista, TContextoRecebimento &contexto, int modulo,
                           int idFuncionario);

// The difference accounts: above the list total the active "4" accounts of 13 characters or more, else
// the "3" ones; the internal installation also the "6" ones of 10 or more. By COD_CONTA.
struct TContaDiferenca
{
    int id = 0;
    QString codigo;
    QString descricao;
};
std::vector<TContaDiferenca> ContasDiferenca(platform::db::Connection &conexao, platform::Currency total,
                                             platform::Currency totalLista, bool instalacaoInterna);

// Leaving the value panel (the row's check): a received value of 0 removes the row; more than the nominal
// value net of interest, addition and discount is refused with its message; less is a partial receipt:
// refused for a receivable of a consigned sale's partial return (the received value restored), told
// when the partial-receipt field holds an amount, else confirmed by a question.
enum class TValoresLinha { SemLinha, Removida, Maior, ParcialRecusada, ParcialNegada, Aceita };
TValoresLinha VerificaValoresLinha(TListaRecebimento &lista, platform::db::Connection &conexao,
                                   bool parcialInformado);

// The postponed list "TVL_U" + the employee's four digits + ".REC" in `pasta`.
QString ArquivoListaAdiada(const QString &pasta, int idFuncionario);
void SalvaListaAdiada(TListaRecebimento &lista, const QString &arquivo);
// Reads the postponed list back and deletes its file; an unreadable file is set aside with ".bad" (false).
// Rows with no document or no received value are dropped.
bool CarregaListaAdiada(TListaRecebimento &lista, const QString &arquivo);

} // namespace tavil::backoffice::contas
