#pragma once

#include <functional>
#include <vector>

#include <QString>

#include "platform/core/currency.h"
#include "pos/sale_data/pagamento_aberto.h"

namespace tavil::platform::dataset {
class ClientDataSet;
}
namespace tavil::pos {
struct TItemVendaPdv;
}

namespace tavil::pos::fechamento {

class ITelaFechamento;

// The Ceará card-payment validator around the TEF: before the cards are sent, a payment id for each card
// still to be taken; after the TEF walk, the card data of each approved card. Only a CE station issuing
// CF-e through the state integrator uses it.
bool UsaValidadorPagamento(const QString &ufEmitente, const QString &tipoDocumento, bool mfeSemIntegrador);

// The card data the validator is told of an approved payment (TSat::EnviaStatusPagamento).
struct TStatusPagamentoVFPe
{
    int idPagamento = 0;
    bool local = false;
    QString codigoAutorizacao;
    QString bin;
    QString donoCartao;
    QString dataExpiracao;
    QString instituicaoFinanceira;
    int parcelas = 0;
    QString codigoPagamento;
    platform::Currency valor;
    QString tipo;
    int ultimosQuatroDigitos = 0;
};

// The validator itself (the register's SAT). A card step handed none asks nothing and reports nothing.
class IValidadorPagamentos
{
public:
    virtual ~IValidadorPagamentos() = default;
    // TSat::EnviarPagamento("TEF", the ICMS base, the payment's value): the payment id, negative when the
    // validator stored it locally, 0 when refused.
    virtual int EnviarPagamento(platform::Currency baseIcms, platform::Currency valor) = 0;
    // TSat::EnviaStatusPagamento: the validator's record id (0 when refused).
    virtual int EnviaStatusPagamento(const TStatusPagamentoVFPe &status) = 0;
};

// The ICMS base the validator receives with each card: each item's quantity × unit price less its discount,
// its own and the promotion's (not less it when the discount is conditional, NFV_DESCONTO_CONDICIONAL "S"),
// in cents, times the share of its tax rule's ICMS base (`percentualBase` of ID_CTI_CFE, in percent).
platform::Currency
CalculaBaseIcmsVFPe(const std::vector<TItemVendaPdv> &produtos, bool descontoCondicional,
                    const std::function<platform::Currency(const QString &cti)> &percentualBase);

// Each card row still to be taken (form 0) without a payment id asks the validator for one (the screen's
// please-wait popup shown meanwhile, when there is a screen): the row's validator id and whether it is local
// written. False when the validator refused one (its id 0): the confirmation stops. A failure while asking is
// passed over: the cards go on without an id.
bool SolicitaPagamentosVFPe(std::vector<TPagamentoAberto> &pagamentos, platform::Currency baseIcms,
                            IValidadorPagamentos &validador, ITelaFechamento *tela);

// Each approved card row (form 3 or 4) with a payment id and no validator record is reported with its TEF
// data (BIN, holder and expiry are not known to the till); the record id goes to the row's validator data.
// Failures are passed over.
void InformaPagamentosVFPe(std::vector<TPagamentoAberto> &pagamentos, int ultimosQuatroDigitos,
                           IValidadorPagamentos &validador, ITelaFechamento *tela);

} // namespace tavil::pos::fechamento
