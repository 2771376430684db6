#include "backoffice/reports/registrations/customer_record_parts.h"

#include "backoffice/reports/registrations/report_sections.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::db::Query;

namespace {

QString data(const Query &q, const char *campo)
{
    const auto f = q.field(QString::fromLatin1(campo));
    return f.isNull() ? QString() : f.asDate().toString(QStringLiteral("dd/MM/yyyy"));
}

QString simNao(const Query &q, const char *campo)
{
    return q.field(campo).asString().trimmed() == QLatin1String("S") ? QStringLiteral("Sim")
                                                                     : QStringLiteral("Não");
}

} // namespace

void DadosPessoaFisica(rep::Report &r, platform::db::Connection &conexao, int id, bool exibir)
{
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

bool TemDocumentosNormaisEGerenciais(platform::db::Connection &conexao, int id, const QDate &inicial,
                                     const QDate &final)
{
    Query q(conexao,
            QStringLiteral("select count(distinct case when TNV.NF_MODELO = 'GR' then 1 else 0 end) "
                           "from TB_NFV_ITEM I join TB_NFVENDA TNV on TNV.ID_NFVENDA = I.ID_NFVENDA "
                           "where TNV.ID_CLIENTE = :ID and TNV.DT_EMISSAO between :INICIAL and :FINAL "
                           "and coalesce(TNV.STATUS, '') not in ('C', 'X')"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.param(QStringLiteral("INICIAL")).setDate(inicial);
    q.param(QStringLiteral("FINAL")).setDate(final);
    q.open();
    return !q.eof() && q.field(0).asInteger() == 2;
}

void NotaDocumentosGerenciais(rep::Report &r, bool exibir)
{
    rep::Band &nota = r.pages.front()->addBand(rep::BandKind::Summary, QStringLiteral("SBGerencial"), 30);
    nota.addText(QStringLiteral("MMGerencial"), 0, 4, LarguraRelatorio, 24,
                 QStringLiteral("Existem Documentos Gerenciais pendentes de autorização. Para evitar "
                                "divergências, verifique os documentos e faça a emissão fiscal dos mesmos."))
        .style.fontSize = 8;
    nota.visible = exibir;
}

} // namespace tavil::backoffice
