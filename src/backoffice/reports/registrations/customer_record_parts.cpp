/*
 * These functions supply optional parts of a customer record report: personal data, a notice about
 * documents, collection contacts and sent e-mails. The parts that print rows read the database
 * into an in-memory table, register it under a dataset name and add bands whose expressions refer
 * to that name. The bands are added even when a part is not wanted, and visibility is then
 * switched by a flag or by whether there are rows. The report must already have a first page. The
 * remaining functions answer questions about the customer's sales and registration date.
 */
#include "backoffice/reports/registrations/customer_record_parts.h"

#include "backoffice/reports/registrations/people_reports.h"
#include "backoffice/reports/registrations/report_sections.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "shared/routines/reports/report_functions.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::db::Query;

namespace {

// Formats a date column as day/month/year and gives an empty string for null, so the printed field
// stays blank.
QString data(const Query &q, const char *campo)
{
    const auto f = q.field(QString::fromLatin1(campo));
    return f.isNull() ? QString() : f.asDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// Fills the customer and period parameters shared by the contact and e-mail queries. A query
// passed here must use exactly these three parameter names.
void periodoFicha(Query &q, int id, const TOpcoesFicha &o)
{
    q.param(QStringLiteral("ID")).setInteger(id);
    q.param(QStringLiteral("PMDATAINICIAL")).setDate(o.inicial);
    q.param(QStringLiteral("PMDATAFINAL")).setDate(o.final);
}

// Only "S", after trimming, counts as yes; any other text prints "Não".
QString simNao(const Query &q, const char *campo)
{
    return q.field(campo).asString().trimmed() == QLatin1String("S") ? QStringLiteral("Sim")
                                                                     : QStringLiteral("Não");
}

} // namespace

// The query runs whatever `exibir` says; the flag only sets the visibility of the finished block.
// A customer with no row in TB_CLI_PF gets an empty dataset, which is still registered so the
// block's expressions have a source.
void DadosPessoaFisica(rep::Report &r, platform::db::Connection &conexao, int id, bool exibir)
{
    // The additional data is optional: with the left join, a customer who has only the main
    // personal row still gets a line.
    Query q(conexao,
            QStringLiteral("select PF.*, PA.* from TB_CLI_PF PF left join TB_CLI_PF_ADICIONAIS PA on "
                           "PA.ID_CLIENTE = PF.ID_CLIENTE where PF.ID_CLIENTE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    const QStringList campos{
        QStringLiteral("NASCTO"),    QStringLiteral("PAI"),       QStringLiteral("MAE"),
        QStringLiteral("PROFISSAO"), QStringLiteral("TRABALHO"),  QStringLiteral("RENDA"),
        QStringLiteral("ADMISSAO"),  QStringLiteral("DEPEND"),    QStringLiteral("PROPRIA"),
        QStringLiteral("FINANC"),    QStringLiteral("NATUR"),     QStringLiteral("CONJUGE"),
        QStringLiteral("CPF_CONJU"), QStringLiteral("NASC_CONJU")};
    auto dados = std::make_shared<rep::TableReportData>(campos);
    // The values are matched to `campos` by position, so a new field has to go in the same place
    // in both lists. Income and number of dependants are tested for null so that a missing value
    // prints blank rather than as a zero.
    if (!q.eof())
        dados->addRow(
            {data(q, "DT_NASCTO"), q.field("NOME_PAI").asString(), q.field("NOME_MAE").asString(),
             q.field("PROFISSAO").asString(), q.field("LOCAL_TRAB").asString(),
             q.field("RENDA").isNull()
                 ? QString()
                 : platform::FormatFloat(QStringLiteral(",0.00"), q.field("RENDA").asCurrency()),
             data(q, "DATA_ADM"), q.field("NUM_DEPEN").isNull() ? QString() : q.field("NUM_DEPEN").asString(),
             simNao(q, "CASA_PROPR"), simNao(q, "CASA_FINAN"), q.field("NATUR").asString(),
             q.field("NOME_CONJU").asString(), q.field("CPF_CONJU").asString(), data(q, "NASC_CONJU")});
    q.close();
    r.setDataSet(QStringLiteral("ClientePF"), dados);
    AdicionaBloco(r, QStringLiteral("AdicionaisPF"), QStringLiteral("Dados Adicionais - Pessoa Física"),
                  {{QStringLiteral("Nascimento:"), QStringLiteral("[ClientePF.NASCTO]")},
                   {QStringLiteral("Pai:"), QStringLiteral("[ClientePF.PAI]")},
                   {QStringLiteral("Mãe:"), QStringLiteral("[ClientePF.MAE]")},
                   {QStringLiteral("Profissão:"), QStringLiteral("[ClientePF.PROFISSAO]")},
                   {QStringLiteral("Local Trabalho:"), QStringLiteral("[ClientePF.TRABALHO]")},
                   {QStringLiteral("Renda:"), QStringLiteral("[ClientePF.RENDA]")},
                   {QStringLiteral("Data Admissão:"), QStringLiteral("[ClientePF.ADMISSAO]")},
                   {QStringLiteral("Nº Depend.:"), QStringLiteral("[ClientePF.DEPEND]")},
                   {QStringLiteral("Casa Própria:"), QStringLiteral("[ClientePF.PROPRIA]")},
                   {QStringLiteral("Casa Financ.:"), QStringLiteral("[ClientePF.FINANC]")},
                   {QStringLiteral("Naturalidade:"), QStringLiteral("[ClientePF.NATUR]")},
                   {QStringLiteral("Cônjuge:"), QStringLiteral("[ClientePF.CONJUGE]")},
                   {QStringLiteral("CPF Conj.:"), QStringLiteral("[ClientePF.CPF_CONJU]")},
                   {QStringLiteral("Nasc. Conj.:"), QStringLiteral("[ClientePF.NASC_CONJU]")}},
                  QStringLiteral("ClientePF"))
        .visible = exibir;
}

// Tells whether the customer has both kinds of document in the period, those of model 'GR' and
// others. The case maps each item to 1 or 0 and the distinct count says how many kinds occur: only
// 'GR' gives 1, 'GR' together with another model gives 2, and no sale gives 0. Because of the
// join, a sale without items does not count.
bool TemDocumentosNormaisEGerenciais(platform::db::Connection &conexao, int id, const QDate &inicial,
                                     const QDate &final)
{
    Query q(conexao,
            QStringLiteral("select count(distinct case when TNV.NF_MODELO = 'GR' then 1 else 0 end) "
                           "from TB_NFV_ITEM I join TB_NFVENDA TNV on TNV.ID_NFVENDA = I.ID_NFVENDA "
                           "where TNV.ID_CLIENTE = :ID and TNV.DT_EMISSAO between :INICIAL and :FINAL "
                           "and coalesce(TNV.STATUS, '') not in ('C', 'X')"));
    // A null status is turned into an empty string by the coalesce in the query. Without it, `not
    // in` would yield unknown and drop those sales.
    q.param(QStringLiteral("ID")).setInteger(id);
    q.param(QStringLiteral("INICIAL")).setDate(inicial);
    q.param(QStringLiteral("FINAL")).setDate(final);
    q.open();
    return !q.eof() && q.field(0).asInteger() == 2;
}

// The band is added to the first page in every case and `exibir` only shows or hides it, so the
// report has the same structure either way.
void NotaDocumentosGerenciais(rep::Report &r, bool exibir)
{
    rep::Band &nota = r.pages.front()->addBand(rep::BandKind::Summary, QStringLiteral("SBGerencial"), 30);
    nota.addText(QStringLiteral("MMGerencial"), 0, 4, LarguraRelatorio, 24,
                 QStringLiteral("Existem Documentos Gerenciais pendentes de autorização. Para evitar "
                                "divergências, verifique os documentos e faça a emissão fiscal dos mesmos."))
        .style.fontSize = 8;
    nota.visible = exibir;
}

// "Gerenciamento de Cobranças": the active contacts on the customer's receivables due in the period, grouped
// by receivable, on a page of their own; printed only when there is a contact.
void Cobrancas(rep::Report &r, platform::db::Connection &conexao, int id, const TOpcoesFicha &o, bool exibir)
{
    const QString nome = QStringLiteral("Cobrancas");
    const QStringList campos{QStringLiteral("ID_CTAREC"), QStringLiteral("DOCUMENTO"),
                             QStringLiteral("DT_VENCTO"), QStringLiteral("OBSERVACAO"),
                             QStringLiteral("CONTATO"),   QStringLiteral("FUNCIONARIO"),
                             QStringLiteral("DATA_HORA")};
    auto dados = std::make_shared<rep::TableReportData>(campos);
    // When the section is not wanted the query is skipped, but the empty table is still registered
    // below. The bands then have a dataset with the expected columns, and the row count of 0 hides
    // them.
    if (exibir) {
        Query q(
            conexao,
            QStringLiteral(
                "select R.ID_CTAREC, R.DOCUMENTO, R.DT_VENCTO, C.OBSERVACAO, C.FORMA_CONTATO, "
                "substring(F.NOME from 1 for 15) as FUNCIONARIO, C.DATA_HORA from TB_CONTA_RECEBER_CONTATO C "
                "join TB_CONTA_RECEBER R on R.ID_CTAREC = C.ID_CTAREC left join TB_FUNCIONARIO F on "
                "F.ID_FUNCIONARIO = C.ID_FUNCIONARIO where R.ID_CLIENTE = :ID and C.STATUS = 'A' and "
                "R.DT_VENCTO between :PMDATAINICIAL and :PMDATAFINAL order by R.ID_CTAREC, C.DATA_HORA"));
        // The rows arrive ordered by receivable and then by time. The grouping below depends on
        // this: contacts of one receivable that were not adjacent would be split over several
        // groups.
        periodoFicha(q, id, o);
        for (q.open(); !q.eof(); q.next())
            dados->addRow(
                {q.field("ID_CTAREC").asInteger(), q.field("DOCUMENTO").asString(), data(q, "DT_VENCTO"),
                 q.field("OBSERVACAO").asString(),
                 shared::ContatoStrToText(q.field("FORMA_CONTATO").asString()),
                 q.field("FUNCIONARIO").asString(),
                 q.field("DATA_HORA").isNull() ? QVariant() : QVariant(q.field("DATA_HORA").asDateTime())});
    }
    // A template for report expressions: with the section name and a field it gives, for example,
    // "[Cobrancas.ID_CTAREC]".
    const QString valor = QStringLiteral("[%1.%2]");
    AdicionaSecaoTabela(r, {nome,
                            QStringLiteral("Gerenciamento de Cobranças"),
                            {{QStringLiteral("Observação do contato"), QStringLiteral("OBSERVACAO"), 368},
                             {QStringLiteral("Contato"), QStringLiteral("CONTATO"), 110},
                             {QStringLiteral("Funcionário"), QStringLiteral("FUNCIONARIO"), 120},
                             {QStringLiteral("Data/Hora"), QStringLiteral("DATA_HORA"), 120, false,
                              QStringLiteral("dd/mm/yyyy hh:nn")}}});
    // The heading band is looked up by its "HD" prefix and used without a check, so the section
    // has to be added first and under the same name.
    r.findBand(QStringLiteral("HD") + nome)->startNewPage = true;
    rep::Band &grupo = r.pages.front()->addBand(rep::BandKind::GroupHeader, QStringLiteral("GH") + nome, 18);
    // A new group starts when the receivable's id changes. The id is used rather than the document
    // number shown in the heading, so two receivables with the same number remain separate.
    grupo.condition = valor.arg(nome, QStringLiteral("ID_CTAREC"));
    grupo.dataBand = QStringLiteral("MD") + nome;
    rep::TextObject &t =
        grupo.addText(QStringLiteral("MMGrupo") + nome, 0, 1, LarguraRelatorio, 16,
                      QStringLiteral("Documento: ") + valor.arg(nome, QStringLiteral("DOCUMENTO")) +
                          QStringLiteral("   Vencimento: ") + valor.arg(nome, QStringLiteral("DT_VENCTO")));
    t.style.bold = true;
    t.style.fontSize = 8;
    r.setDataSet(nome, dados);
    ExibeSecao(r, nome, dados->rowCount() > 0, false);
    // The group band was added separately from the section, so its visibility is set here on the
    // same condition; otherwise its heading could remain when there are no contacts.
    grupo.visible = dados->rowCount() > 0;
}

// "E-mails enviados": the e-mails sent to the customer in the period, on a page of their own; printed only
// when there is one.
void EmailsEnviados(rep::Report &r, platform::db::Connection &conexao, int id, const TOpcoesFicha &o,
                    bool exibir)
{
    const QString nome = QStringLiteral("Emails");
    AdicionaSecaoTabela(r, {nome,
                            QStringLiteral("E-mails enviados"),
                            {{QStringLiteral("Data/Hora"), QStringLiteral("DATA_HORA_ENVIO"), 120, false,
                              QStringLiteral("dd/mm/yyyy hh:nn")},
                             {QStringLiteral("Assunto"), QStringLiteral("ASSUNTO"), 598}}});
    r.findBand(QStringLiteral("HD") + nome)->startNewPage = true;
    std::shared_ptr<rep::TableReportData> dados;
    if (exibir) {
        // The timestamp is cast to a date so that the whole last day is included: an e-mail sent
        // at 15:30 on the final date would otherwise fall after midnight of that date and be left
        // out.
        Query q(conexao, QStringLiteral("select E.DATA_HORA_ENVIO, E.ASSUNTO from TB_EMAIL_ENVIADO E where "
                                        "E.ID_CLIENTE = :ID and cast(E.DATA_HORA_ENVIO as date) between "
                                        ":PMDATAINICIAL and :PMDATAFINAL order by E.DATA_HORA_ENVIO"));
        periodoFicha(q, id, o);
        dados = LeDadosConsulta(q);
    } else {
        // The empty table carries the same two column names as the query, so the section's fields
        // still resolve and the row count below can be read without a null pointer.
        dados = std::make_shared<rep::TableReportData>(
            QStringList{QStringLiteral("DATA_HORA_ENVIO"), QStringLiteral("ASSUNTO")});
    }
    r.setDataSet(nome, dados);
    ExibeSecao(r, nome, dados->rowCount() > 0, false);
}

// Returns a null QDate both when the customer does not exist and when the registration date is
// empty. Callers should test isValid() before using it, and cannot tell the two cases apart.
QDate DataCadastroCliente(platform::db::Connection &conexao, int id)
{
    platform::db::Query q(
        conexao, QStringLiteral("select cli.dt_cadastro from tb_cliente cli where cli.id_cliente = :ID"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    return q.eof() || q.field(0).isNull() ? QDate() : q.field(0).asDate();
}

} // namespace tavil::backoffice
