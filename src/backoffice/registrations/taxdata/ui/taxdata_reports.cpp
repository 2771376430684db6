/*
 * Lets the user set options for two tax reports, runs their queries and builds the rows into a
 * report design. Both forms add their controls to the base form's group box on construction and
 * work in CarregaConsultas: replace the report, run the base step, read the rows under the wait
 * popup, hand them to the builder. A run without rows ends in semDados, which throws, so the
 * builders get at least one row. The NCM/NBS form also needs the product ids to check, set before
 * the run.
 */
#include "backoffice/registrations/taxdata/ui/taxdata_reports.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "backoffice/registrations/taxdata/tax_reports.h"
#include "platform/dataset/dataset_error.h"
#include "platform/report/report_definition.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/reports/report_base.h"
#include "shared/routines/taxes/tax_prompts.h"

namespace tavil::backoffice {

namespace {

// A fresh base design for each run: the builders add their bands to it.
void novoRelatorio(std::unique_ptr<platform::report::Report> &r)
{
    // Assigning destroys the report of the previous run, so no reference to it or to its pages may
    // be kept across runs.
    r = std::make_unique<platform::report::Report>();
    shared::CriaRelatorioPadrao(*r);
}

QVBoxLayout *layoutDe(QWidget *caixa)
{
    // Reuses the box's vertical layout, so new controls go below what it already holds. The box
    // must have this kind of layout or none, as Qt does not install a second layout on a widget.
    if (auto *l = qobject_cast<QVBoxLayout *>(caixa->layout()))
        return l;
    return new QVBoxLayout(caixa);
}

void semDados()
{
    shared::MostraMensagem(MensagemSemDadosRelatorioTributos(), shared::MessageKind::Information);
    // The throw ends the run after the message; callers count on semDados not returning and go on
    // without an else.
    throw platform::dataset::Abort();
}

} // namespace

// ----- Products by state at the service -----

TformRelIMendes::TformRelIMendes(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelIMendes"));
    setWindowTitle(QStringLiteral("Relatórios Cadastro Inteligente"));
    QVBoxLayout *l = layoutDe(GroupBoxPrincipal1);
    const auto caixa = [&](const QString &texto, const char *nome) {
        auto *c = new QCheckBox(texto, GroupBoxPrincipal1);
        c->setObjectName(QLatin1String(nome));
        l->addWidget(c);
        return c;
    };
    chbxConsultado = caixa(QStringLiteral("Consultado"), "chbxConsultado");
    chbxPendente = caixa(QStringLiteral("Pendente"), "chbxPendente");
    chbxAlterado = caixa(QStringLiteral("Alterado pelo usuário"), "chbxAlterado");
    chbxNaoConsultado = caixa(QStringLiteral("Não consultado"), "chbxNaoConsultado");
    chbxNaoConsultar = caixa(QStringLiteral("Não consultar "), "chbxNaoConsultar");
    chbxNaoConsultar->setToolTip(
        QStringLiteral("Produtos configurados no estoque para não fazer consulta no Cadastro Inteligente"));
}

void TformRelIMendes::CarregaConsultas()
{
    novoRelatorio(frxReportPrincipal);
    TformRelPadraoFast::CarregaConsultas();
    TFiltroRelIMendes filtro;
    filtro.consultado = chbxConsultado->isChecked();
    filtro.pendente = chbxPendente->isChecked();
    filtro.alterado = chbxAlterado->isChecked();
    filtro.naoConsultado = chbxNaoConsultado->isChecked();
    filtro.naoConsultar = chbxNaoConsultar->isChecked();
    std::vector<TLinhaRelIMendes> linhas;
    {
        shared::MostraAguardeTributos(true, QStringLiteral("Por favor, aguarde..."));
        struct Fecha
        {
            // The destructor takes the popup down at the end of the block, also when the query
            // throws. The block closes before semDados, so the no-data message does not compete
            // with the popup.
            ~Fecha() { shared::MostraAguardeTributos(false); }
        } fecha;
        linhas = ProdutosRelatorioIMendes(Conexao(), filtro);
    }
    if (linhas.empty())
        semDados();
    MontaRelatorioIMendes(*frxReportPrincipal, linhas);
}

// ----- NCM/NBS check -----

TformRelConfereNCMIBPT::TformRelConfereNCMIBPT(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelConfereNCMIBPT"));
    setWindowTitle(QStringLiteral("Conferência de NCM/NBS - IBPT"));
    QVBoxLayout *l = layoutDe(GroupBoxPrincipal1);
    auto *explicacao = new QLabel(
        QStringLiteral("Este relatório irá gerar um comparativo entre os itens filtrados e a tabela "
                       "disponibilizada pelo IBPT para cálculo dos tributos nos documentos fiscais para "
                       "consumidor, conforme a lei 12.741 - \"De olho no imposto\", informando as alíquotas "
                       "utilizadas para o cálculo dos tributos com base no NCM/NBS."),
        GroupBoxPrincipal1);
    explicacao->setWordWrap(true);
    l->addWidget(explicacao);
    rbTodos = new QRadioButton(QStringLiteral("Todos"), GroupBoxPrincipal1);
    rbTodos->setObjectName(QStringLiteral("rbTodos"));
    // Qt makes radio buttons of the same parent exclude each other, so it is enough for
    // CarregaConsultas to read the other one.
    rbTodos->setChecked(true);
    rbNaoEncontrados = new QRadioButton(
        QStringLiteral("Listar apenas os itens não encontrados na tabela do IBPT"), GroupBoxPrincipal1);
    rbNaoEncontrados->setObjectName(QStringLiteral("rbNaoEncontrados"));
    l->addWidget(rbTodos);
    l->addWidget(rbNaoEncontrados);
}

void TformRelConfereNCMIBPT::FormShow()
{
    TformRelPadraoFast::FormShow();
    // Set after the base handler, so that this choice has the last word.
    btnInfo->setVisible(true);
}

void TformRelConfereNCMIBPT::CarregaConsultas()
{
    novoRelatorio(frxReportPrincipal);
    TformRelPadraoFast::CarregaConsultas();
    std::vector<TLinhaConferenciaIBPT> linhas;
    {
        shared::MostraAguardeTributos(true, QStringLiteral("Por favor, aguarde..."));
        struct Fecha
        {
            ~Fecha() { shared::MostraAguardeTributos(false); }
        } fecha;
        linhas = ConfereNCMIBPT(Conexao(), identificadores, rbNaoEncontrados->isChecked());
    }
    if (linhas.empty())
        semDados();
    MontaRelatorioConfereNCMIBPT(*frxReportPrincipal, linhas);
}

QVariantList TformRelConfereNCMIBPT::identificadoresVariant() const
{
    // The Qt property carries a QVariantList, so the ids are wrapped one by one; order and
    // duplicates stay.
    QVariantList r;
    for (int id : identificadores)
        r.append(id);
    return r;
}

void TformRelConfereNCMIBPT::setIdentificadoresVariant(const QVariantList &lista)
{
    // Replaces the former list instead of adding to it. An entry that does not convert to a number
    // becomes id 0.
    identificadores.clear();
    for (const QVariant &v : lista)
        identificadores.append(v.toInt());
}

} // namespace tavil::backoffice
