// What the files of the sale invoice's billing share: the includes and the small helpers.
#pragma once

#include "backoffice/documents/sale/billing/faturamento_nfvenda.h"

#include <algorithm>
#include <cmath>

#include "backoffice/documents/payments/campos.h"
#include "backoffice/documents/payments/edicao_parcelas.h"
#include "backoffice/documents/payments/planos.h"
#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "platform/core/format.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/query_binding.h"
#include "shared/routines/finance/cashback.h"
#include "shared/routines/finance/credit_figures.h"
#include "shared/routines/finance/credito_recebimentos.h"
#include "shared/routines/finance/instalments.h"
#include "shared/routines/finance/receivable_codes.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::payments {

using namespace campos;
using platform::Currency;
using platform::MessageKind;
using platform::dataset::ClientDataSet;
using platform::dataset::DataSetState;
using shared::MostraMensagem;

namespace faturamento {

inline void editaCabecalho(ClientDataSet &cab)
{
    if (cab.state() == DataSetState::Browse)
        cab.edit();
}

// The payment forms statement of the invoice: active forms of the uses N, M and A, with the point-of-sale
// kind of the same description; the store-credit form hidden when asked.
// The active payment forms the invoice may take: the one of several forms ("M") only with layout 4.00.
inline QString sqlFormas(bool esconderCreditoLoja, bool layout400)
{
    return QStringLiteral(
               "select TFP.ID_FMAPGTO, TFP.DESCRICAO, TFP.STATUS, TFP.UTILIZACAO, TFP.GERA_CASHBACK, "
               "TFN.ID_FMANFCE from TB_FORMA_PAGTO_SIS TFP left join TB_FORMA_PAGTO_NFCE TFN on "
               "TFN.DESCRICAO = TFP.DESCRICAO where TFP.STATUS = 'A' and TFP.UTILIZACAO in (") +
           (layout400 ? QStringLiteral("'N', 'M', 'A')") : QStringLiteral("'N', 'A')")) +
           (esconderCreditoLoja ? QStringLiteral(" and TFP.DESCRICAO <> ?") : QString()) +
           QStringLiteral(" order by char_length(TFP.ID_FMAPGTO), TFP.ID_FMAPGTO");
}

} // namespace faturamento
using namespace faturamento;

} // namespace tavil::backoffice::payments
