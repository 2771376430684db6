#pragma once

#include <memory>

#include "backoffice/reports/finance/delinquency.h"
#include "shared/routines/reports/ui/rel_padrao_fast.h"

class QCheckBox;
class QDateEdit;
class QSpinBox;

namespace tavil::backoffice {

// "Relatório de Inadimplência": the sections ticked of the month-by-year grid ("Inadimplência Anual", with
// its span of years), by days overdue, by age band (due "De:" ... "Até:") and by reference date. The
// dashboards untick the grid and tick the days or the age bands before showing it.
class TformRelInadimplenciaFast : public shared::TformRelPadraoFast
{
    Q_OBJECT
public:
    explicit TformRelInadimplenciaFast(QWidget *parent = nullptr,
                                       platform::db::Connection *conexao = nullptr);

    QCheckBox *cbAno, *cbSemCartao, *cbDias, *cbFaixaEtaria, *cbDataBase;
    QSpinBox *spEditAnoInicial, *spEditAnoFinal;
    QDateEdit *dtpInicio, *dtpFim, *dtpDataBaseInicio, *dtpDataBaseFim;
    std::shared_ptr<platform::report::TableReportData> Anual, Dias, Faixa, DataBase;

    TOpcoesInadimplencia Opcoes() const;
    void FormShow() override;
    void Validacoes() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    QDate m_hoje;
};

} // namespace tavil::backoffice
