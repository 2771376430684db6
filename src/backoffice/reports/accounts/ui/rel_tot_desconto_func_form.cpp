/*
 * Prints salary and discount totals for one employee or for all. The caller sets `iIDFunc` and
 * `sNomeFunc` before the show, which decides whether the employee's box appears; the ticked box
 * then decides the id given to the query. `m_configurado` tells the button's handler whether the
 * preview got as far as the report, and so whether to close.
 */
#include "backoffice/reports/accounts/ui/rel_tot_desconto_func_form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "backoffice/reports/sales/ui/sales_form_controls.h"

namespace tavil::backoffice {

TformRelTotDescontoFuncFast::TformRelTotDescontoFuncFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelTotDescontoFuncFast"));
    setWindowTitle(QStringLiteral("Relatório de Salário/Descontos"));
    LabelDataInicial->setText(QStringLiteral("Período de:"));
    LabelDataFinal->setText(QString::fromUtf8("Até:"));
    AmpliaCaixaFiltros(*this, 420, 176);
    chbxFuncionario = CaixaFiltro(GroupBoxPrincipal1, "chbxFuncionario", QString(), 10, 120);
    chbxTodosFuncionarios = CaixaFiltro(GroupBoxPrincipal1, "chbxTodosFuncionarios",
                                        QString::fromUtf8("Todos os funcionários"), 10, 146);
    // The box is created without text, so it gets room here for the name that FormShow puts in it.
    chbxFuncionario->resize(400, chbxFuncionario->height());
    // the two boxes exclude each other
    connect(chbxFuncionario, &QCheckBox::toggled, this,
            [this](bool m) { chbxTodosFuncionarios->setChecked(!m); });
    connect(chbxTodosFuncionarios, &QCheckBox::toggled, this, [this](bool m) {
        // While the employee's box is hidden, ticking "all" leaves it alone. The two slots don't
        // loop, because setChecked emits nothing when the state is already the requested one.
        if (chbxFuncionario->isVisible() || !m)
            chbxFuncionario->setChecked(!m);
    });
    // the preview button's own handler
    disconnect(btnVisualizar, &QPushButton::clicked, this, nullptr);
    // The disconnect above drops the form's existing slots on this signal; btnVisualizarClick
    // calls the base's handler itself, so a slot left there would run as well.
    connect(btnVisualizar, &QPushButton::clicked, this, [this] { btnVisualizarClick(); });
    MontaRelTotDescontoFunc(*frxReportPrincipal);
}

void TformRelTotDescontoFuncFast::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    // An id of 0 means no employee was given: the name box is hidden and "all" takes its place at
    // y = 120.
    const bool umFuncionario = iIDFunc != 0;
    chbxFuncionario->setText(sNomeFunc);
    chbxFuncionario->setVisible(umFuncionario);
    chbxFuncionario->setChecked(umFuncionario);
    chbxTodosFuncionarios->setChecked(!umFuncionario);
    chbxTodosFuncionarios->setEnabled(umFuncionario);
    chbxTodosFuncionarios->move(10, umFuncionario ? 146 : 120);
}

void TformRelTotDescontoFuncFast::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        TAguardeRelatorio aguarde;
        // The id goes to the query only while the employee's box is ticked; 0 stands for all
        // employees.
        cdsFunc = CarregaTotDescontoFunc(Conexao(), dtpInicial->date(), dtpFinal->date(),
                                         chbxFuncionario->isChecked() ? iIDFunc : 0);
    }
    AbortaSeVazio(cdsFunc->rowCount() == 0);
}

void TformRelTotDescontoFuncFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelTotDescontoFunc(*frxReportPrincipal, cdsFunc, dtpInicial->date(), dtpFinal->date());
    m_configurado = true;
}

void TformRelTotDescontoFuncFast::btnVisualizarClick()
{
    // Reset first, so a flag left by an earlier preview can't close the form when this one stops
    // before ConfiguraRelatorio ends.
    m_configurado = false;
    TformRelPadraoPeriodoFast::btnVisualizarClick();
    if (m_configurado)
        close();
}

} // namespace tavil::backoffice
