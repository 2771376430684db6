/*
 * Produces a customer ledger for a period, either as a printed report or as a CSV file. The
 * document field is checked on leaving it and again in Validacoes, and its text narrows the load
 * in CarregaConsultas. ConfiguraRelatorio needs the loaded Dados and, with the CSV box ticked,
 * writes the file itself; VisualizaRelatorio then skips the preview.
 */
#include "backoffice/reports/finance/ui/rel_razao_cliente_form.h"

#include <stdexcept>

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "backoffice/reports/finance/finance_csv.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "platform/dataset/dataset_error.h"
#include "platform/db/query.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

TFormRelRazaoCliente::TFormRelRazaoCliente(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("FormRelRazaoCliente"));
    setWindowTitle(QStringLiteral("Relatório Razão Clientes (Contas a Receber)"));
    AmpliaCaixaFiltros(*this, 420, 130);
    auto *rotulo = new QLabel(QStringLiteral("CNPJ/CPF"), GroupBoxPrincipal1);
    rotulo->setGeometry(10, 70, 80, 20);
    edtCNPJCPF = new QLineEdit(GroupBoxPrincipal1);
    edtCNPJCPF->setObjectName(QStringLiteral("edtCNPJCPF"));
    edtCNPJCPF->setGeometry(90, 68, 180, 24);
    edtCNPJCPF->setMaxLength(18);
    // Needed for eventFilter to see the field lose the focus; without it the document would be
    // checked in Validacoes alone.
    edtCNPJCPF->installEventFilter(this);
    rotulo->setBuddy(edtCNPJCPF);
    chbxCSV = CaixaFiltro(GroupBoxPrincipal1, "chbxCSV", QStringLiteral("Exportar em formato CSV"), 10, 100);
    MontaRelRazaoCliente(*frxReportPrincipal);
}

bool TFormRelRazaoCliente::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edtCNPJCPF && evento->type() == QEvent::FocusOut)
        edtCNPJCPFExit();
    // The event is passed on even after the check, so the line edit still gets its own focus-out
    // handling.
    return TformRelPadraoPeriodoFast::eventFilter(objeto, evento);
}

// An empty or blank field is accepted and stands for all customers. A valid document is reduced to
// its digits and rewritten with the mask, so typing it with or without punctuation ends in the
// same text. A refused one gets a message and the focus back.
bool TFormRelRazaoCliente::edtCNPJCPFExit()
{
    const QString texto = edtCNPJCPF->text().trimmed();
    if (texto.isEmpty())
        return true;
    if (shared::ValidaCnpjCpf(texto)) {
        edtCNPJCPF->setText(shared::MascaraCnpjCpf(shared::ApenasNumeros(texto).trimmed()));
        return true;
    }
    shared::MostraMensagem(QStringLiteral("CNPJ/CPF incorreto."), shared::MessageKind::Information);
    edtCNPJCPF->setFocus();
    return false;
}

void TFormRelRazaoCliente::Validacoes()
{
    if (!chbxCSV->isChecked())
        TformRelPadraoPeriodoFast::Validacoes();
    // Repeated here because a run may start while the cursor is still in the field, before any
    // focus-out. It applies to the CSV as well, whereas the base checks are for the printed
    // report.
    if (!edtCNPJCPFExit())
        throw platform::dataset::Abort();
}

void TFormRelRazaoCliente::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        TAguardeRelatorio aguarde;
        Dados = CarregaRazaoCliente(Conexao(), dtpInicial->date(), dtpFinal->date(), edtCNPJCPF->text());
    }
    // An empty ledger ends the run here, so neither a blank report nor a CSV without movements is
    // produced.
    if (Dados.movimentos->rowCount() > 0)
        return;
    shared::MostraMensagem(QStringLiteral("Não há dados para exibir."), shared::MessageKind::Information);
    throw platform::dataset::Abort();
}

void TFormRelRazaoCliente::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelRazaoCliente(*frxReportPrincipal, Dados);
    if (!chbxCSV->isChecked())
        return;
    const QString fantasia = shared::NomeEmitente(&Conexao(), false);
    // With no price mask configured, amounts in the CSV get two decimals and a thousands
    // separator.
    const QString mascara =
        OpcoesRelatorio.mascaraPreco.isEmpty() ? QStringLiteral("#,##0.00") : OpcoesRelatorio.mascaraPreco;
    try {
        // If writing throws, the assignment does not happen and ArquivoCsv keeps the path of the
        // previous file. A runtime_error becomes a message and an Abort; other exceptions pass
        // through.
        ArquivoCsv = GravaCsvExportacao(
            NomeCsvRazaoCliente(edtCNPJCPF->text(), fantasia, dtpInicial->date(), dtpFinal->date()),
            LinhasCsvRazaoCliente(Dados, mascara));
    } catch (const std::runtime_error &e) {
        shared::MostraMensagem(QString::fromStdString(e.what()), shared::MessageKind::Error);
        throw platform::dataset::Abort();
    }
    shared::MostraMensagem(QStringLiteral("Arquivo gerado em ") + ArquivoCsv,
                           shared::MessageKind::Information);
}

// Returns true for the CSV without calling the base, so the caller sees success though no preview
// opened.
bool TFormRelRazaoCliente::VisualizaRelatorio()
{
    // the CSV was the output
    return chbxCSV->isChecked() || TformRelPadraoPeriodoFast::VisualizaRelatorio();
}

} // namespace tavil::backoffice
