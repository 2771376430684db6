#pragma once

#include "backoffice/reports/commercial/commission_report.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QRadioButton;

namespace tavil::platform::ui {
class TKvNumEdit;
}

namespace tavil::backoffice {

// "Relatório de Comissões" in two pages: page 1 (pnlPrincipal, laid over the period box) chooses the base
// and the accounts, "Próximo" shows page 2 (period, salesperson, what the commission base takes), whose
// "Visualizar" runs the report; "Anterior" goes back.
class TformRelComissoesFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TformRelComissoesFast(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    // page 1
    QFrame *pnlPrincipal;
    QGroupBox *rdgrpApartir;
    QRadioButton *rdgrpApartirComissoes, *rdgrpApartirVendas;
    QRadioButton *rbRecebidos, *rbNaoRecebidas, *rbTodas;
    QCheckBox *CheckBoxVlrReceb, *chbxItemPorItem, *chbxDocGR;
    QLabel *lblComissao;
    platform::ui::TKvNumEdit *KvnedtComissaoPercentual;
    // page 2
    QComboBox *cbxVendedor;
    QGroupBox *grpBaseCalculo;
    QCheckBox *cbConsidFrete, *cbConsidFreteEmitente, *cbConsidSeguro, *cbConsidDespesas, *cbConsidImpostos;
    QLabel *lblFormula, *lblInfo;
    QPushButton *btnAnterior;

    TOpcoesComissao Opcoes() const;
    const TDadosComissao &Dados() const { return m_dados; }

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
    void btnVisualizarClick();
    void btnAnteriorClick();
    void rdgrpApartirClick();
    void rbRecebidosClick();
    void cbConsidFreteClick(QCheckBox *caixa);

private:
    QList<TVendedorComissao> m_vendedores;
    TDadosComissao m_dados;
    bool m_gerenciais = false;
};

} // namespace tavil::backoffice
