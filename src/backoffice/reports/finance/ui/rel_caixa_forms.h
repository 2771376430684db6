#pragma once

#include <memory>

#include <QDate>

#include "backoffice/reports/finance/cash_reports.h"
#include "shared/routines/reports/ui/rel_padrao_fast.h"

namespace tavil::backoffice {

// "Caixa do Dia": the cash account's (`iContaCaixa`) movements of `dtDia`, both set by the opener (the cash
// module: its current row's date).
class TformRelCaixaDiaFast : public shared::TformRelPadraoFast
{
    Q_OBJECT
    Q_PROPERTY(QDate dtDia MEMBER dtDia)
    Q_PROPERTY(int iContaCaixa MEMBER iContaCaixa)
public:
    explicit TformRelCaixaDiaFast(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QDate dtDia;
    int iContaCaixa = 0;
    std::shared_ptr<platform::report::TableReportData> Movimentos;

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

// "Balancete - Saldo das Contas": every active analytical account with its balance.
class TformRelBalanceteSaldoFast : public shared::TformRelPadraoFast
{
    Q_OBJECT
public:
    explicit TformRelBalanceteSaldoFast(QWidget *parent = nullptr,
                                        platform::db::Connection *conexao = nullptr);

    std::shared_ptr<platform::report::TableReportData> Contas;

    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

} // namespace tavil::backoffice
