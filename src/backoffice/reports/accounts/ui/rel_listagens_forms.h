#pragma once

#include <memory>

#include "backoffice/reports/accounts/small_listings.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;

namespace tavil::backoffice {

// "Aniversariantes": the customers born on a day of the period (day and month).
class TFormRelAniversariantesFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TFormRelAniversariantesFast(QWidget *parent = nullptr,
                                         platform::db::Connection *conexao = nullptr);

    QCheckBox *CheckBoxAniverSariantesDia;
    std::shared_ptr<platform::report::TableReportData> SQLCliente;

    // The base's show, then "Visualização Normal" whatever the stored default.
    void FormShow() override;
    // Ticked: both dates today and the period disabled; unticked: enabled again.
    void CheckBoxAniverSariantesDiaClick();
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

// "Relatório de alteração de preços": the sale-price changes of the period per product.
class TformRelAlteracaoPrecos : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TformRelAlteracaoPrecos(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    std::shared_ptr<platform::report::TableReportData> qryDados;

    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

// "Recebimentos Parciais": the documents with a partial receipt renegotiated in the period.
class TformRelRecebimentosParciaisFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TformRelRecebimentosParciaisFast(QWidget *parent = nullptr,
                                              platform::db::Connection *conexao = nullptr);

    std::shared_ptr<platform::report::TableReportData> qryDados;

    // The base's show, then the current month from its first to its last day.
    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

} // namespace tavil::backoffice
