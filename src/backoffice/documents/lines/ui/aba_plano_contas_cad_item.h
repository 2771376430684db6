#pragma once

#include <QObject>

class QComboBox;
class QFormLayout;
class QWidget;

namespace tavil::platform::dataset {
class ClientDataSet;
}

namespace tavil::backoffice::items {

class TFormCadItem;

// The tab "Plano de Contas" of the line-item editor (purchase lines that are not returns): the chart
// account of the line, among the active analytic accounts outside cash and sales revenue.
class TAbaPlanoContasCadItem : public QObject
{
public:
    TAbaPlanoContasCadItem(TFormCadItem &editor, QWidget *aba, QFormLayout *formulario);

    void CarregaPlanoContas();
    // The line's account in the list (none: the empty entry).
    void MostraConta(const platform::dataset::ClientDataSet &linha);

    QComboBox *dblPlanoContas = nullptr;

private:
    TFormCadItem &m_editor;
};

} // namespace tavil::backoffice::items
