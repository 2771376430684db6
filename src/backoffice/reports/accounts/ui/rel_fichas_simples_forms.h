#pragma once

#include <memory>

#include "backoffice/reports/accounts/plain_sheets.h"
#include "platform/report/report_data.h"
#include "shared/routines/reports/ui/rel_padrao_fast.h"

namespace tavil::backoffice {

// "Ficha do Movimento": the daily movement `iIDMovDiario` (the daily-movement browse's "Visualizar" sets it).
class TformRelMovDiarioFichaFast : public shared::TformRelPadraoFast
{
    Q_OBJECT
    Q_PROPERTY(int iIDMovDiario MEMBER iIDMovDiario)
public:
    explicit TformRelMovDiarioFichaFast(QWidget *parent = nullptr,
                                        platform::db::Connection *conexao = nullptr);

    int iIDMovDiario = 0;
    std::shared_ptr<platform::report::TableReportData> SQLMovDiario;

    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

// "Ficha da Conta à Pagar": the payable `iIDContaPagar` (the payables browse's "Visualizar" sets it).
class TformRelContaPagarFichaFast : public shared::TformRelPadraoFast
{
    Q_OBJECT
    Q_PROPERTY(int iIDContaPagar MEMBER iIDContaPagar)
public:
    explicit TformRelContaPagarFichaFast(QWidget *parent = nullptr,
                                         platform::db::Connection *conexao = nullptr);

    int iIDContaPagar = 0;
    TDadosFichaContaPagar Dados;

    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

// "Ficha da Conta Bancária": the bank account `iIDConta` (the bank accounts' browse's "Visualizar" sets it).
class TformRelBancoContaFichaFast : public shared::TformRelPadraoFast
{
    Q_OBJECT
    Q_PROPERTY(int iIDConta MEMBER iIDConta)
public:
    explicit TformRelBancoContaFichaFast(QWidget *parent = nullptr,
                                         platform::db::Connection *conexao = nullptr);

    int iIDConta = 0;
    std::shared_ptr<platform::report::TableReportData> SQLConta;

    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

// "Ficha do Funcionário": the employee `iIDFuncionario` (the employees' browse's "Visualizar" sets it).
class TformRelFuncionarioFichaFast : public shared::TformRelPadraoFast
{
    Q_OBJECT
    Q_PROPERTY(int iIDFuncionario MEMBER iIDFuncionario)
public:
    explicit TformRelFuncionarioFichaFast(QWidget *parent = nullptr,
                                          platform::db::Connection *conexao = nullptr);

    int iIDFuncionario = 0;
    std::shared_ptr<platform::report::TableReportData> SQLFuncionario;

    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

// "Desconto do Funcionário": the discount entry `iIDFuncDesc` (the discounts' browse's "Visualizar" sets it).
class TformRelDescontoFuncFichaFast : public shared::TformRelPadraoFast
{
    Q_OBJECT
    Q_PROPERTY(int iIDFuncDesc MEMBER iIDFuncDesc)
public:
    explicit TformRelDescontoFuncFichaFast(QWidget *parent = nullptr,
                                           platform::db::Connection *conexao = nullptr);

    int iIDFuncDesc = 0;
    std::shared_ptr<platform::report::TableReportData> SQLDesc;

    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

} // namespace tavil::backoffice
