#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QDate>
#include <QString>

#include "backoffice/finance/receivables/inclusao_recebimento.h"
#include "backoffice/finance/receivables/lista_recebimento.h"
#include "platform/core/currency.h"
#include "shared/routines/bank_api/cresol_client.h"
#include "shared/routines/bank_api/inter_client.h"

namespace tavil::backoffice {
class TBoletoWS;
}

// "Importar Ret. API": the banks asked which boletos registered through their APIs were paid, each paid one
// entering the receiving list through its own look-up. Banco Inter (077) and Cresol (133) by a period of
// payment dates, Sicredi (748) and Sicoob (756) title by title for the open boletos of the wallet's bearer.
// Nothing is posted.
namespace tavil::backoffice::retorno {

// One active collection wallet registered through a bank API.
struct TCarteiraAPI
{
    int idCarteira = 0;
    QString codBanco, nome, descConta;
    QString clientId, clientSecret; // the secret as the wallet keeps it, read back
    int idPortador = 0;
};
// The active wallets of Inter, and of Sicredi, Sicoob and Cresol registered through the API.
std::vector<TCarteiraAPI> CarteirasAPI(platform::db::Connection &conexao);

struct TOpcoesAPI
{
    int idFuncionario = 0;
    // "Período para Recebimento" with the start proposed: the chosen start and end (nullopt: cancelled).
    std::function<std::optional<std::pair<QDate, QDate>>(const QDate &inicio)> periodo;
    std::function<shared::ConfiguracaoInter()> configuracaoInter;
    std::function<shared::ConfiguracaoCresol()> configuracaoCresol;
    // Sicredi and Sicoob: the web-service client set up before the wallet is given to it (tests: hosts,
    // files, today); empty: the installation's.
    std::function<void(TBoletoWS &)> configuraWS;
    // The wait popup "Comunicando com a API...", closed before any message and at the end.
    std::function<void(bool mostra, const QString &mensagem)> aguarde;
};

struct TResultadoAPI
{
    bool executarOK = false; // the OK step follows
    platform::Currency recebido;
    QString historico;       // set when something was received
    QString formaPagamento;  // the wallet's account description, when something was received
};

inline const QString kNenhumaPaga =
    QStringLiteral("Nenhuma das contas abertas foram encontradas como \"Pagas\" no banco.");
inline const QString kNenhumaNoPeriodo = QStringLiteral("Nenhuma conta recebida no período selecionado!");

// ConsultaPagamentosAPI for the wallet; other banks only run the OK step.
TResultadoAPI ConsultaPagamentosAPI(contas::TListaRecebimento &lista, contas::TContextoRecebimento &contexto,
                                    const TCarteiraAPI &carteira, const TOpcoesAPI &opcoes);

// The start date proposed: the stored last end date (dd/mm/yyyy), else today.
QDate InicioProposto(const QString &guardado, const QDate &hoje);

} // namespace tavil::backoffice::retorno
