#pragma once

#include "backoffice/finance/receivables/cobranca_indicadores.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;

namespace tavil::backoffice {

// "Relatório de Cobrança - Indicadores": the contacts of the period counted per employee, or per stage
// with "Totalizar pelo tipo do contato".
class TFormRelCobrancaIndicadores : public shared::TformRelPadraoPeriodoFast
{
public:
    explicit TFormRelCobrancaIndicadores(QWidget *parent = nullptr,
                                         platform::db::Connection *conexao = nullptr);

    QCheckBox *chkPorTipo;

    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    void montaPorFuncionario();
    void montaPorTipo();
    QList<cobranca::TLinhaIndicador> m_linhas;
};

// Installs "TFormRelCobrancaIndicadores" in the form registry and the receivables browse's report entry
// ("CobrancaIndicadoresClick").
void InstalaRelCobrancaIndicadores();

} // namespace tavil::backoffice
