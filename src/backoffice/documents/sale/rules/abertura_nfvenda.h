#pragma once

#include <functional>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "platform/core/currency.h"
#include "platform/core/message_hook.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::dataset {
class ClientDataSet;
}
namespace tavil::backoffice::sale {
class TDadosNFVenda;
}

// Opening the sale invoice window: a new invoice with its defaults, or a recorded invoice read whole for a
// change or copied into a new one (clone). An invoice that cannot be read whole (a line whose product no
// longer exists) is not opened: a clear message, nothing touched.
namespace tavil::backoffice::sale_form {

using platform::Currency;

// The settings the opening reads (shared rows of TB_PARAMETRO).
struct TParametrosAbertura
{
    QString ambiente;          // NFE-AMBIENTE
    QString emissao;           // NFE-EMISSAO: empty or "1" normal, any other a contingency
    int serieModeloPadrao = 0; // NFV_SERIE_MODELO_PADRAO (ID_SERMOD)
    QString serieEmUso, modeloEmUso;
    QString sTipoCont;                     // NFE_TIPO_CONTRIBUINTE_CLI
    bool msgRecalcularValorItens = false;  // MSG_RECALCULAR_VALOR_ITENS = "S"
    QString substrairICMSDeson;            // NFE_SUBTRAIR_ICMS_DESON
    QString taxaCFeNfVenda;                // TAXA_CFE_NFVENDA
    QString emitenteCRT;                   // EMITENTE_CRT
    QString rateioICMS;                    // NFE-RATEIOICMS
    QString calculaFCPInterno;             // CALCULA_FCP_INTERNO
    QString nfeVersao;                     // NFE-VERSAO
    bool campoAtacadoEstoque = false;      // PRC_ATACADO_GRADE = "S"
    bool bloqueiaDescontoPromocao = false; // NFV_BLOQ_DESCONTO_PROMOCAO, an integer other than 0
    bool descontoCondicional = false; // NFV_DESCONTO_CONDICIONAL = "S": the header discount is conditional
    // The sales integration account (CTA_VENDA_MERC): a new invoice's chart-of-accounts entry.
    int contaIntegracaoVenda = 0;
};
TParametrosAbertura LeParametrosAbertura(platform::db::Connection &conexao);
void AplicaParametros(const TParametrosAbertura &p, sale::TDadosNFVenda &dados);
// The Simples Nacional ICMS credit rate of the date's month (TB_ICMS_SIMPLES), 0 when none was given.
Currency AliquotaSimplesDoMes(platform::db::Connection &conexao, const QDate &data);

// The series offered: every series for a recorded invoice; for a new one the active series that are not
// NFC-e, managerial or SAT (homologation: model 55, series 99 or 969). Fields: SERIEMODELO, ID_SERMOD,
// NF_SERIE, NF_MODELO, NF_PROXIMA, NF_STATUS.
void CarregaSeries(platform::db::Connection &conexao, platform::dataset::ClientDataSet &series, bool notaNova,
                   const QString &ambiente);
// What a new invoice still needs registered before it can be saved: no series offered (`series` empty)
// and no nature of operation in TB_NAT_OPERACAO, each with where to register it; empty when nothing is
// missing.
QString CadastrosFaltantesNotaNova(platform::db::Connection &conexao,
                                   const platform::dataset::ClientDataSet &series);
// Writes the first number of a series never used; false when the write failed.
bool GravaNumeroInicialSerie(platform::db::Connection &conexao, int idSermod, int numero);

// A new invoice: ENT_SAI "1", customer 0, the dates of `agora`, the default series (or the one in use),
// "N" for the delivery address, freight "9", no plan; the values the last recorded invoice left (kind, brand,
// presence indicator or "1", intermediary, producer/reseller flag).
// The nature of operation a new invoice proposes: for a return to the supplier the parameter
// NAT_OPERACAO_DEV_COMPRA, else the nature remembered while the program runs; when that is empty, the
// nature of the last sale invoice. What it proposes is remembered.
QString NaturezaPropostaNotaNova(platform::db::Connection &conexao, bool devolucaoCompra);

void IniciaNotaNova(sale::TDadosNFVenda &dados, const platform::dataset::ClientDataSet &series,
                    const TParametrosAbertura &p, const QDateTime &agora);

// The unit price a line takes when the invoice is loaded: asked once per opening when the setting asks
// for it ("Deseja atualizar os valores dos itens?"): Yes takes the product's current price (its cost for a
// transfer CFOP, the kit's item price for a kit line), No the stored price.
class TValorUnitarioAbertura
{
public:
    TValorUnitarioAbertura(platform::db::Connection &conexao, bool perguntar,
                           bool transacaoTEFConfirmada = false)
        : m_conexao(conexao), m_perguntar(perguntar), m_travado(transacaoTEFConfirmada)
    {
    }
    Currency operator()(int idIdentificador, int idKit, const QString &cfop, Currency valorGravado);
    // 0 undecided, 6 update, 7 keep.
    int decisao() const { return m_decisao; }

private:
    platform::db::Connection &m_conexao;
    bool m_perguntar;
    bool m_travado;
    int m_decisao = 0;
};

struct TResultadoAbertura
{
    bool aberta = false;
    QString mensagem;          // why it was refused
    platform::MessageKind tipoMensagem = platform::MessageKind::Warning; // how the refusal is shown
    QString descricaoNatureza; // the nature's description, for the nature panel
    QString cfopNatureza;
    int idCliente = 0;
    int idTabelaPreco = 0; // the price table the invoice was recorded with (0: none)
    int idTransportadora = 0;
    QString cnpjTransp, enderecoTransp, cidadeTransp, ufTransp, ieTransp;
    int numeroComplemento = 0; // NF_NUMERO of the invoice this one complements (0: none)
    QString finalidadeComplemento;
    bool cloneComLote = false; // a cloned line sold by lot came with quantity 0
};

// Reads invoice `idNFVenda` into the datasets: for a change (`clone` false) as recorded, its lines "U" (an
// invoice that may no longer change is refused, sale/alteracao_nfvenda.h); for a clone as a new invoice (no
// key, number 0, the dates of `agora`, no payment form or plan), its lines "I". Header freight, insurance,
// discount and expenses are the sums of the lines.
TResultadoAbertura AbreNotaGravada(sale::TDadosNFVenda &dados, platform::db::Connection &conexao,
                                   int idNFVenda, bool clone, const QDateTime &agora,
                                   TValorUnitarioAbertura &valorUnitario);

// True when the recorded invoice has card or PIX transactions taken through the integrated TEF (setting
// NFE_TEF_INTEGRADO "S"): a payment with its authorisation not marked unconfirmed ("N"). Such an invoice
// keeps its prices when opened.
bool TemTransacaoTEFConfirmada(platform::db::Connection &conexao, int idNFVenda);

// The products of the invoice's lines that no longer exist ("item N (produto X)").
QStringList LinhasSemProduto(platform::db::Connection &conexao, int idNFVenda);

// The complement origin: the invoices numbered `numero` (any status, not model "GR"), or for the search
// typed, those not cancelled, newest first. Fields ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, CLIENTE,
// DT_EMISSAO.
void ConsultaNFPorId(platform::db::Connection &conexao, platform::dataset::ClientDataSet &lista, int numero);
void PesquisaNFOrigem(platform::db::Connection &conexao, platform::dataset::ClientDataSet &lista,
                      const QString &texto);
// What a complement that wants `idOrigem` must know: no link (free), a link by a live complement (taken: a
// sale may have several) or by a cancelled one (asked).
struct TVinculoOrigem
{
    enum Situacao { Livre, VinculadaAtiva, VinculadaCancelada } situacao = Livre;
    int numeroVinculada = 0;
};
TVinculoOrigem VerificaVinculoOrigem(platform::db::Connection &conexao, int idOrigem);

} // namespace tavil::backoffice::sale_form
