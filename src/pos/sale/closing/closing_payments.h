#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/core/currency.h"
#include "platform/dataset/client_dataset.h"
#include "pos/sale_data/pagamento_aberto.h"
#include "shared/payments/tef/tef_processo.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::pos {
class TGravacaoVenda;
}

// The payment entry of the sale's closing hub without widgets: the payment forms the cashier may still
// use, adding a payment row for the amount typed with the chosen form and removing one. The rows live in
// the open sale's payments (the recording's `Aberta`); the total to pay and the remainder in cdsTotal.
// Refusals show their message through the message hook and say where the focus goes; the rows stay as they
// were.
namespace tavil::pos::fechamento {

using platform::Currency;
using platform::dataset::ClientDataSet;

// A row of qryPag: an active payment form of the point of sale with its shortcut's texts.
struct TFormaPagamento
{
    int id = 0; // ID_FMANFCE
    QString descricao;
    QString idNfce;
    QString tecla;   // TB_COMANDOS.TECLA, shown beside the form
    QString comando; // TB_COMANDOS.COMANDO: the Windows key code, after "16, " (Shift) or "12, " (Alt)
};

// The two lists of the hub: the entries and, line by line, their shortcut texts.
struct TListaFormas
{
    QStringList formas;
    QStringList comandos;
    bool mostraAtalhos = false; // some line has a shortcut
    bool somenteCartao = false; // a card-BIN promotion: "Cartão" alone, the amount read-only
};

// Where the focus goes after an action.
enum class TFoco { Nenhum, Grade, Lista, Valor, Ok };

struct TResultadoPagamento
{
    bool alterou = false; // a row was added, changed or removed
    TFoco foco = TFoco::Nenhum;
};

inline constexpr int kLimiteCartoes = 10;

// A payment row as the TEF's confirmation and undoing read it (TEFCODAUTORIZACAO is the row's TEF
// authorisation, the NSU its card's transaction number).
shared::tef::TPagamentoTEF PagamentoTEF(const TPagamentoAberto &pagamento);
shared::tef::TPagamentosTEF PagamentosTEF(const std::vector<TPagamentoAberto> &pagamentos);

// Whether a form's description names a card form ("cartão", "crédito", "débito" ... but not "crédito
// loja"); compared in lower case.
bool EhFormaCartao(const QString &descricao);

class TPagamentosFechamento
{
public:
    explicit TPagamentosFechamento(TGravacaoVenda &gravacao);

    TGravacaoVenda &gravacao() const { return m_gravacao; }
    // The open sale's payment rows, by sequence.
    std::vector<TPagamentoAberto> &Pagamentos() const;
    // The row the cashier is on (the hub's grid), -1: none; kept within the rows.
    int Atual() const;
    void DefineAtual(int linha);
    TPagamentoAberto *PagamentoAtual() const;
    // Told after the rows changed (added, removed, written by a step): the hub's grid follows.
    std::function<void()> pagamentosAlterados;
    void AvisaAlteracao() const;
    // TOTAL and RESTANTE, one row.
    ClientDataSet cdsTotal;
    std::vector<TFormaPagamento> qryPag;

    int idControle = 0;
    bool bAbortar = false;
    QString sTipoTransacaoCartao; // "TEF", "STONE", "DAXO" once a card was taken
    QString sTipoTEF;             // the TEF client of mode "TEF": "tefdial" or "sitef"
    bool bConsignado = false;
    // The sale screen blocks changes to imported documents and one is being imported.
    bool bBloqueiaImportacao = false;
    bool bCarregou_Forma_Pagto_Importacao = false;
    // A card-BIN promotion in the sale and SCANNTECH_BIN_APENAS_CARTAO not 0.
    bool bSomenteCartao = false;
    // The steps of the store credit, cash-back and change destinations (true: go on). Empty: go on, except
    // a cash-back entry, which is refused while its check is not installed.
    std::function<bool()> validaTrocoSimples;
    std::function<bool()> validaCreditoLoja;
    std::function<bool()> validaPagamentoCashback;
    // Demands a registered customer for the purpose; empty: refused with the message.
    std::function<bool(const QString &finalidade)> exigeClienteCadastrado;

    Currency Total() const;
    Currency Restante() const;
    void DefineTotal(Currency valor);
    void DefineRestante(Currency valor);

    // qryPag: the active forms but "Condicional", "Crédito Loja" only on a SAT station or with credit,
    // ordered by their sequence.
    void AbrePagamentos(platform::db::Connection &conexao, bool estacaoSat, Currency creditoCliente);
    const TFormaPagamento *FormaPorDescricao(const QString &descricao) const; // case-insensitive
    const TFormaPagamento *FormaPorId(int id) const;

    Currency TotalPagamentos() const;
    Currency ValorEmDinheiro() const;
    void RecalculaRestante();
    void AtualizaRestante();
    // Empties the payments (the caller rebuilds the lists).
    void LimpaPagamentos();
    // Whether the payments hold a card (or a terminal's PIX) the TEF already took: it is cancelled only by
    // leaving the closing, never by dropping it from the list.
    bool TemTransacaoTEF() const;
    TListaFormas CarregaFormasPagamento() const;

    // Enter in the amount edit with the entry selected; RESTANTE holds the amount typed.
    TResultadoPagamento AdicionaPagamento(const QString &entrada);
    // Delete in the grid on the current payment row.
    TResultadoPagamento RemovePagamento();
    // The current payment row (or the row given) came with the imported order or service order.
    bool PagamentoDoDocumentoImportado() const;
    bool PagamentoDoDocumentoImportado(const TPagamentoAberto &p) const;
    bool TemChequePre() const;

private:
    int contaCartoes() const;
    void descartaChequePendente();
    void limpaParcelasDaLinha(const TPagamentoAberto &linha);

    TGravacaoVenda &m_gravacao;
    int m_atual = -1;
};

} // namespace tavil::pos::fechamento
