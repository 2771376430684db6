#pragma once

#include <memory>

#include <QVariantList>

#include "backoffice/reports/finance/receivables_by_customer.h"
#include "shared/routines/reports/ui/rel_padrao_fast.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QWidget;

namespace tavil::backoffice {

// "Relatório de Contas a Receber - Agrupado por Cliente": the receivables the receivables browse lists
// (`identificadores`, with its filter line `filtrosRelatorio` and its statement `sSQLBrowse`, read only to
// warn about a date filter), optionally of a period ("Definir período"), printed by customer or written as
// a one-line-per-customer CSV ("Exportar em formato CSV resumido") to the export folder.
class TfrmRelContasReceberAgrupadoCliente : public shared::TformRelPadraoFast
{
    Q_OBJECT
    Q_PROPERTY(QVariantList identificadores READ identificadoresVariant WRITE setIdentificadoresVariant)
    Q_PROPERTY(QString filtrosRelatorio MEMBER filtrosRelatorio)
    Q_PROPERTY(QString sSQLBrowse MEMBER sSQLBrowse)
public:
    explicit TfrmRelContasReceberAgrupadoCliente(QWidget *parent = nullptr,
                                                 platform::db::Connection *conexao = nullptr);

    QList<int> identificadores;
    QString filtrosRelatorio, sSQLBrowse;
    QCheckBox *chbxPeriodo, *chbxCSV;
    QWidget *pnlPeriodo;
    QDateEdit *dtpInicial, *dtpFinal;
    QLabel *lblInfoPeriodo;
    std::shared_ptr<platform::report::TableReportData> Consulta;
    QString ArquivoCsv; // the last CSV written

    TPeriodoAgrupado Periodo() const;
    void FormShow() override;
    void chbxPeriodoClick();
    void Validacoes() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
    bool VisualizaRelatorio() override;

private:
    QVariantList identificadoresVariant() const;
    void setIdentificadoresVariant(const QVariantList &v);
};

// "Relatório de Contas Baixadas": the write-offs of kind "B" of receivables and payables in the period.
class TFormRelContasBaixadas : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TFormRelContasBaixadas(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    std::shared_ptr<platform::report::TableReportData> Consulta;

    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

} // namespace tavil::backoffice
