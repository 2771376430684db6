#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

#include "backoffice/finance/receivables/inclusao_recebimento.h"
#include "backoffice/finance/receivables/lista_recebimento.h"
#include "shared/routines/bank_api/pix_client.h"

// "QRCode PIX": the PIX service asked, page by page, which of the store's open PIX charges were paid; each
// paid one enters the receiving list through its own look-up with the receivable's value. Nothing is posted.
namespace tavil::backoffice::retorno {

struct TOpcoesPix
{
    shared::ConfiguracaoPix configuracao;
    // Two or more provider accounts among the charges: the one to query (nullopt: stop).
    std::function<std::optional<QString>(const QStringList &contas)> escolheConta;
    // The wait popup, shown while the service is asked and closed before any message.
    std::function<void(bool mostra, const QString &mensagem)> aguarde;
};

struct TResultadoPix
{
    bool consultou = false; // the service answered and the list has rows
    int paginas = 0;        // pages sent
    QString contaBancaria;  // the store's bank account of the list's current receivable
};

TResultadoPix ConsultaPagamentosPix(contas::TListaRecebimento &lista, contas::TContextoRecebimento &contexto,
                                    const TOpcoesPix &opcoes);

} // namespace tavil::backoffice::retorno
