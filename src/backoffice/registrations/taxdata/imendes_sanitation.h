#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "backoffice/registrations/taxdata/imendes_client.h"
#include "backoffice/registrations/taxdata/imendes_writers.h"
#include "platform/core/message_hook.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The batch sanitation of the store's products at the tax-rule service and the synchronisation of the
// products the service changed or returned, without widgets: the functions window runs them off the
// interface thread on a connection of their own.
namespace tavil::backoffice {

// A product sent in the current batch.
struct TEnvioIMendes
{
    int idIdentificador = 0;
    int idImendes = 0; // its "id" in the batch
    int idEstoque = 0;
    QString codImendes; // the service's code sent, empty when none
};

// The options that shape how an answer is applied (parameters IMENDES_*; the flags of the client).
struct TOpcoesAplicacaoIMendes
{
    bool simplesNacional = false;
    bool consultarIPI = false;
    bool taxasIguais = false;
    bool bcReduzidaCst20 = false;
    bool manterCstPisCofins = false;
    QDate dataServidor;
};
TOpcoesAplicacaoIMendes LeOpcoesAplicacaoIMendes(platform::db::Connection &conexao);

// The CST rule: a stored code of one character (or none) takes the answer's code whole, a longer one keeps
// its origin digit and takes characters 2 and 3 of the answer's code.
QString CombinaCstIMendes(const QString &armazenado, const QString &resposta);
// The PIS/COFINS code of sales: the digits of "cstSai", "49" for a Simples Nacional issuer when they are
// "01" or "06", unless the keep-06 option holds and "nri" begins with "918".
QString CstPisCofinsIMendes(const QString &cstSai, const QString &nri, const TOpcoesAplicacaoIMendes &opcoes);

// The rate-code choices of one answer element (TB_ESTOQUE's ID_CTI_CFE, ID_CTI, ID_CTI_FCP); empty codes
// are left out of the writes. Creates missing codes through AplicaTaxasIMendes in `modo`.
struct TTaxasElementoIMendes
{
    QString idCtiCfe, idCti, idCtiFcp;
};
TTaxasElementoIMendes EscolheTaxasIMendes(const TContextoTaxasIMendes &ctx, const QJsonObject &elemento,
                                          const TOpcoesAplicacaoIMendes &opcoes, const QString &modo);

// The fuel row of an identifier for the service's ANP code (compared without dots), written at once; false
// when the code is not in TB_COD_PROD_ANP (nothing written).
bool GravaCombustivelIMendes(platform::db::Connection &conexao, platform::db::Transaction *transacao,
                             int idIdentificador, const QString &codANP);

// The two writes of one answer element for the product sent (the master's write only when
// `escreveEstoque`); the fuel row is written at once on `conexao`. Raises on a database failure of the
// fuel write or of the rate codes.
TGravacaoIMendes MontaGravacaoIMendes(const TContextoTaxasIMendes &ctx, const TEnvioIMendes &envio,
                                      const QJsonObject &elemento, const TOpcoesAplicacaoIMendes &opcoes,
                                      bool escreveEstoque);

// The products named by a synchronisation or an XML import: identifiers and bar codes.
struct TItensIMendes
{
    QList<int> identificadores;
    QStringList codBarras;
    bool vazio() const { return identificadores.isEmpty() && codBarras.isEmpty(); }
};
// Turns the changed codes of the service into items: a code longer than 11 characters is a bar code, any
// other an identifier; a code that is not made of digits only is refused and listed in `recusados`.
TItensIMendes ItensAlteradosIMendes(const QStringList &codigos, QStringList *recusados);

// One message of a run, as it is shown.
struct TMensagemIMendes
{
    QString texto;
    platform::MessageKind tipo = platform::MessageKind::Information;
};

// The end of a run: the messages shown (in order), the files written, the requests sent.
struct TResultadoIMendes
{
    bool concluido = false; // the run reached its normal end
    std::vector<TMensagemIMendes> mensagens;
    QStringList arquivos; // written and to be opened (also "sLogErro.txt", which is not opened)
    int requisicoes = 0;
    int produtosEnviados = 0;
};

// The run: sanitation, synchronisation and history, on `conexao` (the run's own), its writes through the
// bounded pool made from `fabrica` (`maxGravadores` writers at most; 0: GravadoresIMendes of `conexao`).
// Messages go to the message hook as they come (and to the result); the
// wait popup's text goes to `progresso`.
class TSaneamentoIMendes
{
public:
    TSaneamentoIMendes(platform::db::Connection &conexao, FabricaConexaoIMendes fabrica,
                       int maxGravadores = 0);

    // The products of "Alterados" and "XML".
    TItensIMendes sItens;
    // Test environment only: the number of batches at most (0: all).
    int maxLotes = 0;
    // Told the wait text and the batch being sent (1-based) of the batches.
    std::function<void(const QString &texto, int lote, int lotes)> progresso;

    // "Total", "Pendentes" with "|Alterados pelo Usuário" and "|Não Consultados", those two alone,
    // "Alterados" or "XML".
    TResultadoIMendes Saneamento(const QString &selecao);
    // The changed products (ALTERADOS) sanitised, IMENDES_SINCRONIZAR stored, then the history.
    TResultadoIMendes Sincroniza(const QString &dataServidor);
    // The returned products listed in "ProdutosDevolvidos.txt" and removed at the service.
    TResultadoIMendes Historico();

    // Removes the automatic rate codes ("C" and two digits) that no product or tax rule uses; false after
    // the message of its first failure.
    static bool ExcluirTaxasNaoUsadas(platform::db::Connection &conexao,
                                      TResultadoIMendes *resultado = nullptr);

private:
    void mostra(TResultadoIMendes &r, const QString &texto,
                platform::MessageKind tipo = platform::MessageKind::Information);

    platform::db::Connection &m_conexao;
    FabricaConexaoIMendes m_fabrica;
    int m_maxGravadores;
};

// The filter of a selection (" and (...)") over tep.status_imendes; empty for "Total".
QString FiltroSelecaoIMendes(const QString &selecao);

} // namespace tavil::backoffice
