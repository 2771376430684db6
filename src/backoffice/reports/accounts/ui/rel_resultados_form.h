#pragma once

#include <memory>

#include "backoffice/reports/accounts/results_statement.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;
class QDateEdit;
class QToolButton;

namespace tavil::backoffice {

class ListaNaturezas;

// "Relatório de Resultados": the options of the twelve-month statement of one year, remembered in
// "Rel_Resultados.ini" after each run, and the choice of the accounts it lists.
class TformRelResultados : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TformRelResultados(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    ~TformRelResultados() override;

    QCheckBox *chbxPlanoContas, *chbxAtivo, *chbxPassivo, *chbxReceita, *chbxDespesa, *chbxPagamento,
        *chbxMovDiario, *chbxVendas, *chbxAgruparVendas, *chbTotGrupo, *chbxSaldoContas, *chbxEstoques,
        *chbxContasReceber, *chbxCtaPagar, *chbxResumido, *chbxSemCabecalho;
    QToolButton *sbSelecionarContas;
    QDateEdit *dtpDataVencRecIni, *dtpDataVencRecFim, *dtpDataVencPagIni, *dtpDataVencPagFim;
    std::unique_ptr<ListaNaturezas> Operacoes; // clbOperacoes, chbxMarcarDesmarcar
    // The options file (ArquivoOpcoesResultados unless set before the window shows).
    QString sArquivoIni;

    TVendasResultados cdsVendas;
    std::vector<TLinhaResultado> cdsPlanoContas;
    std::vector<TLinhaImpressaResultado> Linhas;

    TOpcoesResultados Opcoes() const;
    void AplicaOpcoes(const TOpcoesResultados &opcoes);

    // The base's, then the server's year, the natures (all ticked) and the stored options.
    void FormShow() override;
    // Opens the statement's help article (ARTIGO_RELATORIO_RESULTADOS of tavil.ini).
    void btnInfoClick() override;
    // No section chosen: "Nenhuma opção foi selecionada para gerar o relatório." and nothing else.
    void Validacoes() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
    void chbxPlanoContasClick();
    void chbxVendasClick();
    // Checked: "Ativo" and "Passivo" unticked and disabled, "Considerar Mov. diário" enabled and ticked;
    // unchecked: those two enabled again under "Plano de contas", the daily book unticked and disabled.
    void chbxPagamentoClick();
    // "Receita" or "Despesa" ticked under "Plano de contas" enables "Considerar pagto/receb"; neither ticked
    // unticks and disables it.
    void chbxReceitaDespesaClick(QCheckBox *clicada);
    // Checked: `outra` unticked and disabled; unchecked: `outra` enabled ("Agrupar com as receitas" and
    // "Gerar relatório resumido").
    void ExcluiOutra(QCheckBox *clicada, QCheckBox *outra);
    // "Contas a receber" / "Contas a Pagar": "Contas vencidas de:" the same day two years before the initial
    // date, "Até:" the final date; both enabled while the section is ticked.
    void PropoeVencidas(QCheckBox *secao, QDateEdit *de, QDateEdit *ate);
    void sbSelecionarContasClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool m_executou = false;
};

} // namespace tavil::backoffice
