#pragma once

#include <memory>

#include <QVariantList>

#include "platform/report/report_data.h"
#include "shared/routines/reports/ui/rel_padrao_fast.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace tavil::backoffice {

// "Resumo de créditos do cliente na loja": the credits returned sale invoices made in the period (the last 30
// days at first).
class TformRelResumoCredAdiantados : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TformRelResumoCredAdiantados(QWidget *parent = nullptr,
                                          platform::db::Connection *conexao = nullptr);

    std::shared_ptr<platform::report::TableReportData> Consulta;

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

// What the two customer-list reports share: the customers the customers browse lists (`identificadores`)
// and its filter line (`filtrosRelatorio`), "Considerar apenas clientes filtrados" and "Detalhado".
class TformRelClientesFiltrados : public shared::TformRelPadraoFast
{
    Q_OBJECT
    Q_PROPERTY(QVariantList identificadores READ identificadoresVariant WRITE setIdentificadoresVariant)
    Q_PROPERTY(QString filtrosRelatorio MEMBER FFiltros)
public:
    explicit TformRelClientesFiltrados(QWidget *parent, platform::db::Connection *conexao);

    QList<int> FClientesFiltrados;
    QString FFiltros;
    QCheckBox *chkClientesFiltrados, *chkDetalhado;
    std::shared_ptr<platform::report::TableReportData> Consulta;

    // The listed customers while "Considerar apenas clientes filtrados" is ticked, else none (every one).
    QList<int> ClientesDoFiltro() const;
    QString FiltroDoRelatorio() const;

private:
    QVariantList identificadoresVariant() const;
    void setIdentificadoresVariant(const QVariantList &v);
};

// "Relatório de Crédito de Clientes - Controle de Crédito".
class TfmRelCreditoCliente : public TformRelClientesFiltrados
{
    Q_OBJECT
public:
    explicit TfmRelCreditoCliente(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

// "Relatório de Cashback de Clientes", ordered "Por nome" or "Por código".
class TfrmRelCashbackCli : public TformRelClientesFiltrados
{
    Q_OBJECT
public:
    explicit TfrmRelCashbackCli(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QRadioButton *rdbPorNome, *rdbPorCodigo;

    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

// "Resumo de renegociação de contas": receivables (`tipoConta` 0, of customer `Fidcliente` when above 0) or
// payables (`tipoConta` 1) renegotiated in the period (the last 30 days at first).
class TformRelResumoRenegociacao : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
    Q_PROPERTY(int Fidcliente MEMBER Fidcliente)
    Q_PROPERTY(int tipoConta READ tipoConta WRITE SettipoConta)
public:
    enum TTipoConta { tpReceber = 0, tpPagar = 1 };
    explicit TformRelResumoRenegociacao(QWidget *parent = nullptr,
                                        platform::db::Connection *conexao = nullptr);

    int Fidcliente = 0;
    QLabel *imgPagar;
    std::shared_ptr<platform::report::TableReportData> Consulta;

    int tipoConta() const { return FtipoConta; }
    void SettipoConta(int tipo);
    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    int FtipoConta = tpReceber;
};

} // namespace tavil::backoffice
