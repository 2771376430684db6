#pragma once

#include <memory>
#include <vector>

#include "backoffice/reports/accounts/accounts_by_chart.h"
#include "shared/routines/reports/ui/rel_padrao_fast.h"

namespace tavil::backoffice {

class ListaNaturezas;

// The receivables or payables the browse lists grouped by the chart account of their movements, for the
// accounts ticked in clbOperacoes. The opener sets "linhasBrowse" (the browse's rows, QVariantList of
// QVariantMap) and "filtrosRelatorio" (its filter text).
class TformRelContasPlanoContasFast : public shared::TformRelPadraoFast
{
    Q_OBJECT
public:
    TformRelContasPlanoContasFast(bool pagar, QWidget *parent, platform::db::Connection *conexao);
    ~TformRelContasPlanoContasFast() override;

    std::unique_ptr<ListaNaturezas> Contas; // clbOperacoes, chbxMarcarDesmarcar
    std::vector<TContaPlano> cdsPlanoContas;
    TResultadoPorPlano Resultado;

    // The base's show, then the accounts the receivables (payables) use, every one ticked.
    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    const bool m_pagar;
};

class TformRelContasReceberPlanoContasFast : public TformRelContasPlanoContasFast
{
    Q_OBJECT
public:
    explicit TformRelContasReceberPlanoContasFast(QWidget *parent = nullptr,
                                                  platform::db::Connection *conexao = nullptr);
};

class TformRelContasPagarPlanoContasFast : public TformRelContasPlanoContasFast
{
    Q_OBJECT
public:
    explicit TformRelContasPagarPlanoContasFast(QWidget *parent = nullptr,
                                                platform::db::Connection *conexao = nullptr);
};

} // namespace tavil::backoffice
