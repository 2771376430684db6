#pragma once

#include <memory>

#include <QList>
#include <QVariantList>

#include "backoffice/reports/finance/contacts_report.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QGroupBox;
class QRadioButton;

namespace tavil::backoffice {

// "Contatos do Cliente": the contacts scheduled in the period ("Agendados", "Efetuados" or "Todos") of the
// customer list's current customer (`iIDCliente`, `sNomeCliente`), of every customer or of the listed ones
// (`identificadores`). Opens on the server's date back to 30 days before the first day of its month.
class TformRelContatosClientesFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
    Q_PROPERTY(int iIDCliente MEMBER iIDCliente)
    Q_PROPERTY(QString sNomeCliente MEMBER sNomeCliente)
    Q_PROPERTY(QVariantList identificadores READ identificadoresVariant WRITE setIdentificadoresVariant)
public:
    explicit TformRelContatosClientesFast(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    int iIDCliente = 0;
    QString sNomeCliente;
    QList<int> identificadores;
    QRadioButton *RadioButtonAgendados, *RadioButtonEfetuados, *RadioButtonTodos;
    QGroupBox *RadioGroup1;
    QRadioButton *rbSelecionado, *rbTodos, *rbFiltrados;
    std::shared_ptr<platform::report::TableReportData> Contatos;

    TSelecaoContatos SelecaoCliente() const;
    TTipoContato TipoContato() const;
    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    QVariantList identificadoresVariant() const;
    void setIdentificadoresVariant(const QVariantList &v);
};

} // namespace tavil::backoffice
