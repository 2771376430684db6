#pragma once

#include <functional>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include "backoffice/finance/receivables/inclusao_recebimento.h"
#include "backoffice/finance/receivables/lista_recebimento.h"
#include "platform/core/currency.h"
#include "shared/routines/bank_api/zoop_client.h"

// "Maquininha": one day's paid transactions of the card-payment platform read into a list of card-slip ids with
// their values and fees (the store's own transfers, then those of the maker's app), and that list matched with
// the open card receivables by transaction id. Nothing is posted.
namespace tavil::backoffice::retorno {

struct TTransferenciaZoop
{
    QString id; // the transaction id, recorded as the receivables' NSU_CARTAO
    platform::Currency valor, taxa;
};

struct TLeituraZoop
{
    std::vector<TTransferenciaZoop> transferencias; // cdsTransferencias
    platform::Currency comissoes;                   // cComissoes
    platform::Currency totalPravelo;                // cTotalPravelo
    int totalRegistros = 0;                         // iTotalResgistros
};

struct TOpcoesLeituraZoop
{
    QString pastaRespostas;             // "Rec. Zoop": the transaction answers kept
    std::function<QDateTime()> agora;   // the clock of the answers' file names (empty: the machine's)
};

// A JSON amount (number or text, "." as the decimal point) as money; 0 when it is none.
platform::Currency ValorJsonZoop(const QJsonValue &valor);

// The store's own transfers of `dia`, page by page; the error's message (empty: read to the end). Rows read
// before an error stay.
QString LeTransferenciasDiretas(shared::TZoopApi &api, const QDate &dia, TLeituraZoop &leitura,
                                const TOpcoesLeituraZoop &opcoes);
// The maker's app's transfers of `dia`, each instalment's share.
QString LeTransferenciasPravelo(shared::TZoopApi &api, const QDate &dia, TLeituraZoop &leitura,
                                const TOpcoesLeituraZoop &opcoes);

inline const QString kRelatorioZoop = QStringLiteral("zoop_contas_nao_recebidas.txt");

// Every transfer matched with the first open receivable (by due date) whose NSU_CARTAO is its id in capitals
// and added with the transfer's value, its fee kept for the posting; the unmatched ones as report lines.
QStringList RecebeTransferenciasZoop(contas::TListaRecebimento &lista, contas::TContextoRecebimento &contexto,
                                     const TLeituraZoop &leitura);

} // namespace tavil::backoffice::retorno
