#pragma once

#include <functional>

#include <QDate>
#include <QString>

#include "fiscal/issuing/linha_dados.h"
#include "fiscal/nfe/model/nfe_document_tree.h"
#include "platform/core/currency.h"

// The payment group of the NFC-e built from a recorded sale: one detPag per payment row
// (TB_NFVENDA_FMAPAGTO_NFCE), the change, the PIX notes, the card details, the Rio Grande do Sul decree on
// integrated payments and the cent the payments may exceed the total by. The NF-e's payment rule
// (fiscal::PreenchePagamentos) differs from this one in nearly every step, so the NFC-e keeps its own.
namespace tavil::pos {

struct TDadosPagamentosNFCe
{
    platform::Currency troco;   // VLR_TROCO of the sale
    platform::Currency totalNF; // TOT_NF of the sale
    bool versao400 = true;      // layout 4.00: the change is written
    QString ufEmitente;
    QString cnpjEmitente;
    bool decreto56670 = false; // NFCE_DECRETO_56670 "S"
    bool homologacao = false;
    QDate hoje;                     // invalid: today
    bool convertidaDeCupom = false; // the sale was converted from managerial coupons
};

// The card row of a payment id (ID_NUMPAG): BANDEIRA, ADMINISTRADORA, CPF_CNPJ, FORMA_ENVIO, NUM_AUT;
// empty when there is none.
using TCartaoDoPagamento = std::function<fiscal::TLinhaDados(int idNumPag)>;

// Fills nfe.pag, pag.vTroco and the PIX notes of nfe.InfAdic.obsCont from the payment rows (ID_NFCE,
// DESCRICAO, N_PARCELAS, ID_FMANFCE, ID_NUMPAG, VLR_PAGTO, MEIO_PAGTO, TEF_CODIGO_AUTORIZACAO,
// PIX_COD_AUTORIZACAO) and raises vNF by the cent the payments exceed TOT_NF by. The change is added to the
// first cash row only (payments less change equal the total). An integrated PIX whose card administrator
// has no registered CPF/CNPJ shows the notice through the message hook and carries the issuer's CNPJ.
// False when a payment code was not known (that row carries the first code).
bool PreenchePagamentosNFCe(fiscal::TNFe &nfe, const fiscal::TLinhas &pagamentos,
                            const TCartaoDoPagamento &cartao, const TDadosPagamentosNFCe &d);

// The rows PreenchePagamentosNFCe reads, of one sale, every value bound.
fiscal::TLinhas LePagamentosNFCe(platform::db::Connection &conexao, platform::db::Transaction &transacao,
                                 int idNFVenda);
// The card row of a payment id, read in the transaction given.
fiscal::TLinhaDados LeCartaoDoPagamento(platform::db::Connection &conexao,
                                        platform::db::Transaction &transacao, int idNumPag);

} // namespace tavil::pos
