#pragma once

#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::dataset {
class ClientDataSet;
}
namespace tavil::shared::tef {
struct TResposta_TEF;
}

// The card and PIX transactions a sale invoice takes while it is saved, without widgets.
namespace tavil::backoffice::sale_card {

// One card or PIX transaction of the invoice.
struct TDadosTEF
{
    QString Operacao;          // "Crédito", "Débito" or "PIX"; empty when rebuilt from a recorded payment
    int Forma_Envio = 0;       // 1 TEF, 4 POS integrated by Daxo, 0 POS typed in
    QString Num_Aut;           // authorisation / transaction number (empty for PIX on a POS)
    QString PIX_Cod_Autorizacao;
    QString POS_Serial;        // empty for TEF
    int ID_Bandeira = 0;
    int ID_Administradora = 0;
    int ID_Parcela = 0;        // the plan chosen on the POS; 0 for TEF
    int ID_Portador = 0;
    QString TEF_bin, TEF_codigo_cartao, TEF_codigo_autorizacao;
    platform::Currency Saque;  // cash withdrawal (TEF); 0 for POS
    QString TEF_Confirmado;    // "P" TEF waiting for confirmation, "S" POS; rebuilt: the payment's own
    QString TipoTEF;           // "tefdial", "sitef", "POS" or "Daxo"
    bool UltimoCartao = false; // sent as the last card of the sale
    QString Finalizacao, TEF_Portador, Data, Hora, ValorTot;
    QDate Dt_Debito_PreDatado;
    int Num_Parcelas = 0;      // TEF's instalments; 0 for POS
};
using TListaDadosTEF = std::vector<TDadosTEF>;

// Stores the transaction of payment number `n` (from 1) at index n - 1; the list's length becomes n.
void GuardaDadosTEF(TListaDadosTEF &lista, int n, const TDadosTEF &dados);

// Some transaction is not "N" (rebuilt payments without authorisation lock nothing).
bool HaTransacoesCartao(const TListaDadosTEF &lista);

// TravaPagamentosCartao: `travar` says the payment form, plan, presence and NSU column become
// read-only; `resultado` answers the caller (limited to a recorded invoice, `tag` 1, by `somenteGravada`).
struct TTravaPagamentos
{
    bool travar = false;
    bool resultado = false;
};
TTravaPagamentos TravaPagamentosCartao(bool presencial, const TListaDadosTEF &lista, bool somenteGravada,
                                       int tag);

// The TEF client's `Ultimo_Cartao` for payment n of `total`: TEF Dial only on the last one, any other
// client always.
bool UltimoCartaoTEF(const QString &tipoTEF, int n, int total);

// The ids the caller looked up for the answer's (or dialog's) texts.
struct TIdsCartao
{
    int bandeira = 0, administradora = 0, portador = 0;
};

// The record of an approved TEF answer ("PIX" when it carries a PIX code, "Crédito" for form 3, else
// "Débito"; pending "P", sent by TEF).
TDadosTEF DadosTEFResposta(const shared::tef::TResposta_TEF &resposta, const QString &tipoTEF, bool ultimo,
                           const TIdsCartao &ids);

// What the POS card dialog gave on OK.
struct TResultadoPOS
{
    QString solucao; // "POS" or "Daxo"
    QString operacao, numAut, serial;
    int idPortador = 0, idParcela = 0;
    QDate preDatado; // Daxo's pre-dated debit (null: none)
};
// The record of a POS payment ("Crédito" and "PIX" as given, anything else "Débito"; confirmed "S").
TDadosTEF DadosTEFPOS(const TResultadoPOS &pos, const TIdsCartao &ids);

// The payment row's card columns from a record (FORMA_ENVIO, TRANSACAO_CONFIRMADA, ID_PARCELA, NUM_AUT,
// PIX_COD_AUTORIZACAO, POS_SERIAL, ID_BANDEIRA, ID_ADMINISTRADORA, TEF_BIN, TEF_CODIGO_CARTAO,
// TEF_CODIGO_AUTORIZACAO, VLR_SAQUE); the row is edited and posted.
void AplicaDadosTEFPagamento(platform::dataset::ClientDataSet &pagamento, const TDadosTEF &dados);

// CarregaTransacoesTEF: with `presencial`, a record per payment row with NUM_AUT or PIX_COD_AUTORIZACAO
// (no operation, holder 0); the dataset is left on its first row.
TListaDadosTEF CarregaTransacoesTEF(platform::dataset::ClientDataSet &cdsPagamentos, bool presencial);

// The pending TEF transactions (sent by TEF, a card or PIX operation, "P") into the client's payment
// dataset (INDICE, TEFULTIMOCARTAO, TEFTIPOTEF, TEFPORTADOR, ID_FORMAPAG 3 credit / 4 other, ID_NFCE 17 for
// PIX, CARTAONUMTRANSACAO, CARTAOFORMA_ENVIO, TEFFINALIZACAO, TEFVALORTOT, TEFCODAUTORIZACAO, TEFDATA,
// TEFHORA), indexed by INDICE. Answers how many; with none the dataset is left alone.
int MontaPagamentosTEF(const TListaDadosTEF &lista, platform::dataset::ClientDataSet &cds);

// The payment form a PIX transaction moves the payment to.
inline const QString kFormaPIX = QStringLiteral("Pagamento Instantâneo (PIX)");

// The notice shown when a card payment was paid with PIX at the terminal: Daxo's own text for a Daxo
// POS, else "O pagamento no POS/TEF foi feito com PIX." and the change of the payment form.
QString MensagemTrocaFormaPIX(const TDadosTEF &dados);

// ParcelamentoDoTEF: the plan of `planos` (ID_PARCELA, DESCRICAO, N_PARCELAS, ENTRADA) a card transaction
// falls in: the first plan without a down payment, with the transaction's number of instalments and whose
// description contains its operation ("crédito", "débito"; case ignored). None (or a PIX): the record's own
// ID_Parcela. The dataset is left on the plan found (or at its end).
int ParcelamentoDoTEF(const TDadosTEF &dados, platform::dataset::ClientDataSet &planos);

} // namespace tavil::backoffice::sale_card
