#pragma once

#include <QVariantList>

#include "backoffice/reports/commercial/sales_by_customer.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTimeEdit;

namespace tavil::backoffice {

// "Relatório de Vendas por Cliente", opened from the customer browse, which hands the customers it lists as
// `identificadores`: the period (the last 30 days at first) and the filters by document, salesperson, time,
// group, the customer 0, the managerial documents and the payment-plan breakdown.
class TformRelVendasPorClienteFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
    Q_PROPERTY(QVariantList identificadores MEMBER m_identificadores)
    Q_PROPERTY(QString filtrosRelatorio MEMBER filtrosRelatorio)
public:
    explicit TformRelVendasPorClienteFast(QWidget *parent = nullptr,
                                          platform::db::Connection *conexao = nullptr);

    QString filtrosRelatorio;
    QCheckBox *cbDocumento;
    QRadioButton *rbCupom, *rbNFe, *rbNFCe, *rbDocGR;
    QLabel *lNome;
    QLineEdit *eNumero;
    QCheckBox *cbVendedor;
    QComboBox *cbxVendedor;
    QCheckBox *cbHora;
    QTimeEdit *hrInicial, *hrFinal;
    QCheckBox *cbCdiversos, *chbxDocGR, *cbFormasPagamento, *chbxPorGrupo;
    QComboBox *cbxGrupo;

    TOpcoesVendasCliente Opcoes() const;
    const TDadosVendasCliente &Dados() const { return m_dados; }

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
    void cbDocumentoClick();
    void rbDocumentoClick(QRadioButton *radio);

private:
    QVariantList m_identificadores;
    QString m_tipo;
    TDadosVendasCliente m_dados;
};

} // namespace tavil::backoffice
