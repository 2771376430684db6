#pragma once

#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"
#include "platform/dataset/client_dataset.h"

// The renegotiation of receivables (or payables) without widgets: the values of TFrenegociarContas
// (amount due, interest, total, discount, new value), the discount as typed and the generation of the
// new instalments of a plan (slots of INTERVALO_VAR, entry, same day of the month, working days, the
// four payment forms whose due date today is kept, the cent on the first row for cards and on the last
// otherwise). Recording it is ConfirmaRenegociacao below.
namespace tavil::backoffice::contas {

enum class TTipoConta { tpReceber, tpPagar };

struct TValoresRenegociacao
{
    platform::Currency ValorOriginal, ValorJuros, ValorTotal, ValorDesconto, NovoValor;
};

// ValorTotal = original + interest under "Considerar valor Total", else the original; NovoValor =
// ValorTotal - the discount.
TValoresRenegociacao CalculaValoresRenegociacao(platform::Currency original, platform::Currency juros,
                                                bool considerarTotal, platform::Currency desconto);

// The discount field left with `texto`: an amount (0 or above) or, negative, a percentage of the total.
// False after the message ("O valor informado é inválido.", "Não é possível aplicar um desconto acima ou
// igual a 100%.", "O Valor do desconto não pode ser maior ou igual ao valor da conta.").
bool LeDescontoRenegociacao(const QString &texto, platform::Currency valorTotal,
                            platform::Currency &desconto);

// An instalment plan (TB_PARCELAMENTO) as the generation reads it.
struct TPlanoRenegociacao
{
    int idParcela = 0;
    int nParcelas = 1;
    QString intervaloVar; // 3-digit day counts in slots of 4 characters
    QString entrada;      // "S": the first instalment is due today
    int idPortador = 0;
    int idConta = 0;
    int idFormaPagto = 3; // 4 is the card form
    QString descFormaPagamento;
};

// The generation's settings: VCTO_DIA_UTIL ("P" forward, "A" backward, else none) and VCTO_MESMO_DIA.
struct TRegrasParcelas
{
    QString vencimentoDiaUtil;
    bool mesmoDia = false;
    QDate hoje;
    int idCliente = 0;
    int idPortador = 0;
    QString invReferencia;
};

// The fields of CDSCONTA_RECEBER, opened empty.
void CriaParcelasRenegociacao(platform::dataset::ClientDataSet &parcelas);

// dblParcelamentoChange: the rows of the plan with NovoValor spread; false (the grid empty) after
// "Não é possível dividir o valor total da nota para o número de parcelas selecionadas." when an
// instalment would fall below one cent. Plan 1 generates nothing.
bool GeraParcelasRenegociacao(platform::dataset::ClientDataSet &parcelas, const TPlanoRenegociacao &plano,
                              platform::Currency novoValor, const TRegrasParcelas &regras);

// The first row's due date typed again under VCTO_MESMO_DIA "S": while the plan's following slots are
// "030", each following row falls one calendar month after the previous one, moved to a working day as the
// generation moves it (a due date of today under the four forms that keep it stays).
void RepeteDiaVencimento(platform::dataset::ClientDataSet &parcelas, const TPlanoRenegociacao &plano,
                         const TRegrasParcelas &regras);

// The bearer (ID_PORTADOR, DESCCONTA_PORTADOR) or the card slip (NSU_CARTAO) of row `linha` (0-based)
// given to every following row that has none.
void PropagaParaSeguintes(platform::dataset::ClientDataSet &parcelas, int linha, const QString &campo);

} // namespace tavil::backoffice::contas

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice::contas {

// An old receivable (or payable) taking part in the renegotiation.
struct TContaRenegociada
{
    int id = 0; // ID_CTAREC, or ID_CTAPAG for payables
    QString documento;
    QString referencia; // INV_REFERENCIA (receivables)
    int idCliente = 0;  // the customer, or the supplier for payables
};

// What "Confirmar" records. For payables the grid's ID_CLIENTE is the supplier and its ID_CTAREC takes the
// new payable's id.
struct TRenegociacao
{
    TTipoConta tipo = TTipoConta::tpReceber;
    std::vector<TContaRenegociada> antigas;
    platform::dataset::ClientDataSet *parcelas = nullptr; // CDSCONTA_RECEBER
    TPlanoRenegociacao plano;
    int idFormaPagto = 0;
    int idContaPlano = 0; // the chart-account combo (dblPlanoContas)
    int idContaPlanoOrigem = 0;
    int idCtaRec = 0;
    QString documento;
    QString prefixo; // edtPrefixoConta
    int idPortador = 0;
    int idFuncionario = 0;
    QString foco; // set by a refusal: the control to focus
};

// Whether a boleto of the old receivables was already sent in a remittance file (INV_TRANSMIT 'S').
bool BoletoJaRemetido(platform::db::Connection &conexao, const std::vector<TContaRenegociada> &antigas);

// BitBtnConfirmarClick after its questions, in ONE transaction: the renegotiation row, every old account
// locked and found still open ("A conta <documento> não está mais em aberto."), an old account closed by
// the cancellation settlement (that receivable only, never the rest of its document) with its value taken
// off the receivables (CTA_CTAS_RECEBER C / CTA_VENDA_CANCELAMENTO D) or the payables (CTA_CTAS_PAGAR D /
// CTA_COMPRA_MERC C, "Estorno compra ..."), history, selection, boleto
// rows (receivables) and "B" link, every new account of a row with a value with its two daily movements,
// links and "N" row, and the down payment; a plan without instalments gives one account posted the same way
// (when above 0) and settled at once. A confirmation that would cancel the old accounts and post no new one
// (a plan that generates nothing, every row at 0) is refused with "Não há parcelas para gerar.". Answers the
// new renegotiation's id, or 0 after the refusal or failure message with nothing written. What the postings
// say is shown once the transaction ended (after a rollback only their warnings, before the failure).
int ConfirmaRenegociacao(platform::db::Connection &conexao, TRenegociacao &dados);

} // namespace tavil::backoffice::contas
