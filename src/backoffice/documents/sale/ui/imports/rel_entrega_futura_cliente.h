#pragma once

#include <QDialog>

#include "backoffice/documents/sale/imports/entrega_futura.h"
#include "shared/routines/reports/ui/rel_padrao_fast.h"

#include <memory>

class QCheckBox;
class QDateEdit;
class QGroupBox;

namespace tavil::backoffice::sale_imports {

// "Relatório de Entregas Futuras": the balances of goods sold for future delivery, for one customer, every
// customer or the customers filtered in the customer browse.
class TformRelEntregaFuturaCliente : public shared::TformRelPadraoFast
{
    Q_OBJECT
    // What the customer browse hands over: the current customer, the listed customers and its filter line.
    Q_PROPERTY(int FID_ClienteSelec MEMBER FID_ClienteSelec)
    Q_PROPERTY(QVariantList identificadores READ identificadoresVariant WRITE setIdentificadoresVariant)
    Q_PROPERTY(QString filtrosRelatorio MEMBER FFiltros)
public:
    explicit TformRelEntregaFuturaCliente(QWidget *parent = nullptr,
                                          platform::db::Connection *conexao = nullptr);

    int FID_ClienteSelec = 0;
    std::vector<int> FClientesFiltrados; // the customers filtered in the browse (empty: none given)
    QString FFiltros;

    QCheckBox *chkSaldoPositivo, *chkDetalhado, *chbClientesFiltrados, *chbProdDevolvidos;
    QGroupBox *gbData;
    QDateEdit *dtpInicial, *dtpFinal;

    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
    void FormShow() override;

    QVariantList identificadoresVariant() const;
    void setIdentificadoresVariant(const QVariantList &ids);

private:
    std::unique_ptr<TEntregaFutura> FEntregaFutura;
};

// Installs the report under its class name, for the browse windows' "Entregas Futuras".
void InstalaRelatorioEntregaFutura();

} // namespace tavil::backoffice::sale_imports
