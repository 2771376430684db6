#pragma once

#include <QList>
#include <QVariantList>

#include "backoffice/reports/finance/collections_report.h"
#include "shared/routines/reports/ui/rel_padrao_fast.h"

class QCheckBox;

namespace tavil::backoffice {

// "Relatório de Cobranças": the open receivables among those the receivables browse lists
// (`identificadores`, with its filter line `filtrosRelatorio`), customer by customer with the amount updated
// by fine and interest; "Separar por Cidade/UF" groups them by state and city with the city totals,
// "Exibir dados para cobrança" prints each customer's collection data.
class TformRelCobrancasFast : public shared::TformRelPadraoFast
{
    Q_OBJECT
    Q_PROPERTY(QVariantList identificadores READ identificadoresVariant WRITE setIdentificadoresVariant)
    Q_PROPERTY(QString filtrosRelatorio MEMBER filtrosRelatorio)
public:
    explicit TformRelCobrancasFast(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QList<int> identificadores;
    QString filtrosRelatorio;
    QCheckBox *chbxCidade, *chbxInfoCli;
    TDadosCobrancas Dados;

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    QVariantList identificadoresVariant() const;
    void setIdentificadoresVariant(const QVariantList &v);
};

} // namespace tavil::backoffice
