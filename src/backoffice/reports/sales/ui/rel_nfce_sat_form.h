#pragma once

#include "backoffice/reports/sales/nfce_sat_report.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace tavil::backoffice {

// "Relatório de vendas de NFCe/SAT": the consumer sales item by item, by payment form, by ICMS rate, by
// access key or the cancelled ones, for one register and one responsible employee or all.
class TformRelNFCeSatFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TformRelNFCeSatFast(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QRadioButton *rbNFCE;
    QRadioButton *rbSAT;
    QRadioButton *rbNFCeSAT;
    QComboBox *dblCaixa;
    QComboBox *dblResponsavel;
    QCheckBox *chkFormasPgto;
    QCheckBox *chbxTributacao;
    QCheckBox *cbCancelados;
    QCheckBox *cbChaveAcesso;
    QCheckBox *chbxReferencia;
    QCheckBox *chbxDataAutorizacao;
    QCheckBox *cbDescontos;

    TOpcoesNFCeSat Opcoes() const;
    const TDadosNFCeSat &Dados() const { return m_dados; }

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    // Ticking one view clears and disables the others it excludes; clearing it enables them again.
    void exclui(QCheckBox *visao, const QList<QCheckBox *> &outras);
    QList<TCaixaPdv> m_caixas;
    QList<TResponsavelPdv> m_responsaveis;
    TDadosNFCeSat m_dados;
};

} // namespace tavil::backoffice
