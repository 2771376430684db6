#pragma once

#include <memory>

#include <QDate>
#include <QList>

#include "platform/core/currency.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The closing report of the point-of-sale registers ("Relatório de Fechamento de Caixa") without widgets:
// every closed register movement of the period with its amounts per kind, its totals, the values typed at a
// blind closing with their differences and the reasons of its supplies and bleeds; the sales of the NFC-e
// app, which have no register movement, in a group of their own. It only reads what the point of sale
// recorded.
namespace tavil::backoffice {

// The fixed kinds beside the payment forms.
enum TTipoFechamento {
    kFechAbertura = 95,
    kFechSuprimento = 96,
    kFechSangria = 97,
    kFechTrocoCredito = 98,
    kFechRecebimento = 99,
    kFechRecebimentoBancos = 100,
    kFechRecebimentoCredito = 101
};

struct TFiltroFechamentoCaixa
{
    QDate inicio, fim;
    int caixa = 0; // 0: every register ("TODOS")
    // the point-of-sale setting NFCE_PENDENTES_FECHAMENTO: documents not yet authorised count unless "N"
    bool pendentes = true;
};

// The registers of the list: those with a register movement or an app sale, in order.
QList<int> CaixasFechamento(platform::db::Connection &conexao);

// The statement of the rows per register movement and kind (see the .cpp), the register bound as :CAIXA
// when one is chosen.
QString SqlFechamentoCaixa(const TFiltroFechamentoCaixa &filtro);

struct TDadosFechamentoCaixa
{
    // one row per register movement and kind, zero kinds left out: ID_FMANFCE, DESCRICAO, DATA_ABERTURA,
    // DATA_FECHAMENTO, ID_PDV_MOV, MOVIMENTA_CAIXA, CAIXA, ID_FUNCIONARIO, NOME, VLR_TOTAL, VLR_SAQUE,
    // TIPOVENDA; register movements first (by closing), then the app sales
    std::shared_ptr<platform::report::TableReportData> fechamento;
    // one row per register movement (TIPOVENDA, ID_PDV_MOV, CAIXA, DATA_ABERTURA, DATA_FECHAMENTO,
    // ID_FUNCIONARIO, NOME) with its totals TOTAL_GAVETA, TOTAL_GERAL, TOTAL_ENTRADA and, after a blind
    // closing (CEGO 1; else 0), the differences typed - computed DIF_DINHEIRO, DIF_CHEQUE, DIF_CREDITO, DIF_DEBITO,
    // DIF_PIX
    std::shared_ptr<platform::report::TableReportData> movimentos;
    // TIPOVENDA (0), ID_PDV_MOV, CODIGO, DESCRICAO, DATAEHORA, VALOR, MOTIVO
    std::shared_ptr<platform::report::TableReportData> motivos;
    // TIPOVENDA (0), ID_PDV_MOV, ESPECIE, VALOR
    std::shared_ptr<platform::report::TableReportData> cego;
    // per kind over every register movement: ID_FMANFCE, DESCRICAO, VLR_TOTAL, VLR_SAQUE
    std::shared_ptr<platform::report::TableReportData> totais;

    bool vazio() const { return !fechamento || fechamento->rowCount() == 0; }
};
TDadosFechamentoCaixa CarregaFechamentoCaixa(platform::db::Connection &conexao,
                                             const TFiltroFechamentoCaixa &filtro);

void MontaRelFechamentoCaixa(platform::report::Report &relatorio);
// `motivo`: the reasons of supplies and bleeds printed; `totalizar`: the totals per kind at the end.
void ConfiguraRelFechamentoCaixa(platform::report::Report &relatorio, const TDadosFechamentoCaixa &dados,
                                 bool motivo, bool totalizar);

} // namespace tavil::backoffice
