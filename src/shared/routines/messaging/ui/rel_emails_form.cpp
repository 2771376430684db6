/*
 * Fills and lays out a printed report of sent e-mails for a chosen period. CarregaConsultas reads
 * the period into m_linhas, and montaDados turns those rows into the three-column data set that
 * the bands read. ConfiguraRelatorio calls montaDados again, so a changed check box takes effect
 * from the rows in memory without a second query. Both overrides run the base class's step first.
 */
#include "shared/routines/messaging/ui/rel_emails_form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLayout>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_engine.h"
#include "shared/routines/messaging/emails_enviados.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::shared {

namespace rep = platform::report;

TfmRelEmails::TfmRelEmails(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("TfmRelEmails"));
    setWindowTitle(QStringLiteral("Relatório de e-mails enviados"));
    // The group box is the parent and so deletes the check box; the layout is tested because a
    // group box may have none.
    auto caixa = [this](const char *nome, const QString &texto, bool marcado) {
        auto *c = new QCheckBox(texto, GroupBoxPrincipal1);
        c->setObjectName(QString::fromLatin1(nome));
        c->setChecked(marcado);
        if (GroupBoxPrincipal1->layout())
            GroupBoxPrincipal1->layout()->addWidget(c);
        return c;
    };
    chkExibeAnexos = caixa("chkExibeAnexos", QStringLiteral("Exibir anexos"), false);
    chkExibeDestinatarios = caixa("chkExibeDestinatarios", QStringLiteral("Exibir destinatários"), true);
    chkExibeAssunto = caixa("chkExibeAssunto", QStringLiteral("Exibir assunto"), true);
    chkExibeMensagem = caixa("chkExibeMensagem", QStringLiteral("Exibir mensagem"), true);

    // front() needs at least one page, so the base constructor must have created it before this
    // body runs.
    rep::ReportPage &pagina = *frxReportPrincipal->pages.front();
    if (rep::TextObject *titulo = frxReportPrincipal->findText(QStringLiteral("MMTituloRel")))
        titulo->text = QStringLiteral("E-mails enviados");
    // The group header finds its detail band by name: "MDEmails" here must equal the name of the
    // band added below.
    rep::Band &grupo = pagina.addBand(rep::BandKind::GroupHeader, QStringLiteral("GHCliente"), 20);
    grupo.condition = QStringLiteral("[frxDBEmails.NOME_CLIENTE]");
    grupo.dataBand = QStringLiteral("MDEmails");
    grupo.addText(QStringLiteral("MMCliente"), 0, 0, 700, 18, QStringLiteral("[frxDBEmails.NOME_CLIENTE]"))
        .style.bold = true;
    // The data set name and the bracketed fields must match, letter for letter, what montaDados
    // registers.
    rep::Band &dados = pagina.addBand(rep::BandKind::MasterData, QStringLiteral("MDEmails"), 18);
    dados.dataSet = QStringLiteral("frxDBEmails");
    dados.stretch = true;
    dados.addText(QStringLiteral("MMDataHora"), 0, 0, 170, 16,
                  QStringLiteral("[frxDBEmails.DATA_HORA_ENVIO]"));
    rep::TextObject &texto = dados.addText(QStringLiteral("MMConteudo"), 175, 0, 520, 16,
                                           QStringLiteral("[frxDBEmails.CONTEUDO]"));
    // The text's height depends on the ticked sections and the message length, so both the text
    // and its band are set to stretch.
    texto.stretch = true;
}

void TfmRelEmails::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    // Without this, a second load would append the new period to the previous one.
    m_linhas.clear();
    for (const TEmailEnviado &e : EmailsEnviadosPeriodo(Conexao(), dtpInicial->date(), dtpFinal->date())) {
        TLinha l;
        l.cliente = e.cliente;
        // An e-mail without a recorded time gets an empty text, as the value is tested before it
        // is read.
        l.momento = e.momento ? e.momento->toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
        l.assunto = e.assunto;
        l.destinatarios = e.destinatarios;
        l.mensagem = e.mensagem;
        l.anexos = e.anexos;
        m_linhas.push_back(l);
    }
    montaDados();
}

void TfmRelEmails::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    frxReportPrincipal->setVariable(QStringLiteral("ExibeAnexos"), chkExibeAnexos->isChecked());
    frxReportPrincipal->setVariable(QStringLiteral("ExibeDestinatarios"), chkExibeDestinatarios->isChecked());
    frxReportPrincipal->setVariable(QStringLiteral("ExibeAssunto"), chkExibeAssunto->isChecked());
    frxReportPrincipal->setVariable(QStringLiteral("ExibeMensagem"), chkExibeMensagem->isChecked());
    montaDados();
}

// Each e-mail's sections as the four boxes say, in the order of the report.
void TfmRelEmails::montaDados()
{
    // A new table is built on each call and registered under the same name. The column order here
    // must be the order of the values in addRow.
    auto dados = std::make_shared<rep::TableReportData>(QStringList{
        QStringLiteral("NOME_CLIENTE"), QStringLiteral("DATA_HORA_ENVIO"), QStringLiteral("CONTEUDO")});
    for (const TLinha &l : m_linhas) {
        QStringList partes;
        if (chkExibeAssunto->isChecked())
            partes << QStringLiteral("Assunto: ") + l.assunto;
        if (chkExibeDestinatarios->isChecked())
            partes << QStringLiteral("Destinatários\n") + l.destinatarios;
        if (chkExibeMensagem->isChecked())
            partes << QStringLiteral("Mensagem:\n") + l.mensagem;
        if (chkExibeAnexos->isChecked())
            partes << QStringLiteral("Anexos:\n") + l.anexos;
        // With only subject and recipients ticked, CONTEUDO reads "Assunto: ...", then
        // "Destinatários", then the list. With no box ticked it is empty, but the row with
        // customer and time stays.
        dados->addRow({l.cliente, l.momento, partes.join(QLatin1Char('\n'))});
    }
    frxReportPrincipal->setDataSet(QStringLiteral("frxDBEmails"), dados);
}

void InstalaRelatorioEmails()
{
    // Only the owner is passed on, so a form opened through the registry gets the constructor's
    // default null connection.
    RegistraFormulario(QStringLiteral("TfmRelEmails"),
                       [](QWidget *dono) -> QWidget * { return new TfmRelEmails(dono); });
}

} // namespace tavil::shared
