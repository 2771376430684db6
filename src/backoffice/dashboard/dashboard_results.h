#pragma once

#include <atomic>

#include <QDate>
#include <QList>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::backoffice {

// One day of the cash-flow table: texts as the chart reads them ("." decimal mark).
struct TFluxoCaixaLinha
{
    QString data, vlr_rec, vlr_pag, vlr_chq, vlr_dif;
};

struct TLucroGrupoLinha
{
    QString DESCRICAO;
    double TOT_CUSTO = 0, TOT_VENDA_LIQ = 0, TOT_LUCRO = 0, percent = 0;
};

struct TVendaVendedorLinha
{
    double vlr_total = 0, comissao = 0;
    int id_vendedor = 0;
    QString nome;
};

struct TPorDFeLinha
{
    QDate dt_emissao;
    QString documento;
    platform::Currency vlr_total;
};

// What the loaders fill and the page builder reads. Each loader writes only its own members.
struct TResultadosDashboard
{
    // CarregaVendasDIasMes
    double VendidoDia = 0, VendidoMes = 0;
    QString VendidoDiaADia;
    // CarregaValoresSaldoContas
    QString LinhaSaldoContas;
    int QtdLinhasSAldoContas = 0;
    // CarregaResumosConta
    platform::Currency AReceberDia, APagarDia, RecedibasDIa, PagasDia, AReceber, APagar, Recedibas, Pagas;
    // CarregaDespesasXReceitas (AnoMes as "MM/yyyy", values with "." as decimal mark)
    QString AnoMes1, AnoMes2, AnoMes3;
    QString Rece1 = QStringLiteral("0"), Rece2 = QStringLiteral("0"), Rece3 = QStringLiteral("0");
    QString Desp1 = QStringLiteral("0"), Desp2 = QStringLiteral("0"), Desp3 = QStringLiteral("0");
    // CarregaEstoqueMinimo
    QString LinhaEstoqueMinimo;
    // CarregaInadimplencia
    double Inadimplencia_1a89 = 0, Inadimplencia_90a180 = 0, Inadimplencia_191a999999 = 0;
    // CarregaInadimplenciaFaixa
    double Inadimplencia_Faixa_18a24 = 0, Inadimplencia_Faixa_25a29 = 0, Inadimplencia_Faixa_30a39 = 0,
           Inadimplencia_Faixa_40a49 = 0, Inadimplencia_Faixa_50a64 = 0, Inadimplencia_Faixa_65a84 = 0,
           Inadimplencia_Faixa_85a99 = 0, Inadimplencia_Faixa_nda = 0;
    // CarregaDadosVendaPeriodo
    QString RefeInicial, ReferenciaAnt;
    double ValorInicial = 0, ValorAnt = 0;
    // The in-memory tables
    QList<TFluxoCaixaLinha> memFluxoCaixa2;
    QList<TLucroGrupoLinha> memLucroGrupo;
    QList<TVendaVendedorLinha> memVendasVendedor;
    QList<TPorDFeLinha> memPorDFe;
};

// What a loader reads besides its connection: the period, today (the local date, given so tests fix it),
// the cash account of the main window and the window's closing flag.
struct TPeriodoDashboard
{
    QDate DataInicio, DataFim, Hoje;
    int iContaIntegracaoCAIXA = 0;
    const std::atomic<bool> *fechando = nullptr;

    bool janelaFechando() const { return fechando && fechando->load(std::memory_order_acquire); }
};

} // namespace tavil::backoffice
