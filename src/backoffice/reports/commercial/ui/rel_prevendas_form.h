#pragma once

#include "backoffice/reports/commercial/presales_report.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace tavil::backoffice {

// "Relatório de Pré-Vendas", opened from the stock browse; the period opens on the last 30 days. The status
// radios, the exclusive report kinds with their dependent boxes and the attendant's or deliverer's list.
class TformRelPreVendasFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
    // The stock browse opens the form without the conference option.
    Q_PROPERTY(bool conferenciaVisivel READ conferenciaVisivel WRITE DefineConferenciaVisivel)
public:
    explicit TformRelPreVendasFast(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QRadioButton *rdbAbertas, *rdbFechadas, *rdbTodas, *rbPreVendaGerencial;
    QCheckBox *chbxPreVendaGerEmitida, *chkItemPorItem, *chkAgrupadoItemItem, *chkPorDia,
        *chkAgrupadoItemData, *chkPorAtendente, *cbAtendItemPorItem, *chkPorEntregador, *chkTotBairro,
        *chkItemCancelado, *chkAdiantamentos, *chkTotOcupantes, *cbConferencia;
    QLabel *lblAtendente;
    QComboBox *cbxAtendente;
    double cTaxaServico = 0;

    TOpcoesPreVendas Opcoes() const;
    const TDadosPreVendas &Dados() const { return m_dados; }

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
    // One handler for the report kinds and "Totalizar ocupantes": the clicked box excludes the others.
    void OpcaoClick(QCheckBox *clicada);
    void SituacaoClick();
    // "Impressão de Conferência": the 80 mm page, with only the item-by-item and per-day options.
    void ConferenciaClick();
    bool conferenciaVisivel() const;
    void DefineConferenciaVisivel(bool visivel);

private:
    QList<QCheckBox *> exclusivas() const;
    void atualizaDependentes();
    TDadosPreVendas m_dados;
};

} // namespace tavil::backoffice
