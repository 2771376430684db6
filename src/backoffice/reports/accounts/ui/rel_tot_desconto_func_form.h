#pragma once

#include <memory>

#include "backoffice/reports/accounts/salary_totals.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;

namespace tavil::backoffice {

// "Relatório de Salário/Descontos": one employee (`iIDFunc`, `sNomeFunc`, set by the employees' or the
// discounts' module) or every active employee; the form closes itself after its preview.
class TformRelTotDescontoFuncFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
    Q_PROPERTY(int iIDFunc MEMBER iIDFunc)
    Q_PROPERTY(QString sNomeFunc MEMBER sNomeFunc)
public:
    explicit TformRelTotDescontoFuncFast(QWidget *parent = nullptr,
                                         platform::db::Connection *conexao = nullptr);

    int iIDFunc = 0;
    QString sNomeFunc;
    QCheckBox *chbxFuncionario, *chbxTodosFuncionarios;
    std::shared_ptr<platform::report::TableReportData> cdsFunc;

    // With an employee: its box ticked with its name; without: "Todos os funcionários" ticked, disabled and
    // moved up.
    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
    // The base's preview, then the form closes (it stays open when a step stopped it).
    void btnVisualizarClick();

private:
    bool m_configurado = false;
};

} // namespace tavil::backoffice
