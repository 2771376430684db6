#pragma once

#include <memory>

#include "backoffice/reports/stock/composition_reports.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QRadioButton;
class QSpinBox;

namespace tavil::backoffice {

// "Relatório de Composições": every composition or an interval of numbers, optionally with the components.
class TformRelComposicaoFast : public shared::TformRelPadraoFast
{
    Q_OBJECT
public:
    explicit TformRelComposicaoFast(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    QRadioButton *RadioButtonTodas, *RadioButtonIntervalo;
    QSpinBox *SpinEditDe, *SpinEditAte;
    QCheckBox *ChkItemPorItem;
    TOpcoesComposicoes Opcoes() const;
    const std::shared_ptr<platform::report::TableReportData> &Linhas() const { return m_linhas; }
    void RadioButtonClick(); // shows the interval and focuses its first number
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    std::shared_ptr<platform::report::TableReportData> m_linhas;
};

// "Relatório de Ordens de Composição": the processed or unprocessed production orders of the period, per
// order or with the raw material used, with the cost or sale values when "Exibir Valores" is ticked.
class TformRelOrdensComposicaoFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TformRelOrdensComposicaoFast(QWidget *parent = nullptr,
                                          platform::db::Connection *conexao = nullptr);
    QRadioButton *RadioButtonProcessadas, *RadioButtonNaoProcessadas;
    QCheckBox *ChkItemPorItem, *chbxExibir;
    QGroupBox *rgValores;
    QRadioButton *rbCusto, *rbVenda;
    // the selected index of rgValores: -1 none, 0 cost, 1 sale price
    int ValorEscolhido() const;
    TOpcoesOrdensComposicao Opcoes() const;
    const TOrdensComposicao &Dados() const { return m_dados; }
    void FormShow() override;
    void chbxExibirClick();
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    QButtonGroup *m_valores;
    TOrdensComposicao m_dados;
};

} // namespace tavil::backoffice
