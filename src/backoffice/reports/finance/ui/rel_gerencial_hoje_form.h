#pragma once

#include "backoffice/reports/finance/day_report.h"
#include "shared/routines/reports/ui/rel_padrao_fast.h"

class QCheckBox;
class QListWidget;

namespace tavil::backoffice {

// "Relatório Gerencial de Hoje": the cash in the till account `iContaCaixa` (set by the opener: F10 of the
// main window) and the day's lists ticked in `chklbInformacoes`; "today" is the server's date.
class TformRelGerencialHojeFast : public shared::TformRelPadraoFast
{
    Q_OBJECT
    Q_PROPERTY(int iContaCaixa MEMBER iContaCaixa)
public:
    explicit TformRelGerencialHojeFast(QWidget *parent = nullptr,
                                       platform::db::Connection *conexao = nullptr);

    int iContaCaixa = 0;
    QListWidget *chklbInformacoes;
    QCheckBox *chbxMarcarDesmarcar;
    const TDadosGerencialHoje &Dados() const { return m_dados; }

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
    void chbxMarcarDesmarcarClick();

private:
    TOpcoesGerencialHoje opcoes() const;
    QDate m_hoje;
    TDadosGerencialHoje m_dados;
};

} // namespace tavil::backoffice
