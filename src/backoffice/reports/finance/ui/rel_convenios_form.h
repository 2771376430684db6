#pragma once

#include <QString>

#include "backoffice/reports/finance/agreements_report.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;

namespace tavil::backoffice {

// "Relatório de Convênios": the open receivables of the agreement customers due in the period, updated by fine
// and interest, and with "Discriminado item por item" the items sold to them. `sIDConvenio` is set by the
// opener: " = <code>" for one agreement, "> 0" for all (read as a number, never put into a statement).
class TformRelConveniosFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
    Q_PROPERTY(QString sIDConvenio MEMBER sIDConvenio)
public:
    explicit TformRelConveniosFast(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QString sIDConvenio = QStringLiteral("> 0");
    QCheckBox *chbxItens;
    bool bItens = false;
    TDadosConvenios Dados;

    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

} // namespace tavil::backoffice
